/*
 * Edits a single dynamic property, "value", through a view in a real window and checks what
 * reaches the object, the undo stack and the view's signals. init() builds a fresh window, view,
 * stack and block for each test function, and cleanup() takes them down. A test first calls
 * showValue(), because the row that click(), type() and valueRow() work on exists just after the
 * block is shown. It then edits by keys, mouse or drop, and calls undo() and redo() on the stack
 * itself, as a host would.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PlainObject.h"
#include "PropertyAnnotations.h"
#include "SameValue.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtCore/QMimeData>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

#include <memory>

namespace {

// How a value gets written: the keys typed into the row's editor, which
// Enter then ends, or a click on a drawn check box, or a drop.
enum Path { Keys, DrawnCheckBox, Drop };

} // namespace

// addColumn() and QFETCH carry the path in the test table as a metatype. The macro specializes a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Path)

// The view's own undo stack: one step per write it makes, one per open
// editor, undone and redone through the object's property system.
class tst_Undo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noStackPushesNothing();
    void oneStepPerWrite_data();
    void oneStepPerWrite();
    void editingSignalsWhicheverCellWasClicked_data();
    void editingSignalsWhicheverCellWasClicked();
    void editorsAreStepsOfTheirOwn();
    void editBackToTheStartIsNoStep();
    void undoOfAnObjectNoLongerShown_data();
    void undoOfAnObjectNoLongerShown();
    void undoOfADestroyedObjectDoesNothing();
    void undoLeavesARemovedPropertyRemoved_data();
    void undoLeavesARemovedPropertyRemoved();

private:
    // The block's three user properties take rows 0 to 2, so its first dynamic property is row 3.
    // The index is looked up afresh on each call and so is not left stale when the rows are
    // rebuilt.
    QModelIndex valueRow() const { return cellOf(*m_view, 3, 1); }
    void click(const QModelIndex &index)
    {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, m_view->visualRect(index).center());
    }
    // Types `keys` into the editor of `cell`, opened by a click, and ends
    // the edit with Enter.
    void type(const QModelIndex &cell, const QVector<QKeySequence> &keys)
    {
        // `cell` decides just where the click lands. The editor is looked up in valueRow()
        // whatever was clicked, so `cell` has to belong to that row.
        click(cell);
        QWidget *editor = m_view->indexWidget(valueRow());
        // A failed check returns from this helper alone: the failure is recorded, but the calling
        // test goes on with its next line.
        QVERIFY(editor);
        for (const QKeySequence &key : keys)
            QTest::keySequence(editor, key);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor may close only once events are processed, so wait for it to go. Without this
        // a caller could count steps too early, or a second type() could find the old editor.
        QTRY_VERIFY(!m_view->indexWidget(valueRow()));
    }
    // Shows the block with its row "value", labelled `label`, holding
    // `value` in an editor of `editType` (none: no annotation).
    void showValue(int editType, const QVariant &value, const QStringList &items = {},
                   const QString &label = QStringLiteral("Scan period"))
    {
        // Value, annotations and label are all in place before setObject(), so the row is built
        // from them and no refresh is needed.
        m_block->setProperty("value", value);
        if (editType >= 0)
            PropertyAnnotations::setEditType(m_block.get(), "value", editType);
        if (!items.isEmpty())
            PropertyAnnotations::setComboItems(m_block.get(), "value", items);
        m_block->labels.insert("value", label);
        m_view->setObject(m_block.get());
    }

    std::unique_ptr<QWidget> m_window;
    // Owned by m_window, which becomes its parent when the layout takes it in.
    CPropertyTreeView *m_view = nullptr;
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<TestBlock> m_block;
};

void tst_Undo::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_view = new CPropertyTreeView;
    layout->addWidget(m_view);
    layout->addWidget(new QLineEdit);
    m_window->resize(480, 640);
    m_window->show();
    m_window->activateWindow();
    // Key focus, and the commit of an editor that loses it, depend on the window being active, so
    // no test starts before it is.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_stack = std::make_unique<QUndoStack>();
    m_view->setUndoStack(m_stack.get());
    m_block = std::make_unique<TestBlock>();
}

// The window goes first and takes the view with it, while the stack and the block the view refers
// to still exist. m_view dangles from here until the next init().
void tst_Undo::cleanup()
{
    m_window.reset();
    m_stack.reset();
    m_block.reset();
}

void tst_Undo::noStackPushesNothing()
{
    QCOMPARE(m_view->undoStack(), m_stack.get());
    m_view->setUndoStack(nullptr);
    QCOMPARE(m_view->undoStack(), nullptr);
    // With no stack the edit still writes "n"; it just leaves no step behind.
    showValue(CProperty::LineEdit, "old");
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_N});
    QCOMPARE(m_block->property("value"), QVariant("n"));
    QCOMPARE(m_stack->count(), 0);

    // A stack destroyed behind the view's back is no stack.
    m_view->setUndoStack(m_stack.get());
    // Destroyed while the view still has it set: undoStack() must then return null, and the next
    // edit must write as it does without a stack.
    m_stack.reset();
    QCOMPARE(m_view->undoStack(), nullptr);
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_M});
    QCOMPARE(m_block->property("value"), QVariant("m"));
}

// Eight ways of writing, each under both commit policies, make sixteen data sets.
void tst_Undo::oneStepPerWrite_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QVector<QKeySequence>>("keys");
    QTest::addColumn<QVariant>("written");

    // Selecting all first makes the typed letters replace "old" instead of adding to it.
    const QVector<QKeySequence> typeNew{QKeySequence::SelectAll, Qt::Key_N, Qt::Key_E, Qt::Key_W};
    struct Row
    {
        const char *name;
        Path path;
        int editType;
        QVariant initial;
        QStringList items;
        QVector<QKeySequence> keys;
        QVariant written;
    };
    // `written` follows from the keys: two Ups take the spin box from 5 to 7, one Up takes 1.5 to
    // 2.5, and Down moves the combo box from "a" to "b". The last two rows have no keys, since a
    // click or a drop does the writing. The drop's edit type of -1 leaves the row without an
    // annotation.
    const QVector<Row> rows{
        {"line edit", Keys, CProperty::LineEdit, "old", {}, typeNew, "new"},
        {"spin box", Keys, CProperty::SpinBox, 5, {}, {Qt::Key_Up, Qt::Key_Up}, 7},
        {"double spin box", Keys, CProperty::DoubleSpinBox, 1.5, {}, {Qt::Key_Up}, 2.5},
        {"combo box", Keys, CProperty::ComboBox, "a", {"a", "b"}, {Qt::Key_Down}, "b"},
        {"check box", Keys, CProperty::CheckBox, int(Qt::Unchecked), {}, {Qt::Key_Space}, int(Qt::Checked)},
        {"standard editor", Keys, StandardEditor, "old", {}, typeNew, "new"},
        {"drawn check box", DrawnCheckBox, CProperty::CheckBox, int(Qt::Unchecked), {}, {}, int(Qt::Checked)},
        {"drop", Drop, -1, "old", {}, {}, "AI1.PV"},
    };
    for (const Row &row : rows) {
        for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
            const bool onFinish = policy == CPropertyTreeView::CommitOnFinish;
            QTest::addRow("%s, %s", row.name, onFinish ? "on finish" : "live")
                << row.path << policy << row.editType << row.initial << row.items << row.keys << row.written;
        }
    }
}

// However many writes the path makes, it is one step named after the row,
// and undo and redo write through the object, announced as writes.
void tst_Undo::oneStepPerWrite()
{
    QFETCH(Path, path);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(int, editType);
    QFETCH(QVariant, initial);
    QFETCH(QStringList, items);
    QFETCH(QVector<QKeySequence>, keys);
    QFETCH(QVariant, written);

    m_view->setCommitPolicy(policy);
    // The indicator clicked below is drawn in the cell, without an editor, so the display is
    // switched before the row is shown.
    if (path == DrawnCheckBox)
        m_view->setValueDisplay(CPropertyTreeView::ReadableValues);
    // Drops are accepted by label, so the drop row is labelled with the key word itself.
    showValue(editType, initial, items,
              path == Drop ? CPropertyTreeView::pointStringKeyWord() : QStringLiteral("Scan period"));

    switch (path) {
    case Keys:
        type(valueRow(), keys);
        break;
    case DrawnCheckBox:
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, checkIndicatorOf(*m_view, valueRow()));
        break;
    case Drop: {
        QMimeData point;
        point.setText(written.toString());
        dropOnto(*m_view, m_view->visualRect(valueRow()).center(), point);
        break;
    }
    }
    QCOMPARE(m_block->property("value"), written);
    // Two Ups in the spin box may write 6 and then 7, yet they must end up as a single step from 5
    // to 7.
    QCOMPARE(m_stack->count(), 1);
    QVERIFY2(m_stack->text(0).contains(m_view->getProperty(valueRow())->objectName()),
             qPrintable(m_stack->text(0)));

    // The spies are created after the edit, so they count just what undo and redo announce.
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    QSignalSpy changes(m_view, &CPropertyTreeView::propertyChanged);
    QSignalSpy cellChanges(m_view->model(), &QAbstractItemModel::dataChanged);
    m_stack->undo();
    QCOMPARE(m_block->property("value"), initial);
    QCOMPARE(valueChanges.count(), 1);
    // Arguments 2 and 3 are the values before and after the write. For the spin box an undo
    // reports 7, then 5.
    QCOMPARE(valueChanges.at(0).at(2), written);
    QCOMPARE(valueChanges.at(0).at(3), initial);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(cellChanges.count(), 1);
    QCOMPARE(cellChanges.at(0).at(0).toModelIndex(), valueRow());
    m_stack->redo();
    QCOMPARE(m_block->property("value"), written);
    QCOMPARE(valueChanges.count(), 2);
    // count() includes undone steps as well, so 1 here shows that the writes of undo and redo
    // pushed no steps of their own.
    QCOMPARE(m_stack->count(), 1);
}

void tst_Undo::editingSignalsWhicheverCellWasClicked_data()
{
    QTest::addColumn<int>("clickedColumn");
    QTest::addColumn<bool>("escape");

    QTest::newRow("value cell, Enter") << 1 << false;
    QTest::newRow("name cell, Enter") << 0 << false;
    QTest::newRow("name cell, Escape") << 0 << true;
}

// A click on the name cell opens the editor in the value cell, and both signals must name the
// value cell. Escape ends the edit with the same signal as Enter.
void tst_Undo::editingSignalsWhicheverCellWasClicked()
{
    QFETCH(int, clickedColumn);
    QFETCH(bool, escape);

    showValue(CProperty::LineEdit, "old");
    QSignalSpy started(m_view, &CPropertyTreeView::editingStarted);
    QSignalSpy finished(m_view, &CPropertyTreeView::editingFinished);
    click(valueRow().siblingAtColumn(clickedColumn));
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.at(0).at(0).toModelIndex(), valueRow());
    QCOMPARE(finished.count(), 0);
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    QTest::keyClick(editor, escape ? Qt::Key_Escape : Qt::Key_Return);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toModelIndex(), valueRow());
    // Ending the edit must not have opened another editor.
    QCOMPARE(started.count(), 1);
}

// Two editors opened one after the other are two steps, also on one row;
// so is Tab on to the next row.
void tst_Undo::editorsAreStepsOfTheirOwn()
{
    showValue(CProperty::LineEdit, "old");
    m_block->setProperty("next", "n");
    // "next" was added after the block was shown, so the refresh is what gives it row 4, where Tab
    // is expected to lead.
    m_view->updateObject(m_block.get());
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_A});
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_B});
    QCOMPARE(m_stack->count(), 2);

    click(valueRow());
    QTest::keySequence(m_view->indexWidget(valueRow()), QKeySequence::SelectAll);
    QTest::keyClick(m_view->indexWidget(valueRow()), Qt::Key_C);
    QTest::keyClick(m_view->indexWidget(valueRow()), Qt::Key_Tab);
    QWidget *next = m_view->indexWidget(cellOf(*m_view, 4, 1));
    QVERIFY(next);
    QTest::keySequence(next, QKeySequence::SelectAll);
    QTest::keyClick(next, Qt::Key_D);
    // Two steps from above, one for "c" and one for "d". The last editor is still open, so its
    // step is on the stack before the edit ends.
    QCOMPARE(m_stack->count(), 4);
    // Takes back "d" alone; "c", from the editor that Tab left, stays.
    m_stack->undo();
    QCOMPARE(m_block->property("next"), QVariant("n"));
    QCOMPARE(m_block->property("value"), QVariant("c"));
}

// Up and Down go from 5 to 6 and back to 5. Whatever was written on the way, an edit that ends
// where it began must leave nothing to undo.
void tst_Undo::editBackToTheStartIsNoStep()
{
    showValue(CProperty::SpinBox, 5);
    type(valueRow(), {Qt::Key_Up, Qt::Key_Down});
    QCOMPARE(m_block->property("value"), QVariant(5));
    QCOMPARE(m_stack->count(), 0);
}

void tst_Undo::undoOfAnObjectNoLongerShown_data()
{
    QTest::addColumn<bool>("deleteModel");
    QTest::newRow("other object shown") << false;
    QTest::newRow("model deleted by the host") << true;
}

// Undo reaches an object that another setObject() took out of the view, or
// whose model the host deleted, and still tells the host, value first.
void tst_Undo::undoOfAnObjectNoLongerShown()
{
    QFETCH(bool, deleteModel);

    showValue(CProperty::LineEdit, "old");
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_N});
    PlainObject other;
    if (deleteModel)
        delete m_view->model();
    else
        m_view->setObject(&other);
    // One list takes both signals, so the comparison checks their order as well as their number.
    // It is connected after the edit and records the undo alone.
    QStringList told;
    connect(m_view, &CPropertyTreeView::propertyValueChanged, this,
            [this, &told](QObject *object, const QString &name, const QVariant &before, const QVariant &after) {
                told << QString("%1 %2: %3 -> %4")
                            .arg(object == m_block.get() ? "block" : "other", name, before.toString(),
                                 after.toString());
            });
    connect(m_view, &CPropertyTreeView::propertyChanged, this, [&told] { told << "changed"; });
    m_stack->undo();
    QCOMPARE(m_block->property("value"), QVariant("old"));
    QCOMPARE(told, QStringList({"block value: n -> old", "changed"}));
}

// The step outlives its object here. Undo must announce nothing, and the count falling from 1 to 0
// shows that the dead step leaves the stack instead of waiting there for a redo.
void tst_Undo::undoOfADestroyedObjectDoesNothing()
{
    showValue(CProperty::LineEdit, "old");
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_N});
    QCOMPARE(m_stack->count(), 1);
    m_block.reset();
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    m_stack->undo();
    QCOMPARE(valueChanges.count(), 0);
    QCOMPARE(m_stack->count(), 0);
}

// Undo and redo, each with three things the host may do after the removal, make six data sets.
void tst_Undo::undoLeavesARemovedPropertyRemoved_data()
{
    QTest::addColumn<QString>("afterRemoval");
    QTest::addColumn<bool>("redo");

    for (const bool redo : {false, true}) {
        for (const char *after : {"nothing", "refresh", "other object"})
            QTest::addRow("%s, %s", redo ? "redo" : "undo", after) << QString::fromLatin1(after) << redo;
    }
}

// Every write refuses a property the host removed; undo and redo too, and
// the step does no harm.
void tst_Undo::undoLeavesARemovedPropertyRemoved()
{
    QFETCH(QString, afterRemoval);
    QFETCH(bool, redo);

    showValue(CProperty::LineEdit, "old");
    type(valueRow(), {QKeySequence::SelectAll, Qt::Key_N});
    // A step can be redone just after it was undone, so the redo case undoes it while the property
    // still exists.
    if (redo)
        m_stack->undo();
    // Setting an invalid QVariant is how Qt removes a dynamic property.
    m_block->setProperty("value", QVariant());
    PlainObject other;
    if (afterRemoval == QLatin1String("refresh"))
        m_view->updateObject(m_block.get());
    else if (afterRemoval == QLatin1String("other object"))
        m_view->setObject(&other);
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    redo ? m_stack->redo() : m_stack->undo();
    // The names are checked because setProperty() on a missing name would silently create the
    // property again.
    QVERIFY(!m_block->dynamicPropertyNames().contains("value"));
    QCOMPARE(valueChanges.count(), 0);
    // The opposite direction is tried too: whether or not the step is still on the stack, it must
    // not bring the property back.
    redo ? m_stack->undo() : m_stack->redo();
    QVERIFY(!m_block->dynamicPropertyNames().contains("value"));
}

QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
