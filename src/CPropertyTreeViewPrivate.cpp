#include "CPropertyTreeViewPrivate.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "PropertyRowOwner.h"
#include "PropertyUndoCommand.h"
#include "RowWrite.h"

void CPropertyTreeViewPrivate::writeBack(CPropertyTreeView *view, QObject *object, const QString &name,
                                         const QVariant &value)
{
    const QByteArray property = name.toUtf8();
    if (!view) {
        object->setProperty(property.constData(), value);
        return;
    }
    // The announcements reach hosts, which may delete the view or the object.
    const QPointer<CPropertyTreeView> alive(view);
    of(*view).writingBack = true;
    CPropertyModel *shown = view->ownModel();
    if (CProperty *row = shown ? shown->rowShowing(object, property) : nullptr) {
        RowWrite write(*row, row->value());
        write.put(value);
        write.announceValue();
        write.announceEnd();
    } else {
        PropertyWrite write{object, name, object->property(property.constData()), {}};
        object->setProperty(property.constData(), value);
        if (write.object)
            write.newValue = write.object->property(property.constData());
        if (write.object && write.changed())
            Q_EMIT view->propertyValueChanged(write.object, name, write.oldValue, write.newValue);
        if (alive)
            Q_EMIT view->propertyChanged();
    }
    if (alive)
        of(*view).writingBack = false;
}

void CPropertyTreeViewPrivate::recordUndoStep(CPropertyTreeView *view, const PropertyWrite &write,
                                              const QString &label)
{
    if (!undoStack || writingBack)
        return;
    undoStack->push(new PropertyUndoCommand(view, write, label, editor ? editSession : -1));
}

void CPropertyTreeViewPrivate::editingStarts(CPropertyTreeView *view, QWidget *opened, const QModelIndex &cell)
{
    if (opened == editor)
        return;
    if (editor) {
        const QPointer<CPropertyTreeView> alive(view);
        const QPointer<QWidget> stillOpen(opened);
        editingEnds(view);
        if (!alive || !stillOpen)
            return;
    }
    editor = opened;
    editorObject = opened;
    editedCell = cell;
    ++editSession;
    // Qt releases an editor without closing it when its row goes.
    QObject::connect(opened, &QObject::destroyed, view, [view](QObject *gone) {
        if (of(*view).editorObject == gone)
            of(*view).editingEnds(view);
    });
    Q_EMIT view->editingStarted(cell);
}

void CPropertyTreeViewPrivate::editingEnds(CPropertyTreeView *view)
{
    if (!editorObject)
        return;
    if (editor)
        QObject::disconnect(editor, &QObject::destroyed, view, nullptr);
    const QModelIndex cell = editedCell;
    editor = nullptr;
    editorObject = nullptr;
    editedCell = QPersistentModelIndex();
    Q_EMIT view->editingFinished(cell);
}
