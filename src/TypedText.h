#ifndef TYPEDTEXT_H
#define TYPEDTEXT_H

#include <QtCore/QString>
#include <QtCore/QVariant>

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

class CProperty;

// Text typed or pasted by a user as a value of a property's type: numbers
// in the C locale or in the user's, Bools as true or false in any letter
// case, or 1 or 0; only text that converts exactly.
namespace TypedText {

// `text` as a value of `type`, a number or a Bool (ValueTypes); false when
// it does not convert.
bool convert(const QString &text, int type, QVariant *value);
// Whether values of `type` are compound values that a text names as a
// cell shows them: points, sizes, rects, colors, fonts, lists of text.
bool isCompound(int type);
// The text an editor of text opens on for `value`: for a compound value the
// text its cell shows, a translucent color with its alpha; Qt's text of
// any other value.
QString editText(const QVariant &value);
// `text` as a new value of the compound type of `current`; a font keeps
// what the text does not name. False when the text names no whole value,
// as while typing "80 × ".
bool compoundValue(const QString &text, const QVariant &current, QVariant *value);
// What `lineEdit`, of `row`, writes for `text`: nothing while its validator
// or input mask does not accept the text; else a compound value, or a
// dynamic property that holds a number or a Bool, keeps its type, and gets
// nothing while the text is no such value, as while typing "-" or "1e";
// every other property gets the text.
bool lineEditValue(const QLineEdit *lineEdit, const CProperty &row, const QString &text, QVariant *value);

} // namespace TypedText

#endif // TYPEDTEXT_H
