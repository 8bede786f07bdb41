#ifndef PROPERTYUNDOCOMMAND_H
#define PROPERTYUNDOCOMMAND_H

#include <QtCore/QPointer>
#include <QtCore/QVariant>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoCommand>

class CPropertyTreeView;
struct PropertyWrite;

// One undo step of a view: a write it made, or all the writes of one open
// editor, which merge. The write has happened when the command is pushed,
// so the first redo writes nothing. Undo and redo write through the view,
// which announces them; once the object is gone the command does nothing.
class PropertyUndoCommand : public QUndoCommand
{
public:
    // `session` tells the open editor whose writes merge; -1 for a write
    // that is a step of its own.
    PropertyUndoCommand(CPropertyTreeView *view, const PropertyWrite &write, const QString &label, int session);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand *other) override;

private:
    void write(const QVariant &value);

    const QPointer<CPropertyTreeView> m_view;
    const QPointer<QObject> m_object;
    const QString m_name;
    const QVariant m_oldValue;
    QVariant m_newValue;
    const int m_session;
    bool m_written = true;
};

#endif // PROPERTYUNDOCOMMAND_H
