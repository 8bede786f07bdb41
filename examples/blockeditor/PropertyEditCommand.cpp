/*
 * Replays a recorded property change, writing the old value on undo and the new one on redo.
 * m_written swallows the one redo that push() triggers.
 */
#include "PropertyEditCommand.h"

#include <QtCore/QCoreApplication>

PropertyEditCommand::PropertyEditCommand(QObject *object, const QString &name, const QVariant &oldValue,
                                         const QVariant &newValue)
    : m_object(object)
    , m_name(name)
    , m_oldValue(oldValue)
    , m_newValue(newValue)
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

void PropertyEditCommand::write(const QVariant &value)
{
    // The guarded pointer turns null when the object is deleted; the step then does nothing but
    // stays on the stack.
    if (m_object)
        m_object->setProperty(m_name.toUtf8().constData(), value);
}
