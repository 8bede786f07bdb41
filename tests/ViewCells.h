#ifndef VIEWCELLS_H
#define VIEWCELLS_H

#include "CProperty.h"
#include "CPropertyTreeView.h"

#include <QtCore/QAbstractItemModel>

// Any edit-type code without an editor of the library's own: the row gets
// Qt's standard editor for its value's type.
constexpr int StandardEditor = 5;

// The Value cell of the row of property `name` below class row `classRow`
// of `view`; invalid when there is none.
inline QModelIndex valueCellOf(const CPropertyTreeView &view, const QString &name, int classRow = 0)
{
    const QAbstractItemModel *model = view.model();
    const QModelIndex parent = model->index(classRow, 0);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex cell = model->index(row, 1, parent);
        if (view.getProperty(cell)->name() == name)
            return cell;
    }
    return {};
}

#endif // VIEWCELLS_H
