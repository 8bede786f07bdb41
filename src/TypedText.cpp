/*
 * Turns text a user typed into a value of a property's type, and a value into the text its editor
 * opens on. lineEditValue chooses the path from the type of the row's current value: compound
 * types go to compoundValue, numbers and Bools of dynamic properties to convert, and the rest
 * stays text. convert and compoundValue depend only on their arguments. A false return means that
 * there is nothing to write yet.
 */
#include "TypedText.h"

#include "CProperty.h"
#include "ReadableValue.h"
#include "ValueTypes.h"

#include <QtCore/QLocale>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QLineEdit>

namespace {

// Callers name Number, since it fixes the type that the QVariant holds. Text out of its range
// fails through `ok`: "-1" is no uint.
template <typename Number, typename Parse>
bool number(const QString &text, Parse parse, QVariant *value)
{
    const QString trimmed = text.trimmed();
    // The C locale goes first and wins where both can read the text: under a German locale "1.234"
    // gives 1.234, not 1234, while "1234,56" fails in C and is then read as 1234.56.
    for (const QLocale &locale : {QLocale::c(), QLocale()}) {
        bool ok = false;
        const Number parsed = parse(locale, trimmed, &ok);
        if (ok) {
            *value = QVariant::fromValue(parsed);
            return true;
        }
    }
    return false;
}

bool boolean(const QString &text, QVariant *value)
{
    const QString word = text.trimmed().toLower();
    // Without this test any other word, such as a half-typed "tru", would come out as false below.
    if (word != QLatin1String("true") && word != QLatin1String("false") && word != QLatin1String("1")
        && word != QLatin1String("0"))
        return false;
    *value = word == QLatin1String("true") || word == QLatin1String("1");
    return true;
}

// What the text of a font names: its family, size, and whether it is bold
// or italic, each changed on `current` only where it differs, so that the
// text the editor opened on gives the font back unchanged.
bool fontValue(const QString &text, const QFont &current, QVariant *value)
{
    QVariant parsed;
    if (!ReadableValue::fromText(text, QMetaType::QFont, &parsed))
        return false;
    const QFont typed = parsed.value<QFont>();
    QFont font = current;
    if (typed.family() != font.family())
        font.setFamily(typed.family());
    if (typed.pointSizeF() != font.pointSizeF())
        font.setPointSizeF(typed.pointSizeF());
    // Setting bold would replace the weight, so a demi-bold font, which already counts as bold,
    // keeps its exact weight when the text says bold.
    if (typed.bold() != font.bold())
        font.setBold(typed.bold());
    if (typed.italic() != font.italic())
        font.setItalic(typed.italic());
    *value = font;
    return true;
}

} // namespace

namespace TypedText {

bool convert(const QString &text, int type, QVariant *value)
{
    switch (type) {
    case QMetaType::Bool:
        return boolean(text, value);
    case QMetaType::Int:
        return number<int>(text, [](const QLocale &l, const QString &t, bool *ok) { return l.toInt(t, ok); }, value);
    case QMetaType::UInt:
        return number<uint>(text, [](const QLocale &l, const QString &t, bool *ok) { return l.toUInt(t, ok); }, value);
    case QMetaType::LongLong:
        return number<qlonglong>(
            text, [](const QLocale &l, const QString &t, bool *ok) { return l.toLongLong(t, ok); }, value);
    case QMetaType::ULongLong:
        return number<qulonglong>(
            text, [](const QLocale &l, const QString &t, bool *ok) { return l.toULongLong(t, ok); }, value);
    case QMetaType::Double:
        return number<double>(
            text, [](const QLocale &l, const QString &t, bool *ok) { return l.toDouble(t, ok); }, value);
    case QMetaType::Float:
        return number<float>(text, [](const QLocale &l, const QString &t, bool *ok) { return l.toFloat(t, ok); },
                             value);
    // The cases match ValueTypes::isNumberOrBool, which lineEditValue tests before it calls this;
    // a type added only there would have all its text refused here.
    default:
        return false;
    }
}

bool isCompound(int type)
{
    return ValueTypes::isGeometry(type) || type == QMetaType::QColor || type == QMetaType::QFont
        || type == QMetaType::QStringList;
}

QString editText(const QVariant &value)
{
    const int type = value.userType();
    if (type == QMetaType::QColor) {
        const QColor color = value.value<QColor>();
        // Opaque red gives "#ff0000", red with alpha 128 "#80ff0000"; compoundValue reads both
        // forms back, so the alpha survives an edit.
        return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
    }
    return isCompound(type) ? ReadableValue::valueText(value) : value.toString();
}

bool compoundValue(const QString &text, const QVariant &current, QVariant *value)
{
    switch (current.userType()) {
    case QMetaType::QColor: {
        const QColor color(text.trimmed());
        if (!color.isValid())
            return false;
        *value = color;
        return true;
    }
    case QMetaType::QFont:
        return fontValue(text, current.value<QFont>(), value);
    case QMetaType::QStringList:
        // The editor of a list may empty it.
        if (text.isEmpty()) {
            *value = QStringList();
            return true;
        }
        return ReadableValue::fromText(text, QMetaType::QStringList, value);
    default:
        return ReadableValue::fromText(text, current.userType(), value);
    }
}

// Qt converts text written to a declared property itself, but not the text
// a cell shows of a compound value; a float keeps the line edit's text, as
// do all other types.
bool lineEditValue(const QLineEdit *lineEdit, const CProperty &row, const QString &text, QVariant *value)
{
    // This asks about what the line edit holds, not about `text`; with a null line edit the check
    // is skipped.
    if (lineEdit && !lineEdit->hasAcceptableInput())
        return false;
    const QObject *object = row.propertyObject();
    const QVariant current = row.value();
    const int type = current.userType();
    // Tested before `declared`, so that compound values are converted for declared properties too.
    if (isCompound(type))
        return compoundValue(text, current, value);
    const bool declared = object && object->metaObject()->indexOfProperty(row.name().toUtf8().constData()) >= 0;
    // A dynamic property would take the type of whatever is written, so an int given "12" must get
    // the int 12, not a string. A row without an object counts as not declared.
    if (declared || type == QMetaType::Float || !ValueTypes::isNumberOrBool(type)) {
        *value = text;
        return true;
    }
    return convert(text, type, value);
}

} // namespace TypedText
