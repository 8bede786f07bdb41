#ifndef INDEXESFOLLOWINGMODEL_H
#define INDEXESFOLLOWINGMODEL_H

#include <QtCore/QModelIndex>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QVector>

// Two indexes kept in step with their model while they live: after every
// change of the model's rows they are what persistent indexes made of them
// have become, and invalid once the rows or the model are gone. Qt 5 hands
// such references to a view's slots; Qt 6 hands over plain copies.
class IndexesFollowingModel
{
public:
    IndexesFollowingModel(const QModelIndex &first, const QModelIndex &second);
    ~IndexesFollowingModel();
    IndexesFollowingModel(const IndexesFollowingModel &) = delete;
    IndexesFollowingModel &operator=(const IndexesFollowingModel &) = delete;

    const QModelIndex &first() const { return m_first; }
    const QModelIndex &second() const { return m_second; }

private:
    void update();

    QModelIndex m_first;
    QModelIndex m_second;
    QPersistentModelIndex m_keptFirst;
    QPersistentModelIndex m_keptSecond;
    QVector<QMetaObject::Connection> m_connections;
};

#endif // INDEXESFOLLOWINGMODEL_H
