#include "CPropertyTreeViewPrivate.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "CVariantDelegate.h"
#include "CVariantDelegatePrivate.h"
#include "CustomWindowRequest.h"
#include "EditSession.h"
#include "EditorKind.h"
#include "ListItems.h"
#include "NameColumnFit.h"
#include "PastedValue.h"
#include "PropertyRowOwner.h"
#include "PropertyUndoCommand.h"
#include "ReadableValue.h"
#include "ValueWrite.h"
#include "ViewAnnouncer.h"

#include <QtCore/QItemSelectionModel>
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

using ListAction = CPropertyTreeViewPrivate::ListAction;

QString textOf(ListAction action)
{
    switch (action) {
    case ListAction::InsertBefore:
        //: An action of a list item's context menu: a new item before it.
        return CPropertyTreeView::tr("在前面插入项");
    case ListAction::Remove:
        //: An action of a list item's context menu.
        return CPropertyTreeView::tr("删除项");
    case ListAction::MoveUp:
        //: An action of a list item's context menu: the item one place up.
        return CPropertyTreeView::tr("上移");
    case ListAction::MoveDown:
        //: An action of a list item's context menu: the item one place down.
        return CPropertyTreeView::tr("下移");
    case ListAction::Append:
        //: An action of a list's context menu: a new item after the last.
        return CPropertyTreeView::tr("追加项");
    }
    return {};
}

// `list` changed as `action` says at item `item`, and the item the change
// leads to.
QVariant listAfter(ListAction action, const QVariant &list, int item, int *leadsTo)
{
    switch (action) {
    case ListAction::InsertBefore:
        *leadsTo = item;
        return ListItems::withNewItem(list, item);
    case ListAction::Remove:
        *leadsTo = qMin(item, ListItems::sizeOf(list) - 2);
        return ListItems::withoutItem(list, item);
    case ListAction::MoveUp:
        *leadsTo = item - 1;
        return ListItems::withItemMoved(list, item, item - 1);
    case ListAction::MoveDown:
        *leadsTo = item + 1;
        return ListItems::withItemMoved(list, item, item + 1);
    case ListAction::Append:
        *leadsTo = ListItems::sizeOf(list);
        return ListItems::withNewItem(list, ListItems::sizeOf(list));
    }
    return list;
}

// Whether every object the row writes to holds the same value.
bool holdsOneValue(const CProperty &row)
{
    const QVector<QPointer<QObject>> objects = CPropertyPrivate::objectsWrittenBy(row);
    const QByteArray &name = CPropertyPrivate::of(row).propertyName;
    const QVariant first = row.value();
    return std::all_of(objects.cbegin(), objects.cend(), [&name, &first](const QPointer<QObject> &object) {
        return object && object->property(name.constData()) == first;
    });
}

// The actions of a property row, in the menu's order.
const Action rowActions[] = {CPropertyTreeView::CopyValue, CPropertyTreeView::PasteValue,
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
    of(*view).writeEach(property, values, ValueWrite::Mode::Restore);
    if (alive)
        of(*view).writingBack = false;
}

void CPropertyTreeViewPrivate::writeEach(const QByteArray &property,
                                         const QVector<ObjectValue> &values, ValueWrite::Mode mode)
{
    const QPointer<CPropertyTreeView> alive(q);
    CPropertyModel *shown = q->ownModel();
    const bool together = shown && std::all_of(values.cbegin(), values.cend(), [shown](const ObjectValue &value) {
        return shown->sharesObject(value.object);
    });
    CProperty *sharedRow = together ? shown->rowShowing(values.first().object, property) : nullptr;
    if (sharedRow && writeBackTogether(*sharedRow, values, mode))
        return;
    for (int i = 0; alive && i < values.size(); ++i) {
        if (values.at(i).object)
            writeBackOne(property, values.at(i), mode);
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
void CPropertyTreeViewPrivate::putBackStartValues()
{
    QVector<ObjectValue> starts;
    std::swap(starts, startValues);
    starts.erase(std::remove_if(starts.begin(), starts.end(), [](const ObjectValue &start) { return !start.object; }),
                 starts.end());
    if (!starts.isEmpty())
        writeEach(startName, starts, ValueWrite::Mode::Put);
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
void CPropertyTreeViewPrivate::writeBackOne(const QByteArray &property, const ObjectValue &value, ValueWrite::Mode mode)
{
    CPropertyModel *shown = q->ownModel();
    CProperty *row = shown ? shown->rowShowing(value.object, property) : nullptr;
    // The host deleted the view's model: the view tells of the write itself.
    ViewAnnouncer announcer(*q);
    PropertyRowOwner *owner = shown ? static_cast<PropertyRowOwner *>(shown) : &announcer;
    ValueWrite::intoObject(row, owner, value.object, property, value.value, mode);
}

void CPropertyTreeViewPrivate::recordUndoStep(const PropertyWrite &write, const QString &label)
{
    if (!undoStack || writingBack)
        return;
    undoStack->push(new PropertyUndoCommand(q, write, label, editor ? editSession : -1));
}

void CPropertyTreeViewPrivate::searchLabels(const QString &search)
{
    const bool goesOn = !search.isEmpty() && typedAheadTime.isValid()
        && typedAheadTime.elapsed() <= QApplication::keyboardInputInterval();
    typedAheadTime.start();
    typedAhead = goesOn ? typedAhead + search : search;
    // The same key again and again steps through the rows it starts, as in
    // Qt's views.
    const bool sameKey = typedAhead.size() > 1 && typedAhead.count(typedAhead.back()) == typedAhead.size();
    const QString wanted = sameKey ? QString(typedAhead.front()) : typedAhead;
    const QModelIndex current = q->currentIndex();
    const QModelIndex start = current.isValid() ? current.siblingAtColumn(0) : firstShownRow();
    if (wanted.isEmpty() || !start.isValid())
        return;
    // Each shown row once, from the top after the last; a new search, or
    // the same key again, from the row after the current one.
    const bool fromNext = current.isValid() && (!goesOn || sameKey);
    QModelIndex row = start;
    bool wrapped = false;
    for (int step = 0;; ++step) {
        if ((step > 0 || !fromNext) && row.data().toString().startsWith(wanted, Qt::CaseInsensitive))
            break;
        if (step > 0 && row == start)
            return;
        row = q->indexBelow(row);
        if (!row.isValid()) {
            if (wrapped)
                return;
            wrapped = true;
            row = firstShownRow();
        }
    }
    // The column the user is in stays current, but on class and group rows,
    // which have no value.
    const bool valueRow = row.parent().isValid() && q->getProperty(row);
    const QModelIndex found = current.column() > 0 && valueRow ? row.siblingAtColumn(current.column()) : row;
    QItemSelectionModel::SelectionFlags select = QItemSelectionModel::NoUpdate;
    if (q->selectionMode() == QAbstractItemView::SingleSelection) {
        select = QItemSelectionModel::ClearAndSelect;
        if (q->selectionBehavior() == QAbstractItemView::SelectRows)
            select |= QItemSelectionModel::Rows;
    }
    q->selectionModel()->setCurrentIndex(found, select);
}

QModelIndex CPropertyTreeViewPrivate::firstShownRow() const
{
    const QModelIndex root = q->rootIndex();
    for (int row = 0; row < q->model()->rowCount(root); ++row) {
        if (!q->isRowHidden(row, root))
            return q->model()->index(row, 0, root);
    }
    return {};
}

bool CPropertyTreeViewPrivate::editsInComboBox(const QModelIndex &cell) const
{
    const CProperty *row = q->getProperty(cell);
    if (!row)
        return false;
    const std::optional<int> editType = EditorKind::annotatedEditType(*row);
    return editType ? *editType == CProperty::ComboBox
                    : CPropertyModel::valueCellAt(cell) == ReadableValue::EnumKeysCell;
}

void CPropertyTreeViewPrivate::toggleCheckBox(const QModelIndex &cell)
{
    const Qt::ItemFlags flags = cell.flags();
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return;
    // A mixed state becomes checked, as Qt's delegates toggle it.
    const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    q->model()->setData(cell, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void CPropertyTreeViewPrivate::pressSetButton(const QModelIndex &cell)
{
    if (CPropertyModel::valueCellAt(cell) != ReadableValue::SetButtonCell || !(cell.flags() & Qt::ItemIsEnabled))
        return;
    // Making the row current commits an open editor, and the host told of
    // it may take the row or the view away.
    const QPointer<CPropertyTreeView> alive(q);
    const QPersistentModelIndex pressed(cell);
    q->setCurrentIndex(cell);
    if (!alive || !pressed.isValid() || q->currentIndex() != pressed)
        return;
    Q_EMIT q->getQVariantDelegate()->signalCustomWindow(CustomWindowRequest::text(pressed));
}

void CPropertyTreeViewPrivate::editingStarts(QWidget *opened, const QModelIndex &cell)
{
    if (opened == editor)
        return;
    if (editor) {
        const QPointer<CPropertyTreeView> alive(q);
        const QPointer<QWidget> stillOpen(opened);
        editingEnds();
        if (!alive || !stillOpen)
            return;
    }
    editor = opened;
    editorObject = opened;
    editedCell = cell;
    if (CPropertyModel *shown = q->ownModel())
        shown->keepShown(cell);
    ++editSession;
    if (const CProperty *row = q->getProperty(cell))
        noteStartValues(*row);
    // Qt releases an editor without closing it when its row goes.
    QObject::connect(opened, &QObject::destroyed, q, [this](QObject *gone) {
        if (editorObject == gone)
            editingEnds();
    });
    Q_EMIT q->editingStarted(cell);
}

CPropertyTreeViewPrivate::Rejection CPropertyTreeViewPrivate::rejectionOf(QWidget *editor) const
{
    const EditSession *session = EditSession::of(editor);
    const CProperty *row = q->getProperty(editedCell);
    if (!session || !row || row->isRoot())
        return {};
    const QVariant attempted = session->refusedInput(*row);
    if (!attempted.isValid())
        return {};
    return {row->propertyObject(), row->name(), attempted};
}

void CPropertyTreeViewPrivate::editingEnds(const Rejection &rejected)
{
    if (!editorObject)
        return;
    if (rejected.object) {
        // A host told of the rejection may delete the view.
        const QPointer<CPropertyTreeView> alive(q);
        Q_EMIT q->valueRejected(rejected.object, rejected.name, rejected.attempted);
        if (!alive || !editorObject)
            return;
    }
    if (editor)
        QObject::disconnect(editor, &QObject::destroyed, q, nullptr);
    const QModelIndex cell = editedCell;
    editor = nullptr;
    editorObject = nullptr;
    editedCell = QPersistentModelIndex();
    // The row the filter kept for the editor may go now, once the host
    // heard of the cell, which may delete the view.
    const QPointer<CPropertyTreeView> alive(q);
    Q_EMIT q->editingFinished(cell);
    if (alive && q->ownModel())
        q->ownModel()->keepShown(QModelIndex());
}

// The write that follows takes the place of the edit: what the editor
// wrote stays until then.
bool CPropertyTreeViewPrivate::closeEditorOf(const QPersistentModelIndex &cell)
{
    const QPointer<CPropertyTreeView> alive(q);
    if (QWidget *editor = q->indexWidget(cell)) {
        startValues.clear();
        q->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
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

bool CPropertyTreeViewPrivate::canRun(Action action, const QModelIndex &index) const
{
    const CProperty *row = q->getProperty(index);
    if (!(contextActions & action) || !row || row->isRoot())
        return false;
    QVariant pasted;
    switch (action) {
    case CPropertyTreeView::PasteValue:
        // A row of objects edited together is read-only when any of them is.
        return (index.sibling(index.row(), 1).flags() & Qt::ItemIsEditable)
            && PastedValue::convert(*row, QGuiApplication::clipboard()->text(), &pasted);
    case CPropertyTreeView::ResetValue:
        return q->canResetValue(index);
    case CPropertyTreeView::CopyValue:
        return !PastedValue::copiedText(*row).isNull();
    default:
        return true;
    }
}

bool CPropertyTreeViewPrivate::runContextAction(Action action, const QPersistentModelIndex &cell)
{
    if (!canRun(action, cell))
        return false;
    const CProperty *row = q->getProperty(cell);
    switch (action) {
    case CPropertyTreeView::CopyValue:
        QGuiApplication::clipboard()->setText(PastedValue::copiedText(*row));
        return true;
    case CPropertyTreeView::CopyName:
        QGuiApplication::clipboard()->setText(row->name());
        return true;
    case CPropertyTreeView::ResetValue:
        return q->resetValue(cell);
    case CPropertyTreeView::PasteValue: {
        const QPersistentModelIndex value = cell.sibling(cell.row(), 1);
        if (!closeEditorOf(value))
            return false;
        QVariant pasted;
        row = q->getProperty(value);
        if (!row || !PastedValue::convert(*row, QGuiApplication::clipboard()->text(), &pasted))
            return false;
        // Written as an editor's commit is.
        return q->model()->setData(value, pasted, Qt::EditRole);
    }
    default:
        return false;
    }
}

// Every row offers the view's own actions; property rows offer theirs
// first. Nothing to offer opens no menu.
bool CPropertyTreeViewPrivate::showContextMenu(const QModelIndex &index, const QPoint &globalPosition)
{
    const CProperty *row = q->getProperty(index);
    const bool propertyRow = row && !row->isRoot();
    const bool viewActions = contextActions & (CPropertyTreeView::ExpandCollapse | CPropertyTreeView::SortAction);
    if (!propertyRow && !viewActions)
        return false;
    // The host may delete the view while the menu is open, and the menu
    // with it.
    const QPointer<QMenu> menu = new QMenu(q);
    const QPersistentModelIndex cell(index);
    for (const Action action : rowActions) {
        if (!propertyRow || !(contextActions & action))
            continue;
        QAction *entry = menu->addAction(textOf(action));
        entry->setData(int(action));
        entry->setEnabled(canRun(action, index));
        QObject::connect(entry, &QAction::triggered, q,
                         [this, action, cell] { runContextAction(action, cell); });
    }
    if (propertyRow)
        addListItemActions(*menu, index);
    if (viewActions)
        addViewActions(*menu);
    const QPointer<CPropertyTreeView> alive(q);
    Q_EMIT q->contextMenuAboutToShow(menu, index);
    if (alive && menu)
        menu->exec(globalPosition);
    delete menu.data();
    return true;
}

void CPropertyTreeViewPrivate::addListItemActions(QMenu &menu, const QModelIndex &index)
{
    const CProperty *row = q->getProperty(index);
    if (!(contextActions & CPropertyTreeView::ListItemActions) || q->compoundValues() != CPropertyTreeView::CompoundAsFields
        || !row || !ListItems::hasItems(row->value()))
        return;
    const int item = q->fieldOf(index);
    const bool onList = CPropertyModel::itemAt(index) == row;
    if (!onList && item < 0)
        return;
    const QModelIndex listCell = onList ? index.siblingAtColumn(1) : index.parent().siblingAtColumn(1);
    const bool writable = (listCell.flags() & Qt::ItemIsEditable) && holdsOneValue(*row);
    const int last = ListItems::sizeOf(row->value()) - 1;
    const QVector<ListAction> actions = onList ? QVector<ListAction>{ListAction::Append}
                                               : QVector<ListAction>{ListAction::InsertBefore, ListAction::Remove,
                                                                     ListAction::MoveUp, ListAction::MoveDown};
    if (!menu.isEmpty())
        menu.addSeparator();
    const QPersistentModelIndex list(listCell);
    for (const ListAction action : actions) {
        QAction *entry = menu.addAction(textOf(action));
        entry->setData(int(CPropertyTreeView::ListItemActions));
        entry->setEnabled(writable && !(action == ListAction::MoveUp && item == 0)
                          && !(action == ListAction::MoveDown && item == last));
        QObject::connect(entry, &QAction::triggered, q,
                         [this, action, list, item] { runListAction(action, list, item); });
    }
}

// As Paste, after the open editor of the list or of the item is closed.
void CPropertyTreeViewPrivate::runListAction(ListAction action, const QPersistentModelIndex &listCell, int item)
{
    if (!listCell.isValid())
        return;
    const QPersistentModelIndex itemCell
        = item >= 0 ? listCell.model()->index(item, 1, listCell.sibling(listCell.row(), 0)) : QModelIndex();
    if (!closeEditorOf(listCell) || (itemCell.isValid() && !closeEditorOf(itemCell)))
        return;
    const CProperty *row = q->getProperty(listCell);
    if (!row || !ListItems::hasItems(row->value()) || !holdsOneValue(*row))
        return;
    int leadsTo = -1;
    const QVariant changed = listAfter(action, row->value(), item, &leadsTo);
    const QPointer<CPropertyTreeView> alive(q);
    if (!q->model()->setData(listCell, changed, Qt::EditRole) || !alive || !listCell.isValid()
        || listCell.model() != q->model())
        return;
    // The item shows, also in a list that had none.
    const QModelIndex listRow = listCell.sibling(listCell.row(), 0);
    q->expand(listRow);
    const QModelIndex current = listCell.model()->index(leadsTo, 1, listRow);
    if (current.isValid())
        q->setCurrentIndex(current);
}

void CPropertyTreeViewPrivate::addViewActions(QMenu &menu)
{
    if (!menu.isEmpty())
        menu.addSeparator();
    if (contextActions & CPropertyTreeView::ExpandCollapse) {
        //: An action of the view's context menu: every row expanded.
        QAction *expand = menu.addAction(CPropertyTreeView::tr("全部展开"));
        //: An action of the view's context menu: every row collapsed.
        QAction *collapse = menu.addAction(CPropertyTreeView::tr("全部折叠"));
        for (QAction *entry : {expand, collapse})
            entry->setData(int(CPropertyTreeView::ExpandCollapse));
        // Qt tells of neither row by row.
        QObject::connect(expand, &QAction::triggered, q, [this] {
            q->expandAll();
            rememberShownRows(false);
        });
        QObject::connect(collapse, &QAction::triggered, q, [this] {
            q->collapseAll();
            rememberShownRows(true);
        });
    }
    if (contextActions & CPropertyTreeView::SortAction) {
        //: A checkable action of the view's context menu: the rows by their labels.
        QAction *sort = menu.addAction(CPropertyTreeView::tr("按字母排序"));
        sort->setData(int(CPropertyTreeView::SortAction));
        sort->setCheckable(true);
        sort->setChecked(q->rowOrder() == CPropertyTreeView::AlphabeticalOrder);
        QObject::connect(sort, &QAction::triggered, q, [this](bool alphabetical) {
            q->setRowOrder(alphabetical ? CPropertyTreeView::AlphabeticalOrder : CPropertyTreeView::DeclaredOrder);
        });
    }
}

void CPropertyTreeViewPrivate::showAll(const QObjectList &objects)
{
    // Hosts told of the rows may delete the view or the objects.
    const QPointer<CPropertyTreeView> alive(q);
    QVector<QPointer<QObject>> shown(objects.cbegin(), objects.cend());
    q->setObject(shown.value(0));
    for (int i = 1; alive && i < shown.size(); ++i)
        q->addObject(shown.at(i));
}

// An object destroyed leaves the guard it was kept by empty: another at its
// address is not shown.
bool CPropertyTreeViewPrivate::isShownTogether(const QObject *object) const
{
    const auto shown = shownByAddress.constFind(object);
    return shown != shownByAddress.constEnd() && shown.value() == object;
}

void CPropertyTreeViewPrivate::watchForDestruction(QObject *object)
{
    if (!destructionWatcher)
        destructionWatcher = new QObject(q);
    QObject::connect(object, &QObject::destroyed, destructionWatcher,
                     [this](QObject *gone) { objectLeft(gone); });
}

void CPropertyTreeViewPrivate::showShared(QObject *added)
{
    CPropertyModel *shown = q->ownModel();
    // Hosts told of the rows may delete the view or the objects.
    const QPointer<CPropertyTreeView> alive(q);
    if (shown->sharesObject(shownObjects.first())) {
        shown->addSharedObject(added);
    } else {
        shown->clear();
        q->reset();
        shown->addSharedItem(q->objects());
        if (!alive)
            return;
        q->expandClassRows();
        if (q->look() == CPropertyTreeView::PaletteLook)
            applyLook(true);
    }
    if (alive)
        q->applyFilter();
    if (alive && nameColumnFit)
        nameColumnFit->fitFirstRows();
}

// Only the objects shown since the last setObject() are watched, and only
// under SharedProperties: `gone` is one of them, edited together with the
// others or shown alone.
void CPropertyTreeViewPrivate::objectLeft(QObject *gone)
{
    shownObjects.removeAll(QPointer<QObject>());
    shownByAddress.remove(gone);
    CPropertyModel *shown = q->ownModel();
    if (!shown)
        return;
    const QObjectList rest = q->objects();
    if (rest.size() < 2 || !shown->sharesObject(gone)) {
        showAll(rest);
        return;
    }
    const QPointer<CPropertyTreeView> alive(q);
    shown->removeSharedObject(gone);
    if (alive)
        q->applyFilter();
}

CPropertyTreeViewPrivate::Place CPropertyTreeViewPrivate::placeOf()
{
    const CPropertyModel *shown = q->ownModel();
    if (!keepsPlace || !shown)
        return {};
    collapsedClasses.clear();
    collapsedGroups.clear();
    for (int classRow = 0; classRow < shown->rowCount(); ++classRow) {
        const QObject *object = shown->objectOfClassRow(classRow);
        if (object && !q->isExpanded(shown->index(classRow, 0)))
            collapsedClasses.insert(object->metaObject()->className());
    }
    const QVector<QModelIndex> groupRows = shown->groupRows();
    for (const QModelIndex &groupRow : groupRows) {
        if (!q->isExpanded(groupRow))
            collapsedGroups.insert(groupKeyOf(groupRow));
    }
    Place place;
    const QModelIndex current = q->currentIndex();
    if (const CProperty *row = q->getProperty(current)) {
        if (!row->isRoot())
            place.currentName = CPropertyPrivate::of(*row).propertyName;
        else if (current == classRowOfKeptName)
            place.currentName = keptName;
        place.currentColumn = current.column();
    }
    place.scrolled = q->verticalScrollBar()->value();
    return place;
}

void CPropertyTreeViewPrivate::returnTo(const Place &place)
{
    const CPropertyModel *shown = q->ownModel();
    if (!keepsPlace || !shown)
        return;
    // Making a row current reaches hosts that watch the selection.
    const QPointer<CPropertyTreeView> alive(q);
    for (int classRow = 0; !place.currentName.isEmpty() && classRow < shown->rowCount(); ++classRow) {
        const QModelIndex parent = shown->index(classRow, 0);
        const QModelIndex found = shown->rowIndexOf(parent, place.currentName, place.currentColumn);
        if (!found.isValid())
            continue;
        // Qt opens the class or group of a current row; a collapsed one
        // stays so, its row current in the row's place until it is opened.
        QModelIndex collapsed;
        for (QModelIndex above = found.parent(); above.isValid(); above = above.parent()) {
            if (!q->isExpanded(above))
                collapsed = above;
        }
        classRowOfKeptName = QPersistentModelIndex(collapsed);
        keptName = place.currentName;
        q->setCurrentIndex(collapsed.isValid() ? collapsed : found);
        break;
    }
    if (!alive)
        return;
    // The scroll bar learns the new rows' height once they are laid out.
    q->executeDelayedItemsLayout();
    q->verticalScrollBar()->setValue(place.scrolled);
}

bool CPropertyTreeViewPrivate::staysCollapsed(const CPropertyModel &shown, int classRow) const
{
    const bool kept = keepsPlace && !collapsedClasses.isEmpty();
    if (!kept && rememberedClasses.isEmpty())
        return false;
    const QObject *object = shown.objectOfClassRow(classRow);
    if (!object)
        return false;
    const char *className = object->metaObject()->className();
    return (kept && collapsedClasses.contains(className)) || rememberedClasses.contains(QString::fromLatin1(className));
}

QString CPropertyTreeViewPrivate::classKeyOf(const QModelIndex &classRow) const
{
    const CPropertyModel *shown = q->ownModel();
    const QObject *object = shown ? shown->objectOfClassRow(classRow.row()) : nullptr;
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

namespace {

// Notes in `remembered` whether the row named `key` is collapsed.
template <typename Key>
void remember(QSet<Key> &remembered, const Key &key, bool collapsed)
{
    if (key.isEmpty())
        return;
    if (collapsed)
        remembered.insert(key);
    else
        remembered.remove(key);
}

} // namespace

void CPropertyTreeViewPrivate::rowFolded(const QModelIndex &index, bool collapsed)
{
    if (!remembersCollapsed || !index.isValid())
        return;
    if (!index.parent().isValid())
        remember(rememberedClasses, classKeyOf(index), collapsed);
    else if (CPropertyModel::isGroupRow(index))
        remember(rememberedGroups, groupKeyOf(index), collapsed);
}

void CPropertyTreeViewPrivate::rememberShownRows(bool collapsed)
{
    const CPropertyModel *shown = q->ownModel();
    if (!remembersCollapsed || !shown)
        return;
    for (int classRow = 0; classRow < shown->rowCount(); ++classRow)
        rowFolded(shown->index(classRow, 0), collapsed);
    const QVector<QModelIndex> groupRows = shown->groupRows();
    for (const QModelIndex &groupRow : groupRows)
        rowFolded(groupRow, collapsed);
}

void CPropertyTreeViewPrivate::saveCollapsed(ViewState *state) const
{
    const CPropertyModel *shown = q->ownModel();
    QSet<QString> shownClasses;
    QSet<QStringList> shownGroups;
    for (int classRow = 0; shown && classRow < shown->rowCount(); ++classRow) {
        const QModelIndex index = shown->index(classRow, 0);
        const QString key = classKeyOf(index);
        shownClasses.insert(key);
        if (!key.isEmpty() && !q->isExpanded(index))
            state->collapsedClasses.insert(key);
    }
    const QVector<QModelIndex> groupRows = shown ? shown->groupRows() : QVector<QModelIndex>();
    for (const QModelIndex &groupRow : groupRows) {
        const QStringList key = groupKeyOf(groupRow);
        shownGroups.insert(key);
        if (!key.isEmpty() && !q->isExpanded(groupRow))
            state->collapsedGroups.insert(key);
    }
    for (const QString &key : rememberedClasses) {
        if (!shownClasses.contains(key))
            state->collapsedClasses.insert(key);
    }
    for (const QStringList &key : rememberedGroups) {
        if (!shownGroups.contains(key))
            state->collapsedGroups.insert(key);
    }
}

void CPropertyTreeViewPrivate::restoreCollapsed(const ViewState &state)
{
    remembersCollapsed = true;
    rememberedClasses = state.collapsedClasses;
    rememberedGroups = state.collapsedGroups;
    const CPropertyModel *shown = q->ownModel();
    if (!shown)
        return;
    QVector<QPersistentModelIndex> rows;
    for (int classRow = 0; classRow < shown->rowCount(); ++classRow)
        rows.append(shown->index(classRow, 0));
    const QVector<QModelIndex> groupRows = shown->groupRows();
    rows += QVector<QPersistentModelIndex>(groupRows.cbegin(), groupRows.cend());
    // Folding reaches hosts that watch the view.
    const QPointer<CPropertyTreeView> alive(q);
    for (const QPersistentModelIndex &row : qAsConst(rows)) {
        if (!alive)
            return;
        if (!row.isValid())
            continue;
        const bool collapsed = row.parent().isValid() ? rememberedGroups.contains(groupKeyOf(row))
                                                      : rememberedClasses.contains(classKeyOf(row));
        q->setExpanded(row, !collapsed);
    }
}

void CPropertyTreeViewPrivate::applyLook(bool bands, int fromClassRow)
{
    CPropertyModel *shown = q->ownModel();
    if (!shown)
        return;
    shown->presentation().setClassRowBands(bands, q->palette().button(), q->palette().buttonText());
    for (int classRow = fromClassRow; classRow < shown->rowCount(); ++classRow)
        q->setFirstColumnSpanned(classRow, QModelIndex(), bands);
    if (fromClassRow == 0) {
        const QVector<QModelIndex> groupRows = shown->groupRows();
        for (const QModelIndex &groupRow : groupRows)
            q->setFirstColumnSpanned(groupRow.row(), groupRow.parent(), bands);
    }
    q->viewport()->update();
}

bool CPropertyTreeViewPrivate::groupStaysCollapsed(const QModelIndex &index) const
{
    const bool kept = keepsPlace && !collapsedGroups.isEmpty();
    if (!kept && rememberedGroups.isEmpty())
        return false;
    const QStringList key = groupKeyOf(index);
    return (kept && collapsedGroups.contains(key)) || rememberedGroups.contains(key);
}

QStringList CPropertyTreeViewPrivate::groupKeyOf(const QModelIndex &index) const
{
    const CPropertyModel *shown = q->ownModel();
    QModelIndex classRow = index;
    while (classRow.parent().isValid())
        classRow = classRow.parent();
    const QObject *object = shown ? shown->objectOfClassRow(classRow.row()) : nullptr;
    if (!object)
        return {};
    return QStringList(QString::fromLatin1(object->metaObject()->className())) + shown->groupPath(index);
}

void CPropertyTreeViewPrivate::showNewGroupRows()
{
    CPropertyModel *shown = q->ownModel();
    if (!shown)
        return;
    const QVector<QModelIndex> made = shown->takeNewGroupRows();
    if (made.isEmpty())
        return;
    // Expanding reaches hosts that watch the view.
    QVector<QPersistentModelIndex> groupRows(made.cbegin(), made.cend());
    const bool bands = shown->presentation().bandsClassRows();
    const QPointer<CPropertyTreeView> alive(q);
    for (const QPersistentModelIndex &groupRow : qAsConst(groupRows)) {
        if (!alive)
            return;
        if (!groupRow.isValid())
            continue;
        if (bands)
            q->setFirstColumnSpanned(groupRow.row(), groupRow.parent(), true);
        if (!groupStaysCollapsed(groupRow))
            q->expand(groupRow);
    }
}

QModelIndex CPropertyTreeViewPrivate::editableValueAfter(const QModelIndex &parent, int row, bool forward) const
{
    const QAbstractItemModel *shown = q->model();
    const int step = forward ? 1 : -1;
    for (row += step; row >= 0 && row < shown->rowCount(parent); row += step) {
        if (q->isRowHidden(row, parent))
            continue;
        const QModelIndex name = shown->index(row, 0, parent);
        const QModelIndex value = editableOwnValue(name);
        if (forward && value.isValid())
            return value;
        // Tab reaches into collapsed class rows, which open; not into
        // collapsed groups or fields.
        if (shown->hasChildren(name) && (!parent.isValid() || q->isExpanded(name))) {
            const QModelIndex found = editableValueAfter(name, forward ? -1 : shown->rowCount(name), forward);
            if (found.isValid())
                return found;
        }
        if (!forward && value.isValid())
            return value;
    }
    return {};
}

// Property and field rows have values of their own, before the fields
// below them; class and group rows have none.
QModelIndex CPropertyTreeViewPrivate::editableOwnValue(const QModelIndex &name) const
{
    const CProperty *shownRow = q->getProperty(name);
    const QModelIndex value = name.sibling(name.row(), 1);
    return shownRow && !shownRow->isRoot() && (value.flags() & Qt::ItemIsEditable) ? value : QModelIndex();
}
