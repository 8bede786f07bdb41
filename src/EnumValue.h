#ifndef ENUMVALUE_H
#define ENUMVALUE_H

#include <QtCore/QMetaEnum>
#include <QtCore/QVariant>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// The values of declared enum and flag properties. Qt writes any int into
// such a property, and a number that is no key's value, in a host's enum,
// is undefined behaviour; and Qt 5 reads flags of a registered type as
// values that do not convert to int.
namespace EnumValue {

// The enumerator of `object`'s declared enum or flag property `name`;
// invalid for other properties.
QMetaEnum enumerator(const QObject *object, const char *name);
// The number `value` stands for, a key or a number, in `enumerator`; false
// when it stands for none, as text of no key or a number beyond int.
bool number(const QMetaEnum &enumerator, const QVariant &value, int *result);
// Whether `enumerator` knows `value`: a key, a key's value, or for flags a
// combination of keys' bits.
bool isKnown(const QMetaEnum &enumerator, const QVariant &value);
// Whether `value` may be written into `object`'s property `name`: any value
// unless it is a declared enum or flag property.
bool isWritable(const QObject *object, const char *name, const QVariant &value);

// The enumerator of values of `type`, an enum registered with Q_ENUM;
// invalid for other types.
QMetaEnum enumeratorOfType(int type);
// Whether `value` may become a value of `type` without making an enum
// hold a number that none of its keys stands for: converting one there is
// undefined behaviour.
bool convertsSafely(const QVariant &value, int type);
// Compares `a` and `b` as numbers when either is a value of a registered
// enum type, whose keys give the number of a key's text: Qt would convert
// the other one to that type, also a number of no key. False, with `same`
// untouched, when neither is.
bool compareAsNumbers(const QVariant &a, const QVariant &b, bool *same);

} // namespace EnumValue

#endif // ENUMVALUE_H
