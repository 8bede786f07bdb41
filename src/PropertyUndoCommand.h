#ifndef PROPERTYUNDOCOMMAND_H
#define PROPERTYUNDOCOMMAND_H

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtCore/QVector>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoCommand>

class CPropertyTreeView;
struct PropertyWrite;

// One undo step of a view: a write it made, all the writes of one open
// editor, or all the objects one write through a shared row changed, which
// merge. The write has happened when the command is pushed, so the first
// redo writes nothing. Undo and redo write through the view, which
// announces them; objects that are gone are left out.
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

    // What one object held before the step, and holds after it.
    struct Change
    {
        QPointer<QObject> object;
        QVariant oldValue;
        QVariant newValue;
    };

private:
    void write(QVariant Change::*value);
    bool changes(const QObject *object) const;

    const QPointer<CPropertyTreeView> m_view;
    const QString m_name;
    QVector<Change> m_changes;
    const int m_session;
    // The write of several objects that the step holds, the latest one of
    // its editor; 0 for none.
    quint64 m_edit;
    bool m_written = true;
};

#endif // PROPERTYUNDOCOMMAND_H
