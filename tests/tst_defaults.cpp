/*
 * Exercises how the property tree view decides that a row can be reset, what a reset does, and how
 * a value away from its default is shown. init() gives each run a new block and a view showing it,
 * cleanup() takes both down, and the tests in between change the block directly, through the view
 * or through its model. Where a test has a matching _data() function, it runs once per row of that
 * table. The checks compare the block's properties, the view's signals, the undo stack and what is
 * drawn or repainted.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"
#include "SameValue.h"
#include "TunedBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QLineEdit>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

#include <memory>

// Defaults: which rows a reset can put back, how it does, and which values
// count as modified.
class tst_Defaults : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and every data row, so a value
    // or default changed in one run doesn't reach the next.
    void init();
    void cleanup();
    void canResetValue_data();
    void canResetValue();
    void nothingToResetOutsidePropertyRows();
    void resetValue_data();
    void resetValue();
    void resetClosesTheEditorWithoutCommitting();
    void isValueModified_data();
    void isValueModified();
    void modifiedLabelsAreBoldUnderReadableValues();
    void modifiedMarkerIsRepaintedAtOnce_data();
    void modifiedMarkerIsRepaintedAtOnce();
    void resetButtonsAreOptIn();
    void resetButtonResets_data();
    void resetButtonResets();

private:
    // Looks the row up again on each call, so it can be used after the view was given other
    // objects or another layout. Column 0 is the Name cell, column 1 the Value cell.
    QModelIndex cell(const QString &name, int column = 1) const { return propertyCellOf(*view, name, column); }

    std::unique_ptr<TunedBlock> block;
};

// Sets up one row of each kind: "speed" is 9 with the default "7", so it starts out modified, and
// "free" has a value but no default. The "speed" default is text on purpose, so that tests go
// through the conversion to int. The annotations are in place before the view gets the block.
void tst_Defaults::init()
{
    block = std::make_unique<TunedBlock>();
    block->setProperty("speed", 9);
    block->setProperty("free", 3);
    PropertyAnnotations::setDefault(block.get(), "speed", "7");
    PropertyAnnotations::setDefault(block.get(), "period", 20);
    PropertyAnnotations::setDefault(block.get(), "tag", "AI-00");
    QVERIFY(createView());
    view->setObject(block.get());
}

void tst_Defaults::cleanup()
{
    // The view goes first, so that it is never left showing a block that has been deleted.
    destroyView();
    block.reset();
}

void tst_Defaults::canResetValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("resettable");

    QTest::newRow("RESET function") << "setpoint" << 1 << true;
    QTest::newRow("RESET function, name cell") << "setpoint" << 0 << true;
    QTest::newRow("dynamic with a default") << "speed" << 1 << true;
    QTest::newRow("declared with a default") << "period" << 1 << true;
    QTest::newRow("without a default") << "free" << 1 << false;
    QTest::newRow("read-only with a default") << "tag" << 1 << false;
}

void tst_Defaults::canResetValue()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(bool, resettable);

    QCOMPARE(view->canResetValue(cell(name, column)), resettable);
    // A refusal must have no side effect: resetValue() returns false and the property keeps its
    // value. "tag" is the telling case, as it has a default but is read-only.
    if (!resettable) {
        const QVariant before = block->property(name.toUtf8().constData());
        QVERIFY(!view->resetValue(cell(name, column)));
        QCOMPARE(block->property(name.toUtf8().constData()), before);
    }
}

void tst_Defaults::nothingToResetOutsidePropertyRows()
{
    // A valid index of another model. Together with the top-level row in both columns and an
    // invalid index, it covers the indexes that stand for no property of this view.
    QStandardItemModel foreign(1, 2);
    for (const QModelIndex &index : {view->model()->index(0, 0), view->model()->index(0, 1), QModelIndex(),
                                     foreign.index(0, 1)}) {
        QVERIFY(!view->canResetValue(index));
        QVERIFY(!view->resetValue(index));
        QVERIFY(!view->isValueModified(index));
    }
}

void tst_Defaults::resetValue_data()
{
    QTest::addColumn<QString>("name");
    // An invalid "before" keeps the value the block already has after init().
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<int>("resets");

    // The RESET function comes before a default.
    QTest::newRow("RESET function") << "setpoint" << QVariant() << QVariant(50.0) << 1;
    // The default text becomes an int, as the property was.
    QTest::newRow("dynamic default, converted") << "speed" << QVariant() << QVariant(7) << 0;
    QTest::newRow("declared default") << "period" << QVariant() << QVariant(20) << 0;
    // Resetting 7 to 7 still succeeds, but gives no value change and no undo step.
    QTest::newRow("already at the default") << "speed" << QVariant(7) << QVariant(7) << 0;
}

void tst_Defaults::resetValue()
{
    QFETCH(QString, name);
    QFETCH(QVariant, before);
    QFETCH(QVariant, after);
    QFETCH(int, resets);

    // Gives "setpoint" a default that differs from what its RESET function sets. Ending at 50
    // rather than 10 shows that the function wins.
    PropertyAnnotations::setDefault(block.get(), "setpoint", 10.0);
    // Kept in a variable because the pointers from constData() are valid only while the byte array
    // lives.
    const QByteArray property = name.toUtf8();
    if (before.isValid())
        block->setProperty(property.constData(), before);
    const QVariant held = block->property(property.constData());
    QUndoStack stack;
    view->setUndoStack(&stack);
    // The spies start after the preparation above, so they count only what the reset emits.
    QSignalSpy valueChanges(view.get(), &CPropertyTreeView::propertyValueChanged);
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyChanged);

    QVERIFY(view->resetValue(cell(name)));
    COMPARE_VALUE(block->property(property.constData()), after);
    QCOMPARE(block->resets, resets);
    // For "speed", 9 to 7 expects one propertyValueChanged and one undo step, while 7 to 7 expects
    // none of either. propertyChanged is expected once in both cases.
    const bool changed = held != after;
    QCOMPARE(valueChanges.count(), changed ? 1 : 0);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(stack.count(), changed ? 1 : 0);
    if (changed) {
        stack.undo();
        COMPARE_VALUE(block->property(property.constData()), held);
    }
}

void tst_Defaults::resetClosesTheEditorWithoutCommitting()
{
    // With this policy the typed text stays pending in the editor, so there is something the reset
    // could wrongly commit.
    view->setCommitPolicy(CPropertyTreeView::CommitOnFinish);
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell("speed")).center());
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell("speed")));
    QVERIFY(editor);
    QTest::keyClicks(editor, "123");
    QSignalSpy valueChanges(view.get(), &CPropertyTreeView::propertyValueChanged);
    QSignalSpy finished(view.get(), &CPropertyTreeView::editingFinished);

    // Resets through the Name cell while the editor is open in the Value cell: the editor of the
    // row must close whichever of the two cells is given.
    QVERIFY(view->resetValue(cell("speed", 0)));
    QVERIFY(!view->indexWidget(cell("speed")));
    QCOMPARE(finished.count(), 1);
    COMPARE_VALUE(block->property("speed"), QVariant(7));
    // A single change, straight to 7, shows that the typed text was dropped. Committing it first
    // would have added a second signal.
    QCOMPARE(valueChanges.count(), 1);
    QCOMPARE(valueChanges.at(0).at(3), QVariant(7));
}

void tst_Defaults::isValueModified_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("fallback");
    QTest::addColumn<bool>("modified");

    QTest::newRow("equal after conversion") << "speed" << QVariant(7) << QVariant("7") << false;
    QTest::newRow("differs") << "speed" << QVariant(8) << QVariant("7") << true;
    // "seven" can't become an int, so no value of the row can equal it. It counts as a default
    // that differs, not as a missing one.
    QTest::newRow("default that does not convert") << "speed" << QVariant(7) << QVariant("seven") << true;
    QTest::newRow("no default") << "free" << QVariant(3) << QVariant() << false;
    // A RESET function gives nothing to compare with.
    QTest::newRow("RESET function alone") << "setpoint" << QVariant(1.0) << QVariant() << false;
    // A combo row holds the chosen item's text: the items the value and the
    // default open the combo box on are compared.
    QTest::newRow("combo item of the default code") << "action" << QVariant("2-Reverse") << QVariant("2") << false;
    // The match works both ways round: "2" and "2-Reverse" lead to the same item, whichever is the
    // value and whichever the default.
    QTest::newRow("combo code of the default item") << "action" << QVariant("2") << QVariant("2-Reverse") << false;
    QTest::newRow("another combo item") << "action" << QVariant("10-Stop") << QVariant("2") << true;
    // "9" opens on no item while the default "2" opens on "2-Reverse", so they differ.
    QTest::newRow("combo value of no item") << "action" << QVariant("9") << QVariant("2") << true;
}

void tst_Defaults::isValueModified()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QVariant, fallback);
    QFETCH(bool, modified);

    const QByteArray property = name.toUtf8();
    block->setProperty(property.constData(), value);
    PropertyAnnotations::setDefault(block.get(), property.constData(), fallback);
    // Set for every data row, but it affects only the "action" rows.
    PropertyAnnotations::setEditType(block.get(), "action", CProperty::ComboBox);
    PropertyAnnotations::setComboItems(block.get(), "action", {"1-Forward", "2-Reverse", "10-Stop"});
    // The view has had the block since init(), so it is told to take up the value and annotations
    // set here.
    view->updateObject(block.get());
    QCOMPARE(view->isValueModified(cell(name)), modified);
    QCOMPARE(view->isValueModified(cell(name, 0)), modified);
    QVERIFY(!view->isValueModified(view->model()->index(0, 0)));
    QVERIFY(!view->isValueModified(QModelIndex()));
}

void tst_Defaults::modifiedLabelsAreBoldUnderReadableValues()
{
    // "speed" is 9 against a default of 7, so it is modified already, yet it turns bold only once
    // ReadableValues is set.
    QVERIFY(!drawnBold(*view, cell("speed", 0)));
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    QVERIFY(drawnBold(*view, cell("speed", 0)));
    QVERIFY(!drawnBold(*view, cell("free", 0)));
    // Back at its default, the label is not bold.
    block->setProperty("speed", 7);
    QVERIFY(!drawnBold(*view, cell("speed", 0)));
}

namespace {

// The region of the viewport painted since it was last taken.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget *viewport) { viewport->installEventFilter(this); }
    // Returns the region and empties it in one step, so the next call reports only later painting.
    QRegion take() { return std::exchange(m_painted, QRegion()); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent *>(event)->region();
        // Lets the event go on to the viewport, which still has to paint itself.
        return false;
    }

private:
    QRegion m_painted;
};

} // namespace

void tst_Defaults::modifiedMarkerIsRepaintedAtOnce_data()
{
    QTest::addColumn<CPropertyTreeView::ObjectLayout>("layout");
    QTest::addColumn<QString>("change");

    for (const auto layout : {CPropertyTreeView::StackedObjects, CPropertyTreeView::SharedProperties}) {
        const char *layoutName = layout == CPropertyTreeView::StackedObjects ? "stacked" : "shared";
        // Two layouts times four changes give eight rows.
        for (const char *change : {"write", "undo", "redo", "host's default and refresh"})
            QTest::addRow("%s, %s", layoutName, change) << layout << QString::fromLatin1(change);
    }
}

// What is on screen is what a repaint draws: the Name cell of a row whose
// value moved to or from its default is painted again with its new look.
void tst_Defaults::modifiedMarkerIsRepaintedAtOnce()
{
    QFETCH(CPropertyTreeView::ObjectLayout, layout);
    QFETCH(QString, change);

    // A second object with the same value and default, so that the shared layout has a property to
    // merge.
    TunedBlock other;
    other.setProperty("speed", 9);
    PropertyAnnotations::setDefault(&other, "speed", "7");
    QUndoStack stack;
    view->setUndoStack(&stack);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObjectLayout(layout);
    view->setObject(block.get());
    view->addObject(&other);
    // Writes through the model, so that each step lands on the undo stack. The steps prepare a
    // state from which the measured change crosses the default: "write" starts at 7 and goes to 9,
    // "undo" goes from 9 back to 7, "redo" starts at 7 after an undo, and the host's change starts
    // at 9 and moves the default there.
    QVERIFY(view->model()->setData(cell("speed"), 7));
    if (change != QLatin1String("write"))
        QVERIFY(view->model()->setData(cell("speed"), 9));
    if (change == QLatin1String("redo"))
        stack.undo();
    // Lets the repaints caused by the preparation happen before recording starts, or they could
    // pass for the one under test.
    QTest::qWait(20);
    PaintedRegion painted(view->viewport());

    if (change == QLatin1String("write")) {
        QVERIFY(view->model()->setData(cell("speed"), 9));
    } else if (change == QLatin1String("undo")) {
        stack.undo();
    } else if (change == QLatin1String("redo")) {
        stack.redo();
    } else {
        PropertyAnnotations::setDefault(block.get(), "speed", "9");
        PropertyAnnotations::setDefault(&other, "speed", "9");
        view->updateObject(block.get());
    }
    // Repaints are queued, so they must be delivered before the region is read.
    QCoreApplication::processEvents();
    // The value changed in column 1, so repainting just that cell would leave the label with its
    // old look and fail here.
    const QRect name = view->visualRect(cell("speed", 0));
    QVERIFY(painted.take().contains(name.center()));
}

// Only rows that hold another value than their default, and can be reset,
// draw one, at the Value cell's right end.
void tst_Defaults::resetButtonsAreOptIn()
{
    QVERIFY(!view->showsResetButtons());
    const QImage without = drawnByDelegate(*view, cell("speed"), view->font());
    const QImage freeWithout = drawnByDelegate(*view, cell("free"), view->font());
    view->setShowsResetButtons(true);
    QVERIFY(view->showsResetButtons());
    QVERIFY(drawnByDelegate(*view, cell("speed"), view->font()) != without);
    QCOMPARE(drawnByDelegate(*view, cell("free"), view->font()), freeWithout);
    // Back at its default, it draws none.
    block->setProperty("speed", 7);
    // Drawn anew at 7, because the earlier picture shows 9 and would differ by its text alone.
    const QImage atDefault = drawnByDelegate(*view, cell("speed"), view->font());
    view->setShowsResetButtons(false);
    QCOMPARE(drawnByDelegate(*view, cell("speed"), view->font()), atDefault);
}

void tst_Defaults::resetButtonResets_data()
{
    QTest::addColumn<bool>("byKey");

    QTest::newRow("click") << false;
    QTest::newRow("Ctrl+Backspace") << true;
}

// A click on the button, or Ctrl+Backspace on the current row, resets the
// row as resetValue() does: one undo step, and no editor opens.
void tst_Defaults::resetButtonResets()
{
    QFETCH(bool, byKey);
    QUndoStack stack;
    view->setUndoStack(&stack);
    view->setShowsResetButtons(true);
    const QRect value = view->visualRect(cell("speed"));
    // Aims half a row height in from the right edge: in a cell 20 pixels high whose right edge is
    // at 199, that is x = 189.
    const QPoint button(value.right() - value.height() / 2, value.center().y());
    // Sent by hand, so the test needs no mouse hovering. The tip names the default the button
    // would restore.
    QHelpEvent help(QEvent::ToolTip, button, view->viewport()->mapToGlobal(button));
    QApplication::sendEvent(view->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("重置为 7"));
    QToolTip::hideText();

    if (byKey) {
        // The Name cell is made current, so the shortcut has to work from there and not only from
        // the Value cell.
        view->setCurrentIndex(cell("speed", 0));
        QTest::keyClick(view.get(), Qt::Key_Backspace, Qt::ControlModifier);
    } else {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    }
    COMPARE_VALUE(block->property("speed"), QVariant(7));
    QCOMPARE(stack.count(), 1);
    QVERIFY(!view->indexWidget(cell("speed")));
    // Without a button to hit, a click edits as always.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, button);
    // The row is now at its default and draws no button, so the same point opens the editor.
    QVERIFY(view->indexWidget(cell("speed")));
}

QTEST_MAIN(tst_Defaults)
#include "tst_defaults.moc"
