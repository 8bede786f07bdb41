/*
 * Saves a property tree view's state as bytes and checks what comes back when such bytes are
 * restored into a second view, into a view whose objects are replaced, or refused because they are
 * malformed. Qt Test runs init() and cleanup() around each test function and data row, so every
 * blob meets a new view over a TestBlock and a plain QObject with grouped properties. Comparing
 * saveState() results byte for byte covers the state as a whole, and getters check single settings
 * besides.
 */
#include "PropertyAnnotations.h"

#include "StateBlob.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>

// saveState() and restoreState(): what lasts of a view, and blobs that
// must change nothing.
class tst_ViewState : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip();
    void collapsedRowsApplyToLaterObjects();
    void badBlobsChangeNothing_data();
    void badBlobsChangeNothing();

private:
    std::unique_ptr<TestBlock> block;
    std::unique_ptr<QObject> grouped;
};

void tst_ViewState::init()
{
    block = std::make_unique<TestBlock>();
    grouped = std::make_unique<QObject>();
    // A plain QObject declares none of these names, so setProperty() creates dynamic properties.
    // Two are put into groups below, one nested in the other, and "gain" stays without a group.
    for (const char *name : {"low", "high", "gain"})
        grouped->setProperty(name, 1);
    PropertyAnnotations::setGroup(grouped.get(), "low", "Limits");
    PropertyAnnotations::setGroup(grouped.get(), "high", "Limits/Alarm");
    // A failure here returns from init(), and Qt Test then skips the test function, which would
    // use a missing view.
    QVERIFY(createView());
    view->setObject(block.get());
    view->addObject(grouped.get());
}

void tst_ViewState::cleanup()
{
    // The view goes first, while the objects it shows still exist.
    destroyView();
    block.reset();
    grouped.reset();
}

void tst_ViewState::roundTrip()
{
    view->header()->resizeSection(0, 150);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setRowOrder(CPropertyTreeView::AlphabeticalOrder);
    view->setFilterOptions(CPropertyTreeView::MatchLabels | CPropertyTreeView::MatchValues);
    view->setKeepsPlace(true);
    view->collapse(view->model()->index(0, 0));
    // Only the nested group is collapsed. Its parent "Limits" stays expanded, which the checks on
    // the second view rely on to tell the two levels apart.
    view->collapse(rowLabelled(*view->model(), "Alarm"));
    const QByteArray state = view->saveState();
    QVERIFY(!state.isEmpty());
    QCOMPARE(state.left(4), QByteArray("PTVS"));

    CPropertyTreeView other;
    QAbstractItemModelTester tester(other.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    other.resize(view->size());
    other.setObject(block.get());
    other.addObject(grouped.get());
    QVERIFY(other.restoreState(state));
    QCOMPARE(other.header()->sectionSize(0), 150);
    QCOMPARE(other.valueDisplay(), CPropertyTreeView::ReadableValues);
    QCOMPARE(other.rowOrder(), CPropertyTreeView::AlphabeticalOrder);
    QCOMPARE(other.filterOptions(), CPropertyTreeView::MatchLabels | CPropertyTreeView::MatchValues);
    QVERIFY(other.keepsPlace());
    QVERIFY(!other.isExpanded(other.model()->index(0, 0)));
    QVERIFY(other.isExpanded(other.model()->index(1, 0)));
    QVERIFY(!other.isExpanded(rowLabelled(*other.model(), "Alarm")));
    QVERIFY(other.isExpanded(rowLabelled(*other.model(), "Limits")));
    // Saving again must give identical bytes, so restoring neither loses an entry nor reorders
    // any.
    QCOMPARE(other.saveState(), state);
}

void tst_ViewState::collapsedRowsApplyToLaterObjects()
{
    view->collapse(view->model()->index(0, 0));
    view->collapse(rowLabelled(*view->model(), "Limits"));
    const QByteArray state = view->saveState();
    view->setObject(nullptr);
    QVERIFY(view->restoreState(state));
    // The collapsed rows must survive in the saved state even though the block that had one of
    // them is no longer shown.
    QCOMPARE(view->saveState(), state);
    // A different instance of the same class, so the remembered collapse cannot depend on the
    // object's address.
    TestBlock later;
    view->setObject(&later);
    view->addObject(grouped.get());
    QVERIFY(!view->isExpanded(view->model()->index(0, 0)));
    QVERIFY(!view->isExpanded(rowLabelled(*view->model(), "Limits")));
    QCOMPARE(view->saveState(), state);
    // Expanded by the user, they stay expanded from then on.
    view->expand(view->model()->index(0, 0));
    // This is yet another TestBlock. It shows expanded only if the expansion above also dropped
    // the collapse remembered from the blob.
    view->setObject(block.get());
    QVERIFY(view->isExpanded(view->model()->index(0, 0)));
}

void tst_ViewState::badBlobsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("blob");

    // Each row below changes a copy of this blob, so the change alone should cause the refusal.
    const StateBlob good;
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("magic only") << good.bytes().left(4);
    QTest::newRow("truncated by a byte") << good.bytes().chopped(1);
    QTest::newRow("truncated in a name") << good.bytes().left(good.bytes().size() - 20);
    QTest::newRow("extra bytes") << good.bytes() + QByteArray(1, '\0');
    StateBlob blob = good;
    // Read as ASCII from the high byte, this is PTVT, which differs from the expected PTVS in the
    // last letter only.
    blob.magic = 0x50545654;
    QTest::newRow("another magic") << blob.bytes();
    blob = good;
    blob.version = 2;
    QTest::newRow("newer version") << blob.bytes();
    // The blob is not reset here because version is the only field changed so far, and it is
    // overwritten.
    blob.version = 0;
    QTest::newRow("version 0") << blob.bytes();
    blob = good;
    blob.readable = 2;
    QTest::newRow("display out of range") << blob.bytes();
    blob = good;
    blob.alphabetical = 0xff;
    QTest::newRow("order out of range") << blob.bytes();
    blob = good;
    blob.options = 0x8;
    QTest::newRow("unknown filter option") << blob.bytes();
    blob = good;
    blob.keepsPlace = 3;
    QTest::newRow("keeps place out of range") << blob.bytes();
    blob = good;
    blob.sizes = {-1, 100};
    QTest::newRow("negative section") << blob.bytes();
    blob.sizes = {0x7fffffff, 100};
    QTest::newRow("section beyond any screen") << blob.bytes();
    blob = good;
    // The count promises far more names than the remaining bytes can hold.
    blob.classCount = 0xffffffff;
    QTest::newRow("count beyond the bytes") << blob.bytes();
    blob = good;
    blob.classes = QStringList{QString()};
    QTest::newRow("empty class name") << blob.bytes();
    blob.classes = QStringList{" TestBlock"};
    QTest::newRow("class name with a space") << blob.bytes();
    blob = good;
    blob.groups = {{"QObject"}};
    QTest::newRow("group without a path") << blob.bytes();
    // The path is a list of parts, so "Limits/Alarm" has to be stored as two entries and not as
    // one joined by a slash.
    blob.groups = {{"QObject", "Limits/Alarm"}};
    QTest::newRow("part holding a slash") << blob.bytes();
    blob.groups = {{"QObject", ""}};
    QTest::newRow("empty part") << blob.bytes();
}

void tst_ViewState::badBlobsChangeNothing()
{
    QFETCH(QByteArray, blob);

    // The unmodified blob must be accepted first, or the refusals below would prove nothing about
    // the changed field.
    QVERIFY(view->restoreState(StateBlob().bytes()));
    view->setValueDisplay(CPropertyTreeView::RawValues);
    const QByteArray before = view->saveState();
    QVERIFY(!view->restoreState(blob));
    QCOMPARE(view->saveState(), before);
    QCOMPARE(view->valueDisplay(), CPropertyTreeView::RawValues);
}

QTEST_MAIN(tst_ViewState)
#include "tst_viewstate.moc"
