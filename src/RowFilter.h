#ifndef ROWFILTER_H
#define ROWFILTER_H

#include "FilterText.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <functional>

class CProperty;

// How the model shows the rows below each class row: which the filter
// leaves out, in which order they come, and the groups their annotations
// put them in. A class row shown as it is has no shape; for the others a
// pass works out what the text, the options, the order and the groups make
// of the rows now; the model announces the change and then takes it.
class RowFilter
{
public:
    // A class row, or one of its groups, as shown.
    struct Node
    {
        // The group's path; empty for the class row.
        QStringList path;
        // The node the group is shown below; -1 for the class row.
        int parent = -1;
        // Among the groups of its parent.
        int number = 0;
        // Row numbers among the class row's rows, in the order shown.
        QVector<int> rows;
        // Nodes shown below this one, after its rows, in their order.
        QVector<int> groups;

        friend bool operator==(const Node &left, const Node &right)
        {
            return left.path == right.path && left.parent == right.parent && left.rows == right.rows
                && left.groups == right.groups;
        }
    };
    struct Shape
    {
        // The class row first.
        QVector<Node> nodes;
        // The row of each node, once the model made them; null for the
        // class row.
        QVector<CProperty *> groupRows;
        // Where each of the class row's rows is shown: its node and row;
        // {-1, -1} for a row left out.
        struct Place
        {
            int node;
            int row;
        };
        QVector<Place> places;
        // The class row shows all its rows as they are, then every group
        // row with nothing below it: the shape while rows change, in
        // which groups keep their rows of the views.
        bool lifted = false;

        // The rows of `classRow` shown directly below node `node`, before
        // its groups.
        int rowCountOf(const CProperty &classRow, int node) const;
        // The rows shown below node `node`, groups included.
        int shownCountOf(const CProperty &classRow, int node) const
        {
            return rowCountOf(classRow, node) + nodes.at(node).groups.size();
        }
        // The row shown at `row` below node `node`.
        CProperty *shownAt(const CProperty &classRow, int node, int row) const;
    };
    using Shapes = QHash<const QObject *, Shape>;
    struct Pass
    {
        Shapes shapes;
        // The case-folded text the pass was made for.
        QString folded;
    };
    // What the filter asks of a row beyond its label and name.
    struct RowTests
    {
        // The text its Value cell shows.
        std::function<QString(const CProperty &row)> valueText;
        std::function<bool(const CProperty &row)> isModified;
        // Reads what the tests read of the rows of a class row at once.
        std::function<void(const CProperty &classRow)> readAll;
    };
    enum Option { MatchLabels = 0x1, MatchValues = 0x2, OnlyModified = 0x4 };

    // The text as given, untrimmed; rows are matched with it trimmed.
    const QString &text() const { return m_text; }
    void setText(const QString &text);
    int options() const { return m_options; }
    void setOptions(int options);
    void setRowTests(RowTests tests) { m_tests = std::move(tests); }

    // Whether what the filter shows depends on the rows' values.
    bool readsValues() const
    {
        return (m_options & OnlyModified) || ((m_options & MatchValues) && !m_trimmed.isEmpty());
    }
    // `row`, being edited, is shown whatever its value; null for none.
    void keepShown(const CProperty *row) { m_keptRow = row; }
    const CProperty *keptRow() const { return m_keptRow; }
    // Whether a pass would show the rows of `classRow` otherwise than now.
    bool wouldReshape(const CProperty *classRow);

    // Whether a pass could change anything.
    bool hasWork() const
    {
        return !m_trimmed.isEmpty() || m_alphabetical || (m_options & OnlyModified) || !m_shapes.isEmpty()
            || m_mayHaveGroups;
    }
    // Whether the rows of each class row and group are shown in
    // alphabetical order (RowOrdering) rather than in their own.
    bool isAlphabetical() const { return m_alphabetical; }
    void setAlphabetical(bool alphabetical) { m_alphabetical = alphabetical; }
    // Objects shown may carry group annotations: passes look for groups.
    void mayHaveGroups() { m_mayHaveGroups = true; }
    // What the filter makes of the rows below the class rows of `tree`
    // now: a row shows when its label or property name contains the text,
    // ignoring case (or its value, as the options say), and every row of a
    // class row or group whose own label does; a group shows while any of
    // its rows does.
    Pass pass(const CProperty &tree);
    // The shapes of now, lifted: what rows are shown while they change.
    Pass lifted() const;
    // Whether `pass` shows the rows as they are shown now.
    bool showsAsNow(const Pass &pass) const;
    // The rows `pass` worked out are shown from now on; its group rows are
    // the rows of the same class row and path now, or those `make` makes.
    // Returns the group rows no shape holds any more.
    QVector<CProperty *> take(Pass pass, const std::function<CProperty *(const QStringList &path)> &make);
    // As take(), for a pass that shows the rows as now.
    void settle(const Pass &pass) { m_filteredFor = pass.folded; }

    // The shape of the rows of `classRow`; null when they are shown as
    // they are.
    const Shape *shapeOf(const QObject *classRow) const
    {
        if (m_shapes.isEmpty())
            return nullptr;
        const auto found = m_shapes.constFind(classRow);
        return found != m_shapes.constEnd() ? &*found : nullptr;
    }
    // The class row and node of a group row; null for any other row.
    struct GroupPlace
    {
        const CProperty *classRow;
        int node;
    };
    const GroupPlace *placeOfGroup(const CProperty *groupRow) const
    {
        const auto found = m_groupPlaces.constFind(groupRow);
        return found != m_groupPlaces.constEnd() ? &*found : nullptr;
    }
    bool leavesOutRows() const { return !m_shapes.isEmpty(); }
    // The rows changed: what was read of them, and their order, is worked
    // out again.
    void rowsChanged();
    // The rows' groups may have changed.
    void groupsChanged();
    // The model was emptied; returns the group rows it showed.
    QVector<CProperty *> clear();
    // `classRow` left the tree; returns its group rows.
    QVector<CProperty *> forget(const QObject *classRow);

private:
    QString m_text;
    QString m_trimmed;
    int m_options = MatchLabels;
    RowTests m_tests;
    // Built on the first pass after the rows changed, and kept when the
    // filter is cleared: finding them again would read every row.
    FilterText m_texts;
    // The case-folded text the rows left out were worked out for; empty
    // when the rows changed since.
    QString m_filteredFor;
    Shapes m_shapes;
    QHash<const CProperty *, GroupPlace> m_groupPlaces;
    bool m_alphabetical = false;
    bool m_mayHaveGroups = false;
    const CProperty *m_keptRow = nullptr;
    // The alphabetical rank of each class row's rows, once sorted.
    QHash<const QObject *, QVector<int>> m_ranks;
    // The group paths of each class row's rows, once read; empty when
    // none has a group.
    QHash<const QObject *, QVector<QStringList>> m_paths;

    const QVector<int> &ranksOf(const CProperty *classRow);
    const QVector<QStringList> &pathsOf(const CProperty *classRow);
    QVector<bool> matchingRows(const CProperty *classRow, const QString &folded, bool narrows);
    bool matchesText(const QString &label) const;
    bool makeShape(const CProperty *classRow, const QString &folded, bool narrows, Shape *shape);
};

#endif // ROWFILTER_H
