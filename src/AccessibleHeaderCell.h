#ifndef ACCESSIBLEHEADERCELL_H
#define ACCESSIBLEHEADERCELL_H

#include "AccessibleLeaf.h"

class QTreeView;

// A column header of a property view as a screen reader sees it: its
// text, and where it stands.
class AccessibleHeaderCell : public AccessibleLeaf
{
public:
    AccessibleHeaderCell(QTreeView *view, int column);

    int column() const { return m_column; }

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QTreeView *view() const;

    int m_column;
};

#endif // ACCESSIBLEHEADERCELL_H
