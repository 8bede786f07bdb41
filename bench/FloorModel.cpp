/*
 * A read-only tree of two levels without node objects: index() writes each position into the
 * internal id, and parent(), rowCount() and data() read it back to tell the class row from the
 * rows below it.
 */
#include "FloorModel.h"

namespace {

// The internal id of the class row's index; its rows carry their row + 1.
constexpr quintptr classRowId = 0;

} // namespace

FloorModel::FloorModel(QString classLabel, QStringList labels, QStringList values)
    : m_classLabel(std::move(classLabel))
    , m_labels(std::move(labels))
    , m_values(std::move(values))
{
}

QModelIndex FloorModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column > 1 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? createIndex(row, column, classRowId) : QModelIndex();
    if (parent.internalId() != classRowId || row >= m_labels.size())
        return {};
    // The added 1 keeps row 0 apart from the class row: with id 0, parent() would take it for a
    // top-level row.
    return createIndex(row, column, quintptr(row) + 1);
}

QModelIndex FloorModel::parent(const QModelIndex &child) const
{
    return child.isValid() && child.internalId() != classRowId ? createIndex(0, 0, classRowId) : QModelIndex();
}

int FloorModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return 1;
    // Rows under the class row have nonzero ids and so report no children, which ends the tree at
    // two levels.
    return parent.internalId() == classRowId && parent.column() == 0 ? int(m_labels.size()) : 0;
}

int FloorModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant FloorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.internalId() == classRowId)
        return index.column() == 0 ? m_classLabel : QString();
    // Rows are bounded by m_labels alone, so m_values must hold at least as many entries.
    return index.column() == 0 ? m_labels.at(index.row()) : m_values.at(index.row());
}
