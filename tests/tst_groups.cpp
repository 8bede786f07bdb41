/*
 * Checks how annotations such as "Limits/Alarm" turn into nested groups of rows, first in
 * RowGroups alone and then in the view. pathOf() splits an annotation into a path, and layout()
 * arranges row numbers into a tree from one path per row; both are compared as short texts. The
 * view tests mostly go through showGrouped(), which writes properties and annotations to one
 * object and then shows it. They check that editing, filtering, Tab, sorting, collapsing and looks
 * respect the group rows, which have no property of their own.
 */
#include "PropertyAnnotations.h"
#include "RowGroups.h"

#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

namespace {

// "a b [Tuning: c [Inner: d]]": the labels of the rows below `parent` as
// shown, each group's in brackets after its text.
QString shownShape(const QAbstractItemModel &model, const QModelIndex &parent)
{
    // Children tell a group from a property row, so only group rows get brackets. Rows filtered
    // out are no longer in the model and need no check here.
    QStringList parts;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex name = model.index(row, 0, parent);
        if (model.hasChildren(name))
            parts << QString("[%1: %2]").arg(name.data().toString(), shownShape(model, name));
        else
            parts << name.data().toString();
    }
    return parts.join(' ');
}

} // namespace

// Groups of rows made by their "__Group_" annotations, and the view's
// group rows.
class tst_Groups : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void pathOf_data();
    void pathOf();
    void layout_data();
    void layout();

    void init();
    void cleanup();
    void shownGroups_data();
    void shownGroups();
    void declaredRowsJoinGroups();
    void groupRows();
    void groupChangesAfterShowing();
    void filterThroughGroups_data();
    void filterThroughGroups();
    void tabSkipsGroupRows();
    void sharedRowsTakeTheFirstObjectsGroups();
    void collapsedGroupsKeptInPlace();
    void alphabeticalWithinGroups();
    void lookOfGroupRows();

private:
    // Shows `object`, with a dynamic property for each of `names` in their
    // order, in group `groups[i]` where one is given.
    void showGrouped(const QStringList &names, const QStringList &groups, const QStringList &order = {});
    // Covers the first class row only, also when several objects are shown.
    QString shown() const { return shownShape(*view->model(), view->model()->index(0, 0)); }

    // Made anew for each test and kept until the view is gone, so that properties and annotations
    // of one test do not reach the next.
    std::unique_ptr<QObject> object;
};

void tst_Groups::pathOf_data()
{
    QTest::addColumn<QVariant>("annotation");
    QTest::addColumn<QStringList>("path");

    QTest::newRow("none") << QVariant() << QStringList();
    QTest::newRow("empty") << QVariant(QString()) << QStringList();
    QTest::newRow("one") << QVariant("Tuning") << QStringList{"Tuning"};
    QTest::newRow("nested") << QVariant("Limits/Alarm") << QStringList{"Limits", "Alarm"};
    // Spaces are cut at the ends of each part only; the one inside "Alarm high" stays.
    QTest::newRow("spaces around parts") << QVariant("  Limits / Alarm high ") << QStringList{"Limits", "Alarm high"};
    // One empty part voids the whole path. It is not skipped to give A and B, so a row annotated
    // like this stays ungrouped.
    QTest::newRow("empty part inside") << QVariant("A//B") << QStringList();
    QTest::newRow("slash alone") << QVariant("/") << QStringList();
    QTest::newRow("leading slash") << QVariant("/Limits") << QStringList();
    QTest::newRow("trailing slash") << QVariant("Limits/") << QStringList();
    QTest::newRow("spaces alone") << QVariant("   ") << QStringList();
    // Parts are trimmed before they are tested for being empty, so a part of spaces voids the path
    // just as "A//B" does.
    QTest::newRow("part of spaces") << QVariant("Limits/ /Alarm") << QStringList();
}

void tst_Groups::pathOf()
{
    QFETCH(QVariant, annotation);
    QFETCH(QStringList, path);
    QCOMPARE(RowGroups::pathOf(annotation), path);
}

namespace {

// "r0 r3 [Tuning: r1 [Inner: r2]]": a group's rows, then its groups.
QString shape(const RowGroups::Group &group)
{
    // Writes row numbers rather than names, since RowGroups::layout() sees nothing but paths and
    // their positions.
    QStringList parts;
    for (const int row : group.rows)
        parts << QString("r%1").arg(row);
    for (const RowGroups::Group &child : group.groups)
        parts << QString("[%1: %2]").arg(child.text, shape(child));
    return parts.join(' ');
}

} // namespace

void tst_Groups::layout_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("shape");

    QTest::newRow("no groups") << QStringList{"", "", ""} << QStringList() << "r0 r1 r2";
    // The order only arranges groups that have rows; a name in it does not create a group.
    QTest::newRow("no rows") << QStringList() << QStringList{"Tuning"} << "";
    QTest::newRow("ungrouped rows first") << QStringList{"Tuning", "", "Tuning", ""} << QStringList()
                                          << "r1 r3 [Tuning: r0 r2]";
    // Groups stand in the order in which their first rows come: Limits at row 0, Tuning at row 1,
    // Alarms at row 3. Row 2 joins the Limits already there.
    QTest::newRow("groups by their first rows")
        << QStringList{"Limits", "Tuning", "Limits", "Alarms"} << QStringList()
        << "[Limits: r0 r2] [Tuning: r1] [Alarms: r3]";
    // Row 0 belongs to Alarm, yet row 1 is written before it, because a group's own rows come
    // ahead of its nested groups.
    QTest::newRow("nested groups after their group's rows")
        << QStringList{"Limits/Alarm", "Limits", "Limits/Alarm", "Limits/Rate"} << QStringList()
        << "[Limits: r1 [Alarm: r0 r2] [Rate: r3]]";
    QTest::newRow("a nested group orders its parent by its first row")
        << QStringList{"Tuning", "Limits/Alarm", "Tuning", "Limits"} << QStringList()
        << "[Tuning: r0 r2] [Limits: r3 [Alarm: r1]]";
    // A group is known by its whole path, so the inner A is a group of its own and does not merge
    // with the outer one.
    QTest::newRow("same text at two depths")
        << QStringList{"A/A", "A"} << QStringList() << "[A: r1 [A: r0]]";
    QTest::newRow("names compared case-sensitively")
        << QStringList{"Tuning", "tuning"} << QStringList() << "[Tuning: r0] [tuning: r1]";
    // The void paths of rows 2 and 3 put them among the ungrouped rows, and the trimmed " Tuning "
    // shares one group with "Tuning".
    QTest::newRow("spaces and empty parts")
        << QStringList{" Tuning ", "Tuning", "A//B", "/"} << QStringList() << "r2 r3 [Tuning: r0 r1]";
    // Alarms and Tuning follow the order given although their rows come later; Limits, which it
    // does not name, goes after them.
    QTest::newRow("order names groups first")
        << QStringList{"Limits", "Tuning", "Alarms"} << QStringList{"Alarms", "Tuning"}
        << "[Alarms: r2] [Tuning: r1] [Limits: r0]";
    // Ports has no rows and the second Tuning repeats the first, so neither adds a group nor moves
    // one.
    QTest::newRow("order trimmed, unknown and repeated names")
        << QStringList{"Limits", "Tuning"} << QStringList{" Tuning ", "Ports", "Tuning", "limits"}
        << "[Tuning: r1] [Limits: r0]";
    // Alarm exists only below Limits, so naming it moves nothing and Rate stays ahead of it by its
    // row. Tuning is at the top level and does move.
    QTest::newRow("order applies to top-level groups only")
        << QStringList{"Limits/Rate", "Limits/Alarm", "Tuning"} << QStringList{"Alarm", "Tuning"}
        << "[Tuning: r2] [Limits: [Rate: r0] [Alarm: r1]]";
}

void tst_Groups::layout()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, order);
    QFETCH(QString, shape);

    QVector<QStringList> paths;
    // The position in the list is the row number, so ungrouped rows must be appended too, as empty
    // paths; leaving them out would shift the rows after them.
    for (const QString &group : qAsConst(groups))
        paths.append(RowGroups::pathOf(group));
    // The fetched string `shape` hides the function of that name, hence the `::`.
    QCOMPARE(::shape(RowGroups::layout(paths, order)), shape);
}

void tst_Groups::init()
{
    // A plain QObject brings no rows of its own, so the shapes hold just the properties a test
    // adds.
    object = std::make_unique<QObject>();
    QVERIFY(createView());
}

void tst_Groups::cleanup()
{
    destroyView();
    object.reset();
}

void tst_Groups::showGrouped(const QStringList &names, const QStringList &groups, const QStringList &order)
{
    // Dynamic properties are shown in the order they are added, so this loop fixes the declared
    // order. Each value is the row's index.
    for (int row = 0; row < names.size(); ++row) {
        object->setProperty(names.at(row).toUtf8().constData(), row);
        // `groups` may be shorter than `names`. A missing or empty entry writes no annotation,
        // which leaves that row ungrouped.
        if (row < groups.size() && !groups.at(row).isEmpty())
            PropertyAnnotations::setGroup(object.get(), names.at(row).toUtf8().constData(), groups.at(row));
    }
    PropertyAnnotations::setGroupOrder(object.get(), order);
    // Shown last, so the view finds all annotations in place and the first layout is already the
    // grouped one.
    view->setObject(object.get());
}

void tst_Groups::shownGroups_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("shape");

    QTest::newRow("none") << QStringList() << QStringList() << "a b c d";
    QTest::newRow("one") << QStringList{"", "Tuning", "", "Tuning"} << QStringList() << "a c [Tuning: b d]";
    QTest::newRow("nested") << QStringList{"Limits/Alarm", "Limits", "Tuning", "Limits/Alarm"} << QStringList()
                            << "[Limits: b [Alarm: a d]] [Tuning: c]";
    QTest::newRow("empty parts and spaces") << QStringList{"A//B", " Tuning ", "/", "Tuning"} << QStringList()
                                            << "a c [Tuning: b d]";
    QTest::newRow("order names some groups") << QStringList{"Limits", "Tuning", "Ports", "Tuning"}
                                             << QStringList{"Ports", " Tuning"}
                                             << "[Ports: c] [Tuning: b d] [Limits: a]";
}

void tst_Groups::shownGroups()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, order);
    QFETCH(QString, shape);

    showGrouped({"a", "b", "c", "d"}, groups, order);
    QCOMPARE(shown(), shape);
    // Grouping moves rows away from their declared positions, so each value cell is checked to
    // still lead to its own property.
    for (const QString &name : QStringList{"a", "b", "c", "d"})
        QCOMPARE(view->getProperty(valueCellOf(*view, name))->name(), name);
}

void tst_Groups::declaredRowsJoinGroups()
{
    TestBlock block;
    block.setProperty("extra", 1);
    PropertyAnnotations::setGroup(&block, "gain", "Tuning");
    PropertyAnnotations::setGroup(&block, "extra", "Tuning");
    view->setObject(&block);
    // gain is declared and extra dynamic, yet they share one group, with the declared row first as
    // it would be without groups.
    QCOMPARE(shownShape(*view->model(), view->model()->index(0, 0)), QString("period tag [Tuning: gain extra]"));
}

void tst_Groups::groupRows()
{
    showGrouped({"a", "b"}, {"Limits/Alarm", ""});
    const QModelIndex limits = rowLabelled(*view->model(), "Limits");
    const QModelIndex alarm = rowLabelled(*view->model(), "Alarm");
    QVERIFY(limits.isValid() && alarm.isValid());
    // Alarm holds the only row, so Limits has none of its own but must still exist as the parent.
    QCOMPARE(alarm.parent(), limits);
    for (const QModelIndex &group : {limits, alarm}) {
        const QModelIndex value = group.sibling(group.row(), 1);
        // The flags are compared exactly, so a group row that could also be edited, checked or
        // dropped on would fail here.
        QCOMPARE(group.flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(value.flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(value.data().toString(), QString());
        QVERIFY(!value.data(Qt::CheckStateRole).isValid());
        // Both cells give a null property. Code that walks the rows has to allow for that, as the
        // helpers here do.
        QVERIFY(!view->getProperty(group) && !view->getProperty(value));
        QVERIFY(view->isExpanded(group));
    }
    // A group's path includes the group itself, from either column, and a property row gives the
    // path of the group it is in. Ungrouped rows, class rows and invalid indexes give an empty
    // one.
    QCOMPARE(view->groupPath(alarm), QStringList({"Limits", "Alarm"}));
    QCOMPARE(view->groupPath(limits.sibling(limits.row(), 1)), QStringList({"Limits"}));
    QCOMPARE(view->groupPath(valueCellOf(*view, "a")), QStringList({"Limits", "Alarm"}));
    QCOMPARE(view->groupPath(valueCellOf(*view, "b")), QStringList());
    QCOMPARE(view->groupPath(view->model()->index(0, 0)), QStringList());
    QCOMPARE(view->groupPath(QModelIndex()), QStringList());
    // A point dropped on a group row writes nothing.
    PropertyAnnotations::setGroup(object.get(), "a", QString::fromUtf8("测点串"));
    // updateObject() regroups at once, so the new group can be looked up on the next line. The
    // indexes taken before belong to the old layout and are not used again.
    view->updateObject(object.get());
    const QModelIndex pointGroup = rowLabelled(*view->model(), QString::fromUtf8("测点串"));
    QVERIFY(pointGroup.isValid());
    // Counts from here on, after the regrouping, so only the drop could add to it.
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyChanged);
    QMimeData point;
    point.setText("P1");
    dropOnto(*view, view->visualRect(pointGroup).center(), point);
    QCOMPARE(changes.count(), 0);
}

// Changes of the annotations show once control returns to the event loop,
// and at once on updateObject(), the current row and open editor kept.
void tst_Groups::groupChangesAfterShowing()
{
    showGrouped({"a", "b", "c"}, {});
    const QModelIndex b = valueCellOf(*view, "b");
    view->setCurrentIndex(b);
    view->edit(b);
    QPointer<QWidget> editor = view->indexWidget(b);
    QVERIFY(editor);
    // Both changes are made before events are handled, so the rows are compared once, with b and c
    // already together.
    PropertyAnnotations::setGroup(object.get(), "b", "Tuning");
    PropertyAnnotations::setGroup(object.get(), "c", "Tuning");
    QTRY_COMPARE(shown(), QString("a [Tuning: b c]"));
    // b has moved from second at the top to first in Tuning. Its cell is looked up again, as a
    // plain index does not follow a move.
    QCOMPARE(view->currentIndex(), valueCellOf(*view, "b"));
    // Comparing the pointers shows that the same editor moved with its row; one closed and opened
    // again could have lost what was typed.
    QCOMPARE(view->indexWidget(valueCellOf(*view, "b")), editor.data());
    // a is the first row, so Limits would stand first without this order. The expected shape
    // therefore shows that both annotations were read.
    PropertyAnnotations::setGroupOrder(object.get(), {"Tuning"});
    PropertyAnnotations::setGroup(object.get(), "a", "Limits");
    view->updateObject(object.get());
    QCOMPARE(shown(), QString("[Tuning: b c] [Limits: a]"));
    // An empty group takes the row out of its group, and once the last row has left, the group row
    // goes too.
    PropertyAnnotations::setGroup(object.get(), "a", QString());
    PropertyAnnotations::setGroup(object.get(), "b", QString());
    PropertyAnnotations::setGroup(object.get(), "c", QString());
    QTRY_COMPARE(shown(), QString("a b c"));
    QCOMPARE(view->currentIndex(), valueCellOf(*view, "b"));
}

void tst_Groups::filterThroughGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shape");

    // A matching row keeps the groups above it, or it would have no parent to be shown under; low
    // does not match and goes.
    QTest::newRow("a row in a group") << "high" << "[Limits: [Alarm: high]]";
    QTest::newRow("rows in and out of groups") << "g" << "gain [Limits: [Alarm: high]]";
    // Matching a group's text shows everything below it, nested groups included, though neither
    // low nor high contains "limits".
    QTest::newRow("a group's own text") << "limits" << "[Limits: low [Alarm: high]]";
    // The match works downwards only: Alarm brings its own rows and its parent, but not low, which
    // lies beside it.
    QTest::newRow("a nested group's text") << "alarm" << "[Limits: [Alarm: high]]";
    QTest::newRow("nothing") << "zzz" << "";
}

void tst_Groups::filterThroughGroups()
{
    QFETCH(QString, text);
    QFETCH(QString, shape);

    showGrouped({"gain", "low", "high"}, {"", "Limits", "Limits/Alarm"});
    view->setFilterText(text);
    QCOMPARE(shown(), shape);
    view->setFilterText(QString());
    // Clearing the filter must bring groups that had left the model back to their old places, also
    // after "zzz" removed them all.
    QCOMPARE(shown(), QString("gain [Limits: low [Alarm: high]]"));
}

// Tab goes from value to value in the order shown, past group rows and
// the rows of collapsed groups.
void tst_Groups::tabSkipsGroupRows()
{
    showGrouped({"a", "b", "c", "d", "e"}, {"", "G", "G/H", "K", ""});
    QCOMPARE(shown(), QString("a e [G: b [H: c]] [K: d]"));
    // Collapsing H hides c, so Tab has to pass over it as well as over the group rows.
    view->collapse(rowLabelled(*view->model(), "H"));
    const auto tabFrom = [this](const QString &name, bool forward) {
        // The lambda hides the helper of the same name, hence `::tabFrom`. Landing on a row
        // without a property gives an empty name, which fails the comparison instead of following
        // a null pointer.
        const CProperty *current = view->getProperty(::tabFrom(*view, valueCellOf(*view, name), forward));
        return current ? current->name() : QString();
    };
    QCOMPARE(tabFrom("a", true), QString("e"));
    // From e the next rows are G and b, so one group row is skipped. From b the way leads past H,
    // the hidden c and K to d.
    QCOMPARE(tabFrom("e", true), QString("b"));
    QCOMPARE(tabFrom("b", true), QString("d"));
    QCOMPARE(tabFrom("d", false), QString("b"));
    // Backwards from b only the row of G lies between it and e.
    QCOMPARE(tabFrom("b", false), QString("e"));
}

void tst_Groups::sharedRowsTakeTheFirstObjectsGroups()
{
    QObject second;
    for (const char *name : {"a", "b", "c"}) {
        object->setProperty(name, 1);
        second.setProperty(name, 2);
    }
    PropertyAnnotations::setGroup(object.get(), "b", "Tuning");
    // The second object's wish for a has no effect: a stays ungrouped and no group Other appears.
    // Its b has no annotation, yet the shared row is in Tuning.
    PropertyAnnotations::setGroup(&second, "a", "Other");
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(object.get());
    view->addObject(&second);
    QCOMPARE(shown(), QString("a c [Tuning: b]"));
}

void tst_Groups::collapsedGroupsKeptInPlace()
{
    showGrouped({"a", "b", "c"}, {"Limits", "Limits/Alarm", "Tuning"});
    view->setKeepsPlace(true);
    // Only Alarm is collapsed, so the checks below can tell its state from that of its parent and
    // of Tuning.
    view->collapse(rowLabelled(*view->model(), "Alarm"));
    // Another object of the class, with groups of the same paths.
    QObject other;
    for (const char *name : {"x", "y"})
        other.setProperty(name, 1);
    PropertyAnnotations::setGroup(&other, "x", "Limits/Alarm");
    PropertyAnnotations::setGroup(&other, "y", "Tuning");
    view->setObject(&other);
    QCOMPARE(shown(), QString("[Limits: [Alarm: x]] [Tuning: y]"));
    // The object and the rows are different, so the collapsed state can only have been carried
    // over by the path Limits/Alarm.
    QVERIFY(!view->isExpanded(rowLabelled(*view->model(), "Alarm")));
    QVERIFY(view->isExpanded(rowLabelled(*view->model(), "Limits")));
    QVERIFY(view->isExpanded(rowLabelled(*view->model(), "Tuning")));
    view->setKeepsPlace(false);
    view->setObject(object.get());
    // With the place no longer kept, the next object shown starts with its groups expanded, even
    // where that path was collapsed before.
    QVERIFY(view->isExpanded(rowLabelled(*view->model(), "Alarm")));
}

// The sort is within the groups, which keep their order.
void tst_Groups::alphabeticalWithinGroups()
{
    showGrouped({"d", "z", "c", "b", "a"}, {"", "Tuning", "Tuning", "Limits", ""});
    view->setRowOrder(CPropertyTreeView::AlphabeticalOrder);
    // Tuning stays ahead of Limits because its first declared row, z, comes before b. Grouping
    // after the sort would swap them, as b sorts before c.
    QCOMPARE(shown(), QString("a d [Tuning: c z] [Limits: b]"));
    view->setRowOrder(CPropertyTreeView::DeclaredOrder);
    // Going back must restore the order the rows were declared in, so the sort may not have
    // overwritten it.
    QCOMPARE(shown(), QString("d a [Tuning: z c] [Limits: b]"));
}

void tst_Groups::lookOfGroupRows()
{
    showGrouped({"a"}, {"Tuning"});
    const QModelIndex group = rowLabelled(*view->model(), "Tuning");
    // The starting look sets no font for a group, so the bold ones below come from the look and
    // the display chosen there.
    QVERIFY(!group.data(Qt::FontRole).isValid());
    view->setLook(CPropertyTreeView::PaletteLook);
    // In the palette look a group's text spans both columns and takes the background of the class
    // row.
    QVERIFY(view->isFirstColumnSpanned(group.row(), group.parent()));
    QCOMPARE(group.data(Qt::BackgroundRole), view->model()->index(0, 0).data(Qt::BackgroundRole));
    QVERIFY(group.data(Qt::FontRole).value<QFont>().bold());
    view->setLook(CPropertyTreeView::ClassicLook);
    QVERIFY(!view->isFirstColumnSpanned(group.row(), group.parent()));
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    // The look is the classic one again here, so the bold font comes from the readable display
    // alone.
    QVERIFY(group.data(Qt::FontRole).value<QFont>().bold());
    // A group shown later takes the look too.
    view->setLook(CPropertyTreeView::PaletteLook);
    PropertyAnnotations::setGroup(object.get(), "a", "Limits");
    view->updateObject(object.get());
    const QModelIndex later = rowLabelled(*view->model(), "Limits");
    // QTreeView keeps spanning per row rather than in the model, so a row created after setLook()
    // needs it set anew.
    QVERIFY(view->isFirstColumnSpanned(later.row(), later.parent()));
}

QTEST_MAIN(tst_Groups)
#include "tst_groups.moc"
