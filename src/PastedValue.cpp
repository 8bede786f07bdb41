/*
 * Converts clipboard text by the type of the value that the row's property holds now. convert()
 * first turns away rows that take no value, then lets a declared enum decide by its keys, and only
 * then picks a parser by type. The number and boolean helpers set the output only when they
 * succeed.
 */
#include "PastedValue.h"

#include "CProperty.h"
#include "EnumValue.h"
#include "VariantComparison.h"

#include <QtCore/QLocale>

namespace {

// A number written in the C locale or in the user's.
template <typename Number, typename Parse>
bool number(const QString &text, Parse parse, QVariant *value)
{
    const QString trimmed = text.trimmed();
    // The C locale goes first, so "1.234" pasted into a Double is 1.234 even where the user's
    // locale reads the point as a group separator and would make it 1234.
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
    // " TRUE " and "1" are taken, but "yes" and "2" are refused rather than read as true or false.
    if (word != QLatin1String("true") && word != QLatin1String("false") && word != QLatin1String("1")
        && word != QLatin1String("0"))
        return false;
    *value = word == QLatin1String("true") || word == QLatin1String("1");
    return true;
}

} // namespace

namespace PastedValue {

bool convert(const CProperty &row, const QString &text, QVariant *value)
{
    QObject *object = row.propertyObject();
    if (row.isRoot() || row.isReadOnly() || !object)
        return false;
    const QByteArray name = row.name().toUtf8();
    // A declared enum takes its keys as text, and only those.
    if (EnumValue::enumerator(object, name.constData()).isValid()) {
        // The number of a key passes as well as its name: "2" is accepted when a key has the value
        // 2. The text is handed on as it came, not as a number.
        if (!EnumValue::isWritable(object, name.constData(), text))
            return false;
        *value = text;
        return true;
    }
    const int type = row.value().userType();
    switch (type) {
    // Text is taken whole, with its white space, and empty text is a value too.
    case QMetaType::QString:
        *value = text;
        return true;
    case QMetaType::QByteArray:
        *value = text.toUtf8();
        return true;
    case QMetaType::Bool:
        return boolean(text, value);
    case QMetaType::Int:
        // The parser matches the type's width, so 3000000000 is refused for an Int and accepted
        // for a UInt.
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
    // A property that holds an invalid variant has no type to convert to.
    case QMetaType::UnknownType:
        return false;
    default:
        // Qt's own conversion from text, for the other types it converts to.
        return convertTo(text, type, value);
    }
}

} // namespace PastedValue
