#ifndef PROPERTYROWOWNER_H
#define PROPERTYROWOWNER_H

#include "VariantComparison.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

// A write that changed what an object holds: the property, as the object
// knows it, and its value before and after, read back from the object.
struct PropertyWrite
{
    // Whether the value read back differs, in type or value, from the one
    // before.
    bool changed() const { return !isSameValue(newValue, oldValue); }

    QPointer<QObject> object;
    QString name;
    QVariant oldValue;
    QVariant newValue;
    // The label of the row written through.
    QString label = {};
    // The write of several objects at once that this one is part of; 0 for
    // a write of one object.
    quint64 edit = 0;
};

class CProperty;
class ObjectCache;
class SharedObjects;

// What a row knows of the one that owns its tree, the model: whom to tell
// when it wrote its property. The owner is the nearest ancestor of the row
// that is not a row itself. A host told of any step may delete the row,
// the tree or the owner itself before it returns.
class PropertyRowOwner
{
public:
    // A row's write changed what an object holds, as `write` says.
    virtual void rowValueChanged(const PropertyWrite &write) = 0;
    // A row's write ended, whether it changed the value or not.
    virtual void rowWriteEnded() = 0;
    // Then, once the row has emitted its own signal: views of the row's
    // Value cell show what the object holds now.
    virtual void rowValueShown(CProperty *row) = 0;
    // The objects edited together that a write through `row` goes to; null
    // when it writes to the row's own object only.
    virtual const SharedObjects *sharedRowsOf(const CProperty &row) const = 0;
    // The cache through which the rows of the tree read their objects.
    virtual ObjectCache *objectCache() = 0;

protected:
    ~PropertyRowOwner() = default;
};

#endif // PROPERTYROWOWNER_H
