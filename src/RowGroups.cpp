/*
 * Turns annotation values into group paths, and the paths of many rows into a tree of groups.
 * layout() numbers the rows from 0 and hands them to place(), which sorts them by the path part at
 * its depth and calls itself one level deeper for each group found.
 */
#include "RowGroups.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace {

// The groups `rows` form below a group at `depth`, in the order their first
// rows have, or `order` first.
RowGroups::Group place(const QVector<QStringList> &paths, const QVector<int> &rows, int depth,
                       const QStringList &order)
{
    RowGroups::Group group;
    // The hash keeps no order, so this list remembers the order in which groups were first met.
    QStringList texts;
    QHash<QString, QVector<int>> members;
    for (const int row : rows) {
        const QStringList &path = paths.at(row);
        // With paths {A} and {A, B} at depth 1, the first row stays here and the second goes into
        // B.
        if (path.size() <= depth) {
            group.rows.append(row);
            continue;
        }
        auto member = members.find(path.at(depth));
        if (member == members.end()) {
            texts.append(path.at(depth));
            member = members.insert(path.at(depth), {});
        }
        member->append(row);
    }
    QStringList ordered;
    QSet<QString> placed;
    for (const QString &named : order) {
        const QString text = named.trimmed();
        // Names that no row uses, and repeated names, are skipped, so no group is empty or placed
        // twice.
        if (members.contains(text) && !placed.contains(text)) {
            ordered.append(text);
            placed.insert(text);
        }
    }
    for (const QString &text : qAsConst(texts)) {
        if (!placed.contains(text))
            ordered.append(text);
    }
    group.groups.reserve(ordered.size());
    for (const QString &text : qAsConst(ordered)) {
        RowGroups::Group child = place(paths, members.value(text), depth + 1, {});
        child.text = text;
        group.groups.append(child);
    }
    return group;
}

} // namespace

QStringList RowGroups::pathOf(const QVariant &annotation)
{
    const QString text = annotation.toString();
    if (text.isEmpty())
        return {};
    QStringList parts = text.split(QLatin1Char('/'));
    for (QString &part : parts) {
        part = part.trimmed();
        // One empty part voids the whole path: "A//B" gives none, while "A / B" gives {A, B}.
        if (part.isEmpty())
            return {};
    }
    return parts;
}

RowGroups::Group RowGroups::layout(const QVector<QStringList> &paths, const QStringList &order)
{
    QVector<int> rows(paths.size());
    for (int row = 0; row < rows.size(); ++row)
        rows[row] = row;
    return place(paths, rows, 0, order);
}
