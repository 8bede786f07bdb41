/*
 * Turns a variant into an int and tells whether a declared enum or flag property has keys for it.
 * isWritable looks up the property's enumerator and passes it to isKnown, which gets the number
 * from number() and compares it with the keys. Properties without an enumerator are let through
 * unchecked.
 */
#include "EnumValue.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QObject>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool fitsInt(double number)
{
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A value of a registered enum or flag type: an enum the size of an int,
// or QFlags, which holds one. Qt 5 does not convert QFlags to int.
bool ownTypeNumber(const QVariant &value, int *result)
{
    // The size is compared first because the copy below takes exactly an int's bytes out of the
    // variant.
    if (value.userType() < QMetaType::User || QMetaType(value.userType()).sizeOf() != int(sizeof(int)))
        return false;
    std::memcpy(result, value.constData(), sizeof(int));
    return true;
}

} // namespace

namespace EnumValue {

QMetaEnum enumerator(const QObject *object, const char *name)
{
    if (!object)
        return {};
    const QMetaObject *metaObject = object->metaObject();
    const int index = metaObject->indexOfProperty(name);
    if (index < 0 || !metaObject->property(index).isEnumType())
        return {};
    return metaObject->property(index).enumerator();
}

bool number(const QMetaEnum &enumerator, const QVariant &value, int *result)
{
    switch (value.userType()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Key names are tried before digits; for flags keysToValue also takes a combination such
        // as "A|B".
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
        const double written = value.toDouble();
        *result = fitsInt(written) ? int(written) : 0;
        // 2.0 stands for 2, while 2.5, NaN and 1e10 stand for no number.
        return std::isfinite(written) && fitsInt(written) && std::floor(written) == written;
    }
    default:
        break;
    }
    if (ownTypeNumber(value, result))
        return true;
    bool ok = false;
    // Read as 64 bits so that 4294967297 is refused. The result is filled in even then, so callers
    // must go by the return value.
    const qlonglong written = value.toLongLong(&ok);
    *result = int(written);
    return ok && fitsInt(double(written));
}

bool isKnown(const QMetaEnum &enumerator, const QVariant &value)
{
    int written = 0;
    if (!number(enumerator, value, &written))
        return false;
    if (!enumerator.isFlag())
        return enumerator.valueToKey(written) != nullptr;
    // Keys 1, 2 and 4 make 7: 5 passes, 8 does not, and 0 passes even without a key of its own.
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

} // namespace EnumValue
