#ifndef POINTLISTMODEL_H
#define POINTLISTMODEL_H

#include <QtCore/QStringListModel>

// The measurement points of the plant, dragged out as plain text.
class PointListModel : public QStringListModel
{
    Q_OBJECT

public:
    explicit PointListModel(QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
};

#endif // POINTLISTMODEL_H
