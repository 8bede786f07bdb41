#include "BlockEditDialog.h"
#include "ChangeLog.h"
#include "ColourButton.h"
#include "MainWindow.h"
#include "PidBlock.h"
#include "ViewCells.h"

#include "CPropertyTreeView.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QAction>
#include <QUndoStack>

// The demo host application, driven through its window.
class tst_BlockEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void selectionIsShown();
    void editingChangesTheBlock();
    void pushButtonOpensTheBlocksWindow();
    void undoAndRedoAnEdit_data();
    void undoAndRedoAnEdit();
    void readableValuesAndTheFilter();
    void theViewsAidsAreOn();
    void selectedBlocksEditedTogether();
    void refusedTagIsReported();
    void trendColourHasItsOwnEditor();
    void compoundValuesShowAsFields();

private:
    QAction *editAction(const QString &text) const;
    QModelIndex valueOf(const QString &label) const;
    QWidget *open(const QModelIndex &index);

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    CPropertyTreeView *m_view = nullptr;
};

void tst_BlockEditor::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 760);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_view = m_window->propertyView();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_BlockEditor::cleanup()
{
    m_tester.reset();
    m_window.reset();
}

QModelIndex tst_BlockEditor::valueOf(const QString &label) const
{
    return valueCellLabelled(*m_view, label);
}

QWidget *tst_BlockEditor::open(const QModelIndex &index)
{
    m_view->scrollTo(index);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, m_view->visualRect(index).center());
    return m_view->indexWidget(index);
}

void tst_BlockEditor::selectionIsShown()
{
    m_window->selectBlocks({"PID-101"});
    QCOMPARE(m_view->model()->rowCount(), 1);
    QCOMPARE(m_view->model()->index(0, 0).data().toString(), QString("PID-101 (PidBlock)"));

    m_window->selectBlocks({"AI-101", "SEL-201"});
    QCOMPARE(m_view->model()->rowCount(), 2);
    // The selector hides its port show names.
    QVERIFY(valueOf("端口PV显示名称").isValid());
    QVERIFY(!valueOf("端口IN1显示名称").isValid());
}

void tst_BlockEditor::editingChangesTheBlock()
{
    m_window->selectBlocks({"PID-101"});
    auto *pid = qobject_cast<PidBlock *>(m_window->blocks().at(1));
    QVERIFY(pid);

    auto *editor = qobject_cast<QDoubleSpinBox *>(open(valueOf("Gain Kp")));
    QVERIFY(editor);
    QCOMPARE(editor->minimum(), 0.0);
    QCOMPARE(editor->singleStep(), 0.1);
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(pid->kp(), 1.3);
    QVERIFY(m_window->changeLog()->toPlainText().contains("PID-101  kp: \"1.2\" → \"1.3\""));
}

void tst_BlockEditor::pushButtonOpensTheBlocksWindow()
{
    m_window->selectBlocks({"PID-101"});
    // The demo shows readable values: the row's "Set" button is drawn at the
    // cell's right end, and one click on it opens the window.
    const QModelIndex tuning = valueOf("Tuning");
    m_view->scrollTo(tuning);
    const QRect cell = m_view->visualRect(tuning);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.right() - 4, cell.center().y()));
    QVERIFY(!m_view->indexWidget(tuning));
    auto *dialog = m_window->findChild<BlockEditDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
}

// The Edit menu's action whose text, without its mnemonic, begins with `text`.
QAction *tst_BlockEditor::editAction(const QString &text) const
{
    for (QAction *menu : m_window->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text().remove(QLatin1Char('&')).startsWith(text))
                return action;
        }
    }
    return nullptr;
}

void tst_BlockEditor::undoAndRedoAnEdit_data()
{
    QTest::addColumn<bool>("commitOnFinish");
    QTest::newRow("live") << false;
    QTest::newRow("on finish") << true;
}

// Two steps in one open editor are one undo step under either policy.
void tst_BlockEditor::undoAndRedoAnEdit()
{
    QFETCH(bool, commitOnFinish);

    QAction *undo = editAction("Undo");
    QAction *redo = editAction("Redo");
    QAction *onFinish = editAction("Write values when editing ends");
    QVERIFY(undo && redo && onFinish);
    QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(redo->shortcut(), QKeySequence(QKeySequence::Redo));
    onFinish->setChecked(commitOnFinish);
    m_window->selectBlocks({"PID-101"});
    auto *pid = qobject_cast<PidBlock *>(m_window->blocks().at(1));
    QVERIFY(pid);

    auto *editor = qobject_cast<QDoubleSpinBox *>(open(valueOf("Gain Kp")));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(pid->kp(), commitOnFinish ? 1.2 : 1.3);
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(valueOf("Gain Kp")));
    QCOMPARE(pid->kp(), 1.4);
    QCOMPARE(m_window->undoStack()->count(), 1);
    // Both policies log a write from 1.2 first.
    QVERIFY(m_window->changeLog()->toPlainText().contains("PID-101  kp: \"1.2\" → \""));

    undo->trigger();
    QCOMPARE(pid->kp(), 1.2);
    QCOMPARE(valueOf("Gain Kp").data(), QVariant(1.2));
    QVERIFY(!undo->isEnabled());
    redo->trigger();
    QCOMPARE(pid->kp(), 1.4);
    QCOMPARE(valueOf("Gain Kp").data().toDouble(), 1.4);
}

// The demo shows what the view offers: its undo stack, the row menu, the
// kept place, the host's palette, and defaults that mark a tuned value.
void tst_BlockEditor::theViewsAidsAreOn()
{
    QCOMPARE(m_view->undoStack(), m_window->undoStack());
    QCOMPARE(m_view->contextActions(), CPropertyTreeView::ContextActions(CPropertyTreeView::AllContextActions));
    QVERIFY(m_view->keepsPlace());
    QCOMPARE(m_view->look(), CPropertyTreeView::PaletteLook);
    m_window->selectBlocks({"PID-101"});
    QVERIFY(m_view->isValueModified(valueOf("Gain Kp")));
    QVERIFY(!m_view->isValueModified(valueOf("Integral time Ti")));
    QVERIFY(m_view->resetValue(valueOf("Gain Kp")));
    QCOMPARE(valueOf("Gain Kp").data(Qt::EditRole), QVariant(1.0));
    m_window->undoStack()->undo();
    QCOMPARE(valueOf("Gain Kp").data(Qt::EditRole), QVariant(1.2));
}

// One edit sets a setting of every selected block, and is one undo step.
void tst_BlockEditor::selectedBlocksEditedTogether()
{
    QAction *together = editAction("Edit selected blocks together");
    QVERIFY(together);
    m_window->selectBlocks({"AI-101", "AI-102"});
    together->setChecked(true);
    QCOMPARE(m_view->objectLayout(), CPropertyTreeView::SharedProperties);
    QCOMPARE(m_view->model()->rowCount(), 1);

    QVERIFY(m_view->model()->setData(valueOf("Filter time"), 5));
    DemoBlock *first = m_window->blocks().at(0);
    DemoBlock *second = m_window->blocks().at(2);
    QCOMPARE(first->property("filterTime"), QVariant(5));
    QCOMPARE(second->property("filterTime"), QVariant(5));
    QCOMPARE(m_window->undoStack()->count(), 1);
    m_window->undoStack()->undo();
    QCOMPARE(second->property("filterTime"), QVariant(2));

    together->setChecked(false);
    QCOMPARE(m_view->model()->rowCount(), 2);
}

// A tag that does not match the plant's pattern is not written, and the
// status bar says so.
void tst_BlockEditor::refusedTagIsReported()
{
    QCOMPARE(m_view->defaultEditor(), CPropertyTreeView::EditorByValueType);
    m_window->selectBlocks({"AI-101"});
    auto *editor = qobject_cast<QLineEdit *>(open(valueOf("Tag")));
    QVERIFY(editor);
    QVERIFY(editor->validator());
    editor->selectAll();
    QTest::keyClicks(editor, "FT-10");
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_VERIFY(!m_view->indexWidget(valueOf("Tag")));
    QCOMPARE(m_window->blocks().at(0)->property("tag"), QVariant("FT-101"));
    QVERIFY(m_window->statusBar()->currentMessage().contains("FT-10"));
}

// The demo's colour button edits the trend colour, and its dialog's close
// ends the edit with one undo step.
void tst_BlockEditor::trendColourHasItsOwnEditor()
{
    m_window->selectBlocks({"AI-101"});
    auto *button = qobject_cast<ColourButton *>(open(valueOf("Trend colour")));
    QVERIFY(button);
    QCOMPARE(button->colour(), QColor(0x1f, 0x77, 0xb4));
    button->setColour(Qt::darkGreen);
    Q_EMIT button->editFinished();
    QTRY_VERIFY(!m_view->indexWidget(valueOf("Trend colour")));
    QCOMPARE(m_window->blocks().at(0)->property("trendColour"), QVariant(QColor(Qt::darkGreen)));
    QCOMPARE(m_window->undoStack()->count(), 1);
}

void tst_BlockEditor::readableValuesAndTheFilter()
{
    m_window->selectBlocks({"PID-101", "SEL-201"});
    QCOMPARE(m_view->valueDisplay(), CPropertyTreeView::ReadableValues);
    QCOMPARE(valueOf("Selection").data().toString(), QStringLiteral("Median"));
    QCOMPARE(valueOf("Integral time Ti").data().toString(), QStringLiteral("30 s"));
    QCOMPARE(valueOf("Mode").data().toString(), QStringLiteral("2-Auto"));
    QVERIFY(!valueOf("Gain Kp").sibling(valueOf("Gain Kp").row(), 0).data(Qt::ToolTipRole).toString().isEmpty());

    QLineEdit *filter = nullptr;
    for (QLineEdit *edit : m_window->findChildren<QLineEdit *>()) {
        if (edit->placeholderText() == QLatin1String("Filter parameters"))
            filter = edit;
    }
    QVERIFY(filter);
    QVERIFY(filter->isClearButtonEnabled());
    // The clear button would fade in, and Qt frees a fade only once it has
    // ended and the event loop ran again, which a test that ends at once
    // does not wait for.
    filter->setClearButtonEnabled(false);
    QTest::keyClicks(filter, "time");
    QCOMPARE(m_view->filterText(), QStringLiteral("time"));
    QVERIFY(valueOf("Integral time Ti").isValid());
    QVERIFY(!valueOf("Gain Kp").isValid());
    // No row of the selector matches: its class row goes too.
    QVERIFY(m_view->isRowHidden(1, QModelIndex()));
}

// The trend's plot area shows its fields, of which the width changes alone;
// the selector's input tags show one row per tag.
void tst_BlockEditor::compoundValuesShowAsFields()
{
    QCOMPARE(m_view->compoundValues(), CPropertyTreeView::CompoundAsFields);
    m_window->selectBlocks({"TR-101"});
    const QModelIndex area = valueOf("Plot area").siblingAtColumn(0);
    m_view->expand(area);
    QTRY_COMPARE(m_view->model()->rowCount(area), 4);
    QVERIFY(m_view->model()->setData(m_view->model()->index(2, 1, area), 280));
    QCOMPARE(m_window->blocks().at(4)->property("plotArea"), QVariant(QRect(10, 20, 280, 200)));
    QCOMPARE(m_window->undoStack()->count(), 1);

    m_window->selectBlocks({"SEL-201"});
    const QModelIndex tags = valueOf("Input tags").siblingAtColumn(0);
    m_view->expand(tags);
    QTRY_COMPARE(m_view->model()->rowCount(tags), 3);
    QCOMPARE(m_view->model()->index(1, 1, tags).data().toString(), QStringLiteral("TT-201B"));
}

QTEST_MAIN(tst_BlockEditor)
#include "tst_blockeditor.moc"
