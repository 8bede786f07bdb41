/*
 * Tests the property tree view the way a host and a user meet it: objects are handed to the view,
 * mouse and key events are sent to it, and the model, the signals and the objects' properties are
 * checked. init() builds a new view before each test and cleanup() destroys it afterwards; in
 * between, tests reach it through the members inherited from ViewFixture. Objects are locals of a
 * test, so they are destroyed before the view that showed them. Small helpers turn a row and
 * column into an index, and an index into a point to click.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "CVariantDelegate.h"
#include "PlainObject.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"
#include "WarningCatcher.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <memory>

// QObject has to stay the first base class, as moc requires. The fixture is a private base, so its
// members serve the tests without becoming part of the class's interface.
class tst_ShowingObjects : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function, and around each row of a data
    // table, so every case starts with a new view.
    void init();
    void cleanup();

    void newView();
    void setObjectShowsOnlyThatObject();
    void addObjectExpandsEveryClassRow();
    void nullAndUnknownObjectsChangeNothing();
    void objectsInTheOrderGiven();
    void updateObjectRefreshesDynamicRows();
    void getProperty();
    void getPropertyOfAnIndex();
    void singleClickEditing_data();
    void singleClickEditing();
    void editingReportsOneChange();
    void destroyedObjectIsSafe();
    void hostDeletesModelOrDelegate_data();
    void hostDeletesModelOrDelegate();

private:
    // The row counts within a class row, not from the top of the view. The classRow argument picks
    // the top-level row and defaults to the first.
    QModelIndex cell(int row, int column, int classRow = 0) const { return cellOf(*view, row, column, classRow); }
    // The point is in viewport coordinates and is useful only while the index is laid out. Inside
    // a collapsed class row the rectangle is empty.
    QPoint centerOf(const QModelIndex &index) const { return view->visualRect(index).center(); }
    // Counts rows with an open editor, not the editors themselves: a row with widgets in both
    // columns adds 1, because the two tests are joined by ||. Class rows are checked in column 0
    // only. The view must still have its model.
    int openEditors() const
    {
        int editors = 0;
        const QAbstractItemModel *model = view->model();
        for (int classRow = 0; classRow < model->rowCount(); ++classRow) {
            editors += view->indexWidget(model->index(classRow, 0)) != nullptr;
            for (int row = 0; row < model->rowCount(model->index(classRow, 0)); ++row)
                editors += view->indexWidget(cell(row, 0, classRow)) != nullptr
                    || view->indexWidget(cell(row, 1, classRow)) != nullptr;
        }
        return editors;
    }
    void click(const QModelIndex &index)
    {
        // The event goes to the viewport, because that widget receives a view's mouse input and
        // centerOf() uses its coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centerOf(index));
    }

};

void tst_ShowingObjects::init()
{
    // If this check fails, Qt Test skips the test function, so tests can use the view without
    // checking it again.
    QVERIFY(createView());
}

void tst_ShowingObjects::cleanup()
{
    destroyView();
}

void tst_ShowingObjects::newView()
{
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(view->header()->count(), 2);
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QString("Value"));
    QVERIFY(view->alternatingRowColors());
    QVERIFY(view->acceptDrops());
    // A palette built from one button colour derives its other colours from it. The loop therefore
    // compares role by role and does not expect light gray everywhere.
    const QPalette lightGray(Qt::lightGray);
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Base,
                                     QPalette::AlternateBase, QPalette::Text})
        QCOMPARE(view->palette().color(role), lightGray.color(role));
    // As a child of the view, the model is deleted together with it.
    QCOMPARE(view->model()->parent(), view.get());
}

void tst_ShowingObjects::setObjectShowsOnlyThatObject()
{
    TestBlock a;
    a.showName = "A";
    TestBlock b;
    b.showName = "B";
    view->setObject(&a);
    view->setObject(&b);
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QString("B"));

    // Passing null clears the view and leaves no class row behind.
    view->setObject(nullptr);
    QCOMPARE(view->model()->rowCount(), 0);
}

void tst_ShowingObjects::addObjectExpandsEveryClassRow()
{
    TestBlock a;
    PlainObject b;
    view->setObject(&a);
    // Collapses the first object's row, so that finding it expanded later proves addObject()
    // expands existing class rows too, not just the one it adds.
    view->collapseAll();
    view->addObject(&b);
    // Adding the same object again is not filtered out. One row from setObject() and two from
    // addObject() make the three expected below.
    view->addObject(&b);

    QCOMPARE(view->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QVERIFY(view->isExpanded(view->model()->index(row, 0)));
    // A row inside the third class row has a valid rectangle only if that class row is really
    // expanded and laid out.
    QVERIFY(view->visualRect(cell(0, 0, 2)).isValid());
}

void tst_ShowingObjects::nullAndUnknownObjectsChangeNothing()
{
    TestBlock shown;
    PlainObject notShown;
    notShown.setProperty("extra", 1);
    view->setObject(&shown);
    // The spy starts after setObject(), so it records only what the three calls below cause.
    QSignalSpy changes(view->model(), &QAbstractItemModel::dataChanged);

    view->addObject(nullptr);
    view->updateObject(nullptr);
    view->updateObject(&notShown);
    QCOMPARE(view->model()->rowCount(), 1);
    // The three rows are the block's declared properties. Had the other object's "extra" been
    // taken in, there would be four.
    QCOMPARE(view->model()->rowCount(view->model()->index(0, 0)), 3);
    QCOMPARE(changes.count(), 0);
}

void tst_ShowingObjects::objectsInTheOrderGiven()
{
    QCOMPARE(view->objects(), QObjectList());
    TestBlock first;
    auto second = std::make_unique<PlainObject>();
    TestBlock third;
    view->setObject(&first);
    view->addObject(second.get());
    view->addObject(nullptr);
    view->addObject(&third);
    view->addObject(&first);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    QCOMPARE(view->objects(), (QObjectList{&first, second.get(), &third, &first}));
    // A destroyed object disappears from the list without any call to the view, while the others
    // keep their order and the repeated first object is still listed twice.
    second.reset();
    QCOMPARE(view->objects(), (QObjectList{&first, &third, &first}));
    view->setObject(&third);
    QCOMPARE(view->objects(), QObjectList{&third});
    view->setObject(nullptr);
    QCOMPARE(view->objects(), QObjectList());
}

void tst_ShowingObjects::updateObjectRefreshesDynamicRows()
{
    TestBlock block;
    block.setProperty("old", 1);
    view->setObject(&block);
    // The invalid value removes "old", and "new" is added next. After the refresh there are three
    // declared rows and one dynamic row, so row 3 has to be "new".
    block.setProperty("old", QVariant());
    block.setProperty("new", 2);
    view->updateObject(&block);

    QCOMPARE(view->model()->rowCount(view->model()->index(0, 0)), 4);
    QCOMPARE(cell(3, 0).data().toString(), QString("new"));
}

void tst_ShowingObjects::getProperty()
{
    TestBlock block;
    view->setObject(&block);

    QPoint onClassRow = centerOf(view->model()->index(0, 0));
    CProperty *classRow = view->getProperty(onClassRow);
    QVERIFY(classRow);
    QVERIFY(classRow->isRoot());

    QPoint onName = centerOf(cell(1, 0));
    QPoint onValue = centerOf(cell(1, 1));
    CProperty *gain = view->getProperty(onName);
    QVERIFY(gain);
    QCOMPARE(gain->name(), QString("gain"));
    QCOMPARE(view->getProperty(onValue), gain);
    // The point was passed as a variable and must come back unchanged. A call that altered it
    // would make a caller's next use of the point wrong.
    QCOMPARE(onName, centerOf(cell(1, 0)));

    // Twenty pixels below the last row the viewport is empty, so no row may be returned.
    QPoint below(5, view->visualRect(cell(2, 0)).bottom() + 20);
    QCOMPARE(view->getProperty(below), nullptr);

    // An event's position, taken as it is.
    const CPropertyTreeView &shown = *view;
    // Also checks that the lookup works on a const view and accepts a temporary point.
    QCOMPARE(shown.getProperty(centerOf(cell(1, 1))), gain);
    QCOMPARE(shown.getProperty(QPoint(below)), nullptr);
}

// The one way from an index to its row, and only for the view's own model.
void tst_ShowingObjects::getPropertyOfAnIndex()
{
    TestBlock block;
    view->setObject(&block);
    QPoint onGain = centerOf(cell(1, 1));
    CProperty *gain = view->getProperty(cell(1, 0));
    QVERIFY(gain);
    QCOMPARE(gain->name(), QString("gain"));
    QCOMPARE(view->getProperty(cell(1, 1)), gain);
    QCOMPARE(view->getProperty(onGain), gain);
    QVERIFY(view->getProperty(view->model()->index(0, 0))->isRoot());
    QCOMPARE(view->getProperty(QModelIndex()), nullptr);

    // This index has the same row and column as a valid one but belongs to another model. Its
    // internal data means nothing to this view, so it has to be refused.
    QStandardItemModel other(1, 1);
    QCOMPARE(view->getProperty(other.index(0, 0)), nullptr);
    // The second view shows the same block with the same kind of model. Its index must still be
    // refused, because what counts is the model instance.
    CPropertyTreeView otherView;
    otherView.setObject(&block);
    QCOMPARE(view->getProperty(otherView.model()->index(0, 0)), nullptr);
}

void tst_ShowingObjects::singleClickEditing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("opens");

    QTest::newRow("value cell") << 0 << 1 << true;
    // The click lands on the name, but the editor opens in the value column, since the name cell
    // names the value cell as its buddy.
    QTest::newRow("name cell, through buddy") << 0 << 0 << true;
    QTest::newRow("dynamic row") << 3 << 1 << true;
    QTest::newRow("read-only row") << 2 << 1 << false;
    // A row of -1 stands for the class row itself, which singleClickEditing() looks up at the top
    // level.
    QTest::newRow("class row") << -1 << 0 << false;
}

void tst_ShowingObjects::singleClickEditing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, opens);

    TestBlock block;
    block.setProperty("note", "text");
    view->setObject(&block);
    const QModelIndex target = row < 0 ? view->model()->index(0, column) : cell(row, column);

    // Rows that cannot be edited open nothing, quietly.
    const WarningCatcher catcher;
    click(target);
    QCOMPARE(catcher.warnings(), QStringList());
    QCOMPARE(openEditors(), opens ? 1 : 0);
    // The editor is expected in column 1 whichever column was clicked.
    if (opens)
        QVERIFY(view->indexWidget(target.sibling(target.row(), 1)));
}

void tst_ShowingObjects::editingReportsOneChange()
{
    // Qt's standard editors, which commit once when editing ends.
    TestBlock block;
    block.setProperty("note", "text");
    // With the standard editor, typing alone changes nothing in the object. That is why no change
    // is counted until Return is pressed.
    PropertyAnnotations::setEditType(&block, "note", StandardEditor);
    PropertyAnnotations::setEditType(&block, "period", StandardEditor);
    view->setObject(&block);
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    click(cell(3, 1));
    auto *lineEdit = qobject_cast<QLineEdit *>(view->indexWidget(cell(3, 1)));
    QVERIFY(lineEdit);
    lineEdit->selectAll();
    QTest::keyClicks(lineEdit, "changed");
    QCOMPARE(changed.count(), 0);
    QTest::keyClick(lineEdit, Qt::Key_Return);
    // The standard delegate commits on Return through a queued call.
    QTRY_COMPARE(block.property("note"), QVariant("changed"));
    QCOMPARE(changed.count(), 1);

    click(cell(0, 1));
    auto *spinBox = qobject_cast<QSpinBox *>(view->indexWidget(cell(0, 1)));
    QVERIFY(spinBox);
    QTest::keyClick(spinBox, Qt::Key_Up);
    QTest::keyClick(spinBox, Qt::Key_Return);
    // One step up from the starting value 50 gives 51. The wait lets the queued commit run first.
    QTRY_COMPARE(block.period(), 51);
    QCOMPARE(changed.count(), 2);

    click(cell(0, 1));
    // Return without an edit commits the value already stored, so the count stays at 2. The editor
    // has closed by the time it is read, so a late commit cannot be missed.
    QTest::keyClick(view->indexWidget(cell(0, 1)), Qt::Key_Return);
    QTRY_COMPARE(openEditors(), 0);
    QCOMPARE(changed.count(), 2);
}

// Destroying a shown object leaves its rows in place. They still paint and can be looked up, but
// they have no object and open no editor.
void tst_ShowingObjects::destroyedObjectIsSafe()
{
    auto block = std::make_unique<TestBlock>();
    block->setProperty("note", "text");
    view->setObject(block.get());
    block.reset();

    // Grabbing the view paints it, which makes it read the rows whose object is gone.
    QVERIFY(!view->grab().isNull());
    const WarningCatcher catcher;
    click(cell(3, 1));
    QCOMPARE(catcher.warnings(), QStringList());
    QCOMPARE(openEditors(), 0);
    QPoint onRow = centerOf(cell(3, 1));
    CProperty *row = view->getProperty(onRow);
    QVERIFY(row);
    QCOMPARE(row->propertyObject(), nullptr);
    view->setObject(nullptr);
    QCOMPARE(view->model()->rowCount(), 0);
}

void tst_ShowingObjects::hostDeletesModelOrDelegate_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<bool>("editorOpen");

    QTest::newRow("model") << true << false;
    QTest::newRow("model, editor open") << true << true;
    QTest::newRow("delegate") << false << false;
    QTest::newRow("delegate, editor open") << false << true;
}

// Qt's views survive a deleted model or delegate, and so must this one:
// every public operation stays harmless afterwards.
void tst_ShowingObjects::hostDeletesModelOrDelegate()
{
    QFETCH(bool, model);
    QFETCH(bool, editorOpen);

    TestBlock block;
    PlainObject other;
    view->setObject(&block);
    // Taken while the model still exists, because cells can no longer be looked up once it is
    // deleted.
    const QPoint valueCell = centerOf(cell(0, 1));
    if (editorOpen) {
        click(cell(0, 1));
        QVERIFY(view->indexWidget(cell(0, 1)));
    }
    if (model) {
        // The tester is released first so that it does not outlive the model it was made for.
        tester.reset();
        delete view->model();
    } else {
        delete view->getQVariantDelegate();
    }
    // Objects given to deleteLater() are destroyed only when this event is handled. Sending it now
    // means the calls below run after such objects, open editors for example, are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    view->setObject(&block);
    view->addObject(&other);
    view->updateObject(&block);
    // Without a delegate Qt lays out no rows, so only a model tells rows.
    QPoint point = valueCell;
    CProperty *row = view->getProperty(point);
    if (model)
        QCOMPARE(row, nullptr);
    // Deleting the model must leave the delegate alone, so it exists exactly in the cases where
    // the model was the one deleted.
    QCOMPARE(view->getQVariantDelegate() != nullptr, model);
    // With either part gone, the request must not reach the block, although the text names one of
    // its properties.
    view->slotCustomWindow("period@@50");
    QVERIFY(block.customWindowRequests.isEmpty());
    // The click, the key press and the painting run through Qt's own view code, which also has to
    // cope with the lost part.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, valueCell);
    QTest::keyClick(view->viewport(), Qt::Key_Down);
    QVERIFY(!view->grab().isNull());
    if (model)
        QCOMPARE(view->model(), nullptr);
    else
        QCOMPARE(view->model()->rowCount(), 2);
    // Clearing has to work in this state too, with or without a model.
    view->setObject(nullptr);
}

// Creates a full QApplication, which the widgets in these tests need.
QTEST_MAIN(tst_ShowingObjects)
#include "tst_showingobjects.moc"
