#ifndef ROWDEFAULT_H
#define ROWDEFAULT_H

#include <QtCore/QMetaProperty>
#include <QtCore/QVariant>

class CProperty;
class ObjectCache;

// What a row's property is put back to by a reset: its declared RESET
// function, or its "__Default_<name>" annotation.
namespace RowDefault {

// The declared property `name` of `object` when it has a RESET function;
// invalid otherwise.
QMetaProperty resettableProperty(const QObject *object, const QByteArray &name);
// The default of property `name` of `object`, which holds `current`,
// converted to the type of `current` where that works; invalid without one.
// Read through `cache` when there is one.
QVariant defaultOf(ObjectCache *cache, const QObject *object, const QString &name, const QVariant &current);
// Whether the row can be reset: a writable property row with a RESET
// function or a default.
bool canReset(const CProperty &row);
// Whether the row has a default that its value differs from, on any of the
// objects it writes to.
bool isModified(const CProperty &row);

} // namespace RowDefault

#endif // ROWDEFAULT_H
