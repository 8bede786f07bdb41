#include "TypedText.h"

#include "CProperty.h"

#include <QtCore/QLocale>
#include <QtWidgets/QLineEdit>

namespace {

template <typename Number, typename Parse>
bool number(const QString &text, Parse parse, QVariant *value)
{
    const QString trimmed = text.trimmed();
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
    if (word != QLatin1String("true") && word != QLatin1String("false") && word != QLatin1String("1")
        && word != QLatin1String("0"))
        return false;
    *value = word == QLatin1String("true") || word == QLatin1String("1");
    return true;
}

} // namespace

namespace TypedText {

bool isNumberOrBool(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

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
    default:
        return false;
    }
}

// Qt converts text written to a declared property itself; a float keeps
// the line edit's text, as do all other types.
bool lineEditValue(const QLineEdit *lineEdit, const CProperty &row, const QString &text, QVariant *value)
{
    if (lineEdit && !lineEdit->hasAcceptableInput())
        return false;
    const QObject *object = row.propertyObject();
    const int type = row.value().userType();
    const bool declared = object && object->metaObject()->indexOfProperty(row.name().toUtf8().constData()) >= 0;
    if (declared || type == QMetaType::Float || !isNumberOrBool(type)) {
        *value = text;
        return true;
    }
    return convert(text, type, value);
}

} // namespace TypedText
