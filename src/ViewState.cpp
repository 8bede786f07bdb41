/*
 * Turns a view's saved state into bytes and back. toBlob() writes the fields in a fixed order, and
 * fromBlob() reads them in that same order, so a field added to one must be added to the other at
 * the same place. Reading fills a local state and gives up at the first field that fails its
 * check, so no half-read state is returned.
 */
#include "ViewState.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <algorithm>

namespace {

// Qt's own readers of containers reserve the count they read first: a
// malformed count would ask for gigabytes. Each element takes at least
// `leastBytes`, so a count beyond what is left is malformed.
bool readCount(QDataStream &in, int leastBytes, quint32 *count)
{
    in >> *count;
    // Multiplied as 64 bits, since a large count would wrap around in 32. A count of 3 with 4
    // bytes each passes only when 12 bytes or more are left.
    return in.status() == QDataStream::Ok && qint64(*count) * leastBytes <= in.device()->bytesAvailable();
}

bool readFlag(QDataStream &in, bool *flag)
{
    quint8 value = 0;
    in >> value;
    *flag = value != 0;
    return in.status() == QDataStream::Ok && value <= 1;
}

// A name or a part of a path: text, not empty, without spaces at its ends.
bool readPart(QDataStream &in, QString *part)
{
    in >> *part;
    return in.status() == QDataStream::Ok && !part->isEmpty() && part->trimmed() == *part;
}

// QDataStream puts a 32-bit length before a string's text, so even an empty one takes 4 bytes.
constexpr int leastStringBytes = 4;

} // namespace

QByteArray ViewState::toBlob() const
{
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    // Pinned, so that a newer Qt does not change how the strings are encoded.
    out.setVersion(QDataStream::Qt_5_15);
    out << magic << version;
    out << quint32(sectionSizes.size());
    for (const int size : sectionSizes)
        out << qint32(size);
    out << quint8(readableValues) << quint8(alphabetical) << quint32(filterOptions) << quint8(keepsPlace);
    QStringList classes(collapsedClasses.cbegin(), collapsedClasses.cend());
    // A QSet has no fixed order: sorting here, and the groups below, gives equal states equal
    // bytes.
    classes.sort();
    out << quint32(classes.size());
    for (const QString &name : qAsConst(classes))
        out << name;
    QVector<QStringList> groups(collapsedGroups.cbegin(), collapsedGroups.cend());
    std::sort(groups.begin(), groups.end());
    out << quint32(groups.size());
    for (const QStringList &group : qAsConst(groups)) {
        out << quint32(group.size());
        for (const QString &part : group)
            out << part;
    }
    return blob;
}

std::optional<ViewState> ViewState::fromBlob(const QByteArray &blob)
{
    QDataStream in(blob);
    in.setVersion(QDataStream::Qt_5_15);
    quint32 readMagic = 0;
    quint32 readVersion = 0;
    in >> readMagic >> readVersion;
    if (in.status() != QDataStream::Ok || readMagic != magic || readVersion == 0 || readVersion > version)
        return std::nullopt;
    ViewState state;
    quint32 count = 0;
    if (!readCount(in, 4, &count))
        return std::nullopt;
    for (quint32 section = 0; section < count; ++section) {
        qint32 size = 0;
        in >> size;
        if (in.status() != QDataStream::Ok || size < 0 || size > largestSectionSize)
            return std::nullopt;
        state.sectionSizes.append(size);
    }
    quint32 options = 0;
    if (!readFlag(in, &state.readableValues) || !readFlag(in, &state.alphabetical))
        return std::nullopt;
    in >> options;
    // Refuses bits outside the known mask 0x7: 5 passes, 8 does not.
    if (in.status() != QDataStream::Ok || (options & ~quint32(knownFilterOptions)) != 0)
        return std::nullopt;
    state.filterOptions = int(options);
    if (!readFlag(in, &state.keepsPlace) || !readCount(in, leastStringBytes, &count))
        return std::nullopt;
    for (quint32 entry = 0; entry < count; ++entry) {
        QString name;
        if (!readPart(in, &name))
            return std::nullopt;
        state.collapsedClasses.insert(name);
    }
    // The smallest group is a count and two strings: 4 + 2 * 4 = 12 bytes.
    if (!readCount(in, 4 + 2 * leastStringBytes, &count))
        return std::nullopt;
    for (quint32 entry = 0; entry < count; ++entry) {
        quint32 parts = 0;
        // A class name and at least one group.
        if (!readCount(in, leastStringBytes, &parts) || parts < 2)
            return std::nullopt;
        QStringList group;
        for (quint32 part = 0; part < parts; ++part) {
            QString text;
            // Only the class name, part 0, may hold a slash.
            if (!readPart(in, &text) || (part > 0 && text.contains(QLatin1Char('/'))))
                return std::nullopt;
            group.append(text);
        }
        state.collapsedGroups.insert(group);
    }
    if (!in.atEnd())
        return std::nullopt;
    return state;
}
