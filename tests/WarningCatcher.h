#ifndef WARNINGCATCHER_H
#define WARNINGCATCHER_H

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects every warning Qt prints while it lives, in place of printing
// them, so that a test can insist there was none.
class WarningCatcher
{
public:
    WarningCatcher() { s_caught = &m_warnings; m_previous = qInstallMessageHandler(catchWarning); }
    ~WarningCatcher()
    {
        qInstallMessageHandler(m_previous);
        s_caught = nullptr;
    }
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    QStringList warnings() const { return m_warnings; }

private:
    static void catchWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_caught)
            s_caught->append(message);
    }

    inline static QStringList *s_caught = nullptr;
    QStringList m_warnings;
    QtMessageHandler m_previous;
};

#endif // WARNINGCATCHER_H
