#ifndef ROWWRITE_H
#define ROWWRITE_H

#include "PropertyRowOwner.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class CProperty;

// The one way a value gets into the property of a row and is announced:
// the rows' editors, the model's setData(), drawn check boxes, drops,
// resets, undo and redo, and hosts calling CProperty::setValue() all write
// through it, and put() refuses what no path may write. The model is
// told of the value first, so that hosts hear propertyValueChanged, and
// of the end of the write last, which brings propertyChanged() and the
// dataChanged() of the row's Value cell. Host code told of any step may
// delete the row, its model or the object; every step checks what it
// touches.
class RowWrite
{
public:
    // A write into the property of `row`, which holds `oldValue` now.
    RowWrite(CProperty &row, const QVariant &oldValue);
    // A write through `row` into the same property of `object`, one of the
    // objects a shared row writes to.
    RowWrite(CProperty &row, QObject *object, const QVariant &oldValue);
    // A write into property `name` of `object`, which no row shows now;
    // `owner`, when there is one, announces it.
    RowWrite(PropertyRowOwner *owner, QObject *object, const QByteArray &name);

    // Whether the object has the property, one that writes may change: a
    // declared one with WRITE, or a dynamic one it still has. No write
    // makes a property, or gives back one the host removed. Looked up once,
    // as the write is made: nothing runs between that and put().
    bool objectTakesWrites() const { return m_takesWrites; }

    // Whether a property that holds `current` holds `candidate`: Qt 5's
    // comparison, also under Qt 6.
    static bool holdsAlready(const QVariant &current, const QVariant &candidate);

    // Whether the object holds `value` already, so that writing it would
    // change nothing. An enum's unknown value never counts as held: it is
    // refused before it is compared, which Qt 6 would do by making an enum
    // of it.
    bool holds(const QVariant &value) const;

    // Writes `value` and reads back what the object holds then. False when
    // it was refused, unwritten: an invalid value, which would remove a
    // dynamic property or zero a declared one, a property that takes no
    // writes, or an enum's unknown value; or when a declared property's
    // setter refused it. A dynamic property takes every valid value.
    bool put(const QVariant &value);
    // Puts the property back to its default: through its RESET function
    // when it has one, else by writing its "__Default_<name>". False when
    // the object has neither or took neither.
    bool reset();
    // Tells the model's hosts what the object holds now, when that differs
    // from what it held; false when the model is gone by then.
    bool announceValue();
    // Ends the write, whether it changed the value or not.
    void announceEnd();

    // What the write changed, as read back.
    const PropertyWrite &written() const { return m_write; }
    // The object written to; null once destroyed.
    QObject *object() const { return m_write.object; }
    // Marks the write as one of the writes of `edit`, a write of several
    // objects at once, which is one undo step.
    void belongsTo(quint64 edit) { m_write.edit = edit; }

private:
    static bool takesWrites(const QObject *object, const QByteArray &name);
    void readBack();

    const QPointer<CProperty> m_row;
    // The model, found before any host code runs.
    PropertyRowOwner *m_owner;
    QPointer<QObject> m_ownerAlive;
    PropertyWrite m_write;
    const QByteArray m_name;
    const bool m_takesWrites;
};

#endif // ROWWRITE_H
