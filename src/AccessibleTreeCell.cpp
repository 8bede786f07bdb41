/*
 * Serves one cell of a property view to screen readers: its text, place and state, its position in
 * the table, and the actions it offers. The cell holds an index and asks the view and model afresh
 * at each call, while row numbers and header cells come from the view's AccessibleTree. Since a
 * screen reader may keep a cell longer than its row or view lives, most queries begin with
 * isValid(). Actions go through the view's private part or its selection model.
 */
#include "AccessibleTreeCell.h"

#include "AccessibleTree.h"
#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyTreeView.h"
#include "CPropertyTreeViewPrivate.h"
#include "ReadableValue.h"

#include <QtCore/QItemSelectionModel>
#include <QtGui/QKeySequence>

AccessibleTreeCell::AccessibleTreeCell(CPropertyTreeView *view, const QModelIndex &index)
    : AccessibleLeaf(view)
    , m_index(index)
{
}

CPropertyTreeView *AccessibleTreeCell::view() const
{
    return qobject_cast<CPropertyTreeView *>(itemView());
}

bool AccessibleTreeCell::isValid() const
{
    // The last test catches a view that has been given another model while this cell still points
    // into the old one.
    return view() && m_index.isValid() && m_index.model() == view()->model();
}

AccessibleTree *AccessibleTreeCell::tree() const
{
    // Null when the view is gone or its interface is of another class, so callers test the result.
    return dynamic_cast<AccessibleTree *>(QAccessible::queryAccessibleInterface(view()));
}

QString AccessibleTreeCell::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    if (t == QAccessible::Description)
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return {};
    const QString name = m_index.data(Qt::AccessibleTextRole).toString();
    // The displayed text is the fallback when the model has no separate text for screen readers.
    return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
}

// Writes as an editor does, through the model.
void AccessibleTreeCell::setText(QAccessible::Text t, const QString &text)
{
    // Only the Value text can be written, and only where the model's flags allow editing; other
    // requests are ignored.
    if (t == QAccessible::Value && isValid() && (m_index.flags() & Qt::ItemIsEditable))
        view()->model()->setData(m_index, text, Qt::EditRole);
}

QRect AccessibleTreeCell::rect() const
{
    if (!isValid())
        return {};
    // Given in viewport coordinates, hence the viewport's origin below and not the view's. It is
    // empty for an item the view does not lay out, such as one under a collapsed row.
    const QRect shown = view()->visualRect(m_index);
    if (shown.isNull())
        return {};
    return shown.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessibleTreeCell::role() const
{
    return QAccessible::TreeItem;
}

QAccessible::State AccessibleTreeCell::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    // An empty rect intersects nothing, so cells that are not laid out count as invisible, as do
    // those scrolled out of the view.
    state.invisible = !QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size()).intersects(rect());
    const QItemSelectionModel *selection = view()->selectionModel();
    state.selected = selection && selection->isSelected(m_index);
    state.focused = selection && selection->currentIndex() == m_index;
    const Qt::ItemFlags flags = m_index.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    if (flags & Qt::ItemIsSelectable) {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = view()->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = view()->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    const QVariant checkState = m_index.data(Qt::CheckStateRole);
    // Only cells for which the model gives a check state are checkable; an invalid value must not
    // be read as 0, which is Qt::Unchecked.
    if (checkState.isValid()) {
        state.checkable = true;
        state.checked = checkState.toInt() == Qt::Checked;
        state.checkStateMixed = checkState.toInt() == Qt::PartiallyChecked;
    }
    // The tree's branches belong to the first column, so the other cells of a row with children
    // report no expansion.
    if (m_index.column() == 0 && m_index.model()->hasChildren(m_index)) {
        state.expandable = true;
        state.expanded = view()->isExpanded(m_index);
        state.collapsed = !state.expanded;
    }
    return state;
}

void *AccessibleTreeCell::interface_cast(QAccessible::InterfaceType type)
{
    // Each cast selects the matching base part of this object, as the caller receives a bare void
    // pointer.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface *>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

int AccessibleTreeCell::columnExtent() const
{
    return 1;
}

QList<QAccessibleInterface *> AccessibleTreeCell::columnHeaderCells() const
{
    AccessibleTree *shown = tree();
    QAccessibleInterface *header = shown && isValid() ? shown->headerCell(m_index.column()) : nullptr;
    return header ? QList<QAccessibleInterface *>{header} : QList<QAccessibleInterface *>{};
}

int AccessibleTreeCell::columnIndex() const
{
    return m_index.column();
}

int AccessibleTreeCell::rowExtent() const
{
    return 1;
}

QList<QAccessibleInterface *> AccessibleTreeCell::rowHeaderCells() const
{
    return {};
}

int AccessibleTreeCell::rowIndex() const
{
    const AccessibleTree *shown = tree();
    // Counted over all shown rows of the tree, not within the parent; -1 when the cell is invalid
    // or its row is not shown.
    return shown && isValid() ? shown->rowOf(m_index) : -1;
}

bool AccessibleTreeCell::isSelected() const
{
    return isValid() && view()->selectionModel() && view()->selectionModel()->isSelected(m_index);
}

QAccessibleInterface *AccessibleTreeCell::table() const
{
    return QAccessible::queryAccessibleInterface(view());
}

bool AccessibleTreeCell::showsCheckBox() const
{
    const Qt::ItemFlags flags = m_index.flags();
    // Both flags are needed: a disabled check box is drawn but cannot be toggled, so it offers no
    // toggle of its own.
    return (flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled);
}

bool AccessibleTreeCell::showsSetButton() const
{
    return CPropertyModel::valueCellAt(m_index) == ReadableValue::SetButtonCell && (m_index.flags() & Qt::ItemIsEnabled);
}

QStringList AccessibleTreeCell::actionNames() const
{
    if (!isValid())
        return {};
    if (showsSetButton())
        return {pressAction(), toggleAction()};
    // Toggle is offered for all valid cells, since without a usable check box it changes the
    // selection instead.
    return {toggleAction()};
}

// The view is asked as late as possible: an action may end with the view,
// the row or this cell gone.
void AccessibleTreeCell::doAction(const QString &actionName)
{
    if (!isValid())
        return;
    CPropertyTreeViewPrivate &shown = CPropertyTreeViewPrivate::of(*view());
    // The order of the tests decides what toggle means: on a cell with an enabled check box it
    // flips the box, and the selection is touched only on the rest. A press on a cell without the
    // button does nothing.
    if (actionName == pressAction() && showsSetButton())
        shown.pressSetButton(m_index);
    else if (actionName == toggleAction() && showsCheckBox())
        shown.toggleCheckBox(m_index);
    else if (actionName == toggleAction())
        toggleSelection();
}

QStringList AccessibleTreeCell::keyBindingsForAction(const QString &actionName) const
{
    // Space is named only for the button and the check box; toggling the selection reports no key.
    const bool byKey = (actionName == pressAction() && showsSetButton())
        || (actionName == toggleAction() && showsCheckBox());
    return byKey ? QStringList{QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)} : QStringList{};
}

void AccessibleTreeCell::toggleSelection()
{
    QItemSelectionModel *selection = view()->selectionModel();
    const QAbstractItemView::SelectionMode mode = view()->selectionMode();
    if (!selection || mode == QAbstractItemView::NoSelection)
        return;
    // NoUpdate is zero, so combined with the flags below it adds nothing and the cell alone is
    // selected.
    const QItemSelectionModel::SelectionFlags rows = view()->selectionBehavior() == QAbstractItemView::SelectRows
        ? QItemSelectionModel::Rows
        : QItemSelectionModel::NoUpdate;
    const bool many = AccessibleTree::selectsMany(*view());
    // Where one selection is allowed, selecting replaces the old one, and toggling a cell that is
    // already selected leaves it selected.
    if (!isSelected())
        selection->select(m_index, (many ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) | rows);
    else if (many)
        selection->select(m_index, QItemSelectionModel::Deselect | rows);
}
