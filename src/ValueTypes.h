#ifndef VALUETYPES_H
#define VALUETYPES_H

#include <QtCore/QMetaType>

// The kinds of value types that the library's rules of values name.
namespace ValueTypes {

// Numbers and Bools, which text converts to as they are typed.
inline bool isNumberOrBool(int type)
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

// Points, sizes and rects, of ints or of reals.
inline bool isGeometry(int type)
{
    switch (type) {
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
        return true;
    default:
        return false;
    }
}

} // namespace ValueTypes

#endif // VALUETYPES_H
