#ifndef PROPERTYROWOWNER_H
#define PROPERTYROWOWNER_H

// What a row knows of the one that owns its tree, the model: whom to tell
// when it changed its property. The owner is the nearest ancestor of the
// row that is not a row itself.
class PropertyRowOwner
{
public:
    // A row wrote a differing value. A host told of it may delete the row,
    // the tree or the owner itself before this returns.
    virtual void rowValueChanged() = 0;

protected:
    ~PropertyRowOwner() = default;
};

#endif // PROPERTYROWOWNER_H
