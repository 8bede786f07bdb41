/*
 * Tests what the view keeps when setObject() replaces the shown objects, with keepsPlace() on and,
 * for collapsed classes and the current property, also off. Each test sets up a place on one
 * object, hands the view another, and reads the place back from the view. init() builds a new view
 * for each test and cleanup() destroys it, so the keepsPlace() setting and the place never carry
 * over between tests.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PlainObject.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>

#include <memory>

// What setObject() keeps of the user's place when the view keeps it: the
// collapsed classes, the current property, the scroll position.
class tst_KeepPlace : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void collapsedClassesStayCollapsed_data();
    void collapsedClassesStayCollapsed();
    void currentPropertyStaysCurrent_data();
    void currentPropertyStaysCurrent();
    void scrollPositionStays();
    void currentRowOfACollapsedClassStaysHidden();

private:
    // A block with `count` dynamic properties after its user properties.
    static std::unique_ptr<TestBlock> blockWith(int count)
    {
        // The properties are named p0, p1 and so on, so two blocks made with the same count show
        // the same rows, while a small count gives a short list.
        auto block = std::make_unique<TestBlock>();
        for (int i = 0; i < count; ++i)
            block->setProperty(QByteArray("p") + QByteArray::number(i), i);
        return block;
    }
    QString currentName() const
    {
        // A class row gives the same empty string as no current row, so a test that must tell the
        // two apart compares currentIndex() itself.
        const CProperty *row = view->getProperty(view->currentIndex());
        return row && !row->isRoot() ? row->name() : QString();
    }
    bool expanded(int classRow) const { return view->isExpanded(view->model()->index(classRow, 0)); }
};

void tst_KeepPlace::init()
{
    // A failed check in init() makes Qt Test skip the test function, so no test runs on a missing
    // view.
    QVERIFY(createView());
}

void tst_KeepPlace::cleanup()
{
    destroyView();
}

void tst_KeepPlace::collapsedClassesStayCollapsed_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("keeps the place") << true;
    QTest::newRow("default") << false;
}

void tst_KeepPlace::collapsedClassesStayCollapsed()
{
    QFETCH(bool, keep);

    QVERIFY(!view->keepsPlace());
    view->setKeepsPlace(keep);
    QCOMPARE(view->keepsPlace(), keep);
    TestBlock first;
    TestBlock second;
    TestBlock third;
    PlainObject plain;
    view->setObject(&first);
    view->addObject(&plain);
    view->collapse(view->model()->index(0, 0));

    view->setObject(&second);
    view->addObject(&plain);
    view->addObject(&third);
    // Only the class of `first` was collapsed. With keep on, both later TestBlocks start
    // collapsed, the added `third` included, while the PlainObject between them stays open. With
    // keep off all three are open.
    QCOMPARE(expanded(0), !keep);
    QVERIFY(expanded(1));
    QCOMPARE(expanded(2), !keep);

    // The next setObject() takes the classes collapsed then.
    view->expand(view->model()->index(0, 0));
    view->expand(view->model()->index(2, 0));
    view->collapse(view->model()->index(1, 0));
    // Rows 0 and 2 are open and row 1 is collapsed at this point, so with keep on the TestBlock
    // comes back open and the PlainObject collapsed: the earlier state of TestBlock is not
    // remembered.
    view->setObject(&first);
    view->addObject(&plain);
    QVERIFY(expanded(0));
    QCOMPARE(expanded(1), !keep);
}

void tst_KeepPlace::currentPropertyStaysCurrent_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("column");
    QTest::newRow("value cell") << true << 1;
    QTest::newRow("name cell") << true << 0;
    QTest::newRow("default") << false << 1;
}

void tst_KeepPlace::currentPropertyStaysCurrent()
{
    QFETCH(bool, keep);
    QFETCH(int, column);

    view->setKeepsPlace(keep);
    PlainObject plain;
    TestBlock first;
    TestBlock second;
    view->setObject(&plain);
    view->addObject(&first);
    view->setCurrentIndex(cellOf(*view, 1, column, 1));
    QCOMPARE(currentName(), QString("gain"));

    // `first` was the second object in the view and `second` is the only one, so the property is
    // found again although its class has moved up.
    view->setObject(&second);
    QCOMPARE(currentName(), keep ? QString("gain") : QString());
    if (keep)
        QCOMPARE(view->currentIndex().column(), column);
    // An object without the property leaves no row current.
    view->setObject(&plain);
    QCOMPARE(currentName(), QString());
}

void tst_KeepPlace::scrollPositionStays()
{
    view->setKeepsPlace(true);
    const auto first = blockWith(200);
    const auto second = blockWith(200);
    const auto small = blockWith(2);
    view->setObject(first.get());
    QScrollBar *bar = view->verticalScrollBar();
    // The scroll range is only set once the rows are laid out, so this waits for it; a value set
    // earlier would be cut to the old maximum.
    QTRY_VERIFY(bar->maximum() > 100);
    bar->setValue(100);

    view->setObject(second.get());
    QCOMPARE(bar->value(), 100);
    // As far as the new rows allow.
    bar->setValue(100);
    view->setObject(small.get());
    // Two properties leave less to scroll than 200 do, so the kept 100 is cut to the new maximum,
    // whatever the font and view size make of it.
    QCOMPARE(bar->value(), bar->maximum());
}

// Making the kept row current would open its class: its class row stands
// in for it, and the row is current again once the class is open.
void tst_KeepPlace::currentRowOfACollapsedClassStaysHidden()
{
    view->setKeepsPlace(true);
    TestBlock first;
    TestBlock second;
    TestBlock third;
    view->setObject(&first);
    view->setCurrentIndex(cellOf(*view, 1, 1));
    QCOMPARE(currentName(), QString("gain"));
    view->collapse(view->model()->index(0, 0));

    view->setObject(&second);
    QVERIFY(!expanded(0));
    QCOMPARE(view->currentIndex(), view->model()->index(0, 0));
    view->setObject(&third);
    QVERIFY(!expanded(0));
    view->expand(view->model()->index(0, 0));
    // Opening the class does not by itself restore the property here; the test checks it after the
    // next setObject(), which has carried the name through two collapsed objects.
    view->setObject(&first);
    QVERIFY(expanded(0));
    QCOMPARE(currentName(), QString("gain"));
}

QTEST_MAIN(tst_KeepPlace)
#include "tst_keepplace.moc"
