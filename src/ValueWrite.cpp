/*
 * Writes, resets or announces values and counts the objects attempted, taken and changed.
 * throughRow lets SharedWrite visit the row's objects, with attempt as the step for each;
 * intoObject runs the same step on a single object.
 */
#include "ValueWrite.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "RowWrite.h"
#include "SharedWrite.h"

namespace ValueWrite {

namespace {

bool skipsHeldValues(Mode mode)
{
    return mode == Mode::Put || mode == Mode::AnnounceOnly;
}

// Whether `object` counts as attempted, once it got what `mode` gives it.
bool attempt(RowWrite &object, Mode mode, const ValueOf &valueOf, Outcome &outcome)
{
    bool taken = false;
    if (mode == Mode::Reset) {
        taken = object.reset();
    } else {
        const std::optional<QVariant> value = valueOf(object.object());
        // Returning false leaves the object out of the counts, and SharedWrite then does not
        // announce it.
        if (!value || (skipsHeldValues(mode) && object.holds(*value)))
            return false;
        // AnnounceOnly never puts, so its objects count as attempted but not as taken.
        taken = mode != Mode::AnnounceOnly && object.put(*value);
        // A refused value ends the attempt only for PutAgain; with the other modes the object
        // still counts as attempted.
        if (mode == Mode::PutAgain && !taken)
            return false;
    }
    ++outcome.attempted;
    outcome.taken += taken ? 1 : 0;
    outcome.changed += object.written().changed() ? 1 : 0;
    return true;
}

} // namespace

bool rowTakesWrites(const CProperty &row)
{
    return SharedWrite::takesWrites(row);
}

Outcome throughRow(CProperty &row, Mode mode, const ValueOf &valueOf, const BeforeEnd &beforeEnd)
{
    Outcome outcome;
    SharedWrite write(row);
    write.forEachObject([mode, &valueOf, &outcome](RowWrite &object) {
        return attempt(object, mode, valueOf, outcome);
    });
    const bool ends = mode == Mode::PutAgain ? outcome.taken > 0 : outcome.attempted > 0;
    // `beforeEnd` runs after the last object and only when the write has an end to announce; its
    // false holds that announcement back.
    if (ends && (!beforeEnd || beforeEnd()))
        write.announceEnd();
    return outcome;
}

Outcome throughRow(CProperty &row, Mode mode, const QVariant &value)
{
    return throughRow(row, mode, [&value](const QObject *) { return std::optional<QVariant>(value); });
}

Outcome intoObject(CProperty *row, PropertyRowOwner *owner, QObject *object, const QByteArray &name,
                   const QVariant &value, Mode mode)
{
    Outcome outcome;
    if (!object)
        return outcome;
    RowWrite write = row ? RowWrite(*row, object, object->property(name.constData())) : RowWrite(owner, object, name);
    // Objects edited together are read again after a write of theirs.
    if (row && CPropertyPrivate::sharedRowsOf(*row))
        write.belongsTo(SharedWrite::newEdit());
    attempt(write, mode, [&value](const QObject *) { return std::optional<QVariant>(value); }, outcome);
    // Stricter than throughRow, which announces each attempted object: here a refused value is not
    // announced.
    if (outcome.taken > 0 && (row || owner)) {
        write.announceValue();
        write.announceEnd();
    }
    return outcome;
}

} // namespace ValueWrite
