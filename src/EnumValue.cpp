/*
 * Reduces variants holding keys, numbers or enum values to plain integers, and checks these
 * against the keys of a QMetaEnum. number() does the conversion; isKnown() builds on it, and
 * isWritable() and convertsSafely() ask isKnown() once they have found the enumerator, by property
 * or by type. compareAsNumbers() reads enum values at their full width instead and uses number()
 * for the other operand.
 */
#include "EnumValue.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QObject>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Both limits of int are exact as doubles, and NaN fails the comparisons.
bool fitsInt(double number)
{
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A value of a registered enum or flag type: an enum the size of an int,
// or QFlags, which holds one. Qt 5 does not convert QFlags to int.
bool ownTypeNumber(const QVariant &value, int *result)
{
    // The size check keeps the copy below from reading past a smaller value.
    if (value.userType() < QMetaType::User || QMetaType(value.userType()).sizeOf() != int(sizeof(int)))
        return false;
    std::memcpy(result, value.constData(), sizeof(int));
    return true;
}

bool isEnumType(int type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QMetaType(type).flags().testFlag(QMetaType::IsEnumeration);
#else
    return QMetaType::typeFlags(type).testFlag(QMetaType::IsEnumeration);
#endif
}

// The number a value of an enum type holds, whatever its size.
bool storedNumber(const QVariant &value, qlonglong *result)
{
    switch (QMetaType(value.userType()).sizeOf()) {
    case 1:
        *result = *static_cast<const qint8 *>(value.constData());
        return true;
    case 2:
        *result = *static_cast<const qint16 *>(value.constData());
        return true;
    case 4:
        *result = *static_cast<const qint32 *>(value.constData());
        return true;
    case 8:
        *result = *static_cast<const qint64 *>(value.constData());
        return true;
    default:
        return false;
    }
}

bool numberOf(const QVariant &value, const QMetaEnum &keys, qlonglong *result)
{
    // An enum value is read from its storage; text or a number goes through the keys, so a key's
    // text and its value compare equal. Without keys, only a plain numeric conversion is left.
    if (isEnumType(value.userType()))
        return storedNumber(value, result);
    int number = 0;
    if (keys.isValid() && !EnumValue::number(keys, value, &number))
        return false;
    bool ok = true;
    *result = keys.isValid() ? number : value.toLongLong(&ok);
    return ok;
}

} // namespace

namespace EnumValue {

QMetaEnum enumerator(const QObject *object, const char *name)
{
    if (!object)
        return {};
    const QMetaObject *metaObject = object->metaObject();
    const int index = metaObject->indexOfProperty(name);
    // isEnumType() holds for flag properties too. Dynamic properties have no index here and so
    // yield an invalid enumerator.
    if (index < 0 || !metaObject->property(index).isEnumType())
        return {};
    return metaObject->property(index).enumerator();
}

bool number(const QMetaEnum &enumerator, const QVariant &value, int *result)
{
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Keys are tried before digits; for flags the text may join several keys with "|".
        const QByteArray keys = value.toByteArray().trimmed();
        bool ok = false;
        *result = enumerator.isFlag() ? enumerator.keysToValue(keys.constData(), &ok)
                                      : enumerator.keyToValue(keys.constData(), &ok);
        if (ok)
            return true;
        const qlonglong written = keys.toLongLong(&ok);
        *result = int(written);
        return ok && fitsInt(double(written));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // The range is checked before the cast, since casting a double beyond int is undefined.
        const double written = value.toDouble();
        *result = fitsInt(written) ? int(written) : 0;
        // 2.0 is accepted as 2, while 2.5 is refused although `result` already holds 2: callers
        // may use `result` only on true.
        return std::isfinite(written) && fitsInt(written) && std::floor(written) == written;
    }
    default:
        break;
    }
    if (ownTypeNumber(value, result))
        return true;
    bool ok = false;
    const qlonglong written = value.toLongLong(&ok);
    *result = int(written);
    // The range test uses the wide number, not the narrowed one: 4294967297 would narrow to 1 but
    // is refused.
    return ok && fitsInt(double(written));
}

bool isKnown(const QMetaEnum &enumerator, const QVariant &value)
{
    int written = 0;
    if (!number(enumerator, value, &written))
        return false;
    if (!enumerator.isFlag())
        return enumerator.valueToKey(written) != nullptr;
    // With keys 1, 2 and 4 the known bits are 7: 5 passes, 8 leaves a bit over and fails, and 0
    // passes even without a key of its own.
    int knownBits = 0;
    for (int i = 0; i < enumerator.keyCount(); ++i)
        knownBits |= enumerator.value(i);
    return (written & ~knownBits) == 0;
}

bool isWritable(const QObject *object, const char *name, const QVariant &value)
{
    const QMetaEnum declared = enumerator(object, name);
    return !declared.isValid() || isKnown(declared, value);
}

QMetaEnum enumeratorOfType(int type)
{
    if (!isEnumType(type))
        return {};
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QMetaObject *enclosing = QMetaType(type).metaObject();
    QByteArray name(QMetaType(type).name());
#else
    const QMetaObject *enclosing = QMetaType::metaObjectForType(type);
    QByteArray name(QMetaType::typeName(type));
#endif
    if (!enclosing)
        return {};
    // Enumerators are looked up by unqualified name: "Outer::Colour" becomes "Colour". Without a
    // colon, lastIndexOf() gives -1 and the whole name stays.
    name = name.mid(name.lastIndexOf(':') + 1);
    const int index = enclosing->indexOfEnumerator(name.constData());
    return index >= 0 ? enclosing->enumerator(index) : QMetaEnum();
}

bool convertsSafely(const QVariant &value, int type)
{
    // Only a conversion into an enum type from another type needs the check; an enum type whose
    // keys can't be found refuses every such value.
    if (!isEnumType(type) || value.userType() == type)
        return true;
    const QMetaEnum keys = enumeratorOfType(type);
    return keys.isValid() && isKnown(keys, value);
}

bool compareAsNumbers(const QVariant &a, const QVariant &b, bool *same)
{
    // When both are enum values, the type of `a` supplies the keys, but each number then comes
    // from storage.
    const int enumType = isEnumType(a.userType()) ? a.userType() : isEnumType(b.userType()) ? b.userType() : 0;
    if (enumType == 0)
        return false;
    const QMetaEnum keys = enumeratorOfType(enumType);
    qlonglong first = 0;
    qlonglong second = 0;
    *same = numberOf(a, keys, &first) && numberOf(b, keys, &second) && first == second;
    // True means only that the comparison was made; an operand without a number leaves `same`
    // false.
    return true;
}

} // namespace EnumValue
