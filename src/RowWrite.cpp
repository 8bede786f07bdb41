#include "RowWrite.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "EnumValue.h"
#include "RowDefault.h"

RowWrite::RowWrite(CProperty &row, const QVariant &oldValue)
    : m_row(&row)
    , m_owner(CPropertyPrivate::ownerOf(row))
    , m_ownerAlive(dynamic_cast<QObject *>(m_owner))
    , m_write{row.propertyObject(), row.name(), oldValue, oldValue, row.objectName()}
    , m_name(CPropertyPrivate::of(row).propertyName)
{
}

bool RowWrite::put(const QVariant &value)
{
    QObject *object = m_write.object;
    if (!object || !EnumValue::isWritable(object, m_name.constData(), value))
        return false;
    const bool declared = object->metaObject()->indexOfProperty(m_name.constData()) >= 0;
    // Qt reports false for every write of a dynamic property.
    const bool taken = object->setProperty(m_name.constData(), value) || !declared;
    readBack();
    return taken;
}

// What the object holds after the write is read from it, never from the
// row, which may be gone.
void RowWrite::readBack()
{
    if (m_write.object)
        m_write.newValue = m_write.object->property(m_name.constData());
}

bool RowWrite::reset()
{
    if (!m_row || !m_write.object)
        return false;
    const QMetaProperty resettable = RowDefault::resettableProperty(*m_row);
    if (!resettable.isValid())
        return put(RowDefault::defaultOf(*m_row));
    const bool taken = resettable.reset(m_write.object);
    readBack();
    return taken;
}

bool RowWrite::announceValue()
{
    if (m_ownerAlive && m_write.object && m_write.changed())
        m_owner->rowValueChanged(m_write);
    return m_ownerAlive;
}

// A row that is gone, or that its model took out of the tree, announces
// nothing of its own; a row without a model still emits its signal.
void RowWrite::announceEnd()
{
    if (m_ownerAlive)
        m_owner->rowWriteEnded();
    PropertyRowOwner *const owner = m_ownerAlive ? m_owner : nullptr;
    if (!m_row || CPropertyPrivate::ownerOf(*m_row) != owner)
        return;
    Q_EMIT m_row->propertyChanged();
    if (m_ownerAlive && m_row)
        m_owner->rowValueShown(m_row);
}
