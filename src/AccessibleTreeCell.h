#ifndef ACCESSIBLETREECELL_H
#define ACCESSIBLETREECELL_H

#include "AccessibleLeaf.h"

#include <QtCore/QPersistentModelIndex>

class AccessibleTree;
class CPropertyTreeView;

// A cell of a property view as a screen reader sees it: its name and
// description from the model's accessible roles, its state, and its
// actions: a drawn check box toggles, a drawn "Set" button presses, as a
// click does; every other cell toggles its selection, as Qt's cells do.
class AccessibleTreeCell : public AccessibleLeaf,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface
{
public:
    AccessibleTreeCell(CPropertyTreeView *view, const QModelIndex &index);

    const QPersistentModelIndex &index() const { return m_index; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    int columnExtent() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    int columnIndex() const override;
    int rowExtent() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int rowIndex() const override;
    bool isSelected() const override;
    QAccessibleInterface *table() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    CPropertyTreeView *view() const;
    AccessibleTree *tree() const;
    bool showsCheckBox() const;
    bool showsSetButton() const;
    void toggleSelection();

    QPersistentModelIndex m_index;
};

#endif // ACCESSIBLETREECELL_H
