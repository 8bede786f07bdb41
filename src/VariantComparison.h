#ifndef VARIANTCOMPARISON_H
#define VARIANTCOMPARISON_H

#include <QtCore/QVariant>

#include <cmath>

// Whether values of `type` are numbers, whose text is never long and which
// Qt 5 compares across types.
inline bool isNumericType(int type)
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Whether `a` and `b` are NaNs of the same type. QVariant calls a NaN
// unequal to itself, yet a property that held NaN and holds NaN again
// has not changed.
inline bool areSameNaN(const QVariant &a, const QVariant &b)
{
    const int type = a.userType();
    return type == b.userType() && (type == QMetaType::Double || type == QMetaType::Float)
        && std::isnan(a.toDouble()) && std::isnan(b.toDouble());
}

// Whether `a` and `b` are the same value of the same type.
inline bool isSameValue(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() && (a == b || areSameNaN(a, b));
}

// `value` as a value of `type`, converted as Qt converts, spelled for Qt 5
// and Qt 6 alike; false, with `result` untouched, when it does not convert.
inline bool convertTo(const QVariant &value, int type, QVariant *result)
{
    QVariant converted = value;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QMetaType metaType(type);
    if (!converted.canConvert(metaType) || !converted.convert(metaType))
        return false;
#else
    if (!converted.canConvert(type) || !converted.convert(type))
        return false;
#endif
    *result = converted;
    return true;
}

#endif // VARIANTCOMPARISON_H
