#ifndef READABLEVALUE_H
#define READABLEVALUE_H

#include <QtCore/QMetaEnum>
#include <QtCore/QString>
#include <QtCore/QVariant>

class CProperty;

// What an idle Value cell shows when the view shows readable values: the
// combo item for a code, an enum's key, "x, y" for a point, a color's
// name, and the unit after the value.
namespace ReadableValue {

QString text(const CProperty &row);
// The enumerator of `row`'s declared enum property; invalid for others.
QMetaEnum enumerator(const CProperty &row);
// A color swatch for color values; invalid for others.
QVariant decoration(const CProperty &row);

} // namespace ReadableValue

#endif // READABLEVALUE_H
