/*
 * Serves one column header of a tree view to screen readers. The cell keeps only its column number
 * and reads text, place and state from the view's model and header at each call, so nothing here
 * goes stale. A view that is gone yields empty answers.
 */
#include "AccessibleHeaderCell.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeView>

AccessibleHeaderCell::AccessibleHeaderCell(QTreeView *view, int column)
    : AccessibleLeaf(view)
    , m_column(column)
{
}

QTreeView *AccessibleHeaderCell::view() const
{
    return qobject_cast<QTreeView *>(itemView());
}

bool AccessibleHeaderCell::isValid() const
{
    // Columns are counted below the view's root index, so the cell turns invalid when the model
    // shrinks to m_column columns or fewer.
    return view() && view()->model() && m_column < view()->model()->columnCount(view()->rootIndex());
}

QString AccessibleHeaderCell::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    const QAbstractItemModel *model = view()->model();
    if (t == QAccessible::Description)
        return model->headerData(m_column, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return {};
    const QString name = model->headerData(m_column, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    // The shown header text stands in when the model gives no text of its own for screen readers.
    return name.isEmpty() ? model->headerData(m_column, Qt::Horizontal).toString() : name;
}

void AccessibleHeaderCell::setText(QAccessible::Text, const QString &)
{
}

QRect AccessibleHeaderCell::rect() const
{
    if (!view())
        return {};
    const QHeaderView *header = view()->header();
    const QPoint origin = header->mapToGlobal(QPoint(0, 0));
    // The section's position is relative to the header and already reckons in scrolling: a header
    // at global x 100 with its section at 40 gives x 140.
    return QRect(origin.x() + header->sectionViewportPosition(m_column), origin.y(), header->sectionSize(m_column),
                 header->height());
}

QAccessible::Role AccessibleHeaderCell::role() const
{
    return QAccessible::ColumnHeader;
}

QAccessible::State AccessibleHeaderCell::state() const
{
    QAccessible::State state;
    if (view()) {
        state.invisible = view()->header()->isHidden() || view()->header()->isSectionHidden(m_column);
        state.disabled = !view()->header()->isEnabled();
    }
    return state;
}
