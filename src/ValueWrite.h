#ifndef VALUEWRITE_H
#define VALUEWRITE_H

#include <QtCore/QByteArray>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

class CProperty;
class PropertyRowOwner;
struct PropertyWrite;

// The one entry of every write of a value into host objects: editors,
// setData(), drawn check boxes, Paste, resets, drops, undo and redo, and
// CProperty::setValue(). A write through a row goes to each object the row
// writes to (its own, or every object edited together, in their order);
// each object's change is announced as it is made (the model's rowWritten
// and propertyValueChanged), then the end of the write once (the row's and
// the model's propertyChanged, and the dataChanged of its Value cell). A
// host told of any step may change the rows or delete the model, the row
// or the objects: the write stops where what it needs is gone.
namespace ValueWrite {

enum class Mode {
    // Each object that does not hold the value yet gets it.
    Put,
    // As Put, but nothing is written: a push button commits its checked
    // state, which is no value of the property, and the commit is
    // announced all the same.
    AnnounceOnly,
    // Each object is put back to its default.
    Reset,
    // Each object gets the value, whether it holds it or not, and the
    // write ends only when an object took it: a point dropped again.
    PutAgain,
    // Each object gets the value given for it, whether it holds it or not:
    // undo and redo, a cancelled live edit.
    Restore
};

// What a write did. An object counts as attempted when the write went to
// it, taken when it took the value (a dynamic property takes every valid
// one), changed when it holds another value afterwards.
struct Outcome
{
    // Whether every object written to kept what it held: the value was
    // refused or ignored.
    bool ignored() const { return attempted > 0 && changed == 0; }

    int attempted = 0;
    int taken = 0;
    int changed = 0;
};

// What each object gets; none leaves the object out. An invalid value is
// attempted, and refused.
using ValueOf = std::function<std::optional<QVariant>(const QObject *object)>;

// Runs once the objects' changes are announced, before the end of the
// write; false stops the write there, its end unannounced.
using BeforeEnd = std::function<bool()>;

// Whether `row` takes writes: a shared row that any of its objects cannot
// write takes none.
bool rowTakesWrites(const CProperty &row);
// Writes through `row` as `mode` says, `valueOf` giving each object's value
// (unused by Reset). A row that takes no writes takes nothing, and an
// object that lost the property is left out.
Outcome throughRow(CProperty &row, Mode mode, const ValueOf &valueOf, const BeforeEnd &beforeEnd = {});
// The same value for every object.
Outcome throughRow(CProperty &row, Mode mode, const QVariant &value);
// Writes `value` into property `name` of `object` alone, as `mode` (Put or
// Restore) says: through `row`, which shows it (alone, or edited together
// with others), or, when no row shows it, announced by `owner`, when there
// is one. Nothing is announced unless the object took the value.
Outcome intoObject(CProperty *row, PropertyRowOwner *owner, QObject *object, const QByteArray &name,
                   const QVariant &value, Mode mode);

} // namespace ValueWrite

#endif // VALUEWRITE_H
