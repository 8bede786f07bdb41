#include "CPropertyTreeView.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CVariantDelegate.h"

#include "CBlock.h"

CPropertyTreeView::CPropertyTreeView(QWidget *parent)
    : QTreeView(parent)
{
    setAlternatingRowColors(true);
    setPalette(QPalette(Qt::lightGray));
    setAcceptDrops(true);

    propertyModel = new CPropertyModel(this);
    setModel(propertyModel);
    variantDelegate = new CVariantDelegate(this);
    setItemDelegate(variantDelegate);

    connect(this, SIGNAL(clicked(QModelIndex)), this, SLOT(edit(QModelIndex)));
    connect(propertyModel, SIGNAL(propertyChanged()), this, SIGNAL(propertyChanged()));
    connect(variantDelegate, SIGNAL(signalCustomWindow(QString)), this, SLOT(slotCustomWindow(QString)));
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
    expandToDepth(0);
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
