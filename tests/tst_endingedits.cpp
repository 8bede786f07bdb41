/*
 * Drives a property view in a real, active window with clicks, keys and drops, then checks what
 * was written to the object behind it and which signals told of it. edits() lists the input for
 * each kind of editor, and writtenBy() works out from it the writes a test should see. init()
 * makes a new window, view and block for every test row; a test fills the block, opens the editor
 * with click(), types, and closes it with end(). Results are compared only after the editor is
 * gone. The edited row "value" is found by its position, fourth in the first class, so the helpers
 * depend on that order.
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
#include <QtCore/QMetaProperty>
#include <QtCore/QRegularExpression>
#include <QtCore/QSortFilterProxyModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

#include <limits>
#include <memory>
#include <vector>

namespace {

// What the user does in the editor of the edited row, and the values the
// property takes as the user goes on.
struct Edit
{
    const char *name;
    // Either one of CProperty's edit types or StandardEditor, hence a plain int.
    int editType;
    QVariant initial;
    QStringList items;
    // Sent to the editor one after another. Kinds with endsAtOnce have a single key, since the
    // editor may be gone after it.
    QVector<QKeySequence> keys;
    // One value per write of a live editor, so "new" typed over "old" gives "n", "ne", "new". The
    // standard editor does not write per key and lists only its final value. Must not be empty,
    // because writtenBy() takes the last element.
    QVariantList entered;
    // A choice in a check box or combo box ends the edit at once.
    bool endsAtOnce;
};

const QVector<Edit> &edits()
{
    // Built on the first call and not at program start, because the platform's key for Select All
    // can only be looked up once the application object exists.
    static const QKeySequence selectAll(QKeySequence::SelectAll);
    static const QVector<Edit> all{
        {"line edit", CProperty::LineEdit, "old", {}, {selectAll, Qt::Key_N, Qt::Key_E, Qt::Key_W},
         {"n", "ne", "new"}, false},
        {"spin box", CProperty::SpinBox, 5, {}, {Qt::Key_Up, Qt::Key_Up}, {6, 7}, false},
        {"double spin box", CProperty::DoubleSpinBox, 1.5, {}, {Qt::Key_Up, Qt::Key_Up}, {2.5, 3.5}, false},
        {"combo box", CProperty::ComboBox, "a", {"a", "b", "c"}, {Qt::Key_Down}, {"b"}, true},
        {"check box", CProperty::CheckBox, int(Qt::Unchecked), {}, {Qt::Key_Space}, {int(Qt::Checked)}, true},
        {"standard editor", StandardEditor, "old", {}, {selectAll, Qt::Key_N, Qt::Key_E, Qt::Key_W},
         {"new"}, false}};
    return all;
}

// The enumerators index endingNames, so both lists must keep the same order and length.
enum Ending { Enter, Tab, FocusOut, OtherRowCurrent, Escape };
const char *const endingNames[] = {"Enter", "Tab", "focus out", "another row current", "Escape"};

// The values an edit of `kind` writes, in turn, when it ends with `ending`.
// Live editors write as the user goes, and Escape puts back the value the
// edit began with; otherwise the end of the edit writes the value once,
// unless it is Escape.
QVariantList writtenBy(const Edit &kind, CPropertyTreeView::CommitPolicy policy, Ending ending)
{
    // The standard editor writes only at the end of the edit, even under CommitLive, so it follows
    // the second rule below.
    const bool writesAsItGoes = policy == CPropertyTreeView::CommitLive && kind.editType != StandardEditor;
    // The spin box goes from 5 over 6 to 7. Enter therefore expects {6, 7}, and Escape expects {6,
    // 7, 5}, as putting the value back is a write of its own.
    if (writesAsItGoes)
        return ending == Escape ? kind.entered + QVariantList{kind.initial} : kind.entered;
    // On finish, the spin box expects {7} for Enter and nothing for Escape. The combo box expects
    // {"b"} even for Escape, because its choice has already ended the edit before the key arrives.
    const bool ended = kind.endsAtOnce || ending != Escape;
    return ended ? QVariantList{kind.entered.constLast()} : QVariantList();
}

} // namespace

// Lets Ending be the type of a test data column. The macro specializes a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Ending)

// When the rows' editors write, under either commit policy, and what the
// view says about each write.
class tst_EndingEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaultIsLive();
    void endingAnEdit_data();
    void endingAnEdit();
    void everyChangeIsAnnouncedOnce_data();
    void everyChangeIsAnnouncedOnce();
    void endingWithoutInputWritesNothing_data();
    void endingWithoutInputWritesNothing();
    void whatCountsAsInput_data();
    void whatCountsAsInput();
    void openEditorKeepsItsSettings_data();
    void openEditorKeepsItsSettings();
    void everyWriteReachesOtherViews_data();
    void everyWriteReachesOtherViews();
    void typingKeepsTheEditorAsItIs_data();
    void typingKeepsTheEditorAsItIs();
    void tabMovesAcrossClassRows();
    void cancelledLiveEditPutsBackItsStart_data();
    void cancelledLiveEditPutsBackItsStart();
    void textTakenBeforeAHostRetypedTheRowIsNoRefusal();

private:
    // Looked up again at each use, because a plain QModelIndex must not be kept across changes of
    // the model.
    QModelIndex valueRow() const { return cellOf(*m_view, 3, 1); }
    // Column 0 of another row, so that the click moves the current row without landing on a value
    // cell.
    QModelIndex otherRow() const { return cellOf(*m_view, 0, 0); }
    void click(const QModelIndex &index)
    {
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the view itself.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, m_view->visualRect(index).center());
    }
    void end(Ending ending);
    // Shows the block with the edited row "value" holding `value` in an
    // editor of `editType`, and a row "next" below it for Tab.
    void showValue(int editType, const QVariant &value, const QStringList &items = {},
                   const QString &hints = {});

    // Owns the view and the line edit as its child widgets. m_view and m_outside only point at
    // them and are invalid once the window is reset.
    std::unique_ptr<QWidget> m_window;
    CPropertyTreeView *m_view = nullptr;
    // A place outside the view that can take the focus, which ends an edit by focus out.
    QLineEdit *m_outside = nullptr;
    std::unique_ptr<TestBlock> m_block;
};

// Qt Test calls this before each row of test data, so commit policy, block and annotations never
// carry over from one row to the next.
void tst_EndingEdits::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_view = new CPropertyTreeView;
    m_outside = new QLineEdit;
    // The layout already belongs to the window, so adding the widgets makes them the window's
    // children and hands over their ownership.
    layout->addWidget(m_view);
    layout->addWidget(m_outside);
    m_window->resize(480, 640);
    m_window->show();
    m_window->activateWindow();
    // Widgets get keyboard focus only in an active window. Without this wait the focus-out and Tab
    // cases would depend on the window system's timing.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_block = std::make_unique<TestBlock>();
}

void tst_EndingEdits::cleanup()
{
    // The view goes first, while the block it shows still exists.
    m_window.reset();
    m_block.reset();
}

void tst_EndingEdits::defaultIsLive()
{
    // Tests that set no policy, such as the ones on typing and on cancelled edits, rely on this
    // default.
    QCOMPARE(m_view->commitPolicy(), CPropertyTreeView::CommitLive);
    m_view->setCommitPolicy(CPropertyTreeView::CommitOnFinish);
    QCOMPARE(m_view->commitPolicy(), CPropertyTreeView::CommitOnFinish);
}

void tst_EndingEdits::end(Ending ending)
{
    // indexWidget() gives the open editor of a cell, or null when there is none. A choice in a
    // combo box or check box may have closed the editor already, and then there is nothing left to
    // end.
    QWidget *editor = m_view->indexWidget(valueRow());
    if (!editor)
        return;
    switch (ending) {
    case Enter:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case Tab:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case FocusOut:
        m_outside->setFocus();
        break;
    case OtherRowCurrent:
        click(otherRow());
        break;
    case Escape:
        QTest::keyClick(editor, Qt::Key_Escape);
        break;
    }
}

void tst_EndingEdits::endingAnEdit_data()
{
    // The edit travels as an index into edits(), so Edit itself needs no metatype.
    QTest::addColumn<int>("edit");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QVariantList>("written");

    for (int edit = 0; edit < edits().size(); ++edit) {
        const Edit &kind = edits().at(edit);
        for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
            const bool onFinish = policy == CPropertyTreeView::CommitOnFinish;
            // Every kind is crossed with both policies and all five endings. For example, "spin
            // box, live, Escape" expects {6, 7, 5}, while "spin box, on finish, Escape" expects an
            // empty list.
            for (const Ending ending : {Enter, Tab, FocusOut, OtherRowCurrent, Escape}) {
                QTest::addRow("%s, %s, %s", kind.name, onFinish ? "on finish" : "live", endingNames[ending])
                    << edit << policy << ending << writtenBy(kind, policy, ending);
            }
        }
    }
}

void tst_EndingEdits::endingAnEdit()
{
    QFETCH(int, edit);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(Ending, ending);
    QFETCH(QVariantList, written);
    const Edit &kind = edits().at(edit);

    // Value, edit type and items are set before setObject(), so the view finds them complete when
    // it first shows the block.
    m_block->setProperty("value", kind.initial);
    // Tab moves on to the row below.
    m_block->setProperty("next", "n");
    PropertyAnnotations::setEditType(m_block.get(), "value", kind.editType);
    if (!kind.items.isEmpty())
        PropertyAnnotations::setComboItems(m_block.get(), "value", kind.items);
    m_view->setCommitPolicy(policy);
    m_view->setObject(m_block.get());
    // Connected after the setup, so only signals of the edit itself are counted.
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    QSignalSpy changes(m_view, &CPropertyTreeView::propertyChanged);

    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    for (const QKeySequence &key : kind.keys)
        QTest::keySequence(editor, key);
    end(ending);
    // Closing an editor may take a pass of the event loop, so this polls instead of checking once.
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));

    QCOMPARE(m_block->property("value"), written.isEmpty() ? kind.initial : written.constLast());
    QCOMPARE(valueChanges.count(), written.size());
    QCOMPARE(changes.count(), written.size());
    // Each write must report the value left by the previous one as its old value. For the live
    // spin box ended with Escape the pairs are 5 to 6, 6 to 7 and 7 to 5.
    QVariant before = kind.initial;
    for (int i = 0; i < written.size(); ++i) {
        const QList<QVariant> &arguments = valueChanges.at(i);
        QCOMPARE(arguments.at(0).value<QObject *>(), m_block.get());
        QCOMPARE(arguments.at(1).toString(), QStringLiteral("value"));
        QCOMPARE(arguments.at(2), before);
        QCOMPARE(arguments.at(3), written.at(i));
        before = written.at(i);
    }
}

void tst_EndingEdits::showValue(int editType, const QVariant &value, const QStringList &items,
                                 const QString &hints)
{
    m_block->setProperty("value", value);
    m_block->setProperty("next", "n");
    PropertyAnnotations::setEditType(m_block.get(), "value", editType);
    if (!items.isEmpty())
        PropertyAnnotations::setComboItems(m_block.get(), "value", items);
    m_view->setObject(m_block.get());
    // The hints belong to the row's CProperty, which can be fetched only after setObject() has
    // given the view its rows. An empty string is set as well when a test passes no hints.
    m_view->getProperty(valueRow())->setEditorHints(hints);
}

void tst_EndingEdits::everyChangeIsAnnouncedOnce_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // "held" is what the block has to contain afterwards, which differs from "value" when the
    // write is converted or refused. "changes" counts propertyChanged, and "valueChanged" says
    // whether propertyValueChanged comes too.
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<int>("changes");
    QTest::addColumn<bool>("valueChanged");

    QTest::newRow("host writes a new value") << "setValue" << "period" << QVariant(70) << QVariant(70) << 1 << true;
    // The text "50" names the number that period already holds, so it must count as no change
    // although the two variants differ in type.
    QTest::newRow("host writes the held value") << "setValue" << "period" << QVariant("50") << QVariant(50) << 0
                                                << false;
    const QVariant nan(std::numeric_limits<double>::quiet_NaN());
    // NaN is unequal to itself, so a plain comparison of old and new value would announce a change
    // on every write.
    QTest::newRow("host writes NaN again") << "setValue" << "ratio" << nan << nan << 0 << false;
    // The two signals part ways here: the refused write still gives one propertyChanged, but no
    // propertyValueChanged, as tag keeps "AI-01".
    QTest::newRow("read-only property refuses") << "setValue" << "tag" << QVariant("x") << QVariant("AI-01") << 1
                                                << false;
    // The checked state is not the property's value: "curve" stays in the block, and only
    // propertyChanged is expected.
    QTest::newRow("push button's checked state") << "button" << "value" << QVariant(true) << QVariant("curve") << 1
                                                 << false;
    QTest::newRow("standard editor's commit") << "setData" << "period" << QVariant(80) << QVariant(80) << 1 << true;
    QTest::newRow("drop") << "drop" << "point" << QVariant("AI1.PV") << QVariant("AI1.PV") << 1 << true;
}

void tst_EndingEdits::everyChangeIsAnnouncedOnce()
{
    QFETCH(QString, path);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QVariant, held);
    QFETCH(int, changes);
    QFETCH(bool, valueChanged);

    // All rows share one setup, and each uses just the property it names. The ratio starts as NaN
    // for the row that writes NaN again, and the label on "point" is there for the row that drops
    // text on it.
    m_block->setProperty("value", "curve");
    PropertyAnnotations::setEditType(m_block.get(), "value", CProperty::PushButton);
    m_block->setProperty("point", "old");
    m_block->setProperty("ratio", std::numeric_limits<double>::quiet_NaN());
    m_block->labels.insert("point", CPropertyTreeView::pointStringKeyWord());
    m_view->setObject(m_block.get());
    const QByteArray name = property.toUtf8();
    // Read before the write, to be compared with the old value that the signal reports.
    const QVariant before = m_block->property(name.constData());
    // Both signals add to one list, which records their order as well as their number. Two
    // separate spies could not show that propertyValueChanged comes before propertyChanged.
    QStringList heard;
    QList<QVariantList> details;
    connect(m_view, &CPropertyTreeView::propertyValueChanged, this,
            [&](QObject *object, const QString &changed, const QVariant &oldValue, const QVariant &newValue) {
                heard << QStringLiteral("value");
                details << QVariantList{QVariant::fromValue(object), changed, oldValue, newValue};
            });
    connect(m_view, &CPropertyTreeView::propertyChanged, this, [&] { heard << QStringLiteral("changed"); });

    const QModelIndex cell = valueCellOf(*m_view, property);
    QVERIFY(cell.isValid());
    // Three ways into the same property: a drop at the middle of its cell, the model's setData()
    // as used by an editor's commit, and a direct setValue() as a host would call it. The "button"
    // rows take the last one too.
    if (path == QLatin1String("drop")) {
        QMimeData point;
        point.setText(value.toString());
        dropOnto(*m_view, m_view->visualRect(cell).center(), point);
    } else if (path == QLatin1String("setData")) {
        QVERIFY(m_view->model()->setData(cell, value));
    } else {
        m_view->getProperty(cell)->setValue(value);
    }

    // One row holds NaN, which an ordinary comparison would report as different from itself.
    COMPARE_VALUE(m_block->property(name.constData()), held);
    QStringList expected;
    if (valueChanged)
        expected << QStringLiteral("value");
    for (int i = 0; i < changes; ++i)
        expected << QStringLiteral("changed");
    QCOMPARE(heard, expected);
    // Looking at the first entry is enough, since the comparison of "heard" has already shown that
    // there is exactly one.
    if (valueChanged)
        QCOMPARE(details.constFirst(), (QVariantList{QVariant::fromValue<QObject *>(m_block.get()), property, before, held}));
}

void tst_EndingEdits::endingWithoutInputWritesNothing_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("hints");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<Ending>("ending");

    // Values that the editor cannot show as they are.
    const QStringList modes{"1-Manual", "2-Auto"};
    // Writing back what the editor shows would damage these values: 500 would be cut to the hinted
    // maximum of 100, and 5000000000 does not fit an int. For the combo box, "2" is the code of
    // the item "2-Auto", while 777 matches no item.
    const struct
    {
        const char *name;
        int editType;
        QVariant value;
        QStringList items;
        const char *hints;
    } values[] = {
        {"double spin box, more decimals", CProperty::DoubleSpinBox, 2.71828, {}, ""},
        {"spin box, above the hinted maximum", CProperty::SpinBox, 500, {}, "maximum=100;"},
        {"spin box, beyond int", CProperty::SpinBox, qlonglong(5000000000), {}, ""},
        {"spin box, text", CProperty::SpinBox, "abc", {}, ""},
        {"line edit, NaN", CProperty::LineEdit, std::numeric_limits<double>::quiet_NaN(), {}, ""},
        {"check box, 777", CProperty::CheckBox, 777, {}, ""},
        {"check box, empty list", CProperty::CheckBox, QVariantList(), {}, ""},
        {"combo box, code of an item", CProperty::ComboBox, "2", modes, ""},
        {"combo box, code of no item", CProperty::ComboBox, 777, modes, ""},
        {"push button", CProperty::PushButton, "curve", {}, ""},
        {"standard editor, more decimals", StandardEditor, 3.14159, {}, ""},
        {"standard editor, map", StandardEditor, QVariantMap{{"a", 1}}, {}, ""},
    };
    for (const auto &value : values) {
        for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
            // Escape is left out, as it is no attempt to commit.
            for (const Ending ending : {Enter, Tab, FocusOut, OtherRowCurrent}) {
                QTest::addRow("%s, %s, %s", value.name,
                              policy == CPropertyTreeView::CommitLive ? "live" : "on finish", endingNames[ending])
                    << value.editType << value.value << value.items << QString::fromLatin1(value.hints) << policy
                    << ending;
            }
        }
    }
}

// A user who opens an editor and leaves it without entering anything
// changes nothing, whatever the editor could show of the value.
void tst_EndingEdits::endingWithoutInputWritesNothing()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(QStringList, items);
    QFETCH(QString, hints);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(Ending, ending);

    m_view->setCommitPolicy(policy);
    showValue(editType, value, items, hints);
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    QSignalSpy changes(m_view, &CPropertyTreeView::propertyChanged);
    // Watching the model as well catches a write of an equal value, which would leave the property
    // looking untouched.
    QSignalSpy cellChanges(m_view->model(), &QAbstractItemModel::dataChanged);

    click(valueRow());
    QVERIFY(m_view->indexWidget(valueRow()));
    end(ending);
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));

    COMPARE_VALUE(m_block->property("value"), value);
    QCOMPARE(valueChanges.count(), 0);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(cellChanges.count(), 0);
}

void tst_EndingEdits::whatCountsAsInput_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    // A row fills either "set", a value put on the editor by code, or "typed", text entered by
    // keys. The other one stays invalid or empty and is skipped by the test.
    QTest::addColumn<QVariant>("set");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("written");

    const auto live = CPropertyTreeView::CommitLive;
    const auto onFinish = CPropertyTreeView::CommitOnFinish;
    QTest::newRow("value set on the editor, live") << int(CProperty::DoubleSpinBox) << live << QVariant(2.5)
                                                   << QString() << QVariant(2.5);
    QTest::newRow("value set on the editor, on finish") << int(CProperty::DoubleSpinBox) << onFinish << QVariant(2.5)
                                                        << QString() << QVariant(2.5);
    // The editor shows 2.71828 as "2.718". Typing the same text again must keep the hidden digits
    // instead of storing 2.718. This is tried on finish only, since a live editor would write the
    // values passed through on the way.
    QTest::newRow("shown text typed again, on finish") << int(CProperty::DoubleSpinBox) << onFinish << QVariant()
                                                       << "2.718" << QVariant(2.71828);
    // The standard editor shows two decimals, hence "2.72". CommitLive makes no difference to it,
    // so the retyped text is judged once, at Enter.
    QTest::newRow("standard editor, shown text typed again") << StandardEditor << live << QVariant() << "2.72"
                                                             << QVariant(2.71828);
}

// Input is a value of the editor other than the one it showed when it was
// loaded, whoever set it.
void tst_EndingEdits::whatCountsAsInput()
{
    QFETCH(int, editType);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(QVariant, set);
    QFETCH(QString, typed);
    QFETCH(QVariant, written);

    m_view->setCommitPolicy(policy);
    showValue(editType, 2.71828);
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    // Goes through the spin box's own "value" property, with no key event involved, and still has
    // to count as input.
    if (set.isValid())
        editor->setProperty("value", set);
    if (!typed.isEmpty()) {
        QTest::keySequence(editor, QKeySequence::SelectAll);
        QTest::keyClicks(editor, typed);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));

    COMPARE_VALUE(m_block->property("value"), written);
    // A retyped text must cause no write at all, not even one that stores the old value again.
    QCOMPARE(valueChanges.count(), set.isValid() ? 1 : 0);
}

void tst_EndingEdits::openEditorKeepsItsSettings_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("opened");
    // "opened" is the policy in force when the editor opens, and "switched" names the setting
    // changed halfway through the typing. The expected writes follow "opened" alone.
    QTest::addColumn<QString>("switched");
    QTest::addColumn<QVariantList>("written");

    const auto live = CPropertyTreeView::CommitLive;
    const auto onFinish = CPropertyTreeView::CommitOnFinish;
    const QVariantList asTyped{"n", "ne", "new"};
    QTest::newRow("on finish, then live") << int(CProperty::LineEdit) << onFinish << "live" << QVariantList{"new"};
    // The policy changes after "ne", yet "new" is still written as its own step, because this
    // editor was opened live.
    QTest::newRow("live, then on finish") << int(CProperty::LineEdit) << live << "on finish" << asTyped;
    QTest::newRow("on finish, then readable values")
        << int(CProperty::LineEdit) << onFinish << "readable" << QVariantList{"new"};
    QTest::newRow("spin box on finish, then live") << int(CProperty::SpinBox) << onFinish << "live" << QVariantList{7};
}

// The view's settings change while an editor is open: the edit ends as it
// began, and what the user entered is written once.
void tst_EndingEdits::openEditorKeepsItsSettings()
{
    QFETCH(int, editType);
    QFETCH(CPropertyTreeView::CommitPolicy, opened);
    QFETCH(QString, switched);
    QFETCH(QVariantList, written);

    m_view->setCommitPolicy(opened);
    showValue(editType, editType == CProperty::SpinBox ? QVariant(5) : QVariant("old"));
    QSignalSpy valueChanges(m_view, &CPropertyTreeView::propertyValueChanged);
    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    // Keeps the editor found before the switch, so the later keys reach the same widget. The
    // change of settings must not replace it.
    const auto type = [editor](const QVector<QKeySequence> &keys) {
        for (const QKeySequence &key : keys)
            QTest::keySequence(editor, key);
    };
    // The input is split around the switch: "n" and "e" come before it and "w" after it, or one
    // step up on each side, which takes the spin box from 5 to 7.
    if (editType == CProperty::SpinBox)
        type({Qt::Key_Up});
    else
        type({QKeySequence::SelectAll, Qt::Key_N, Qt::Key_E});

    if (switched == QLatin1String("live"))
        m_view->setCommitPolicy(CPropertyTreeView::CommitLive);
    else if (switched == QLatin1String("on finish"))
        m_view->setCommitPolicy(CPropertyTreeView::CommitOnFinish);
    else
        m_view->setValueDisplay(CPropertyTreeView::ReadableValues);
    type({editType == CProperty::SpinBox ? Qt::Key_Up : Qt::Key_W});
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));

    QCOMPARE(m_block->property("value"), written.constLast());
    // Argument 3 of propertyValueChanged is the new value, so this list holds the writes in the
    // order they were announced.
    QVariantList announced;
    for (const QList<QVariant> &arguments : qAsConst(valueChanges))
        announced << arguments.at(3);
    QCOMPARE(announced, written);
}

// Tab and Shift+Tab go from value to value that can be edited, over class
// rows and read-only rows; past the ends the focus leaves the view.
void tst_EndingEdits::everyWriteReachesOtherViews_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");

    // Only the kind and the policy vary, because the test always ends the edit with Enter.
    for (int edit = 0; edit < edits().size(); ++edit) {
        for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
            QTest::addRow("%s, %s", edits().at(edit).name,
                          policy == CPropertyTreeView::CommitOnFinish ? "on finish" : "live")
                << edit << policy;
        }
    }
}

// A proxy that keeps only the row holding the edit's last value, and a
// second view with an editor open on the same cell, see every write, each
// announced once.
void tst_EndingEdits::everyWriteReachesOtherViews()
{
    QFETCH(int, edit);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    const Edit &kind = edits().at(edit);
    const QVariantList written = writtenBy(kind, policy, Enter);

    m_view->setCommitPolicy(policy);
    showValue(kind.editType, kind.initial, kind.items);
    QSortFilterProxyModel proxy;
    // The values sit below class rows, which do not match the filter themselves. Recursive
    // filtering keeps a class row when one of its children matches.
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterKeyColumn(1);
    // The pattern is anchored to match the whole text of the value column, so a row that merely
    // contains the final value does not pass.
    proxy.setFilterRegularExpression(
        QRegularExpression(QRegularExpression::anchoredPattern(kind.entered.constLast().toString())));
    proxy.setSourceModel(m_view->model());
    // Nothing may match before the edit, or the row found at the end would prove nothing.
    QCOMPARE(proxy.rowCount(), 0);
    QTreeView other;
    // This view shares the source model and not the proxy, so valueRow() is a valid index for it.
    other.setModel(m_view->model());
    other.openPersistentEditor(valueRow());
    QWidget *otherEditor = other.indexWidget(valueRow());
    QVERIFY(otherEditor);
    QStringList cellChanges;
    // Ends the connection below when the test returns. It is declared after cellChanges and
    // therefore destroyed before it, while the model lives on until cleanup().
    const QObject listening;
    // Counts a signal only if its range covers the value cell, and notes what the block holds at
    // that moment. This also shows that the new value is in place before it is announced.
    connect(m_view->model(), &QAbstractItemModel::dataChanged, &listening,
            [&](const QModelIndex &from, const QModelIndex &to) {
                if (from.parent() == valueRow().parent() && from.row() <= valueRow().row()
                    && to.row() >= valueRow().row() && to.column() >= 1)
                    cellChanges << m_block->property("value").toString();
            });

    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    for (const QKeySequence &key : kind.keys)
        QTest::keySequence(editor, key);
    end(Enter);
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));

    QStringList expected;
    for (const QVariant &value : written)
        expected << value.toString();
    // For the live line edit this is "n", "ne", "new". A second signal for the same write would
    // show up as a repeated entry.
    QCOMPARE(cellChanges, expected);
    // The filter has let the row in as its value changed: one class row with one child, the edited
    // property.
    QCOMPARE(proxy.rowCount(), 1);
    const QModelIndex classRow = proxy.index(0, 0);
    QCOMPARE(proxy.rowCount(classRow), 1);
    QCOMPARE(proxy.index(0, 0, classRow).data().toString(), QStringLiteral("value"));
    // The plain tree view picks its editor by the type of the value, so the shown value is read
    // through the user property, whichever widget it is.
    const QMetaProperty shown = otherEditor->metaObject()->userProperty();
    QCOMPARE(shown.read(otherEditor).toString(), kind.entered.constLast().toString());
}

void tst_EndingEdits::typingKeepsTheEditorAsItIs_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVector<QKeySequence>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<int>("writes");

    // Two steps left from the end of "word" put the cursor after "wo". The X gives "woxrd" with
    // the cursor at 3, while loading the text again would move it to the end.
    QTest::newRow("line edit, cursor moved back into the word")
        << int(CProperty::LineEdit) << QVariant("word")
        << QVector<QKeySequence>{Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_X} << "woxrd" << 3
        << QVariant("woxrd") << 1;
    // The keys write 2 and then 25. Loading the editor after the first key would replace the bare
    // "2" by a formatted number, and the 5 would no longer give "25".
    QTest::newRow("double spin box, digits before the decimals")
        << int(CProperty::DoubleSpinBox) << QVariant(1.5)
        << QVector<QKeySequence>{QKeySequence::SelectAll, Qt::Key_2, Qt::Key_5} << "25" << 2 << QVariant(25.0)
        << 2;
}

// Each keystroke of a live editor is written and announced; the editor's
// own announcement must not load it again, which would reformat the text,
// move the cursor and drop the undo steps.
void tst_EndingEdits::typingKeepsTheEditorAsItIs()
{
    QFETCH(int, editType);
    QFETCH(QVariant, initial);
    QFETCH(QVector<QKeySequence>, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QVariant, held);
    QFETCH(int, writes);

    showValue(editType, initial);
    QSignalSpy cellChanges(m_view->model(), &QAbstractItemModel::dataChanged);
    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    // A line edit is itself the editor, whereas a spin box holds its line edit as a child.
    auto *typedIn = qobject_cast<QLineEdit *>(editor);
    if (!typedIn)
        typedIn = editor->findChild<QLineEdit *>();
    QVERIFY(typedIn);
    for (const QKeySequence &key : keys)
        QTest::keySequence(editor, key);

    QCOMPARE(cellChanges.count(), writes);
    COMPARE_VALUE(m_block->property("value"), held);
    QCOMPARE(typedIn->text(), text);
    QCOMPARE(typedIn->cursorPosition(), cursor);
    // QLineEdit clears its undo history when its text is set by code, so an available undo step
    // shows that the editor was not loaded again.
    QVERIFY(typedIn->isUndoAvailable());
}

void tst_EndingEdits::tabMovesAcrossClassRows()
{
    PlainObject plain;
    // Gives the second object a value to edit, so that Tab has somewhere to go beyond the first
    // class.
    plain.setProperty("Td", 0.5);
    m_block->setProperty("value", "v");
    m_view->setObject(m_block.get());
    m_view->addObject(&plain);
    const QAbstractItemModel *model = m_view->model();
    const auto value = [model](int classRow, int row) { return model->index(row, 1, model->index(classRow, 0)); };
    // Names the row whose editor is open at the current index, or gives an empty string when the
    // current cell has none.
    const auto editedRow = [this]() -> QString {
        const QModelIndex current = m_view->currentIndex();
        return m_view->indexWidget(current) ? m_view->getProperty(current)->name() : QString();
    };

    click(value(0, 3));
    QCOMPARE(editedRow(), QStringLiteral("value"));
    // Tab goes on from the last value of one class to the first of the next, without stopping at
    // the class row between them.
    const QStringList forward{"level", "Td"};
    for (const QString &next : forward) {
        // Each step closes one editor and opens another, so the key goes to whichever widget has
        // the focus now.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(editedRow(), next);
    }
    const QStringList backward{"level", "value", "gain", "period"};
    for (const QString &previous : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(editedRow(), previous);
    }
    // There is no editable value before "period", so this step closes the editor and hands the
    // focus to a widget outside the view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(editedRow(), QString());
    QVERIFY(!m_view->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != m_view);
    QCOMPARE(m_block->property("value"), QVariant("v"));
}

void tst_EndingEdits::cancelledLiveEditPutsBackItsStart_data()
{
    QTest::addColumn<int>("editType");
    // One entry per object: a single value edits one block, and two values edit two blocks
    // together.
    QTest::addColumn<QVariantList>("initial");
    QTest::addColumn<QVector<QKeySequence>>("keys");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("rejected");

    // Typed at the end of "old", these write "old ", "old e" and "old end" before the edit is
    // cancelled.
    const QVector<QKeySequence> edited{Qt::Key_End, Qt::Key_Space, Qt::Key_E, Qt::Key_D};
    QTest::newRow("Escape") << int(CProperty::LineEdit) << QVariantList{"old"} << edited << Escape << false;
    // "1" is a valid number and is written at once, but "1x" is not. At Enter the row has to
    // return from 1 to 5 and only then report the refusal.
    QTest::newRow("text the row refuses")
        << int(CProperty::LineEdit) << QVariantList{5} << QVector<QKeySequence>{QKeySequence::SelectAll, Qt::Key_1, Qt::Key_X}
        << Enter << true;
    // The objects start with different values, so Escape must give 5 back to the first and 6 to
    // the second, not one common value to both.
    QTest::newRow("Escape, objects edited together")
        << int(CProperty::SpinBox) << QVariantList{5, 6} << QVector<QKeySequence>{Qt::Key_Up, Qt::Key_Up} << Escape
        << false;
}

// Under CommitLive, Escape, or an edit that ends on text the row refuses,
// puts back what each object held when the editor opened: written and
// announced as any write, before the refusal is told, and the editor's
// undo step is gone.
void tst_EndingEdits::cancelledLiveEditPutsBackItsStart()
{
    QFETCH(int, editType);
    QFETCH(QVariantList, initial);
    QFETCH(QVector<QKeySequence>, keys);
    QFETCH(Ending, ending);
    QFETCH(bool, rejected);

    std::vector<std::unique_ptr<TestBlock>> blocks;
    for (const QVariant &value : initial) {
        blocks.push_back(std::make_unique<TestBlock>());
        blocks.back()->setProperty("value", value);
        blocks.back()->setProperty("next", "n");
        PropertyAnnotations::setEditType(blocks.back().get(), "value", editType);
    }
    QUndoStack stack;
    m_view->setUndoStack(&stack);
    // Shows the blocks through shared rows, so one edit writes to each of them.
    m_view->setObjectLayout(CPropertyTreeView::SharedProperties);
    m_view->setObject(blocks.front().get());
    for (std::size_t i = 1; i < blocks.size(); ++i)
        m_view->addObject(blocks.at(i).get());
    // Values and refusals go into one list, so that the order between them can be checked.
    QStringList heard;
    connect(m_view, &CPropertyTreeView::propertyValueChanged, this,
            [&heard](QObject *, const QString &, const QVariant &, const QVariant &now) { heard << now.toString(); });
    connect(m_view, &CPropertyTreeView::valueRejected, this, [&heard] { heard << QStringLiteral("rejected"); });
    QSignalSpy changes(m_view, &CPropertyTreeView::propertyChanged);

    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    for (const QKeySequence &key : keys)
        QTest::keySequence(editor, key);
    // Without a write during the typing there would be nothing to put back, and the checks below
    // would pass without testing anything.
    QVERIFY(!heard.isEmpty());
    // Marks where the typing ends, so that what follows is the work of the cancelled edit alone.
    const int writtenWhileEditing = heard.size();
    const int changedWhileEditing = changes.count();
    end(ending);
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));

    QStringList putBack;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        QCOMPARE(blocks.at(i)->property("value"), initial.at(int(i)));
        putBack << initial.at(int(i)).toString();
    }
    if (rejected)
        putBack << QStringLiteral("rejected");
    // Putting back is announced once per object, in the order the objects were added, and a
    // refusal comes last.
    QCOMPARE(heard.mid(writtenWhileEditing), putBack);
    // The whole step back makes a single propertyChanged, even when it restores two objects.
    QCOMPARE(changes.count(), changedWhileEditing + 1);
    QCOMPARE(stack.count(), 0);
}

// The host retypes the row while it is told of the editor's write: the
// text the row took names no color, but the edit ends without a refusal
// and writes nothing more.
void tst_EndingEdits::textTakenBeforeAHostRetypedTheRowIsNoRefusal()
{
    showValue(CProperty::LineEdit, QStringLiteral("ab"));
    QStringList heard;
    connect(m_view, &CPropertyTreeView::propertyValueChanged, this,
            [this, &heard](QObject *, const QString &, const QVariant &, const QVariant &now) {
                heard << now.toString();
                // Only the first write triggers this, so the host retypes the row once. It sets
                // the property on the block directly, past the view.
                if (heard.size() == 1)
                    m_block->setProperty("value", QColor(Qt::red));
            });
    connect(m_view, &CPropertyTreeView::valueRejected, this, [&heard] { heard << QStringLiteral("rejected"); });
    click(valueRow());
    QWidget *editor = m_view->indexWidget(valueRow());
    QVERIFY(editor);
    // Removes the "b" from "ab", so the editor writes "a". The host answers with a color before
    // the edit has ended.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Backspace);
    end(FocusOut);
    QTRY_VERIFY(!m_view->indexWidget(valueRow()));
    // One write and no "rejected": the text was accepted when it was written, so the new type is
    // not held against it at focus out.
    QCOMPARE(heard, QStringList{"a"});
    // The host's color has to survive the end of the edit, neither replaced by "a" nor put back to
    // "ab".
    QCOMPARE(m_block->property("value"), QVariant(QColor(Qt::red)));
}

// Creates the application object and runs the tests. The moc output is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_EndingEdits)
#include "tst_endingedits.moc"
