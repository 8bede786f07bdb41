#include "PastedValue.h"

#include "CProperty.h"
#include "EnumValue.h"
#include "TypedText.h"
#include "VariantComparison.h"

namespace PastedValue {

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
    if (TypedText::isNumberOrBool(type))
        return TypedText::convert(text, type, value);
    switch (type) {
    case QMetaType::QString:
        *value = text;
        return true;
    case QMetaType::QByteArray:
        *value = text.toUtf8();
        return true;
    case QMetaType::UnknownType:
        return false;
    default:
        // Qt's own conversion from text, for the other types it converts to.
        return convertTo(text, type, value);
    }
}

} // namespace PastedValue
