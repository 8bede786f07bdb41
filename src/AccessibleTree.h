#ifndef ACCESSIBLETREE_H
#define ACCESSIBLETREE_H

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QModelIndex>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QVector>
#include <QtGui/QAccessibleObject>

#include <vector>

class AccessibleTreeCell;
class CPropertyTreeView;
class QAbstractItemModel;
class QAbstractItemView;
class QItemSelectionModel;

// What screen readers see of a property view: a tree of cells, as Qt's
// item views show theirs (column headers first, then each shown row's
// cells, numbered as the view numbers them in its accessibility events),
// whose cells also toggle drawn check boxes and press drawn "Set" buttons.
class AccessibleTree : public QAccessibleObject, public QAccessibleTableInterface
{
public:
    explicit AccessibleTree(CPropertyTreeView *view);
    ~AccessibleTree() override;

    // Makes Qt ask this class for the interface of every property view.
    static void install();

    CPropertyTreeView *view() const;
    // The shown row of `index`, counted from the top of the tree; -1 for a
    // row not shown.
    int rowOf(const QModelIndex &index) const;
    // The interface of the cell `index`, made once and kept while it lives.
    QAccessibleInterface *cellFor(const QModelIndex &index) const;
    QAccessibleInterface *headerCell(int column) const;
    // Whether `view` selects more than one row at a time.
    static bool selectsMany(const QAbstractItemView &view);

    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface *cellAt(int row, int column) const override;
    QAccessibleInterface *caption() const override;
    QAccessibleInterface *summary() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent *event) override;

private:
    QAbstractItemModel *model() const;
    QItemSelectionModel *selection() const;
    QModelIndex indexAt(int row, int column) const;
    void followModel() const;
    void dropModel() const;
    void layOutRows() const;
    void rowsChanged() const;
    void forgetCells() const;
    void rekeyCells() const;

    mutable QAbstractItemModel *m_model = nullptr;
    mutable std::vector<QMetaObject::Connection> m_modelConnections;
    // The shown rows, by their first cell, top to bottom; laid out again
    // when asked after a change.
    mutable QVector<QModelIndex> m_rows;
    mutable QHash<QModelIndex, int> m_rowOf;
    mutable bool m_rowsKnown = false;
    mutable quint64 m_rowLayouts = 0;
    mutable QPersistentModelIndex m_root;
    // The cells made, by index; their indexes follow the model, the keys
    // are renewed when asked after a change of rows.
    mutable QHash<QModelIndex, QAccessible::Id> m_cells;
    mutable bool m_cellKeysKnown = true;
    mutable QVector<QAccessible::Id> m_headerCells;
};

#endif // ACCESSIBLETREE_H
