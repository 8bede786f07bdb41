#ifndef ROWGROUPS_H
#define ROWGROUPS_H

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

// The groups that "__Group_" annotations make of an object's rows, and
// their order: below a class row, or a group, its rows without a further
// group first, in their order, then its groups in the order their first
// rows have. At the top, the groups "__GroupOrder" names come first, in its
// order.
class RowGroups
{
public:
    struct Group
    {
        // The group's own part of its path; empty for the class row.
        QString text;
        // The rows directly in the group, as indexes of the rows laid out,
        // in their order.
        QVector<int> rows;
        QVector<Group> groups;
    };

    // The path of groups `annotation`, a "__Group_" value, names: its parts
    // between "/", without the spaces around them; none when it has an
    // empty part.
    static QStringList pathOf(const QVariant &annotation);
    // Lays out the rows whose paths are `paths`, in their order, below a
    // class row whose "__GroupOrder" is `order`.
    static Group layout(const QVector<QStringList> &paths, const QStringList &order);
};

#endif // ROWGROUPS_H
