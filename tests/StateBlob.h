#ifndef STATEBLOB_H
#define STATEBLOB_H

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// A blob as the view writes one, field by field, so that each can be
// made wrong on its own.
struct StateBlob
{
    quint32 magic = 0x50545653;
    quint32 version = 1;
    QVector<qint32> sizes{120, 200};
    quint8 readable = 1;
    quint8 alphabetical = 0;
    quint32 options = 0x3;
    quint8 keepsPlace = 0;
    QStringList classes{"TestBlock"};
    QVector<QStringList> groups{{"QObject", "Limits", "Alarm"}};
    // A count written in place of the true one; -1 for the true one.
    qint64 classCount = -1;

    QByteArray bytes() const
    {
        QByteArray blob;
        QDataStream out(&blob, QIODevice::WriteOnly);
        out << magic << version << quint32(sizes.size());
        for (const qint32 size : sizes)
            out << size;
        out << readable << alphabetical << options << keepsPlace;
        out << quint32(classCount >= 0 ? quint32(classCount) : quint32(classes.size()));
        for (const QString &name : classes)
            out << name;
        out << quint32(groups.size());
        for (const QStringList &group : groups) {
            out << quint32(group.size());
            for (const QString &part : group)
                out << part;
        }
        return blob;
    }
};

#endif // STATEBLOB_H
