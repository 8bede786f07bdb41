#ifndef SAMEVALUE_H
#define SAMEVALUE_H

#include <QtCore/QDebug>
#include <QtCore/QVariant>

#include <cmath>

// Whether an object that kept its value holds `expected`: the same type and
// an equal value, where a NaN equals a NaN.
inline bool sameValue(const QVariant &actual, const QVariant &expected)
{
    if (actual.userType() != expected.userType())
        return false;
    const bool floating = actual.userType() == QMetaType::Double || actual.userType() == QMetaType::Float;
    return actual == expected || (floating && std::isnan(actual.toDouble()) && std::isnan(expected.toDouble()));
}

// A value with its type, for failure messages: "5" and 5 differ.
inline QString describe(const QVariant &value)
{
    QString text;
    QDebug(&text) << value;
    return text.trimmed();
}

#define COMPARE_VALUE(actual, expected)                                                                          \
    QVERIFY2(sameValue(actual, expected),                                                                        \
             qPrintable(QStringLiteral("%1 is %2, expected %3").arg(QLatin1String(#actual), describe(actual),      \
                                                                    describe(expected))))

#endif // SAMEVALUE_H
