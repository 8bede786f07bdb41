/*
 * Finds what a row can be reset to and whether its value differs from that. A reset can rest on a
 * declared RESET function or on a default annotation; only the annotation gives a value to
 * compare, so a property with just a RESET function is never modified here. isModified() compares
 * a single object directly, and for objects edited together asks each through SharedObjects, which
 * is handed the tests to remember.
 */
#include "RowDefault.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "EditorKind.h"
#include "EnumValue.h"
#include "SharedObjects.h"
#include "ObjectCache.h"
#include "PropertyAnnotations.h"
#include "VariantComparison.h"

#include <algorithm>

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

QVariant defaultOf(ObjectCache *cache, const QObject *object, const QString &name, const QVariant &current)
{
    const QVariant value = ObjectCache::annotation(cache, object, PropertyAnnotations::DefaultPrefix, name);
    // A default that has the type already, or cannot be converted safely, is returned as it was
    // annotated. Where the conversion works, a default "10" of an int property becomes the number
    // 10, so the comparison by type and value can succeed.
    if (!value.isValid() || !current.isValid() || value.userType() == current.userType()
        || !EnumValue::convertsSafely(value, current.userType()))
        return value;
    QVariant converted;
    return convertTo(value, current.userType(), &converted) ? converted : value;
}

bool canReset(const CProperty &row)
{
    if (row.isRoot() || row.isReadOnly())
        return false;
    return resettableProperty(row.propertyObject(), row.name().toUtf8()).isValid()
        || CPropertyPrivate::annotationOf(row, PropertyAnnotations::DefaultPrefix).isValid();
}

namespace {

// A combo row holds the text of the chosen item, and a default may name
// the item by its code: the items they open the combo box on are what
// differ, where both open it on one.
bool differsFromDefault(ObjectCache *cache, const QObject *object, const QString &name, const QVariant &value)
{
    const QVariant fallback = defaultOf(cache, object, name, value);
    if (!fallback.isValid())
        return false;
    const QString heldItem = EditorKind::comboItemFor(cache, object, name, value);
    const QString defaultItem = EditorKind::comboItemFor(cache, object, name, fallback);
    // With an item for one side only, the items say nothing, and the values themselves are
    // compared.
    if (!heldItem.isNull() && !defaultItem.isNull())
        return heldItem != defaultItem;
    return !isSameValue(fallback, value);
}

} // namespace

// A row of objects edited together is modified while any of them is.
bool isModified(const CProperty &row)
{
    if (row.isRoot())
        return false;
    ObjectCache *cache = CPropertyPrivate::cacheOf(row);
    const SharedObjects *shared = CPropertyPrivate::sharedRowsOf(row);
    if (!shared)
        return differsFromDefault(cache, row.propertyObject(), row.name(), row.value());
    const QByteArray &name = CPropertyPrivate::of(row).propertyName;
    // Asked first, so that without any default no object's property value is read.
    const bool anyDefault = shared->remembered(row, SharedObjects::AnyDefault, [shared, cache, &row] {
        return shared->anyObject([cache, &row](QObject *object) {
            return ObjectCache::annotation(cache, object, PropertyAnnotations::DefaultPrefix, row.name()).isValid();
        });
    });
    return anyDefault && shared->remembered(row, SharedObjects::Modified, [shared, cache, &row, &name] {
        return shared->anyObject([cache, &row, &name](QObject *object) {
            // Reads each object's own value; row.value() would speak for the row alone.
            return differsFromDefault(cache, object, row.name(), object->property(name.constData()));
        });
    });
}

} // namespace RowDefault
