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
};

// What a row knows of the one that owns its tree, the model: whom to tell
// when it changed its property. The owner is the nearest ancestor of the
// row that is not a row itself.
class PropertyRowOwner
{
public:
    // A row wrote a differing value; `write` says what changed, and is null
    // when the object holds what it held, as after a refused write. A host
    // told of it may delete the row, the tree or the owner itself before
    // this returns.
    virtual void rowValueChanged(const PropertyWrite *write) = 0;

protected:
    ~PropertyRowOwner() = default;
};

#endif // PROPERTYROWOWNER_H
