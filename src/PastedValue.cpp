#include "PastedValue.h"

#include "CProperty.h"
#include "EnumValue.h"
#include "ReadableValue.h"
#include "TypedText.h"
#include "ValueTypes.h"
#include "VariantComparison.h"

#include <QtGui/QColor>

namespace PastedValue {

QString copiedText(const CProperty &row)
{
    const QVariant value = row.value();
    const int type = value.userType();
    if (type == QMetaType::QVariantList || type == QMetaType::QVariantMap || type == QMetaType::QVariantHash
        || (type == QMetaType::QColor && !value.value<QColor>().isValid())
        || (type == QMetaType::QByteArray && QString::fromUtf8(value.toByteArray()).toUtf8() != value.toByteArray()))
        return {};
    // Qt's text of a string list is that of its one item, none for more.
    const QString raw = type == QMetaType::QStringList ? QString() : value.toString();
    const QString text = raw.isEmpty() ? ReadableValue::valueText(row) : raw;
    return text.isEmpty() ? QString() : text;
}

bool convert(const CProperty &row, const QString &text, QVariant *value)
{
    QObject *object = row.propertyObject();
    if (row.isRoot() || row.isReadOnly() || !object)
        return false;
    const QByteArray name = row.name().toUtf8();
    // A declared enum takes its keys as text, and only those.
    if (EnumValue::enumerator(object, name.constData()).isValid()) {
        if (!EnumValue::isWritable(object, name.constData(), text))
            return false;
        *value = text;
        return true;
    }
    const int type = row.value().userType();
    if (ValueTypes::isNumberOrBool(type))
        return TypedText::convert(text, type, value);
    if (ReadableValue::fromText(text, type, value))
        return true;
    switch (type) {
    case QMetaType::QString:
        *value = text;
        return true;
    case QMetaType::QByteArray:
        *value = text.toUtf8();
        return true;
    case QMetaType::UnknownType:
    case QMetaType::QStringList:
        return false;
    case QMetaType::QFont:
        // Qt takes any text for a font, with what it lacks made up: only
        // its own text of one, ten fields or more, names a font.
        return text.count(QLatin1Char(',')) >= 9 && convertTo(text, type, value);
    default:
        // Qt's own conversion from text, for the other types it converts
        // to; Qt takes no text for a default value, which it is not.
        return !text.trimmed().isEmpty() && convertTo(text, type, value);
    }
}

} // namespace PastedValue
