#ifndef READABLEVALUE_H
#define READABLEVALUE_H

#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>
#include <QtCore/QString>
#include <QtCore/QVariant>

class CProperty;

// What an idle Value cell shows when the view shows readable values: the
// combo item for a code, an enum's key, "x, y" for a point, a color's
// name, and the unit after the value.
namespace ReadableValue {

QString text(const CProperty &row);
// The value of `row` as its text reads, without a combo item or the unit:
// an enum's key, "x, y" for a point, a color's name.
QString valueText(const CProperty &row);
// The same text of `value` itself, as no enum property holds it.
QString valueText(const QVariant &value);
// A value of `type` from such a text, for the types whose text Qt does
// not convert back: points, sizes and rects, with or without brackets,
// fonts, and lists of text; false for other types and for text that names
// none.
bool fromText(const QString &text, int type, QVariant *value);
// The text of a number, date or time in `locale`, dates and times in
// `format`, doubles with `doubleDigits` significant digits; Qt's text of
// any other value.
QString localeText(const QVariant &value, const QLocale &locale, QLocale::FormatType format, int doubleDigits);
// The enumerator of `row`'s declared enum property; invalid for others.
QMetaEnum enumerator(const CProperty &row);
// A color swatch for color values; invalid for others.
QVariant decoration(const CProperty &row);

// What an idle Value cell of a row shows besides its text, or in its place.
enum Cell {
    TextCell,
    // A check box that a click toggles: a check-box row, or a Bool with
    // Qt's standard editor.
    CheckBoxCell,
    // A "Set" button at the cell's right end: a push-button row.
    SetButtonCell,
    // The text of a declared enum's key, edited with a combo box of the
    // keys: such a property without an edit-type annotation.
    EnumKeysCell
};
Cell cellOf(const CProperty &row);
// The state a check-box cell shows, and the value a click on it writes.
Qt::CheckState checkState(const CProperty &row);
QVariant checkBoxWrite(const CProperty &row, Qt::CheckState state);

} // namespace ReadableValue

#endif // READABLEVALUE_H
