#ifndef PROPERTYEDITCOMMAND_H
#define PROPERTYEDITCOMMAND_H

#include <QtCore/QPointer>
#include <QtCore/QVariant>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoCommand>

// One undo step: a property of an object went from one value to another.
// The write has happened when the command is pushed, so the first redo
// does nothing. Steps of one edit session merge into one.
class PropertyEditCommand : public QUndoCommand
{
public:
    // `session` groups the writes of one open editor; -1 for a write that
    // is a step of its own.
    PropertyEditCommand(QObject *object, const QString &name, const QVariant &oldValue, const QVariant &newValue,
                        int session);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void write(const QVariant &value);

    QPointer<QObject> m_object;
    QString m_name;
    QVariant m_oldValue;
    QVariant m_newValue;
    int m_session;
    bool m_written = true;
};

#endif // PROPERTYEDITCOMMAND_H
