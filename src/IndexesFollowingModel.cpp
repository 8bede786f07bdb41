/*
 * Keeps plain copies of two indexes and refreshes them from persistent ones whenever the model
 * reports a change of its structure.
 */
#include "IndexesFollowingModel.h"

#include <QtCore/QAbstractItemModel>

IndexesFollowingModel::IndexesFollowingModel(const QModelIndex &first, const QModelIndex &second)
    : m_first(first)
    , m_second(second)
    , m_keptFirst(first)
    , m_keptSecond(second)
{
    // Only one model is watched, that of the first valid index, so both indexes must belong to it;
    // with two invalid ones there is nothing to follow.
    const QAbstractItemModel *model = first.isValid() ? first.model() : second.model();
    if (!model)
        return;
    // Qt adjusts persistent indexes before it sends these signals, so update() copies positions
    // that are already right.
    const auto follow = [this] { update(); };
    m_connections = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, follow),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, follow),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, follow),
        QObject::connect(model, &QAbstractItemModel::columnsInserted, follow),
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, follow),
        QObject::connect(model, &QAbstractItemModel::columnsMoved, follow),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, follow),
        QObject::connect(model, &QAbstractItemModel::modelReset, follow),
        QObject::connect(model, &QObject::destroyed, [this] { m_first = m_second = QModelIndex(); }),
    };
}

IndexesFollowingModel::~IndexesFollowingModel()
{
    // The lambdas hold this and have no context object, so they would outlive it if not
    // disconnected here.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        QObject::disconnect(connection);
}

void IndexesFollowingModel::update()
{
    m_first = m_keptFirst;
    m_second = m_keptSecond;
}
