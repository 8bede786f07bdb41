#ifndef FLOORMODEL_H
#define FLOORMODEL_H

#include <QtCore/QAbstractItemModel>
#include <QtCore/QStringList>

// FLOOR-MI: the least a model can do to show one class row of properties:
// the labels and values as prebuilt texts, looked up by row.
class FloorModel : public QAbstractItemModel
{
public:
    FloorModel(QString classLabel, QStringList labels, QStringList values);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString m_classLabel;
    QStringList m_labels;
    QStringList m_values;
};

#endif // FLOORMODEL_H
