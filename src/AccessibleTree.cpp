/*
 * Presents a property view to Qt's accessibility as a table of column headers and shown rows.
 * Queries that need the model go through model(), which first catches up with the model the view
 * shows now; layOutRows() then flattens the expanded tree into numbered rows, and cellFor() makes
 * or finds the interface of a cell. Rows, cells and keys are caches filled on demand: a change
 * only marks rows and keys unknown, and the next query renews them. Queries are const, hence the
 * mutable state. A change of model drops all caches at once.
 */
#include "AccessibleTree.h"

#include "AccessibleHeaderCell.h"
#include "AccessibleTreeCell.h"
#include "CPropertyTreeView.h"
#include "CPropertyTreeViewPrivate.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

namespace {

// Qt asks factories for an object's own class name, then for those of its base classes. Answering
// to this one name serves subclasses too, when the search reaches it, and leaves other widgets to
// other factories.
QAccessibleInterface *accessibleTreeOf(const QString &className, QObject *object)
{
    auto *view = qobject_cast<CPropertyTreeView *>(object);
    return view && className == QLatin1String("CPropertyTreeView") ? new AccessibleTree(view) : nullptr;
}

} // namespace

AccessibleTree::AccessibleTree(CPropertyTreeView *view)
    : QAccessibleObject(view)
{
}

AccessibleTree::~AccessibleTree()
{
    // The connections capture this object but have the view as their context, so they must be cut
    // here or a later model signal would call into a deleted object.
    dropModel();
}

void AccessibleTree::install()
{
    QAccessible::installFactory(accessibleTreeOf);
}

// Null once the view is being destroyed, as screen readers may still ask.
CPropertyTreeView *AccessibleTree::view() const
{
    return qobject_cast<CPropertyTreeView *>(object());
}

// The way to reach the model: it attaches to the view's current one before m_model is used. May be
// null, so callers test it before they lay out rows or read m_model.
QAbstractItemModel *AccessibleTree::model() const
{
    followModel();
    return m_model;
}

// Whatever model the view shows: its changes of rows make the shown rows
// and the keys of the cells unknown.
void AccessibleTree::followModel() const
{
    QAbstractItemModel *shown = isValid() ? view()->model() : nullptr;
    // Also the common case of no change, which keeps this cheap enough to run at each query.
    if (shown == m_model)
        return;
    // The old model's connections and cells must go before m_model is replaced, as the cells'
    // indexes belong to the old model.
    dropModel();
    m_model = shown;
    if (!shown)
        return;
    const auto changed = [this] { rowsChanged(); };
    // Removals and resets are heard both before and after they happen: a query made in between may
    // fill the caches again from rows about to go, and the second signal marks those unknown too.
    m_modelConnections = {
        QObject::connect(shown, &QAbstractItemModel::rowsAboutToBeRemoved, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::rowsRemoved, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::rowsInserted, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::rowsMoved, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::columnsRemoved, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::columnsInserted, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::columnsMoved, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::layoutChanged, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::modelAboutToBeReset, view(), changed),
        QObject::connect(shown, &QAbstractItemModel::modelReset, view(), changed),
        QObject::connect(shown, &QObject::destroyed, view(), [this] { dropModel(); }),
    };
}

// Forgets the model followed, its connections and the cells of its rows.
void AccessibleTree::dropModel() const
{
    // Harmless for connections that Qt has already broken, as when the model is being destroyed.
    for (const QMetaObject::Connection &connection : m_modelConnections)
        QObject::disconnect(connection);
    m_modelConnections.clear();
    forgetCells();
    m_rowsKnown = false;
    m_model = nullptr;
}

// Only lowers the flags and touches neither the model nor the cells, since it also runs while the
// model is in the middle of a change.
void AccessibleTree::rowsChanged() const
{
    m_rowsKnown = false;
    m_cellKeysKnown = false;
}

// The rows the view shows: the children of every expanded row that is
// shown, but for hidden rows, in the order the view draws them.
void AccessibleTree::layOutRows() const
{
    // Needs a valid view and a non-null m_model, which callers ensure through model(). The rows
    // are kept while no model change was heard, the view's rowLayouts count is the one last seen,
    // and the root is the same.
    const quint64 layouts = CPropertyTreeViewPrivate::of(*view()).rowLayouts;
    if (m_rowsKnown && layouts == m_rowLayouts && m_root == view()->rootIndex())
        return;
    m_root = view()->rootIndex();
    m_rows.clear();
    m_rowOf.clear();
    // A walk in depth without recursion: below holds the parents being visited and next, in step
    // with it, the row to visit under each. With A expanded over A1 and A2, followed by B, the
    // rows come out as A 0, A1 1, A2 2, B 3.
    QVector<QModelIndex> below{view()->rootIndex()};
    QVector<int> next{0};
    while (!below.isEmpty()) {
        const QModelIndex parent = below.last();
        // The counter moves on before the row is examined, so each continue below goes to the next
        // sibling, and a parent resumes after the child it descended into.
        const int row = next.last()++;
        if (row >= m_model->rowCount(parent)) {
            below.removeLast();
            next.removeLast();
            continue;
        }
        // Skipping a hidden row here leaves out its whole subtree as well, even if the row is
        // expanded.
        if (view()->isRowHidden(row, parent))
            continue;
        const QModelIndex shown = m_model->index(row, 0, parent);
        // The size before the append is the number the row is about to get.
        m_rowOf.insert(shown, m_rows.size());
        m_rows.append(shown);
        if (view()->isExpanded(shown) && m_model->hasChildren(shown)) {
            below.append(shown);
            next.append(0);
        }
    }
    m_rowsKnown = true;
    m_rowLayouts = layouts;

}

// Gives the same number for each cell of a row, since m_rowOf is keyed by the row's first cell.
int AccessibleTree::rowOf(const QModelIndex &index) const
{
    if (!model() || index.model() != m_model)
        return -1;
    layOutRows();
    return m_rowOf.value(index.sibling(index.row(), 0), -1);
}

// The inverse of rowOf(), with a column added. Out of range rows and columns give an invalid
// index, which cellFor() turns into null.
QModelIndex AccessibleTree::indexAt(int row, int column) const
{
    if (!model() || column < 0 || column >= columnCount())
        return {};
    layOutRows();
    if (row < 0 || row >= m_rows.size())
        return {};
    const QModelIndex first = m_rows.at(row);
    // Only first cells are stored, so the others are reached through the same parent and the row
    // number within it.
    return column == 0 ? first : m_model->index(first.row(), column, first.parent());
}

void AccessibleTree::forgetCells() const
{
    // The interfaces were registered with Qt, which owns them from then on, so they are deleted by
    // id and not directly.
    for (const QAccessible::Id id : qAsConst(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : qAsConst(m_headerCells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
    m_headerCells.clear();
    // With no cells left there are no outdated keys either.
    m_cellKeysKnown = true;
}

// Cells follow their rows through the model's changes; the cells of rows
// that are gone go with them.
void AccessibleTree::rekeyCells() const
{
    if (m_cellKeysKnown)
        return;
    QHash<QModelIndex, QAccessible::Id> rekeyed;
    for (const QAccessible::Id id : qAsConst(m_cells)) {
        // The cast holds because m_cells gets its ids only from cellFor(), which registers nothing
        // but AccessibleTreeCell.
        const auto *cell = static_cast<const AccessibleTreeCell *>(QAccessible::accessibleInterface(id));
        // A cell that lost its row is deleted, and so is a second cell that has come to the same
        // index, which keeps one cell per index.
        if (cell && cell->index().isValid() && !rekeyed.contains(cell->index()))
            rekeyed.insert(cell->index(), id);
        else
            QAccessible::deleteAccessibleInterface(id);
    }
    m_cells = rekeyed;
    m_cellKeysKnown = true;
}

QAccessibleInterface *AccessibleTree::cellFor(const QModelIndex &index) const
{
    if (!index.isValid() || !model() || index.model() != m_model)
        return nullptr;
    // Must come before the lookup: the keys are plain indexes, and after a change of rows an old
    // key could match a different row's cell.
    rekeyCells();
    const auto known = m_cells.constFind(index);
    if (known != m_cells.constEnd())
        return QAccessible::accessibleInterface(known.value());
    QAccessibleInterface *cell = new AccessibleTreeCell(view(), index);
    // Registration hands the cell to Qt and gives the id that serves to find and delete it later.
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(cell);
    m_cells.insert(index, id);
    return cell;
}

QAccessibleInterface *AccessibleTree::headerCell(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    // Fills the list from the left so that a cell's place in it is its column: asking for column 2
    // first makes columns 0, 1 and 2.
    while (m_headerCells.size() <= column) {
        QAccessibleInterface *header = new AccessibleHeaderCell(view(), m_headerCells.size());
        m_headerCells.append(QAccessible::registerAccessibleInterface(header));
    }
    return QAccessible::accessibleInterface(m_headerCells.at(column));
}

bool AccessibleTree::isValid() const
{
    return QAccessibleObject::isValid() && view();
}

QAccessibleInterface *AccessibleTree::parent() const
{
    if (!isValid())
        return nullptr;
    QObject *above = view()->parent();
    // A view without a parent is a window of its own and stands directly below the application.
    return QAccessible::queryAccessibleInterface(above ? above : qApp);
}

// Column headers first, then the cells of each shown row, as the view
// numbers the cells it tells of.
QAccessibleInterface *AccessibleTree::child(int index) const
{
    const int columns = columnCount();
    // Also keeps the division below from dividing by zero when there is no model or it has no
    // columns.
    if (index < 0 || columns == 0)
        return nullptr;
    if (index < columns)
        return headerCell(index);
    // With 2 columns, child 5 is cell 3 after the headers: row 3 / 2 = 1, column 3 % 2 = 1.
    const int cell = index - columns;
    return cellFor(indexAt(cell / columns, cell % columns));
}

QAccessibleInterface *AccessibleTree::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    // The view finds items by viewport coordinates, which exclude the header. A point on no item
    // gives an invalid index and so null.
    const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
    return cellFor(view()->indexAt(at));
}

QAccessibleInterface *AccessibleTree::focusChild() const
{
    return isValid() ? cellFor(view()->currentIndex()) : nullptr;
}

int AccessibleTree::childCount() const
{
    // The extra row is the column headers. Without a model there are no columns, and the product
    // is 0.
    return (rowCount() + 1) * columnCount();
}

// Must stay the inverse of child(): row 1, column 1 of 2 columns gives (1 + 1) * 2 + 1 = 5.
// Interfaces of other kinds, headers of another view and cells of rows not shown give -1.
int AccessibleTree::indexOfChild(const QAccessibleInterface *child) const
{
    if (const auto *header = dynamic_cast<const AccessibleHeaderCell *>(child))
        return header->parent() == this ? header->column() : -1;
    const auto *cell = dynamic_cast<const AccessibleTreeCell *>(child);
    const int row = cell ? rowOf(cell->index()) : -1;
    return row < 0 ? -1 : (row + 1) * columnCount() + cell->index().column();
}

QString AccessibleTree::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    if (t == QAccessible::Name)
        return view()->accessibleName();
    if (t == QAccessible::Description)
        return view()->accessibleDescription();
    return {};
}

QRect AccessibleTree::rect() const
{
    if (!isValid() || !view()->isVisible())
        return {};
    return QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size());
}

QAccessible::Role AccessibleTree::role() const
{
    return QAccessible::Tree;
}

QAccessible::State AccessibleTree::state() const
{
    QAccessible::State state;
    if (!isValid())
        return state;
    state.invisible = !view()->isVisible();
    state.disabled = !view()->isEnabled();
    state.focusable = view()->focusPolicy() != Qt::NoFocus;
    state.focused = view()->hasFocus();
    return state;
}

void *AccessibleTree::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the result is a void pointer, so it must already point at the table
    // interface part of this object, which differs from the object's first base.
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface *>(this) : nullptr;
}

QAccessibleInterface *AccessibleTree::cellAt(int row, int column) const
{
    return cellFor(indexAt(row, column));
}

QAccessibleInterface *AccessibleTree::caption() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleTree::summary() const
{
    return nullptr;
}

QString AccessibleTree::columnDescription(int column) const
{
    return model() ? m_model->headerData(column, Qt::Horizontal).toString() : QString();
}

QString AccessibleTree::rowDescription(int) const
{
    return {};
}

int AccessibleTree::columnCount() const
{
    return model() ? m_model->columnCount(view()->rootIndex()) : 0;
}

int AccessibleTree::rowCount() const
{
    if (!model())
        return 0;
    layOutRows();
    return m_rows.size();
}

int AccessibleTree::selectedCellCount() const
{
    return selectedCells().size();
}

int AccessibleTree::selectedColumnCount() const
{
    return selectedColumns().size();
}

int AccessibleTree::selectedRowCount() const
{
    return selectedRows().size();
}

QList<QAccessibleInterface *> AccessibleTree::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const QItemSelectionModel *selected = selection();
    if (!selected)
        return cells;
    // A copy of the indexes is walked, as making cells below may call back into the model.
    const QModelIndexList indexes = selected->selectedIndexes();
    for (const QModelIndex &index : indexes) {
        if (QAccessibleInterface *cell = cellFor(index))
            cells.append(cell);
    }
    return cells;
}

QList<int> AccessibleTree::selectedColumns() const
{
    QList<int> columns;
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnSelected(column))
            columns.append(column);
    }
    return columns;
}

QList<int> AccessibleTree::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowSelected(row))
            rows.append(row);
    }
    return rows;
}

QItemSelectionModel *AccessibleTree::selection() const
{
    return isValid() ? view()->selectionModel() : nullptr;
}

bool AccessibleTree::selectsMany(const QAbstractItemView &view)
{
    return view.selectionMode() == QAbstractItemView::MultiSelection
        || view.selectionMode() == QAbstractItemView::ExtendedSelection;
}

bool AccessibleTree::isColumnSelected(int column) const
{
    const QItemSelectionModel *selected = selection();
    // The selection model asks below a parent, so a column counts as selected by the rows directly
    // under the view's root.
    return selected && selected->isColumnSelected(column, view()->rootIndex());
}

bool AccessibleTree::isRowSelected(int row) const
{
    const QItemSelectionModel *selected = selection();
    const QModelIndex index = indexAt(row, 0);
    // The row number given counts shown rows through the whole tree, while the selection model
    // wants the row within its parent; the index translates between them.
    return selected && index.isValid() && selected->isRowSelected(index.row(), index.parent());
}

bool AccessibleTree::selectRow(int row)
{
    QItemSelectionModel *selected = selection();
    const QModelIndex index = indexAt(row, 0);
    // Refused where the view itself lets no row be selected, so that screen readers get no further
    // than the mouse or keyboard.
    if (!selected || !index.isValid() || view()->selectionMode() == QAbstractItemView::NoSelection
        || view()->selectionBehavior() == QAbstractItemView::SelectColumns)
        return false;
    // A view that holds one selection at a time must drop the old one first; the others add to it.
    selected->select(index, (selectsMany(*view()) ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
                                | QItemSelectionModel::Rows);
    return true;
}

// A tree selects rows, not columns.
bool AccessibleTree::selectColumn(int)
{
    return false;
}

bool AccessibleTree::unselectRow(int row)
{
    QItemSelectionModel *selected = selection();
    const QModelIndex index = indexAt(row, 0);
    // Only views that select many rows may lose one this way; in the rest the call is refused and
    // the selection stays.
    if (!selected || !index.isValid() || !selectsMany(*view()))
        return false;
    selected->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

bool AccessibleTree::unselectColumn(int)
{
    return false;
}

// The view tells of rows it shows or hides; whichever they are, the rows
// are laid out again when next asked.
void AccessibleTree::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // Changed data moves no rows, so the layout and the cells' keys remain good.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        rowsChanged();
}
