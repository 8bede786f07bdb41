#include "RowDefault.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"
#include "VariantComparison.h"

namespace RowDefault {

QMetaProperty resettableProperty(const QObject *object, const QByteArray &name)
{
    if (!object)
        return {};
    const QMetaObject *metaObject = object->metaObject();
    const int index = metaObject->indexOfProperty(name.constData());
    const QMetaProperty property = index >= 0 ? metaObject->property(index) : QMetaProperty();
    return property.isResettable() ? property : QMetaProperty();
}

QVariant defaultOf(const QObject *object, const QString &name, const QVariant &current)
{
    const QVariant value = PropertyAnnotations::read(object, PropertyAnnotations::DefaultPrefix, name);
    if (!value.isValid() || !current.isValid() || value.userType() == current.userType())
        return value;
    QVariant converted;
    return convertTo(value, current.userType(), &converted) ? converted : value;
}

bool canReset(const CProperty &row)
{
    if (row.isRoot() || row.isReadOnly())
        return false;
    return resettableProperty(row.propertyObject(), row.name().toUtf8()).isValid()
        || PropertyAnnotations::read(row.propertyObject(), PropertyAnnotations::DefaultPrefix, row.name()).isValid();
}

bool isModified(const CProperty &row)
{
    if (row.isRoot())
        return false;
    const QVariant fallback = defaultOf(row.propertyObject(), row.name(), row.value());
    return fallback.isValid() && !isSameValue(fallback, row.value());
}

} // namespace RowDefault
