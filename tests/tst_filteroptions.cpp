/*
 * Checks which rows the property view keeps when its filter matches values or keeps only modified
 * rows, and how the rows follow later changes. For each data row init() builds one annotated block
 * and shows it in a fresh view; a test then sets filter options, text or display and compares the
 * rows left with a short text. Rows filtered out leave the model, so shownNames() walks the model
 * alone and never asks the view what is hidden. Changes made through the block reach the rows from
 * the event loop, while those followed by updateObject() are compared straight away.
 */
#include "CProperty.h"
#include "PropertyAnnotations.h"

#include "NotifyingBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>

namespace {

// The names of the rows shown below `parent`, groups' rows in brackets.
QString shownNames(const CPropertyTreeView &view, const QModelIndex &parent)
{
    // A row without a property is taken for a group and walked in turn, so nesting shows as
    // "[Limits: limit]". A group left without rows would still appear, as "[Limits: ]", and fail
    // the comparison.
    const QAbstractItemModel &model = *view.model();
    QStringList names;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex name = model.index(row, 0, parent);
        const CProperty *shown = view.getProperty(name);
        names << (shown ? shown->name() : QString("[%1: %2]").arg(name.data().toString(), shownNames(view, name)));
    }
    return names.join(' ');
}

} // namespace

// QTest keeps column values in QVariant, so both types must be declared as metatypes, at global
// scope and before QFETCH uses them.
Q_DECLARE_METATYPE(CPropertyTreeView::FilterOptions)
Q_DECLARE_METATYPE(CPropertyTreeView::ValueDisplay)

// What the filter matches besides labels, and its rows of modified values.
class tst_FilterOptions : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void optionsPickRows_data();
    void optionsPickRows();
    void valueChangesUnderTheFilter_data();
    void valueChangesUnderTheFilter();
    void editedRowStaysUntilItsEditorCloses();
    void objectWithoutRowsUnderValueFilter();

private:
    // Reads below the first class row only, which is the block's; rows of objects added later do
    // not show up here.
    QString shown() const { return shownNames(*view, view->model()->index(0, 0)); }

    std::unique_ptr<NotifyingBlock> block;
};

// speed "100 ms"; mode "Motor A"; level at its default; limit and watched
// off theirs; limit in a group.
void tst_FilterOptions::init()
{
    // Filter texts are compared with values written as text, so the locale is pinned to keep the
    // machine's own number format out of them.
    QLocale::setDefault(QLocale::c());
    block = std::make_unique<NotifyingBlock>();
    block->showName = QStringLiteral("Pump");
    block->setWatched(7);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::DefaultPrefix, "watched", 1);
    // speed and drive get no default, and a row without one does not count as modified: neither
    // turns up in the results of OnlyModified.
    block->setProperty("speed", 100);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::UnitPrefix, "speed", "ms");
    block->setProperty("drive", "Motor A");
    block->setProperty("level", 3);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::DefaultPrefix, "level", 3);
    block->setProperty("limit", 7);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::DefaultPrefix, "limit", 5);
    PropertyAnnotations::setGroup(block.get(), "limit", "Limits");
    QVERIFY(createView());
    view->setObject(block.get());
}

void tst_FilterOptions::cleanup()
{
    // The view goes first, while the block it shows is still alive.
    destroyView();
    block.reset();
}

void tst_FilterOptions::optionsPickRows_data()
{
    using View = CPropertyTreeView;
    QTest::addColumn<View::FilterOptions>("options");
    QTest::addColumn<View::ValueDisplay>("display");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rows");

    const View::FilterOptions labels = View::MatchLabels;
    const View::FilterOptions values = View::MatchValues;
    const View::FilterOptions modified = View::OnlyModified;
    QTest::newRow("labels") << labels << View::RawValues << "motor" << "";
    QTest::newRow("values") << values << View::RawValues << "MOTOR" << "drive";
    QTest::newRow("values without labels") << values << View::RawValues << "speed" << "";
    // The raw text of speed is "100" alone; the unit joins it only in the readable display, which
    // the next row checks.
    QTest::newRow("raw values have no unit") << values << View::RawValues << "100 ms" << "";
    QTest::newRow("readable values with units") << values << View::ReadableValues << "100 ms" << "speed";
    // "l" is in the names level and limit but in no value, so this row passes through the labels
    // alone. level comes first because ungrouped rows stand before groups.
    QTest::newRow("labels or values") << (labels | values) << View::RawValues << "l" << "level [Limits: limit]";
    QTest::newRow("a group's text") << labels << View::RawValues << "limits" << "[Limits: limit]";
    // With neither labels nor values to look at, a text that is not empty matches nothing, rather
    // than everything.
    QTest::newRow("neither") << View::FilterOptions() << View::RawValues << "l" << "";
    QTest::newRow("only modified") << modified << View::RawValues << "" << "watched [Limits: limit]";
    // A matching class label would show all rows of the class, yet OnlyModified still applies on
    // top: speed, drive and level stay out.
    QTest::newRow("only modified, class label matching") << (labels | modified) << View::RawValues << "pump"
                                                         << "watched [Limits: limit]";
    // "li" is in limit and in its group's text but not in level. watched is modified too, but
    // fails the text.
    QTest::newRow("only modified, with a text") << (labels | modified) << View::RawValues << "li"
                                                << "[Limits: limit]";
    // level matches the text but holds its default 3, so both conditions together leave nothing.
    QTest::newRow("only modified, text of none") << (labels | modified) << View::RawValues << "level" << "";
}

void tst_FilterOptions::optionsPickRows()
{
    QFETCH(CPropertyTreeView::FilterOptions, options);
    QFETCH(CPropertyTreeView::ValueDisplay, display);
    QFETCH(QString, text);
    QFETCH(QString, rows);

    QCOMPARE(view->filterOptions(), CPropertyTreeView::FilterOptions(CPropertyTreeView::MatchLabels));
    view->setValueDisplay(display);
    view->setFilterText(text);
    // The options come last, so the text and display already set must be matched again under them.
    view->setFilterOptions(options);
    QCOMPARE(view->filterOptions(), options);
    QCOMPARE(shown(), rows);
    // Switching the display filters again.
    view->setFilterOptions(CPropertyTreeView::MatchValues);
    view->setFilterText("100 ms");
    view->setValueDisplay(display == CPropertyTreeView::RawValues ? CPropertyTreeView::ReadableValues
                                                                   : CPropertyTreeView::RawValues);
    // Only the readable text "100 ms" matches. A data row that began with raw values gains speed
    // by the switch, one that began with readable values loses it.
    QCOMPARE(shown(), QString(display == CPropertyTreeView::RawValues ? "speed" : ""));
}

// A changed value shows or hides its row once control returns to the
// event loop: dynamic properties through their events, declared ones
// through their NOTIFY signal; updateObject() at once.
void tst_FilterOptions::valueChangesUnderTheFilter_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("byUpdate");
    QTest::addColumn<QString>("rows");

    // limit is the only row of its group, so the group row has to go with it.
    QTest::newRow("dynamic, to its default") << QByteArray("limit") << QVariant(5) << false << "watched";
    QTest::newRow("dynamic, off its default") << QByteArray("level") << QVariant(4) << false
                                              << "watched level [Limits: limit]";
    QTest::newRow("declared, to its default") << QByteArray("watched") << QVariant(1) << false << "[Limits: limit]";
    // Here the value 3 stays and the annotation moves to 9. The annotation is itself a dynamic
    // property, so its change must make the view judge level again.
    QTest::newRow("default changed") << QByteArray("__Default_level") << QVariant(9) << false
                                     << "watched level [Limits: limit]";
    QTest::newRow("by updateObject()") << QByteArray("limit") << QVariant(5) << true << "watched";
}

void tst_FilterOptions::valueChangesUnderTheFilter()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, byUpdate);
    QFETCH(QString, rows);

    view->setFilterOptions(CPropertyTreeView::OnlyModified);
    QCOMPARE(shown(), QString("watched [Limits: limit]"));
    block->setProperty(name.constData(), value);
    if (byUpdate) {
        view->updateObject(block.get());
        QCOMPARE(shown(), rows);
    } else {
        // The rows change only when events are handled, so this comparison spins the event loop
        // until they match or the time runs out.
        QTRY_COMPARE(shown(), rows);
    }
}

void tst_FilterOptions::editedRowStaysUntilItsEditorCloses()
{
    view->setFilterOptions(CPropertyTreeView::OnlyModified);
    const QModelIndex limit = valueCellOf(*view, "limit");
    view->setCurrentIndex(limit);
    view->edit(limit);
    QWidget *editor = view->indexWidget(limit);
    QVERIFY(editor);
    // Selecting everything first makes the typed 5 replace the 7; otherwise the digit would be
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "5");
    // Gives the delayed filtering a chance to run. Without the wait the row would still be there
    // simply because nothing had looked at it yet.
    QTest::qWait(10);
    // The value is written while typing, before Return. It now equals the default 5, so the open
    // editor alone keeps the row.
    QCOMPARE(block->property("limit"), QVariant(5));
    QCOMPARE(shown(), QString("watched [Limits: limit]"));
    QCOMPARE(view->indexWidget(valueCellOf(*view, "limit")), editor);
    // Return closes the editor, and the row is then dropped from the event loop, hence the retried
    // comparison.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(shown(), QString("watched"));
}

void tst_FilterOptions::objectWithoutRowsUnderValueFilter()
{
    QObject empty;
    view->addObject(&empty);
    // Without MatchLabels the "7" can only be found in values, those of watched and limit. The
    // second object has no value to look at and must simply stay without rows.
    view->setFilterOptions(CPropertyTreeView::MatchValues | CPropertyTreeView::OnlyModified);
    view->setFilterText("7");
    QCOMPARE(view->model()->rowCount(view->model()->index(1, 0)), 0);
    QCOMPARE(shown(), QString("watched [Limits: limit]"));
}

QTEST_MAIN(tst_FilterOptions)
#include "tst_filteroptions.moc"
