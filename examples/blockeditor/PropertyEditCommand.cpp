#include "PropertyEditCommand.h"

#include <QtCore/QCoreApplication>

PropertyEditCommand::PropertyEditCommand(QObject *object, const QString &name, const QVariant &oldValue,
                                         const QVariant &newValue, int session)
    : m_object(object)
    , m_name(name)
    , m_oldValue(oldValue)
    , m_newValue(newValue)
    , m_session(session)
{
    setText(QCoreApplication::translate("PropertyEditCommand", "Change %1").arg(name));
}

void PropertyEditCommand::undo()
{
    write(m_oldValue);
}

void PropertyEditCommand::redo()
{
    // The first redo comes with the push, after the write it records.
    if (m_written) {
        m_written = false;
        return;
    }
    write(m_newValue);
}

int PropertyEditCommand::id() const
{
    return 1;
}

bool PropertyEditCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const PropertyEditCommand *>(other);
    if (m_session < 0 || next->m_session != m_session || next->m_object != m_object || next->m_name != m_name)
        return false;
    m_newValue = next->m_newValue;
    // An edit that came back to where it started is no step at all.
    setObsolete(m_newValue.userType() == m_oldValue.userType() && m_newValue == m_oldValue);
    return true;
}

void PropertyEditCommand::write(const QVariant &value)
{
    if (m_object)
        m_object->setProperty(m_name.toUtf8().constData(), value);
}
