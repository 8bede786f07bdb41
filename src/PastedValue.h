#ifndef PASTEDVALUE_H
#define PASTEDVALUE_H

#include <QtCore/QString>
#include <QtCore/QVariant>

class CProperty;

// A row's value as text on the clipboard, and a text from the clipboard as
// a value of a row's property: converted to the type of the value the
// property holds, and only when it converts exactly. What copiedText()
// gives, convert() takes back as the same value.
namespace PastedValue {

// The text Copy puts on the clipboard for the row's value: Qt's text of
// the value where it has one, else the text the view shows of it, without
// a unit; null when there is none, as for an unset colour, an empty list,
// a list of values or bytes that are no UTF-8 text.
QString copiedText(const CProperty &row);
// False when `text` is no value of the row's type, or the row takes none.
bool convert(const CProperty &row, const QString &text, QVariant *value);

} // namespace PastedValue

#endif // PASTEDVALUE_H
