/*
 * Finds what a row can be reset to, and whether its value has moved away from that. A RESET
 * function and a default annotation each make a row resettable, but only the annotation gives a
 * value to compare with.
 */
#include "RowDefault.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"
#include "VariantComparison.h"

namespace RowDefault {

QMetaProperty resettableProperty(const CProperty &row)
{
    const QObject *object = row.propertyObject();
    if (!object)
        return {};
    const QMetaObject *metaObject = object->metaObject();
    // Dynamic properties are not in the meta-object, so their index is -1 and the result invalid.
    const int index = metaObject->indexOfProperty(row.name().toUtf8().constData());
    const QMetaProperty property = index >= 0 ? metaObject->property(index) : QMetaProperty();
    return property.isResettable() ? property : QMetaProperty();
}

QVariant defaultOf(const CProperty &row)
{
    const QVariant value = PropertyAnnotations::read(row.propertyObject(), PropertyAnnotations::DefaultPrefix, row.name());
    const QVariant current = row.value();
    // A default of another type is converted first, so text "5" can match the number 5; if that
    // fails, it is returned as it is.
    if (!value.isValid() || !current.isValid() || value.userType() == current.userType())
        return value;
    QVariant converted;
    return convertTo(value, current.userType(), &converted) ? converted : value;
}

bool canReset(const CProperty &row)
{
    if (row.isRoot() || row.isReadOnly())
        return false;
    return resettableProperty(row).isValid()
        || PropertyAnnotations::read(row.propertyObject(), PropertyAnnotations::DefaultPrefix, row.name()).isValid();
}

// A row with only a RESET function never counts as modified, while a read-only row with a default
// can.
bool isModified(const CProperty &row)
{
    if (row.isRoot())
        return false;
    const QVariant fallback = defaultOf(row);
    return fallback.isValid() && !isSameValue(fallback, row.value());
}

} // namespace RowDefault
