#include "CPropertyTreeView.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CVariantDelegate.h"

#include "CBlock.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragLeaveEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>

namespace {

// Writes a dropped point into a block's property. A declared property may
// refuse the text; a dynamic one always takes it, although setProperty()
// reports false for dynamic properties.
bool writePoint(QObject *block, const QString &name, const QString &text)
{
    const QByteArray property = name.toUtf8();
    const bool written = block->setProperty(property.constData(), text);
    return written || block->metaObject()->indexOfProperty(property.constData()) < 0;
}

} // namespace

CPropertyTreeView::CPropertyTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setAlternatingRowColors(true);
    // Rows are one line high; without this the view measures every row
    // above the one it scrolls to, which freezes it with thousands of rows.
    setUniformRowHeights(true);
    setPalette(QPalette(Qt::lightGray));
    setAcceptDrops(true);

    propertyModel = new CPropertyModel(this);
    setModel(propertyModel);
    variantDelegate = new CVariantDelegate(this);
    setItemDelegate(variantDelegate);

    connect(this, SIGNAL(clicked(QModelIndex)), this, SLOT(edit(QModelIndex)));
    connect(propertyModel, SIGNAL(propertyChanged()), this, SIGNAL(propertyChanged()));
    connect(variantDelegate, SIGNAL(signalCustomWindow(QString)), this, SLOT(slotCustomWindow(QString)));
    connect(this, &QTreeView::collapsed, this, [this] { mayHaveCollapsedClassRows = true; });
}

CPropertyTreeView::~CPropertyTreeView() = default;

void CPropertyTreeView::setObject(QObject *object)
{
    propertyModel->clear();
    addObject(object);
}

void CPropertyTreeView::addObject(QObject *object)
{
    if (!object)
        return;
    propertyModel->addItem(object);
    expandClassRows();
}

// Leaves every class row expanded, as expandToDepth(0) does, without laying
// out the whole tree again on every object added.
void CPropertyTreeView::expandClassRows()
{
    const int last = propertyModel->rowCount() - 1;
    for (int row = mayHaveCollapsedClassRows ? 0 : last; row <= last; ++row)
        expand(propertyModel->index(row, 0));
    mayHaveCollapsedClassRows = false;
}

void CPropertyTreeView::updateObject(QObject *object)
{
    if (object)
        propertyModel->updateItem(object, QModelIndex());
}

CProperty *CPropertyTreeView::getProperty(QPoint &point)
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return nullptr;
    return static_cast<CProperty *>(index.internalPointer());
}

CVariantDelegate *CPropertyTreeView::getQVariantDelegate()
{
    return variantDelegate;
}

void CPropertyTreeView::slotCustomWindow(QString upstr)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return;
    const auto *row = static_cast<CProperty *>(index.internalPointer());
    if (auto *block = qobject_cast<CBlock *>(row->propertyObject()))
        block->showCustomWindow(upstr);
}

void CPropertyTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void CPropertyTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        setCurrentIndex(index);
    event->acceptProposedAction();
}

void CPropertyTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void CPropertyTreeView::dropEvent(QDropEvent *event)
{
    QPoint position = event->pos();
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const QString label = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();
    //: Key word of point-string rows: only rows whose label contains it take
    //: point drops, so hosts label such rows with the same translation.
    if (!label.contains(tr("测点串"), Qt::CaseSensitive)) {
        //: Prompt after a point was dropped on a row without the key word.
        Q_EMIT sendConnectPrompt(tr("请把检索器中的点拖到属性中含“测点串”的行里"), 0);
        return;
    }
    // Row and block are taken before any signal, so that a host slot that
    // changes the view cannot redirect the write; the block is guarded in
    // case such a slot destroys it.
    const CProperty *row = getProperty(position);
    const QPointer<CBlock> block = qobject_cast<CBlock *>(row ? row->propertyObject() : nullptr);
    if (!block || !writePoint(block, row->name(), event->mimeData()->text()))
        return;
    //: The prompt after a point was written is this, the row label, then the prompt's end.
    Q_EMIT sendConnectPrompt(tr("点被拖到属性为“") + label + tr("”中"), 1);
    updateObject(block);
    Q_EMIT propertyChanged();
}
