/*
 * Keeps the mapper's text for a push-button editor current, through a persistent index that
 * follows its row.
 */
#include "CustomWindowRequest.h"

#include "CProperty.h"
#include "CPropertyModel.h"

#include <QtCore/QSignalMapper>
#include <QtWidgets/QWidget>

CustomWindowRequest::CustomWindowRequest(QWidget *editor, QSignalMapper *mapper, const QModelIndex &cell)
    : QObject(editor)
    , m_mapper(mapper)
    , m_cell(cell)
{
    update();
}

QString CustomWindowRequest::text(const QModelIndex &cell)
{
    const CProperty *row = CPropertyModel::itemAt(cell);
    // A row named `size` whose edit value is 5 gives "size@@5"; no row gives an empty string.
    return row ? row->name() + QStringLiteral("@@") + cell.data(Qt::EditRole).toString() : QString();
}

void CustomWindowRequest::update()
{
    if (m_mapper && m_cell.isValid())
        m_mapper->setMapping(parent(), text(m_cell));
}
