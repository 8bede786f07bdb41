#include "RowWrite.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "EnumValue.h"
#include "RowDefault.h"
#include "VariantComparison.h"

#include <QtCore/QMetaProperty>

RowWrite::RowWrite(CProperty &row, const QVariant &oldValue)
    : RowWrite(row, row.propertyObject(), oldValue)
{
}

RowWrite::RowWrite(CProperty &row, QObject *object, const QVariant &oldValue)
    : m_row(&row)
    , m_owner(CPropertyPrivate::ownerOf(row))
    , m_ownerAlive(dynamic_cast<QObject *>(m_owner))
    , m_write{object, row.name(), oldValue, oldValue, row.objectName()}
    , m_name(CPropertyPrivate::of(row).propertyName)
    , m_takesWrites(takesWrites(object, m_name))
{
}

RowWrite::RowWrite(PropertyRowOwner *owner, QObject *object, const QByteArray &name)
    : m_owner(owner)
    , m_ownerAlive(dynamic_cast<QObject *>(owner))
    , m_write{object, QString::fromUtf8(name), object ? object->property(name.constData()) : QVariant(), {},
              QString::fromUtf8(name)}
    , m_name(name)
    , m_takesWrites(takesWrites(object, m_name))
{
    m_write.newValue = m_write.oldValue;
}

bool RowWrite::takesWrites(const QObject *object, const QByteArray &name)
{
    if (!object)
        return false;
    const QMetaObject *metaObject = object->metaObject();
    const int declared = metaObject->indexOfProperty(name.constData());
    if (declared >= 0)
        return metaObject->property(declared).isWritable();
    return object->dynamicPropertyNames().contains(name);
}

// Qt 5 compares values of different types, numbers aside, after converting
// the candidate to the type of the current value, or else the other way
// round; Qt 6 calls them different, so its build converts them here as Qt 5
// does. An enum's value is compared as a number: a conversion to its type
// could make it hold a number of no key.
bool RowWrite::holdsAlready(const QVariant &current, const QVariant &candidate)
{
    if (areSameNaN(current, candidate))
        return true;
    bool same = false;
    if (EnumValue::compareAsNumbers(current, candidate, &same))
        return same;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QMetaType currentType = current.metaType();
    const QMetaType candidateType = candidate.metaType();
    if (currentType != candidateType && !(isNumericType(currentType.id()) && isNumericType(candidateType.id()))) {
        QVariant converted = candidate;
        if (converted.canConvert(currentType))
            return converted.convert(currentType) && converted == current;
        converted = current;
        return converted.convert(candidateType) && converted == candidate;
    }
#endif
    return current == candidate;
}

bool RowWrite::holds(const QVariant &value) const
{
    return EnumValue::isWritable(m_write.object, m_name.constData(), value) && holdsAlready(m_write.oldValue, value);
}

bool RowWrite::put(const QVariant &value)
{
    QObject *object = m_write.object;
    if (!value.isValid() || !m_takesWrites || !object || !EnumValue::isWritable(object, m_name.constData(), value))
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

// An object without a default keeps its value: an invalid one would remove
// a dynamic property.
bool RowWrite::reset()
{
    if (!m_write.object)
        return false;
    const QMetaProperty resettable = RowDefault::resettableProperty(m_write.object, m_name);
    if (!resettable.isValid()) {
        ObjectCache *cache = m_ownerAlive ? m_owner->objectCache() : nullptr;
        const QVariant fallback = RowDefault::defaultOf(cache, m_write.object, m_write.name, m_write.oldValue);
        return fallback.isValid() && put(fallback);
    }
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
