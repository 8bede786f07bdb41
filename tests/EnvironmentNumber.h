#ifndef ENVIRONMENTNUMBER_H
#define ENVIRONMENTNUMBER_H

#include <QtCore/QtGlobal>

// The number in environment variable `variable`, or `fallback` when it holds
// none; logged, so that a failing randomized run can be repeated.
inline quint32 numberFromEnvironment(const char *variable, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(variable).toUInt(&ok);
    const quint32 number = ok ? value : fallback;
    qInfo("%s=%u", variable, number);
    return number;
}

#endif // ENVIRONMENTNUMBER_H
