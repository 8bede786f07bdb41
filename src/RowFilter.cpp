/*
 * Decides which rows each class row shows, in what order and under which group rows. pass() works
 * out a Shape for each class row whose rows do not simply show in their own order, and changes no
 * shown state; showsAsNow() compares such a pass with the current one, and take() puts it in
 * force. In a shape, node 0 is the class row and the later nodes are its groups. Texts, ranks and
 * group paths are cached by class row, so rowsChanged() or groupsChanged() must come before the
 * next pass when what they rest on has changed.
 */
#include "RowFilter.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "DynamicProperties.h"
#include "PropertyAnnotations.h"
#include "RowGroups.h"
#include "RowOrdering.h"

#include <algorithm>

int RowFilter::Shape::rowCountOf(const CProperty &classRow, int node) const
{
    // A lifted shape lists no rows of its own: node 0 counts all the rows of the class row.
    return lifted && node == 0 ? CPropertyPrivate::rowCountOf(classRow) : nodes.at(node).rows.size();
}

CProperty *RowFilter::Shape::shownAt(const CProperty &classRow, int node, int row) const
{
    // Rows come before groups. In a node with 3 rows, row 1 is its second property row and row 4
    // its second group.
    const int rows = rowCountOf(classRow, node);
    if (row >= rows)
        return groupRows.at(nodes.at(node).groups.at(row - rows));
    const RowList &all = *CPropertyPrivate::rowsOf(classRow);
    return all.at(lifted ? row : nodes.at(node).rows.at(row));
}

void RowFilter::setText(const QString &text)
{
    // m_filteredFor stays, as pass() compares it with the new text to see whether the search can
    // be narrowed.
    m_text = text;
    m_trimmed = text.trimmed();
}

void RowFilter::setOptions(int options)
{
    m_options = options;
    // Rows hidden under the old options may match under the new ones, so the next pass must not
    // narrow.
    m_filteredFor.clear();
}

namespace {

using Shape = RowFilter::Shape;
using Node = RowFilter::Node;

const QObject *objectOfClassRow(const CProperty *classRow)
{
    // Taken from the first row; null for a class row without rows.
    const RowList *rows = CPropertyPrivate::rowsOf(*classRow);
    return rows && rows->size() > 0 ? rows->at(0)->propertyObject() : nullptr;
}

// What the rows of one class row make, as they are laid out into nodes.
struct ShapeBuilder
{
    // Empty when the whole class row shows. add() tests `showsAll` first and hands it down to the
    // child groups, so the empty vector is never indexed.
    const QVector<bool> &matched;
    const std::function<bool(int row)> &shows;
    // The row being edited, shown whatever the filter makes of it.
    const std::function<bool(int row)> kept;
    // Null keeps the rows in the order the group lists them.
    const QVector<int> *ranks;
    const std::function<bool(const QString &text)> &groupMatches;
    Shape &shape;

    // Adds the node of `group`, and those below it that show any row;
    // false when it shows none.
    bool add(const RowGroups::Group &group, int parent, const QStringList &path, bool showsAll)
    {
        // Kept as an index, since adding child nodes can move the nodes in memory and leave a
        // reference dangling.
        const int index = shape.nodes.size();
        Node node;
        node.path = path;
        node.parent = parent;
        // The place among the siblings that show: groups that turned out empty are not in the
        // parent's list, so they leave no gap in the numbers.
        node.number = parent < 0 ? 0 : shape.nodes.at(parent).groups.size();
        for (const int row : group.rows) {
            // A matching group or class label stands in for a match of the row, but the row must
            // still pass `shows`. The kept row needs neither.
            if (((showsAll || matched.at(row)) && shows(row)) || (kept && kept(row)))
                node.rows.append(row);
        }
        if (ranks) {
            std::sort(node.rows.begin(), node.rows.end(),
                      [this](int left, int right) { return ranks->at(left) < ranks->at(right); });
        }
        // Added before its children, which read their parent's node to number themselves.
        shape.nodes.append(node);
        for (const RowGroups::Group &child : group.groups) {
            const int childIndex = shape.nodes.size();
            if (add(child, index, path + QStringList(child.text), showsAll || groupMatches(child.text)))
                shape.nodes[index].groups.append(childIndex);
        }
        const Node &added = shape.nodes.at(index);
        // Child groups that show nothing have removed themselves by now, so this node is the last
        // one and the resize drops it alone. The root stays even when empty, because node 0 must
        // exist.
        if (parent >= 0 && added.rows.isEmpty() && added.groups.isEmpty()) {
            shape.nodes.resize(index);
            return false;
        }
        return true;
    }
};

bool isInTheirOwnOrder(const QVector<int> &rows, int rowCount)
{
    if (rows.size() != rowCount)
        return false;
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row) != row)
            return false;
    }
    return true;
}

} // namespace

RowFilter::Pass RowFilter::pass(const CProperty &tree)
{
    Pass pass;
    // narrows holds for "col" after "co", and for "xco" as well, since the old text may stand
    // anywhere in the new one.
    pass.folded = m_trimmed.toCaseFolded();
    // A longer text matches only rows the shorter one did: typing searches
    // fewer rows with every key. Values and defaults change without a
    // change of the text.
    const bool narrows = m_options == MatchLabels && !m_filteredFor.isEmpty() && pass.folded.contains(m_filteredFor);
    for (int number = 0; number < CPropertyPrivate::rowCountOf(tree); ++number) {
        const CProperty *classRow = CPropertyPrivate::rowsOf(tree)->at(number);
        Shape shape;
        // A class row left out of the pass shows all its rows in their own order.
        if (makeShape(classRow, pass.folded, narrows, &shape))
            pass.shapes.insert(classRow, shape);
    }
    return pass;
}

bool RowFilter::matchesText(const QString &label) const
{
    return (m_options & MatchLabels) && label.contains(m_trimmed, Qt::CaseInsensitive);
}

bool RowFilter::makeShape(const CProperty *classRow, const QString &folded, bool narrows, Shape *shape)
{
    const int rowCount = CPropertyPrivate::rowCountOf(*classRow);
    const QVector<QStringList> &paths = pathsOf(classRow);
    // A match on the class row's own label shows all its rows, as an empty text does.
    const bool showsAll = m_trimmed.isEmpty() || matchesText(classRow->objectName());
    const bool onlyModified = m_options & OnlyModified;
    // The cheap way out for the common case of no groups, no text, no sorting and no modified-only
    // option: no row is looked at.
    if (paths.isEmpty() && showsAll && !m_alphabetical && !onlyModified)
        return false;
    const bool keeps = m_keptRow && m_keptRow->parent() == classRow;
    // Runs before matchingRows() and `shows`, whose tests look at the rows one by one.
    if (readsValues() && m_tests.readAll)
        m_tests.readAll(*classRow);
    const QVector<bool> matched = showsAll ? QVector<bool>() : matchingRows(classRow, folded, narrows);
    const RowList *rows = CPropertyPrivate::rowsOf(*classRow);
    const std::function<bool(int)> shows = [this, onlyModified, rows](int row) {
        // Without an isModified test, the modified-only option hides all rows but the kept one.
        return !onlyModified || (m_tests.isModified && m_tests.isModified(*rows->at(row)));
    };
    const std::function<bool(int)> kept = [this, rows](int row) { return rows->at(row) == m_keptRow; };
    const std::function<bool(const QString &)> groupMatches = [this](const QString &text) {
        return !m_trimmed.isEmpty() && matchesText(text);
    };
    RowGroups::Group layout;
    // Without groups, the layout is a single root that holds the rows 0 to rowCount - 1.
    if (paths.isEmpty()) {
        layout.rows.resize(rowCount);
        for (int row = 0; row < rowCount; ++row)
            layout.rows[row] = row;
    } else {
        const QObject *object = objectOfClassRow(classRow);
        const QVariant order = ObjectCache::annotation(CPropertyPrivate::cacheOf(*classRow), object,
                                                       PropertyAnnotations::GroupOrder, QString());
        layout = RowGroups::layout(paths, order.toStringList());
    }
    // `kept` is left empty unless the kept row belongs to this class row, which spares add() a
    // call for each row.
    ShapeBuilder builder{matched, shows, keeps ? kept : std::function<bool(int)>(),
                         m_alphabetical ? &ranksOf(classRow) : nullptr, groupMatches, *shape};
    builder.add(layout, -1, {}, showsAll);
    // Sorting or filtering may change nothing, as when the rows are alphabetical already; then no
    // shape is needed either.
    if (shape->nodes.size() == 1 && isInTheirOwnOrder(shape->nodes.first().rows, rowCount))
        return false;
    // The way back from a row to its place, with -1 for hidden rows. If node 0 shows rows 1 and 3,
    // row 3 is at {0, 1} and row 0 at {-1, -1}.
    shape->places.fill({-1, -1}, rowCount);
    for (int node = 0; node < shape->nodes.size(); ++node) {
        const QVector<int> &shown = shape->nodes.at(node).rows;
        for (int row = 0; row < shown.size(); ++row)
            shape->places[shown.at(row)] = {node, row};
    }
    return true;
}

// Whether each of the class row's rows matches: its label or name, as
// FilterText finds them, or its shown value.
QVector<bool> RowFilter::matchingRows(const CProperty *classRow, const QString &folded, bool narrows)
{
    const int rowCount = CPropertyPrivate::rowCountOf(*classRow);
    QVector<bool> matched(rowCount, false);
    if (m_options & MatchLabels) {
        QVector<int> among;
        // The last shape's places tell which rows were shown, a set that holds all the rows the
        // longer text can match. Without a shape, or with a lifted one that has no places, all
        // rows are searched.
        const Shape *before = narrows ? shapeOf(classRow) : nullptr;
        if (before && !before->lifted) {
            for (int row = 0; row < before->places.size(); ++row) {
                if (before->places.at(row).node >= 0)
                    among.append(row);
            }
        }
        for (const int row : m_texts.matchingRows(classRow, folded, before && !before->lifted ? &among : nullptr))
            matched[row] = true;
    }
    if ((m_options & MatchValues) && m_tests.valueText) {
        const RowList *rows = CPropertyPrivate::rowsOf(*classRow);
        for (int row = 0; row < rowCount; ++row) {
            // A row found by its label is not asked for the text of its value.
            if (!matched.at(row))
                matched[row] = m_tests.valueText(*rows->at(row)).contains(m_trimmed, Qt::CaseInsensitive);
        }
    }
    return matched;
}

const QVector<int> &RowFilter::ranksOf(const CProperty *classRow)
{
    auto ranks = m_ranks.find(classRow);
    if (ranks != m_ranks.end())
        return *ranks;
    QVector<RowOrdering::Row> rows;
    const int rowCount = CPropertyPrivate::rowCountOf(*classRow);
    rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        const CProperty &shown = *CPropertyPrivate::rowsOf(*classRow)->at(row);
        rows.append({shown.objectName(), CPropertyPrivate::nameOf(shown)});
    }
    const QVector<int> sorted = RowOrdering::alphabetical(rows);
    QVector<int> rank(rowCount);
    // Turns the sorted list of rows into the place of each row: sorted 2, 0, 1 gives the ranks 1,
    // 2, 0. The sort in add() can then compare two rows by number, within any group.
    for (int place = 0; place < sorted.size(); ++place)
        rank[sorted.at(place)] = place;
    return *m_ranks.insert(classRow, rank);
}

// One pass over the object's properties finds every group; an object
// without any group annotation costs one lookup. Rows of many properties
// share few groups, each split once.
const QVector<QStringList> &RowFilter::pathsOf(const CProperty *classRow)
{
    auto paths = m_paths.find(classRow);
    if (paths != m_paths.end())
        return *paths;
    const QObject *object = objectOfClassRow(classRow);
    // An empty result means no groups and is cached too, so the properties are not searched again
    // until the paths are cleared.
    QVector<QStringList> read;
    if (m_mayHaveGroups
        && ObjectCache::mayCarry(CPropertyPrivate::cacheOf(*classRow), object, PropertyAnnotations::GroupPrefix)) {
        const int rowCount = CPropertyPrivate::rowCountOf(*classRow);
        // Leads from the name after the prefix straight to its row, so the annotations need no
        // search through the rows.
        QHash<QByteArray, int> rowNamed;
        rowNamed.reserve(rowCount);
        for (int row = 0; row < rowCount; ++row)
            rowNamed.insert(CPropertyPrivate::of(*CPropertyPrivate::rowsOf(*classRow)->at(row)).propertyName, row);
        read.resize(rowCount);
        bool anyGroup = false;
        QHash<QString, QStringList> pathOfText;
        // sizeof counts the terminating zero, which is no part of the prefix.
        constexpr int prefixLength = int(sizeof(PropertyAnnotations::GroupPrefix)) - 1;
        DynamicProperties::forEach(object, [&](const QByteArray &name, const QVariant &value) {
            if (!PropertyAnnotations::hasPrefix(name, PropertyAnnotations::GroupPrefix))
                return;
            const auto row = rowNamed.constFind(
                QByteArray::fromRawData(name.constData() + prefixLength, name.size() - prefixLength));
            // An annotation for a property that has no row here is ignored.
            if (row == rowNamed.constEnd())
                return;
            const QString text = value.toString();
            auto path = pathOfText.find(text);
            if (path == pathOfText.end())
                path = pathOfText.insert(text, RowGroups::pathOf(text));
            read[*row] = *path;
            anyGroup |= !path->isEmpty();
        });
        // Annotations whose paths are all empty count as none, so makeShape() can take its way for
        // class rows without groups.
        if (!anyGroup)
            read.clear();
    }
    return *m_paths.insert(classRow, read);
}

bool RowFilter::wouldReshape(const CProperty *classRow)
{
    Shape shape;
    // Does not narrow: a row that is hidden now may match after a change of its value, so all rows
    // are tested.
    const bool shaped = makeShape(classRow, m_trimmed.toCaseFolded(), false, &shape);
    const Shape *now = shapeOf(classRow);
    // Where either side has no shape, they differ only if the other has one.
    if (!shaped || !now)
        return shaped != (now != nullptr);
    // A lifted shape shows rows regardless of the filter, so it always counts as due for a new
    // one.
    return now->lifted || now->nodes != shape.nodes;
}

// Makes a pass that shows all rows again while the group rows stay. Each group becomes a direct,
// empty child of the class row, whatever its depth: nodes 1 to 3 become the groups 0 to 2 after
// the rows. The paths are kept, so take() finds the same group rows again.
RowFilter::Pass RowFilter::lifted() const
{
    Pass pass;
    for (auto shape = m_shapes.cbegin(); shape != m_shapes.cend(); ++shape) {
        // A shape with one node has no group rows to keep and is left out, which returns its class
        // row to its own rows.
        if (shape->nodes.size() <= 1)
            continue;
        Shape lifted;
        lifted.lifted = true;
        lifted.nodes.resize(shape->nodes.size());
        for (int node = 1; node < shape->nodes.size(); ++node) {
            lifted.nodes[node].path = shape->nodes.at(node).path;
            lifted.nodes[node].parent = 0;
            lifted.nodes[node].number = node - 1;
            lifted.nodes[0].groups.append(node);
        }
        pass.shapes.insert(shape.key(), lifted);
    }
    return pass;
}

bool RowFilter::showsAsNow(const Pass &pass) const
{
    // With equal counts, finding each of the pass's class rows among the current shapes proves
    // that both hold the same ones.
    if (pass.shapes.size() != m_shapes.size())
        return false;
    for (auto shape = pass.shapes.cbegin(); shape != pass.shapes.cend(); ++shape) {
        const Shape *now = shapeOf(shape.key());
        if (!now || now->lifted != shape->lifted || now->nodes != shape->nodes)
            return false;
    }
    return true;
}

// Returns the group rows no shape uses any longer; they are not deleted here, so the caller must
// deal with them. `make` is called just for paths that had no group row under the same class row.
QVector<CProperty *> RowFilter::take(Pass pass, const std::function<CProperty *(const QStringList &path)> &make)
{
    QVector<CProperty *> left;
    for (auto shape = pass.shapes.begin(); shape != pass.shapes.end(); ++shape) {
        QHash<QStringList, CProperty *> before;
        if (const Shape *now = shapeOf(shape.key())) {
            for (int node = 1; node < now->nodes.size(); ++node)
                before.insert(now->nodes.at(node).path, now->groupRows.at(node));
        }
        // Entry 0 stays null, as node 0 is the class row itself. That is why the group rows are
        // read from 1 on, here and in forget() and clear().
        shape->groupRows.resize(shape->nodes.size());
        for (int node = 1; node < shape->nodes.size(); ++node) {
            const QStringList &path = shape->nodes.at(node).path;
            // Taking the row out of `before` leaves there the ones whose path is gone.
            CProperty *row = before.take(path);
            shape->groupRows[node] = row ? row : make(path);
        }
        left += before.values().toVector();
    }
    // Class rows that lose their shape altogether give up all their group rows.
    for (auto shape = m_shapes.cbegin(); shape != m_shapes.cend(); ++shape) {
        if (!pass.shapes.contains(shape.key()))
            left += shape->groupRows.mid(1);
    }
    // Swapped in only now, since the loops above read the old shapes to find the rows to reuse and
    // to give up.
    m_shapes.swap(pass.shapes);
    m_filteredFor = pass.folded;
    m_groupPlaces.clear();
    for (auto shape = m_shapes.cbegin(); shape != m_shapes.cend(); ++shape) {
        const auto *classRow = static_cast<const CProperty *>(shape.key());
        for (int node = 1; node < shape->nodes.size(); ++node)
            m_groupPlaces.insert(shape->groupRows.at(node), {classRow, node});
    }
    return left;
}

void RowFilter::rowsChanged()
{
    m_texts.clear();
    m_ranks.clear();
    m_paths.clear();
    m_filteredFor.clear();
}

// Labels and names are untouched by a change of groups, so the texts and ranks stay valid.
void RowFilter::groupsChanged()
{
    m_paths.clear();
    m_filteredFor.clear();
}

// Looks the class row up by address without reading it, and returns its group rows for the caller
// to deal with.
QVector<CProperty *> RowFilter::forget(const QObject *classRow)
{
    const auto shape = m_shapes.find(classRow);
    if (shape == m_shapes.end())
        return {};
    const QVector<CProperty *> rows = shape->groupRows.mid(1);
    // Removes the places as well, or they would still lead from these rows to a shape that is
    // gone.
    for (const CProperty *row : rows)
        m_groupPlaces.remove(row);
    m_shapes.erase(shape);
    return rows;
}

QVector<CProperty *> RowFilter::clear()
{
    QVector<CProperty *> rows;
    for (const Shape &shape : qAsConst(m_shapes))
        rows += shape.groupRows.mid(1);
    m_shapes.clear();
    m_groupPlaces.clear();
    // While this is false, pathsOf() looks for no group annotations.
    m_mayHaveGroups = false;
    rowsChanged();
    return rows;
}
