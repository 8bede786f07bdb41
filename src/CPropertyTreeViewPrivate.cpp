#include "CPropertyTreeViewPrivate.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "CVariantDelegate.h"
#include "CVariantDelegatePrivate.h"
#include "EditSession.h"
#include "NameColumnFit.h"
#include "PastedValue.h"
#include "PropertyRowOwner.h"
#include "PropertyUndoCommand.h"
#include "ValueWrite.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

using Action = CPropertyTreeView::ContextAction;

QString textOf(Action action)
{
    switch (action) {
    case CPropertyTreeView::CopyValue:
        //: An action of a row's context menu.
        return CPropertyTreeView::tr("复制值");
    case CPropertyTreeView::PasteValue:
        //: An action of a row's context menu.
        return CPropertyTreeView::tr("粘贴值");
    case CPropertyTreeView::ResetValue:
        //: An action of a row's context menu: back to the default.
        return CPropertyTreeView::tr("重置");
    case CPropertyTreeView::CopyName:
        //: An action of a row's context menu: the property's name.
        return CPropertyTreeView::tr("复制名称");
    default:
        return {};
    }
}

const Action menuActions[] = {CPropertyTreeView::CopyValue, CPropertyTreeView::PasteValue,
                              CPropertyTreeView::ResetValue, CPropertyTreeView::CopyName};

} // namespace

void CPropertyTreeViewPrivate::writeBack(CPropertyTreeView *view, const QString &name,
                                         const QVector<ObjectValue> &values)
{
    const QByteArray property = name.toUtf8();
    if (!view) {
        for (const ObjectValue &value : values)
            ValueWrite::intoObject(nullptr, nullptr, value.object, property, value.value, ValueWrite::Mode::Restore);
        return;
    }
    // The announcements reach hosts, which may delete the view or the objects.
    const QPointer<CPropertyTreeView> alive(view);
    of(*view).writingBack = true;
    writeEach(view, property, values, ValueWrite::Mode::Restore);
    if (alive)
        of(*view).writingBack = false;
}

void CPropertyTreeViewPrivate::writeEach(CPropertyTreeView *view, const QByteArray &property,
                                         const QVector<ObjectValue> &values, ValueWrite::Mode mode)
{
    const QPointer<CPropertyTreeView> alive(view);
    CPropertyModel *shown = view->ownModel();
    const bool together = shown && std::all_of(values.cbegin(), values.cend(), [shown](const ObjectValue &value) {
        return shown->sharesObject(value.object);
    });
    CProperty *sharedRow = together ? shown->rowShowing(values.first().object, property) : nullptr;
    if (sharedRow && writeBackTogether(*sharedRow, values, mode))
        return;
    for (int i = 0; alive && i < values.size(); ++i) {
        if (values.at(i).object)
            writeBackOne(view, property, values.at(i), mode);
    }
}

// What each object of the row holds as the editor opens: a live edit that
// is cancelled puts it back.
void CPropertyTreeViewPrivate::noteStartValues(const CProperty &row)
{
    startValues.clear();
    startName = CPropertyPrivate::of(row).propertyName;
    const QVector<QPointer<QObject>> objects = CPropertyPrivate::objectsWrittenBy(row);
    for (const QPointer<QObject> &object : objects) {
        if (object)
            startValues.append({object, object->property(startName.constData())});
    }
}

// Written as the editor's own writes, into its undo step, which an edit
// back where it began makes obsolete; objects that hold their start value
// are left alone.
void CPropertyTreeViewPrivate::putBackStartValues(CPropertyTreeView *view)
{
    QVector<ObjectValue> starts;
    std::swap(starts, startValues);
    starts.erase(std::remove_if(starts.begin(), starts.end(), [](const ObjectValue &start) { return !start.object; }),
                 starts.end());
    if (!starts.isEmpty())
        writeEach(view, startName, starts, ValueWrite::Mode::Put);
}

// As one write through the shared row, when it takes writes.
bool CPropertyTreeViewPrivate::writeBackTogether(CProperty &sharedRow, const QVector<ObjectValue> &values,
                                                 ValueWrite::Mode mode)
{
    if (!ValueWrite::rowTakesWrites(sharedRow))
        return false;
    ValueWrite::throughRow(sharedRow, mode, [&values](const QObject *object) {
        const auto found = std::find_if(values.cbegin(), values.cend(),
                                        [object](const ObjectValue &value) { return value.object == object; });
        return found == values.cend() ? std::nullopt : std::optional<QVariant>(found->value);
    });
    return true;
}

// Through the row that shows the object, which for objects edited together
// is a row of another one of them; else through the model alone.
void CPropertyTreeViewPrivate::writeBackOne(CPropertyTreeView *view, const QByteArray &property,
                                            const ObjectValue &value, ValueWrite::Mode mode)
{
    CPropertyModel *shown = view->ownModel();
    CProperty *row = shown ? shown->rowShowing(value.object, property) : nullptr;
    const QPointer<CPropertyTreeView> alive(view);
    PropertyWrite written;
    if (!ValueWrite::intoObject(row, shown, value.object, property, value.value, mode, &written).taken || shown)
        return;
    // The host deleted the view's model: the view tells of the write itself.
    if (written.object && written.changed())
        Q_EMIT view->propertyValueChanged(written.object, written.name, written.oldValue, written.newValue);
    if (alive)
        Q_EMIT view->propertyChanged();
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
    if (const CProperty *row = view->getProperty(cell))
        noteStartValues(*row);
    // Qt releases an editor without closing it when its row goes.
    QObject::connect(opened, &QObject::destroyed, view, [view](QObject *gone) {
        if (of(*view).editorObject == gone)
            of(*view).editingEnds(view);
    });
    Q_EMIT view->editingStarted(cell);
}

CPropertyTreeViewPrivate::Rejection CPropertyTreeViewPrivate::rejectionOf(const CPropertyTreeView *view,
                                                                           QWidget *editor) const
{
    const EditSession *session = EditSession::of(editor);
    const CProperty *row = view->getProperty(editedCell);
    if (!session || !row || row->isRoot())
        return {};
    const QVariant attempted = session->refusedInput(*row);
    if (!attempted.isValid())
        return {};
    return {row->propertyObject(), row->name(), attempted};
}

void CPropertyTreeViewPrivate::editingEnds(CPropertyTreeView *view, const Rejection &rejected)
{
    if (!editorObject)
        return;
    if (rejected.object) {
        // A host told of the rejection may delete the view.
        const QPointer<CPropertyTreeView> alive(view);
        Q_EMIT view->valueRejected(rejected.object, rejected.name, rejected.attempted);
        if (!alive || !editorObject)
            return;
    }
    if (editor)
        QObject::disconnect(editor, &QObject::destroyed, view, nullptr);
    const QModelIndex cell = editedCell;
    editor = nullptr;
    editorObject = nullptr;
    editedCell = QPersistentModelIndex();
    Q_EMIT view->editingFinished(cell);
}

// The write that follows takes the place of the edit: what the editor
// wrote stays until then.
bool CPropertyTreeViewPrivate::closeEditorOf(CPropertyTreeView *view, const QPersistentModelIndex &cell)
{
    const QPointer<CPropertyTreeView> alive(view);
    if (QWidget *editor = view->indexWidget(cell)) {
        of(*view).startValues.clear();
        view->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    return alive && cell.isValid();
}

bool CPropertyTreeViewPrivate::cancelsLiveWrites(QWidget *closing, QAbstractItemDelegate::EndEditHint hint,
                                                 const Rejection &rejected) const
{
    const EditSession *session = EditSession::of(closing);
    return session && !session->origin().commitsOnFinish
        && (hint == QAbstractItemDelegate::RevertModelCache || rejected.object);
}

bool CPropertyTreeViewPrivate::canRun(const CPropertyTreeView *view, Action action, const QModelIndex &index) const
{
    const CProperty *row = view->getProperty(index);
    if (!(contextActions & action) || !row || row->isRoot())
        return false;
    QVariant pasted;
    switch (action) {
    case CPropertyTreeView::PasteValue:
        // A row of objects edited together is read-only when any of them is.
        return (index.sibling(index.row(), 1).flags() & Qt::ItemIsEditable)
            && PastedValue::convert(*row, QGuiApplication::clipboard()->text(), &pasted);
    case CPropertyTreeView::ResetValue:
        return view->canResetValue(index);
    case CPropertyTreeView::CopyValue:
        return !PastedValue::copiedText(*row).isNull();
    default:
        return true;
    }
}

bool CPropertyTreeViewPrivate::runContextAction(CPropertyTreeView *view, Action action,
                                                const QPersistentModelIndex &cell)
{
    if (!of(*view).canRun(view, action, cell))
        return false;
    const CProperty *row = view->getProperty(cell);
    switch (action) {
    case CPropertyTreeView::CopyValue:
        QGuiApplication::clipboard()->setText(PastedValue::copiedText(*row));
        return true;
    case CPropertyTreeView::CopyName:
        QGuiApplication::clipboard()->setText(row->name());
        return true;
    case CPropertyTreeView::ResetValue:
        return view->resetValue(cell);
    case CPropertyTreeView::PasteValue: {
        const QPersistentModelIndex value = cell.sibling(cell.row(), 1);
        if (!closeEditorOf(view, value))
            return false;
        QVariant pasted;
        row = view->getProperty(value);
        if (!row || !PastedValue::convert(*row, QGuiApplication::clipboard()->text(), &pasted))
            return false;
        // Written as an editor's commit is.
        return view->model()->setData(value, pasted, Qt::EditRole);
    }
    default:
        return false;
    }
}

bool CPropertyTreeViewPrivate::showContextMenu(CPropertyTreeView *view, const QModelIndex &index,
                                               const QPoint &globalPosition)
{
    const CProperty *row = view->getProperty(index);
    if (!row || row->isRoot())
        return false;
    // The host may delete the view while the menu is open, and the menu
    // with it.
    const QPointer<QMenu> menu = new QMenu(view);
    const QPersistentModelIndex cell(index);
    for (const Action action : menuActions) {
        if (!(of(*view).contextActions & action))
            continue;
        QAction *entry = menu->addAction(textOf(action));
        entry->setData(int(action));
        entry->setEnabled(of(*view).canRun(view, action, index));
        QObject::connect(entry, &QAction::triggered, view,
                         [view, action, cell] { runContextAction(view, action, cell); });
    }
    const QPointer<CPropertyTreeView> alive(view);
    Q_EMIT view->contextMenuAboutToShow(menu, index);
    if (alive && menu)
        menu->exec(globalPosition);
    delete menu.data();
    return true;
}

void CPropertyTreeViewPrivate::showAll(CPropertyTreeView *view, const QObjectList &objects)
{
    // Hosts told of the rows may delete the view or the objects.
    const QPointer<CPropertyTreeView> alive(view);
    QVector<QPointer<QObject>> shown(objects.cbegin(), objects.cend());
    view->setObject(shown.value(0));
    for (int i = 1; alive && i < shown.size(); ++i)
        view->addObject(shown.at(i));
}

bool CPropertyTreeViewPrivate::isShownTogether(const QObject *object)
{
    shownObjects.removeAll(QPointer<QObject>());
    return std::any_of(shownObjects.cbegin(), shownObjects.cend(),
                       [object](const QPointer<QObject> &shown) { return shown == object; });
}

void CPropertyTreeViewPrivate::watchForDestruction(CPropertyTreeView *view, QObject *object)
{
    if (!destructionWatcher)
        destructionWatcher = new QObject(view);
    QObject::connect(object, &QObject::destroyed, destructionWatcher,
                     [view](QObject *gone) { objectLeft(view, gone); });
}

void CPropertyTreeViewPrivate::showShared(CPropertyTreeView *view, QObject *added)
{
    CPropertyTreeViewPrivate &d = of(*view);
    CPropertyModel *shown = view->ownModel();
    // Hosts told of the rows may delete the view or the objects.
    const QPointer<CPropertyTreeView> alive(view);
    if (shown->sharesObject(d.shownObjects.first())) {
        shown->addSharedObject(added);
    } else {
        shown->clear();
        view->reset();
        shown->addSharedItem(view->objects());
        if (!alive)
            return;
        view->expandClassRows();
        if (view->look() == CPropertyTreeView::PaletteLook)
            applyLook(view, true);
    }
    if (alive)
        view->applyFilter();
    if (alive && d.nameColumnFit)
        d.nameColumnFit->fitFirstRows();
}

// Only the objects shown since the last setObject() are watched, and only
// under SharedProperties: `gone` is one of them, edited together with the
// others or shown alone.
void CPropertyTreeViewPrivate::objectLeft(CPropertyTreeView *view, QObject *gone)
{
    CPropertyModel *shown = view->ownModel();
    if (!shown)
        return;
    const QObjectList rest = view->objects();
    if (rest.size() < 2 || !shown->sharesObject(gone)) {
        showAll(view, rest);
        return;
    }
    const QPointer<CPropertyTreeView> alive(view);
    shown->removeSharedObject(gone);
    if (alive)
        view->applyFilter();
}

CPropertyTreeViewPrivate::Place CPropertyTreeViewPrivate::placeOf(CPropertyTreeView *view)
{
    CPropertyTreeViewPrivate &d = of(*view);
    const CPropertyModel *shown = view->ownModel();
    if (!d.keepsPlace || !shown)
        return {};
    d.collapsedClasses.clear();
    for (int classRow = 0; classRow < shown->rowCount(); ++classRow) {
        const QObject *object = shown->objectOfClassRow(classRow);
        if (object && !view->isExpanded(shown->index(classRow, 0)))
            d.collapsedClasses.insert(object->metaObject()->className());
    }
    Place place;
    const QModelIndex current = view->currentIndex();
    if (const CProperty *row = view->getProperty(current)) {
        if (!row->isRoot())
            place.currentName = CPropertyPrivate::of(*row).propertyName;
        else if (current == d.classRowOfKeptName)
            place.currentName = d.keptName;
        place.currentColumn = current.column();
    }
    place.scrolled = view->verticalScrollBar()->value();
    return place;
}

void CPropertyTreeViewPrivate::returnTo(CPropertyTreeView *view, const Place &place)
{
    const CPropertyModel *shown = view->ownModel();
    if (!of(*view).keepsPlace || !shown)
        return;
    // Making a row current reaches hosts that watch the selection.
    const QPointer<CPropertyTreeView> alive(view);
    for (int classRow = 0; !place.currentName.isEmpty() && classRow < shown->rowCount(); ++classRow) {
        const QModelIndex parent = shown->index(classRow, 0);
        const QModelIndex found = shown->rowIndexOf(parent, place.currentName, place.currentColumn);
        if (!found.isValid())
            continue;
        // Qt opens the class of a current row; a collapsed one stays so,
        // its class row current in the row's place until it is opened.
        const bool collapsed = !view->isExpanded(parent);
        of(*view).classRowOfKeptName = collapsed ? QPersistentModelIndex(parent) : QPersistentModelIndex();
        of(*view).keptName = place.currentName;
        view->setCurrentIndex(collapsed ? parent : found);
        break;
    }
    if (!alive)
        return;
    // The scroll bar learns the new rows' height once they are laid out.
    view->executeDelayedItemsLayout();
    view->verticalScrollBar()->setValue(place.scrolled);
}

bool CPropertyTreeViewPrivate::staysCollapsed(const CPropertyModel &shown, int classRow) const
{
    if (!keepsPlace || collapsedClasses.isEmpty())
        return false;
    const QObject *object = shown.objectOfClassRow(classRow);
    return object && collapsedClasses.contains(object->metaObject()->className());
}

void CPropertyTreeViewPrivate::applyLook(CPropertyTreeView *view, bool bands, int fromClassRow)
{
    CPropertyModel *shown = view->ownModel();
    if (!shown)
        return;
    shown->presentation().setClassRowBands(bands, view->palette().button(), view->palette().buttonText());
    for (int classRow = fromClassRow; classRow < shown->rowCount(); ++classRow)
        view->setFirstColumnSpanned(classRow, QModelIndex(), bands);
    view->viewport()->update();
}
