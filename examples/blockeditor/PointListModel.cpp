/*
 * Offers a fixed list of point names that can be dragged out as comma-separated text but not
 * edited.
 */
#include "PointListModel.h"

#include <QtCore/QMimeData>

PointListModel::PointListModel(QObject *parent)
    : QStringListModel(parent)
{
    QStringList points;
    const QStringList units{QStringLiteral("FT-101"), QStringLiteral("FT-102"), QStringLiteral("TT-201A"),
                            QStringLiteral("TT-201B"), QStringLiteral("TT-201C"), QStringLiteral("PT-301"),
                            QStringLiteral("LT-401"), QStringLiteral("TIC-205"), QStringLiteral("FIC-110")};
    // The trailing underscore is needed because Qt normally defines the bare word as a macro.
    const QStringList signals_{QStringLiteral("PV"), QStringLiteral("SP"), QStringLiteral("OUT"),
                               QStringLiteral("ALM")};
    // Nine units times four signals give 36 points, from "FT-101.PV" to "FIC-110.ALM".
    for (const QString &unit : units) {
        for (const QString &signal : signals_)
            points << unit + QLatin1Char('.') + signal;
    }
    setStringList(points);
}

Qt::ItemFlags PointListModel::flags(const QModelIndex &index) const
{
    return (QStringListModel::flags(index) & ~Qt::ItemIsEditable) | Qt::ItemIsDragEnabled;
}

QStringList PointListModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData *PointListModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList points;
    for (const QModelIndex &index : indexes)
        points << index.data().toString();
    // The caller takes over the returned object. Two points give a text such as
    // "FT-101.PV,FT-101.SP"; no indexes give an empty text.
    auto *data = new QMimeData;
    data->setText(points.join(QLatin1Char(',')));
    return data;
}
