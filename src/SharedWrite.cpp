#include "SharedWrite.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "SharedObjects.h"

SharedWrite::SharedWrite(CProperty &row)
    : m_row(&row)
    , m_end(row, QVariant())
    , m_shared(CPropertyPrivate::sharedRowsOf(row))
    , m_ownerAlive(dynamic_cast<QObject *>(CPropertyPrivate::ownerOf(row)))
    , m_version(m_shared ? m_shared->version() : 0)
    , m_edit(m_shared ? newEdit() : 0)
{
}

quint64 SharedWrite::newEdit()
{
    static quint64 edits = 0;
    return ++edits;
}

void SharedWrite::forEachObject(const std::function<bool(RowWrite &)> &step)
{
    if (!takesWrites())
        return;
    const QVector<QPointer<QObject>> objects = CPropertyPrivate::objectsWrittenBy(*m_row);
    const QByteArray &name = CPropertyPrivate::of(*m_row).propertyName;
    for (int i = 0; i < objects.size(); ++i) {
        if (i > 0 && !goesOn())
            break;
        QObject *object = objects.at(i);
        const bool own = object == m_row->propertyObject();
        if (!own && !object)
            continue;
        RowWrite write(*m_row, object, own ? m_row->value(Qt::UserRole) : object->property(name.constData()));
        if (!own && !write.objectTakesWrites())
            continue;
        write.belongsTo(m_edit);
        if (step(write) && !write.announceValue())
            break;
    }
}

void SharedWrite::announceEnd()
{
    m_end.announceEnd();
}

// The set is as it was, and the row still one of its rows.
bool SharedWrite::goesOn() const
{
    return m_ownerAlive && m_row && CPropertyPrivate::sharedRowsOf(*m_row) == m_shared && m_shared->version() == m_version;
}

// A shared row that any of its objects cannot write is read-only, as its
// flags show, for every way a value gets in; the row's own object refuses
// a write of its own.
bool SharedWrite::takesWrites(const CProperty &row)
{
    const SharedObjects *shared = CPropertyPrivate::sharedRowsOf(row);
    return !(shared && shared->isReadOnly(row));
}
