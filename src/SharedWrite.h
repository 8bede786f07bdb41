#ifndef SHAREDWRITE_H
#define SHAREDWRITE_H

#include "RowWrite.h"

#include <QtCore/QPointer>

#include <functional>

class CProperty;
class SharedObjects;

// A write through a row into each object it writes to, in turn: the row's
// own object, or every object edited together, in the order they were
// given. Each object's change is announced as it is made, the end of the
// whole write once. A shared row that is read-only takes nothing, and an
// object that lost the property is left out. A host told of a change that changes the set of
// objects, rebuilds the rows or deletes the model stops the write there:
// the objects not reached yet are left alone.
class SharedWrite
{
public:
    explicit SharedWrite(CProperty &row);

    // `step` puts into each object's write what that object gets, or
    // returns false when it gets nothing, which is then not announced.
    void forEachObject(const std::function<bool(RowWrite &)> &step);
    // Whether the row takes writes: none of the objects edited together is
    // read-only for it.
    bool takesWrites() const { return m_row && takesWrites(*m_row); }
    static bool takesWrites(const CProperty &row);
    // Ends the write, once.
    void announceEnd();

    // A number that tells a write of several objects at once apart from
    // all others.
    static quint64 newEdit();

private:
    bool goesOn() const;

    const QPointer<CProperty> m_row;
    RowWrite m_end;
    // What the row writes to when the write begins; null for its own
    // object only.
    const SharedObjects *const m_shared;
    QPointer<QObject> m_ownerAlive;
    const quint64 m_version;
    // Tells the writes of this one apart from all others; 0 for the row's
    // own object only.
    const quint64 m_edit;
};

#endif // SHAREDWRITE_H
