#ifndef PROPERTYEDITCOMMAND_H
#define PROPERTYEDITCOMMAND_H

#include <QtCore/QPointer>
#include <QtCore/QVariant>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoCommand>

// One undo step of a write that the view did not make, such as a block's
// own edit window: a property of an object went from one value to another.
// The write has happened when the command is pushed, so the first redo
// does nothing.
class PropertyEditCommand : public QUndoCommand
{
public:
    PropertyEditCommand(QObject *object, const QString &name, const QVariant &oldValue, const QVariant &newValue);

    void undo() override;
    void redo() override;

private:
    void write(const QVariant &value);

    QPointer<QObject> m_object;
    QString m_name;
    QVariant m_oldValue;
    QVariant m_newValue;
    bool m_written = true;
};

#endif // PROPERTYEDITCOMMAND_H
