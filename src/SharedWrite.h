#ifndef SHAREDWRITE_H
#define SHAREDWRITE_H

#include "RowWrite.h"

#include <QtCore/QPointer>

#include <functional>

class CProperty;
class SharedRows;

// A write through a row into each object it writes to, in turn: the row's
// own object, or every object edited together, in the order they were
// given. Each object's change is announced as it is made, the end of the
// whole write once. A host told of a change that changes the set of
// objects, rebuilds the rows or deletes the model stops the write there:
// the objects not reached yet are left alone.
class SharedWrite
{
public:
    explicit SharedWrite(CProperty &row);

    // `step` puts into each object's write what that object gets, or
    // returns false when it gets nothing, which is then not announced.
    // Returns how many objects got something.
    int forEachObject(const std::function<bool(RowWrite &)> &step);
    // Ends the write, once.
    void announceEnd();

private:
    bool goesOn() const;
    bool knowsProperty(const QObject *object) const;

    const QPointer<CProperty> m_row;
    RowWrite m_end;
    // What the row writes to when the write begins; null for its own
    // object only.
    const SharedRows *const m_shared;
    QPointer<QObject> m_ownerAlive;
    const quint64 m_version;
    // Tells the writes of this one apart from all others; 0 for the row's
    // own object only.
    const quint64 m_edit;
};

#endif // SHAREDWRITE_H
