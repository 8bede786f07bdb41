#ifndef VIEWCELLS_H
#define VIEWCELLS_H

#include "CProperty.h"
#include "CPropertyTreeView.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyle>

// Any edit-type code without an editor of the library's own: the row gets
// Qt's standard editor for its value's type.
constexpr int StandardEditor = 5;

// The Value cell of the row of property `name` below `parent`, or in its
// groups; invalid when there is none.
inline QModelIndex valueCellBelow(const CPropertyTreeView &view, const QString &name, const QModelIndex &parent)
{
    const QAbstractItemModel *model = view.model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex cell = model->index(row, 1, parent);
        const CProperty *shown = view.getProperty(cell);
        if (shown && shown->name() == name)
            return cell;
        const QModelIndex inGroup = shown ? QModelIndex() : valueCellBelow(view, name, cell.sibling(row, 0));
        if (inGroup.isValid())
            return inGroup;
    }
    return {};
}

// The Value cell of the row of property `name` below class row `classRow`
// of `view`; invalid when there is none.
inline QModelIndex valueCellOf(const CPropertyTreeView &view, const QString &name, int classRow = 0)
{
    return valueCellBelow(view, name, view.model()->index(classRow, 0));
}

// The cell in `column` of the row of property `name` below class row
// `classRow` of `view`; invalid when there is none.
inline QModelIndex propertyCellOf(const CPropertyTreeView &view, const QString &name, int column, int classRow = 0)
{
    const QModelIndex value = valueCellOf(view, name, classRow);
    return value.sibling(value.row(), column);
}

// Row `row` of class row `classRow` of `view`, in `column`; -1 for the
// class row itself.
inline QModelIndex cellOf(const QAbstractItemView &view, int row, int column, int classRow = 0)
{
    const QModelIndex parent = view.model()->index(classRow, 0);
    return row < 0 ? parent.sibling(classRow, column) : view.model()->index(row, column, parent);
}

// Whether `name` is the Name cell of a property row of `view`: no class,
// group, field or item row.
inline bool isPropertyRow(const QAbstractItemView &view, const QModelIndex &name)
{
    const auto *propertyView = qobject_cast<const CPropertyTreeView *>(&view);
    if (!propertyView)
        return !view.model()->hasChildren(name);
    const CProperty *row = propertyView->getProperty(name);
    return row && !row->isRoot() && propertyView->fieldOf(name) < 0 && name.parent().isValid()
        && propertyView->getProperty(name.parent()) != row;
}

// The Value cell of the first property row labelled `label`, below any
// class row or its groups; invalid when there is none.
inline QModelIndex valueCellLabelled(const QAbstractItemView &view, const QString &label,
                                     const QModelIndex &parent = QModelIndex())
{
    const QAbstractItemModel *model = view.model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        if (parent.isValid() && isPropertyRow(view, name) && name.data().toString() == label)
            return name.sibling(row, 1);
        const QModelIndex below = valueCellLabelled(view, label, name);
        if (below.isValid())
            return below;
    }
    return {};
}

// The Name cell of the first row labelled `label` below `parent`, depth
// first: class, group and property rows alike.
inline QModelIndex rowLabelled(const QAbstractItemModel &model, const QString &label, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex name = model.index(row, 0, parent);
        if (name.data().toString() == label)
            return name;
        const QModelIndex below = rowLabelled(model, label, name);
        if (below.isValid())
            return below;
    }
    return {};
}

// Opens the editor of `cell`, unless it is open, and presses Tab in it
// (Shift+Tab unless `forward`); the current index afterwards, or the
// invalid index when no editor opened.
inline QModelIndex tabFrom(CPropertyTreeView &view, const QModelIndex &cell, bool forward)
{
    view.setCurrentIndex(cell);
    if (!view.indexWidget(cell))
        view.edit(cell);
    QWidget *editor = view.indexWidget(cell);
    if (!editor)
        return {};
    QTest::keyClick(editor, forward ? Qt::Key_Tab : Qt::Key_Backtab);
    return view.currentIndex();
}

// Where the check box drawn in `cell` is: at the cell's left, after the
// focus frame's margin.
inline QPoint checkIndicatorOf(const QAbstractItemView &view, const QModelIndex &cell)
{
    const QStyle *style = view.style();
    const QRect rect = view.visualRect(cell);
    const int left = rect.left() + style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    return {left + style->pixelMetric(QStyle::PM_IndicatorWidth) / 2, rect.center().y()};
}

// The extent of what `image` draws besides `background`, in its pixels.
inline QRect inkIn(const QImage &image, QRgb background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// `index` as the view's delegate draws it in the view with `font`, on
// white.
inline QImage drawnByDelegate(const QAbstractItemView &view, const QModelIndex &index, const QFont &font)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(QPoint(0, 0), view.visualRect(index).size());
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.itemDelegate()->paint(&painter, option, index);
    return image;
}

// Whether the view's delegate draws `index` in a bold font.
inline bool drawnBold(const QAbstractItemView &view, const QModelIndex &index)
{
    QFont bold = view.font();
    bold.setBold(true);
    return drawnByDelegate(view, index, view.font()) == drawnByDelegate(view, index, bold);
}

#endif // VIEWCELLS_H
