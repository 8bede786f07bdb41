/*
 * Opens the context menu of a property tree by right-click or keyboard and checks which actions it
 * offers and enables, what they do to the clicked row or the whole view, and how values travel
 * through the clipboard with Copy and Paste. A test switches actions on with setContextActions(),
 * fills the clipboard and calls rightClick(), which passes the open menu to a callback that reads
 * or triggers its entries. Entries are recognised by the ContextAction number in their data, not
 * by their text. The clipboard is shared with the whole system, so init() clears it along with
 * making a new block and view, and cleanup() removes the view before the block it shows.
 */
#include "CProperty.h"
#include "ContextMenus.h"
#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"
#include "SameValue.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

using Action = CPropertyTreeView::ContextAction;

// An action as the menu holds it: its ContextAction and whether it is
// enabled.
QString entry(Action action, bool enabled)
{
    // Writes an entry as its number with a plus or a minus, so a whole menu can be compared as one
    // list of strings, with its order.
    return QString::number(int(action)) + (enabled ? "+" : "-");
}

// A separator holds no action.
QString separator()
{
    // A separator carries no data, which reads as 0, and it counts as enabled, so it comes out
    // like an enabled entry for no action.
    return entry(CPropertyTreeView::NoContextActions, true);
}

// The actions of a property row: all but the view's own.
const CPropertyTreeView::ContextActions rowActions = CPropertyTreeView::ContextActions(
    CPropertyTreeView::AllContextActions & ~(CPropertyTreeView::ExpandCollapse | CPropertyTreeView::SortAction));

// The font the copy and paste tests write, plain or bold.
QFont tenPointFont(bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    // Set for the plain font too, so the two fonts differ in their weight and nothing else.
    font.setBold(bold);
    return font;
}

} // namespace

// The menu of a right-click on a row, its actions, and Copy and Paste on the
// current row.
class tst_ContextMenu : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void noActionsNoMenu();
    void shiftF10OpensTheMenuOnce();
    void menuHoldsTheActionsSwitchedOn_data();
    void menuHoldsTheActionsSwitchedOn();
    void actions_data();
    void actions();
    void refusedPasteWritesNothing();
    void keyboardShortcuts_data();
    void keyboardShortcuts();
    void readOnlyRowsCanBeCopied();
    void hostEmptiesTheViewWhileTheMenuIsOpen();
    void expandCollapseActsOnTheWholeView_data();
    void expandCollapseActsOnTheWholeView();
    void sortActionSwitchesTheOrder();
    void copyThenPasteGivesTheValue_data();
    void copyThenPasteGivesTheValue();
    void pasteTakesReadableText_data();
    void pasteTakesReadableText();

private:
    // Column 1 is the value cell and column 0 the name cell of the same row.
    QModelIndex cell(const QString &name, int column = 1) const { return propertyCellOf(*view, name, column); }
    // Right-clicks `index`, or the empty space below the rows for an
    // invalid one, and hands the open menu to `inMenu`, which may trigger
    // one of its actions; the menu then closes. False when no menu opened.
    bool rightClick(const QModelIndex &index, const std::function<void(QMenu *)> &inMenu = {})
    {
        // The leading colons reach the shared helper, which this method's own name would hide.
        return ::rightClick(*view, index, inMenu);
    }

    std::unique_ptr<TestBlock> block;
};

void tst_ContextMenu::init()
{
    block = std::make_unique<TestBlock>();
    // Everything is set on the block before the view shows it. Tests tell outcomes apart by these
    // values: 9 is untouched and 7 has been reset.
    block->setProperty("speed", 9);
    // The label differs from the name "speed", so a test can see which of the two was copied.
    block->labels.insert("speed", "Scan speed");
    PropertyAnnotations::setDefault(block.get(), "speed", 7);
    QVERIFY(createView());
    view->setObject(block.get());
    QGuiApplication::clipboard()->clear();
}

void tst_ContextMenu::cleanup()
{
    // The view still shows the block, so it has to go first.
    destroyView();
    block.reset();
}

// Shift+F10 opens the menu at the current row, once, as the Menu key does.
void tst_ContextMenu::shiftF10OpensTheMenuOnce()
{
    view->setContextActions(rowActions);
    view->setCurrentIndex(cell("speed"));
    QVector<QModelIndex> opened;
    connect(view.get(), &CPropertyTreeView::contextMenuAboutToShow, this, [&opened](QMenu *menu, const QModelIndex &at) {
        opened.append(at);
        // The signal comes before the menu is on screen, so closing is left to a timer that fires
        // once events are handled. With the menu as its context, the timer is dropped if the menu
        // is gone by then.
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier);
    // A second entry would mean that one key press had opened two menus.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), cell("speed"));
}

void tst_ContextMenu::noActionsNoMenu()
{
    QCOMPARE(view->contextActions(), CPropertyTreeView::ContextActions(CPropertyTreeView::NoContextActions));
    // With no actions switched on, which is how a view starts, a property row opens no menu
    // either.
    QVERIFY(!rightClick(cell("speed")));
    view->setContextActions(rowActions);
    // Class rows and the empty space open none without the view's actions.
    QVERIFY(!rightClick(view->model()->index(0, 0)));
    QVERIFY(!rightClick(QModelIndex()));
    // The name cell opens the menu just as the value cell does.
    QVERIFY(rightClick(cell("speed", 0)));
}

void tst_ContextMenu::menuHoldsTheActionsSwitchedOn_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("entries");

    const int all = rowActions;
    QTest::newRow("all, writable row with a default")
        << all << "speed" << "12"
        << QStringList{entry(CPropertyTreeView::CopyValue, true), entry(CPropertyTreeView::PasteValue, true),
                       entry(CPropertyTreeView::ResetValue, true), entry(CPropertyTreeView::CopyName, true)};
    // The row can be written, so Paste is off because of the clipboard alone: "fast" is no int.
    QTest::newRow("all, text that does not convert")
        << all << "speed" << "fast"
        << QStringList{entry(CPropertyTreeView::CopyValue, true), entry(CPropertyTreeView::PasteValue, false),
                       entry(CPropertyTreeView::ResetValue, true), entry(CPropertyTreeView::CopyName, true)};
    // The text would suit this row, so here Paste and Reset are off because the row cannot be
    // written. Both copies stay on.
    QTest::newRow("all, read-only row")
        << all << "tag" << "AI-02"
        << QStringList{entry(CPropertyTreeView::CopyValue, true), entry(CPropertyTreeView::PasteValue, false),
                       entry(CPropertyTreeView::ResetValue, false), entry(CPropertyTreeView::CopyName, true)};
    QTest::newRow("copy name only") << int(CPropertyTreeView::CopyName) << "period" << "12"
                                    << QStringList{entry(CPropertyTreeView::CopyName, true)};
    const QString expandCollapse = entry(CPropertyTreeView::ExpandCollapse, true);
    // ExpandCollapse appears twice because "Expand all" and "Collapse all" carry the same action
    // number. The separator parts the row's actions from the view's.
    QTest::newRow("every action, the view's after the row's")
        << int(CPropertyTreeView::AllContextActions) << "speed" << "12"
        << QStringList{entry(CPropertyTreeView::CopyValue, true), entry(CPropertyTreeView::PasteValue, true),
                       entry(CPropertyTreeView::ResetValue, true), entry(CPropertyTreeView::CopyName, true),
                       separator(), expandCollapse, expandCollapse, entry(CPropertyTreeView::SortAction, true)};
    // No action of the row comes before them, so no separator is expected.
    QTest::newRow("the view's only") << int(CPropertyTreeView::ExpandCollapse) << "speed" << "12"
                                     << QStringList{expandCollapse, expandCollapse};
}

void tst_ContextMenu::menuHoldsTheActionsSwitchedOn()
{
    QFETCH(int, actions);
    QFETCH(QString, name);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, entries);

    view->setContextActions(CPropertyTreeView::ContextActions(actions));
    // Set before the menu opens, because whether Paste is enabled depends on the text found there.
    QGuiApplication::clipboard()->setText(clipboard);
    QStringList shown;
    QVERIFY(rightClick(cell(name), [&shown](QMenu *menu) {
        for (const QAction *action : menu->actions())
            shown << entry(Action(action->data().toInt()), action->isEnabled());
    }));
    QCOMPARE(shown, entries);
}

void tst_ContextMenu::actions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("clipboardAfter");
    QTest::addColumn<QVariant>("speed");

    QTest::newRow("copy value") << int(CPropertyTreeView::CopyValue) << "" << "9" << QVariant(9);
    QTest::newRow("copy name, not the label") << int(CPropertyTreeView::CopyName) << "" << "speed" << QVariant(9);
    // The space in front does not stop the conversion to 12, and pasting leaves the clipboard as
    // it was.
    QTest::newRow("paste, converted to int") << int(CPropertyTreeView::PasteValue) << " 12" << " 12" << QVariant(12);
    QTest::newRow("reset") << int(CPropertyTreeView::ResetValue) << "" << "" << QVariant(7);
}

// Each action does its work on the clicked row; writes are announced and
// undone as any write.
void tst_ContextMenu::actions()
{
    QFETCH(int, action);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, clipboardAfter);
    QFETCH(QVariant, speed);

    QUndoStack stack;
    view->setUndoStack(&stack);
    view->setContextActions(CPropertyTreeView::AllContextActions);
    QGuiApplication::clipboard()->setText(clipboardBefore);
    QSignalSpy valueChanges(view.get(), &CPropertyTreeView::propertyValueChanged);
    // Runs while the menu is open and triggers the one entry whose number matches.
    QVERIFY(rightClick(cell("speed"), [action](QMenu *menu) {
        for (QAction *entry : menu->actions()) {
            if (entry->data().toInt() == action)
                entry->trigger();
        }
    }));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    COMPARE_VALUE(block->property("speed"), speed);
    // Copying leaves the 9 alone, while Paste gives 12 and Reset gives 7. A changed value
    // therefore stands for one signal and one undo step, an unchanged one for none.
    const bool wrote = speed != QVariant(9);
    QCOMPARE(valueChanges.count(), wrote ? 1 : 0);
    QCOMPARE(stack.count(), wrote ? 1 : 0);
}

// A host may trigger a disabled action; a text that does not convert is
// still not written.
void tst_ContextMenu::refusedPasteWritesNothing()
{
    view->setContextActions(CPropertyTreeView::AllContextActions);
    QSignalSpy valueChanges(view.get(), &CPropertyTreeView::propertyValueChanged);
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyChanged);
    // None of these is an int. "1.5" must not be rounded or cut to fit, and an empty text must not
    // become 0.
    for (const QString &text : {QString("fast"), QString("1.5"), QString()}) {
        QGuiApplication::clipboard()->setText(text);
        QVERIFY(rightClick(cell("speed"), [](QMenu *menu) {
            for (QAction *entry : menu->actions()) {
                if (entry->data().toInt() == CPropertyTreeView::PasteValue)
                    entry->trigger();
            }
        }));
    }
    COMPARE_VALUE(block->property("speed"), QVariant(9));
    QCOMPARE(valueChanges.count(), 0);
    QCOMPARE(changes.count(), 0);
}

void tst_ContextMenu::keyboardShortcuts_data()
{
    QTest::addColumn<int>("actions");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QVariant>("pasted");

    QTest::newRow("copy and paste on") << int(CPropertyTreeView::CopyValue | CPropertyTreeView::PasteValue) << "9"
                                       << QVariant(15);
    // Qt's own Copy: the current cell's text.
    QTest::newRow("off") << int(CPropertyTreeView::NoContextActions) << "Scan speed" << QVariant(9);
}

void tst_ContextMenu::keyboardShortcuts()
{
    QFETCH(int, actions);
    QFETCH(QString, copied);
    QFETCH(QVariant, pasted);

    view->setContextActions(CPropertyTreeView::ContextActions(actions));
    // The name cell is made current on purpose: with the actions on, Copy must still give the
    // row's value, 9.
    view->setCurrentIndex(cell("speed", 0));
    // An open editor would take the key presses for itself, and the test would then check the
    // editor's copy and paste instead of the view's.
    QVERIFY(!view->indexWidget(cell("speed")));
    QTest::keySequence(view.get(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QGuiApplication::clipboard()->setText("15");
    QTest::keySequence(view.get(), QKeySequence::Paste);
    COMPARE_VALUE(block->property("speed"), pasted);
}

void tst_ContextMenu::readOnlyRowsCanBeCopied()
{
    const QModelIndex tag = cell("tag");
    // Not enabled: Qt does not let a click make such a cell the current one, so the Copy key would
    // have no row to work on.
    QCOMPARE(tag.flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    view->setContextActions(CPropertyTreeView::CopyValue);
    // Switching on CopyValue adds the enabled flag but not the editable one.
    QCOMPARE(tag.flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(tag).center());
    QCOMPARE(view->currentIndex(), tag);
    // The click selects the cell without opening an editor.
    QVERIFY(!view->indexWidget(tag));
    QTest::keySequence(view.get(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("AI-01"));
    view->setContextActions(CPropertyTreeView::CopyName);
    // Copying names alone does not enable the read-only value cell.
    QCOMPARE(tag.flags(), Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
}

// The rows go while the menu is open: its actions then do nothing.
void tst_ContextMenu::hostEmptiesTheViewWhileTheMenuIsOpen()
{
    view->setContextActions(CPropertyTreeView::AllContextActions);
    QGuiApplication::clipboard()->setText("12");
    QVERIFY(rightClick(cell("speed"), [this](QMenu *menu) {
        // Done inside the callback, so the menu is still open over rows that no longer exist when
        // its actions are triggered.
        view->setObject(nullptr);
        for (QAction *entry : menu->actions())
            entry->trigger();
    }));
    // The clipboard holds 12 and the default is 7, so either a paste or a reset that still went
    // through would show here.
    COMPARE_VALUE(block->property("speed"), QVariant(9));
    QCOMPARE(view->model()->rowCount(), 0);
}

void tst_ContextMenu::expandCollapseActsOnTheWholeView_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("expand");

    for (const char *where : {"property row", "class row", "empty space"}) {
        QTest::addRow("expand all, %s", where) << QString(where) << true;
        QTest::addRow("collapse all, %s", where) << QString(where) << false;
    }
}

// "Expand all" and "Collapse all" reach every class row, wherever the menu
// opened; each of them holds ExpandCollapse.
void tst_ContextMenu::expandCollapseActsOnTheWholeView()
{
    QFETCH(QString, where);
    QFETCH(bool, expand);

    // A second object gives a second class row, which shows whether the action goes beyond the
    // object that was clicked.
    TestBlock other;
    view->addObject(&other);
    view->setContextActions(CPropertyTreeView::ExpandCollapse);
    const QAbstractItemModel &shown = *view->model();
    // Starts from the opposite state, so the action has something to change on each class row it
    // must reach.
    expand ? view->collapseAll() : view->expandAll();
    // A property row can be clicked only while its class row is open. The second class row keeps
    // its starting state, so "Expand all" still has work to do.
    if (where != QLatin1String("class row"))
        view->expand(shown.index(0, 0));
    const QModelIndex at = where == QLatin1String("property row") ? cell("speed")
        : where == QLatin1String("class row")                     ? shown.index(1, 0)
                                                                  : QModelIndex();
    QStringList texts;
    QVERIFY(rightClick(at, [expand, &texts](QMenu *menu) {
        const QList<QAction *> entries = menu->actions();
        for (const QAction *entry : entries)
            texts << entry->text();
        // Both entries have the same number, so they are told apart by their place: "Expand all"
        // is first and "Collapse all" second.
        entries.at(expand ? 0 : 1)->trigger();
    }));
    QCOMPARE(texts.size(), 2);
    for (int classRow = 0; classRow < shown.rowCount(); ++classRow)
        QCOMPARE(view->isExpanded(shown.index(classRow, 0)), expand);
}

// "Sort alphabetically" shows the order it switches to as its check.
void tst_ContextMenu::sortActionSwitchesTheOrder()
{
    view->setContextActions(CPropertyTreeView::SortAction);
    // The view starts in the declared order, so the first round switches to alphabetical and the
    // second one back.
    for (const auto after : {CPropertyTreeView::AlphabeticalOrder, CPropertyTreeView::DeclaredOrder}) {
        QVERIFY(rightClick(view->model()->index(0, 0), [after](QMenu *menu) {
            // A failed check leaves only this callback. The sort is then not triggered, and the
            // comparison of the row order after it fails too.
            QCOMPARE(menu->actions().size(), 1);
            QAction *sort = menu->actions().first();
            QCOMPARE(sort->data().toInt(), int(CPropertyTreeView::SortAction));
            QVERIFY(sort->isCheckable());
            // The check mark tells the order in force before the trigger: off in the first round,
            // while the rows are in declared order, and on in the second.
            QCOMPARE(sort->isChecked(), after == CPropertyTreeView::DeclaredOrder);
            sort->trigger();
        }));
        QCOMPARE(view->rowOrder(), after);
    }
}

void tst_ContextMenu::copyThenPasteGivesTheValue_data()
{
    QTest::addColumn<QVariant>("value");
    // Differs from the value in each row, so a paste that did nothing on the second object would
    // be noticed.
    QTest::addColumn<QVariant>("other");
    QTest::addColumn<bool>("copies");

    const QFont font = tenPointFont();
    const QFont boldFont = tenPointFont(true);
    const QDateTime moment(QDate(2026, 12, 24), QTime(18, 30, 5));
    QTest::newRow("int") << QVariant(9) << QVariant(4) << true;
    QTest::newRow("double") << QVariant(2.5) << QVariant(0.125) << true;
    QTest::newRow("Bool") << QVariant(true) << QVariant(false) << true;
    QTest::newRow("text") << QVariant(QStringLiteral("AI-01")) << QVariant(QStringLiteral("AI-02")) << true;
    QTest::newRow("string list") << QVariant(QStringList{"1-A", "10-B"}) << QVariant(QStringList{"x"}) << true;
    // With a single entry the text has nothing to part, yet it must come back as a list and not as
    // a string.
    QTest::newRow("string list of one") << QVariant(QStringList{"1-A"}) << QVariant(QStringList{"x", "y"}) << true;
    QTest::newRow("colour") << QVariant(QColor(0x20, 0x80, 0xe0)) << QVariant(QColor(Qt::red)) << true;
    // Copying as plain red, green and blue would lose the 0x40, and the paste would then give an
    // opaque colour.
    QTest::newRow("colour with alpha") << QVariant(QColor(0x20, 0x80, 0xe0, 0x40)) << QVariant(QColor(Qt::red)) << true;
    QTest::newRow("font") << QVariant(font) << QVariant(boldFont) << true;
    QTest::newRow("size") << QVariant(QSize(80, 40)) << QVariant(QSize(1, 2)) << true;
    QTest::newRow("size of reals") << QVariant(QSizeF(80.5, 40.25)) << QVariant(QSizeF(1, 2)) << true;
    QTest::newRow("point") << QVariant(QPoint(10, -20)) << QVariant(QPoint(1, 2)) << true;
    QTest::newRow("point of reals") << QVariant(QPointF(1.5, 2.75)) << QVariant(QPointF(3, 4)) << true;
    QTest::newRow("rect") << QVariant(QRect(0, 5, 100, 50)) << QVariant(QRect(1, 2, 3, 4)) << true;
    QTest::newRow("rect of reals") << QVariant(QRectF(0.5, 5, 100, 50.5)) << QVariant(QRectF(1, 2, 3, 4)) << true;
    QTest::newRow("date") << QVariant(moment.date()) << QVariant(QDate(2000, 1, 1)) << true;
    QTest::newRow("time") << QVariant(moment.time()) << QVariant(QTime(1, 2)) << true;
    QTest::newRow("date and time") << QVariant(moment) << QVariant(QDateTime(QDate(2000, 1, 1), QTime(1, 2))) << true;
    // No text: nothing to copy.
    QTest::newRow("unset colour") << QVariant(QColor()) << QVariant(QColor(Qt::red)) << false;
    QTest::newRow("empty string list") << QVariant(QStringList()) << QVariant(QStringList{"x"}) << false;
    QTest::newRow("list") << QVariant(QVariantList{1, 2}) << QVariant(QVariantList{3}) << false;
    // The length is given because the second byte is zero: without it the array would end after
    // the first byte.
    QTest::newRow("bytes that are no text") << QVariant(QByteArray("\xff\x00raw", 5)) << QVariant(QByteArray("x"))
                                            << false;
}

// What Copy puts on the clipboard, Paste takes back: onto the row it came
// from, it changes nothing; onto a row of the same type, it gives the same
// value. Where there is no such text, Copy is off.
void tst_ContextMenu::copyThenPasteGivesTheValue()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, other);
    QFETCH(bool, copies);

    TestBlock second;
    block->setProperty("value", value);
    second.setProperty("value", other);
    // Shown again because the property was added after init() had handed the block to the view.
    view->setObject(block.get());
    view->addObject(&second);
    view->setContextActions(CPropertyTreeView::AllContextActions);
    const QModelIndex mine = valueCellOf(*view, QStringLiteral("value"));
    // The same property on the second object, which is what the last argument selects.
    const QModelIndex theirs = valueCellOf(*view, QStringLiteral("value"), 1);
    // Marks the clipboard, so a Copy that is switched off can be told from one that copied an
    // empty text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    view->setCurrentIndex(mine);
    QTest::keySequence(view.get(), QKeySequence::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    bool copyEnabled = false;
    QVERIFY(rightClick(mine, [&copyEnabled](QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            if (action->data().toInt() == CPropertyTreeView::CopyValue)
                copyEnabled = action->isEnabled();
        }
    }));
    QCOMPARE(copyEnabled, copies);
    if (!copies) {
        // The Copy key must leave the clipboard alone too, not just the menu entry be disabled.
        QCOMPARE(copied, QStringLiteral("before"));
        return;
    }
    QVERIFY(copied != QStringLiteral("before") && !copied.isEmpty());

    QSignalSpy writes(view.get(), &CPropertyTreeView::propertyValueChanged);
    QTest::keySequence(view.get(), QKeySequence::Paste);
    COMPARE_VALUE(block->property("value"), value);
    // Pasting a row's own text back gives an equal value, so no write may be announced.
    QCOMPARE(writes.count(), 0);
    view->setCurrentIndex(theirs);
    QTest::keySequence(view.get(), QKeySequence::Paste);
    COMPARE_VALUE(second.property("value"), value);

    // No text is no value but text, not even an empty list.
    QGuiApplication::clipboard()->setText(QString());
    QTest::keySequence(view.get(), QKeySequence::Paste);
    // An empty text is a proper value for a string property, which then becomes empty. Rows of
    // other types keep what the earlier paste gave them.
    COMPARE_VALUE(second.property("value"), value.userType() == QMetaType::QString ? QVariant(QString()) : value);
}

void tst_ContextMenu::pasteTakesReadableText_data()
{
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("pasted");

    const QFont font = tenPointFont();
    const QFont boldFont = tenPointFont(true);
    const QVariant size(QSize(1, 2));
    const QVariant point(QPoint(1, 2));
    // The text has to use the multiplication sign and spacing in which the view shows sizes.
    QTest::newRow("size") << size << QString("80 × 40") << QVariant(QSize(80, 40));
    QTest::newRow("point in brackets") << point << QString("(10, 20)") << QVariant(QPoint(10, 20));
    QTest::newRow("point as shown") << point << QString("10, -20") << QVariant(QPoint(10, -20));
    // Brackets around the rect and around its corner are accepted, and the four numbers are read
    // as x, y, width and height.
    QTest::newRow("rect") << QVariant(QRect()) << QString("[(0, 0) 100 × 50]") << QVariant(QRect(0, 0, 100, 50));
    QTest::newRow("rect of reals") << QVariant(QRectF()) << QString("0.5, 1, 2.5 × 3") << QVariant(QRectF(0.5, 1, 2.5, 3));
    QTest::newRow("colour") << QVariant(QColor(Qt::red)) << QString("#2080e0") << QVariant(QColor(0x20, 0x80, 0xe0));
    // The text names no style, so pasting it onto a bold font makes the font plain; the next row
    // goes the other way.
    QTest::newRow("font") << QVariant(boldFont) << QString("DejaVu Sans, 10 pt") << QVariant(font);
    QTest::newRow("bold font") << QVariant(font) << QString("DejaVu Sans, 10 pt, 粗体") << QVariant(boldFont);
    // Refused: the row keeps what it holds.
    QTest::newRow("three numbers for a size") << size << QString("80 × 40 × 3") << size;
    // A QPoint holds whole numbers, so 1.5 is refused and not rounded, and the point stays at (1,
    // 2).
    QTest::newRow("fraction for a point") << point << QString("1.5, 2") << point;
    // Two numbers are there, but the words around them mean that the text is no size.
    QTest::newRow("words around numbers") << size << QString("about 8 by 4") << size;
    QTest::newRow("no size of a font") << QVariant(font) << QString("DejaVu Sans, big") << QVariant(font);
}

// Paste takes the texts the view shows of a value, as users copy them from
// elsewhere, and nothing else of them.
void tst_ContextMenu::pasteTakesReadableText()
{
    QFETCH(QVariant, held);
    QFETCH(QString, text);
    QFETCH(QVariant, pasted);

    block->setProperty("value", held);
    // Shows the block anew, so that the row for the property just added exists.
    view->setObject(block.get());
    // Paste alone is switched on; its keyboard shortcut does not need Copy.
    view->setContextActions(CPropertyTreeView::PasteValue);
    QGuiApplication::clipboard()->setText(text);
    view->setCurrentIndex(cell("value"));
    QTest::keySequence(view.get(), QKeySequence::Paste);
    // For refused texts the table gives the held value as the expected one, so the same comparison
    // covers both outcomes.
    COMPARE_VALUE(block->property("value"), pasted);
}

QTEST_MAIN(tst_ContextMenu)
#include "tst_contextmenu.moc"
