#ifndef VIEWSTATE_H
#define VIEWSTATE_H

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <optional>

// What a view's saveState() keeps, and its blob: a QDataStream, big-endian,
// of a magic number, a version, then the fields in their order. A blob is
// read whole before anything of it is used, and refused when any part is
// out of place.
struct ViewState
{
    QVector<int> sectionSizes;
    bool readableValues = false;
    bool alphabetical = false;
    int filterOptions = 1;
    bool keepsPlace = false;
    // By the objects' class names.
    QSet<QString> collapsedClasses;
    // A class name, then a group's path.
    QSet<QStringList> collapsedGroups;

    QByteArray toBlob() const;
    // The state of `blob`; none for one that is empty, truncated, of
    // another magic number or a newer version, followed by more bytes, or
    // holding a field out of its range.
    static std::optional<ViewState> fromBlob(const QByteArray &blob);

    // Big-endian "PTVS".
    static constexpr quint32 magic = 0x50545653;
    static constexpr quint32 version = 1;
    // Wider sections are no state a view was in; their sum would overflow
    // the header's lengths.
    static constexpr int largestSectionSize = 100000;
    // Every filter option the view knows.
    static constexpr int knownFilterOptions = 0x7;
};

#endif // VIEWSTATE_H
