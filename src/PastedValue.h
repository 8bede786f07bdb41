#ifndef PASTEDVALUE_H
#define PASTEDVALUE_H

#include <QtCore/QString>
#include <QtCore/QVariant>

class CProperty;

// A text from the clipboard as a value of a row's property: converted to the
// type of the value the property holds, and only when it converts exactly.
namespace PastedValue {

// False when `text` is no value of the row's type, or the row takes none.
bool convert(const CProperty &row, const QString &text, QVariant *value);

} // namespace PastedValue

#endif // PASTEDVALUE_H
