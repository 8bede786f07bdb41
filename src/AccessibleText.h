#ifndef ACCESSIBLETEXT_H
#define ACCESSIBLETEXT_H

#include <QtCore/QString>

// The words a screen reader reads for cells that show no text of their
// own, or more than their text: check states, the "Set" button, and what
// a description adds. All are texts of the library, translated.
namespace AccessibleText {

// A check box's state: checked, unchecked, or mixed for objects edited
// together that hold different values.
QString checkState(int state);
// What objects edited together that hold different values show.
QString mixed();
// A cell's `text` followed by its drawn "Set" button.
QString withSetButton(const QString &text);
// The description of a Value cell: the property's `description`, then
// whether its value differs from its default and whether it is read only.
QString valueDescription(const QString &description, bool modified, bool readOnly);
// The description of a class or group row of `rows` rows.
QString rowsDescription(int rows);

} // namespace AccessibleText

#endif // ACCESSIBLETEXT_H
