/*
 * Drives a CPropertyTreeView the way a user does: a test prepares an object's properties and
 * annotations, shows the object, opens a cell editor, sends it keys or clicks, and then compares
 * the stored value, its type and the signals sent. Many tests edit one dynamic property, "value",
 * of a TestBlock that init() makes afresh and cleanup() deletes after the view. Settings such as
 * the commit policy, the default editor and host creators are made before the editor opens, and
 * spies are created late so that they count just the edit. Small local classes play the host's
 * part: editors with an end-of-edit signal, setters that refuse or clamp, a one-row model and a
 * style.
 */
#include "CProperty.h"
#include "CPropertyModel.h"
#include "PropertyAnnotations.h"
#include "CheckStateRows.h"
#include "ModeObject.h"
#include "CPropertyTreeView.h"
#include "ViewCells.h"
#include "ViewFixture.h"
#include "CVariantDelegate.h"
#include "PlainObject.h"
#include "TestBlock.h"

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QItemEditorFactory>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolTip>

#include <memory>

namespace {

// What editing() does to the open editor. The input column is read to suit: TypeText types it as
// text, StepUp and PressDown read it as the number of key presses, and PressSpace and ClickButton
// act once without reading it.
enum Action { TypeText, StepUp, PressDown, PressSpace, ClickButton };

// A push button that also announces the end of editing, and does so when
// its checked state is loaded.
class FinishingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit FinishingButton(QWidget *parent)
        : QPushButton(parent)
    {
        // A button that is not checkable emits no toggled(), so without this neither a loaded
        // state nor a click would reach editFinished().
        setCheckable(true);
        // Signal to signal: editFinished() follows from the state change itself, whether a click
        // or the loading of a value caused it. That lets a test see whether the delegate mistakes
        // its own loading for the end of an edit.
        connect(this, &QPushButton::toggled, this, &FinishingButton::editFinished);
    }

Q_SIGNALS:
    // The delegate knows neither this class nor SwatchEditor, both local to the tests and with no
    // common base that has this signal. It can find the signal only by name and signature, so
    // renaming it breaks the commit.
    void editFinished();
};

// A row that brings its own editor by overriding createEditor(), so that the delegate is given a
// FinishingButton although the row's annotation asks for a push button.
class FinishingButtonRow : public CProperty
{
    Q_OBJECT

public:
    using CProperty::CProperty;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &) override
    {
        // The parent widget owns the new button until the caller deletes it first, as
        // editFinishedCommitsThenCloses() does through a unique_ptr.
        return new FinishingButton(parent);
    }
};

// A property model of one Value cell whose row is given by the test.
class SingleRowModel : public CPropertyModel
{
    Q_OBJECT

public:
    // The row is borrowed, not owned: it has to outlive the model, which is why the test declares
    // the row first.
    explicit SingleRowModel(CProperty *row)
        : m_row(row)
    {
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 1; }
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        // hasIndex() checks the position against rowCount() and columnCount(), so a position out
        // of range gives an invalid index. The CProperty goes in as the internal pointer of the
        // index, from which code that is handed just the index can get back to the row.
        return hasIndex(row, column, parent) ? createIndex(row, column, m_row) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Answers the edit role alone; for other roles, and for an invalid index, the result is an
        // invalid QVariant.
        return index.isValid() && role == Qt::EditRole ? m_row->value() : QVariant();
    }

private:
    CProperty *m_row;
};

// Settings whose setters ignore, or clamp, what they are given.
class GuardedObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int fixed READ fixed WRITE setFixed USER true)
    Q_PROPERTY(int clamped READ clamped WRITE setClamped USER true)

public:
    // Constant, so whatever is written, reading back gives 3. A test can thus tell a write that
    // was ignored from one that took effect.
    int fixed() const { return 3; }
    void setFixed(int) {}
    int clamped() const { return m_clamped; }
    // An upper bound alone: 50 is stored as 10, 7 stays 7, and a negative number passes unchanged.
    void setClamped(int clamped) { m_clamped = qMin(clamped, 10); }

private:
    // Starts below the bound of 10, so that a clamped write still changes the value.
    int m_clamped = 3;
};

// A host's own editor of a colour, which tells when its edit is done.
class SwatchEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor swatch READ swatch WRITE setSwatch)

public:
    explicit SwatchEditor(QWidget *parent)
        : QWidget(parent)
    {
        // A plain QWidget has the policy Qt::NoFocus and takes no focus by Tab or click. An editor
        // that is to end its edit when the focus leaves has to be able to get it.
        setFocusPolicy(Qt::StrongFocus);
    }

    QColor swatch() const { return m_swatch; }
    // Stores without a signal. A changed swatch is therefore noticed when the edit ends, not
    // before, and even under the live policy one edit gives one write.
    void setSwatch(const QColor &swatch) { m_swatch = swatch; }

Q_SIGNALS:
    // Emitted by a test from outside, as a dialog-like editor would do once its choice is made;
    // nothing in the class emits it.
    void editFinished();

private:
    QColor m_swatch;
};

// Counts the creators alive, so that a test sees which the view deleted.
class CountedCreator : public QItemEditorCreator<SwatchEditor>
{
public:
    // The swatch property is not declared USER, so the creator names it; the delegate learns from
    // that name which property to load and to read back. The counter is borrowed and has to
    // outlive the creator, which the view may delete as late as its own destruction.
    explicit CountedCreator(int *alive)
        : QItemEditorCreator<SwatchEditor>("swatch")
        , m_alive(alive)
    {
        ++*m_alive;
    }
    ~CountedCreator() override { --*m_alive; }

private:
    int *m_alive;
};

// The ways in which hostEditorCommitsThroughTheModel() ends an edit; one and the same result is
// expected of them.
enum Ending { EnterKey, TabKey, FocusOut, EditFinishedSignal };

} // namespace

// Lets the enum travel in a QVariant, as the test table's columns do. The macro has to stand
// outside the namespace and before the first addColumn() or QFETCH of the type.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Ending)

class tst_CellEditors : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void editing_data();
    void editing();
    void lineEditKeepsTheType_data();
    void lineEditKeepsTheType();
    void editorByValueType_data();
    void editorByValueType();
    void hostFactoryGivesStandardEditors();
    void comboBoxOpensOn_data();
    void comboBoxOpensOn();
    void checkBoxOpensAs_data();
    void checkBoxOpensAs();
    void editorHints_data();
    void editorHints();
    void hintsBoundTheLoadedValue();
    void objectHints_data();
    void objectHints();
    void validatorWritesOnlyMatchingText_data();
    void validatorWritesOnlyMatchingText();
    void valueRejectedWhenTheEditEnds_data();
    void valueRejectedWhenTheEditEnds();
    void refusedTextIsMarked_data();
    void refusedTextIsMarked();
    void refusedKeysAreMarked_data();
    void refusedKeysAreMarked();
    void hostEditorCommitsThroughTheModel_data();
    void hostEditorCommitsThroughTheModel();
    void hostEditorCreatorsAreOwned();
    void hostEditorDeletingItselfWritesNothing_data();
    void hostEditorDeletingItselfWritesNothing();
    void pushButtonRequestsCustomWindowOnce();
    void pushButtonCommitWritesNothing();
    void slotCustomWindow_data();
    void slotCustomWindow();
    void delegateIsFixed();
    void rowsAreFivePixelsTaller();
    void editFinishedCommitsThenCloses();
    void timerIsStoppedBySetTime();
    void refreshNeverWritesThroughTheOpenEditor_data();
    void refreshNeverWritesThroughTheOpenEditor();
    void typingForADestroyedObjectAnnouncesNothing();
    void indexesOfOtherModelsGetQtsHandling_data();
    void indexesOfOtherModelsGetQtsHandling();
    void unitIsTheSpinBoxesSuffix_data();
    void unitIsTheSpinBoxesSuffix();
    void toolTipsShowTextAsWritten_data();
    void toolTipsShowTextAsWritten();
    void openEditorHidesWhatTheCellDraws_data();
    void openEditorHidesWhatTheCellDraws();
    void setButtonEditorStandsWhereTheButtonIsDrawn();
    void lineEditsAreFramedAsInQtsDelegates_data();
    void lineEditsAreFramedAsInQtsDelegates();

private:
    // Column 1 is the value column, column 0 the label. The row counts within the object's own
    // rows, as found by cellOf().
    QModelIndex valueCell(int row) const { return cellOf(*view, row, 1); }
    // Opens the editor with a real click, so the view's own edit triggers are tested too, and
    // returns null if the click opened none. The cell has to be visible, as the click goes to the
    // middle of its visual rectangle.
    QWidget *open(const QModelIndex &index)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(index).center());
        return view->indexWidget(index);
    }
    // The dynamic row "value" of the block, after its three user properties.
    QModelIndex valueRow() const { return valueCell(3); }

    // Shown by the view through a plain pointer. A test may reset it early, to see what an open
    // editor does once its object is gone.
    std::unique_ptr<TestBlock> block;
    // The host editor creators alive; the view deletes those it holds
    // when it goes, after each test.
    int creators = 0;
};

// Qt Test runs this before each data row, not just once per function, so a row starts with a new
// view and block and sees no annotation, policy or creator of an earlier one.
void tst_CellEditors::init()
{
    block = std::make_unique<TestBlock>();
    QVERIFY(createView());
}

void tst_CellEditors::cleanup()
{
    // The view goes first, while the block it shows still exists.
    destroyView();
    block.reset();
    // Since the view is gone by now, a count above 0 means that a creator handed to
    // setEditorCreator() was leaked. This holds for each test that uses one, without a word in the
    // test itself.
    QCOMPARE(creators, 0);
}

// The last column tells live editors from those that write on commit. A live line edit given "ab"
// writes "a" and then "ab", 2 changes, while the standard editor given the same keys writes once.
// Likewise a spin box of type 1 stepped twice from 5 changes to 6 and 7, but the standard one
// stepped three times from 4 announces just the final 7.
void tst_CellEditors::editing_data()
{
    QTest::addColumn<QVariant>("editType");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("items");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("editorClass");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<int>("changes");

    // An invalid QVariant, written where a row has no annotation or no items.
    const QVariant none;
    const QVariant letters = QStringList{"a", "b", "c"};
    QTest::newRow("no annotation: line edit, live")
        << none << QVariant("old") << none << TypeText << "ab" << QByteArray("QLineEdit") << QVariant("ab") << 2;
    // The first key replaces the selected 5 with 1, the second makes it 12: two writes, both of
    // them ints and not text.
    QTest::newRow("0 line edit keeps an int, live")
        << QVariant(0) << QVariant(5) << none << TypeText << "12" << QByteArray("QLineEdit") << QVariant(12) << 2;
    QTest::newRow("1 spin box, every step")
        << QVariant(1) << QVariant(5) << none << StepUp << "2" << QByteArray("QSpinBox") << QVariant(7) << 2;
    QTest::newRow("2 double spin box")
        << QVariant(2) << QVariant(1.5) << none << StepUp << "1" << QByteArray("QDoubleSpinBox") << QVariant(2.5) << 1;
    // Two presses of Down go from "a" over "b" to "c", and each pick is written.
    QTest::newRow("3 combo box, each pick")
        << QVariant(3) << QVariant("a") << letters << PressDown << "2" << QByteArray("QComboBox") << QVariant("c") << 2;
    // An empty class name stands for no editor: without items the click opens none, and the value
    // stays "a".
    QTest::newRow("3 combo box without items")
        << QVariant(3) << QVariant("a") << none << PressDown << "1" << QByteArray() << QVariant("a") << 0;
    // An int is written as the number of the state, so checking the box turns 0 into 2,
    // Qt::Checked. The next row starts from a bool and has to get a bool back.
    QTest::newRow("4 check box, state number")
        << QVariant(4) << QVariant(0) << none << PressSpace << "1" << QByteArray("QCheckBox") << QVariant(2) << 1;
    QTest::newRow("4 check box keeps a bool")
        << QVariant(4) << QVariant(true) << none << PressSpace << "1" << QByteArray("QCheckBox") << QVariant(false) << 1;
    QTest::newRow("5 standard, on commit")
        << QVariant(StandardEditor) << QVariant("old") << none << TypeText << "ab" << QByteArray("QLineEdit") << QVariant("ab") << 1;
    // Qt's standard editor of a bool is a combo box of two entries, False and True, so one press
    // of Down picks True.
    QTest::newRow("5 standard bool")
        << QVariant(StandardEditor) << QVariant(false) << none << PressDown << "1" << QByteArray("QComboBox") << QVariant(true) << 1;
    QTest::newRow("-1 standard")
        << QVariant(-1) << QVariant(4) << none << StepUp << "3" << QByteArray("QSpinBox") << QVariant(7) << 1;
    QTest::newRow("7 standard")
        << QVariant(7) << QVariant(2.5) << none << StepUp << "1" << QByteArray("QDoubleSpinBox") << QVariant(3.5) << 1;
    QTest::newRow("6 push button writes nothing")
        << QVariant(6) << QVariant("x") << none << ClickButton << "1" << QByteArray("QPushButton") << QVariant("x") << 0;
}

void tst_CellEditors::editing()
{
    QFETCH(QVariant, editType);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, items);
    QFETCH(Action, action);
    QFETCH(QString, input);
    QFETCH(QByteArray, editorClass);
    QFETCH(QVariant, written);
    QFETCH(int, changes);

    // Value and annotations are set before setObject() builds the rows, and the spy is made after
    // it, so that the spy counts the changes of the edit alone.
    block->setProperty("value", initial);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::ValueEditTypePrefix, "value", editType);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::ComboBoxItemPrefix, "value", items);
    view->setObject(block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    QWidget *editor = open(valueRow());
    if (editorClass.isEmpty()) {
        QVERIFY(!editor);
    } else {
        QVERIFY(editor);
        QVERIFY(editor->inherits(editorClass));
        // Opening loads the editor, and that loading must not come back as a change.
        QCOMPARE(changed.count(), 0);
        switch (action) {
        case TypeText:
            // With the old text selected, the first key replaces it; otherwise "ab" would be added
            // to "old".
            qobject_cast<QLineEdit *>(editor)->selectAll();
            QTest::keyClicks(editor, input);
            break;
        case StepUp:
        case PressDown:
            // Up and Down act on spin boxes and on closed combo boxes alike, so one loop serves
            // both actions.
            for (int i = 0; i < input.toInt(); ++i)
                QTest::keyClick(editor, action == StepUp ? Qt::Key_Up : Qt::Key_Down);
            break;
        case PressSpace:
            QTest::keyClick(editor, Qt::Key_Space);
            break;
        case ClickButton:
            QTest::mouseClick(editor, Qt::LeftButton);
            break;
        }
        // Return ends editing with a commit; push buttons are left with
        // Escape, as their commit is covered on its own.
        QTest::keyClick(editor, action == ClickButton ? Qt::Key_Escape : Qt::Key_Return);
        // Enter's commit and close are queued, so the editor is still there when keyClick()
        // returns; the macro runs the event loop until it has gone.
        QTRY_VERIFY(!view->indexWidget(valueRow()));
    }
    QCOMPARE(block->property("value"), written);
    // Two variants can be equal across types, such as an int 7 and a qlonglong 7, so the type is
    // compared on its own.
    QCOMPARE(block->property("value").userType(), written.userType());
    QCOMPARE(changed.count(), changes);
}

void tst_CellEditors::lineEditKeepsTheType_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("locale");
    // Written live, key by key, and once when the edit ends; a live edit
    // that ends on text the row refuses puts back what it began with.
    QTest::addColumn<QVariant>("live");
    QTest::addColumn<QVariant>("onFinish");

    // Gives each row the C locale unless it names another, so the expected numbers do not depend
    // on the machine's settings.
    const auto add = [](const char *row, const char *name, const QVariant &initial, const QString &typed,
                        const QVariant &live, const QVariant &onFinish, const QString &locale = QStringLiteral("C")) {
        QTest::newRow(row) << QByteArray(name) << initial << typed << locale << live << onFinish;
    };
    // Of the texts "-", "-1" and "-12", the first is no number and is skipped; the edit still ends
    // on -12.
    add("int", "value", 5, "-12", -12, -12);
    add("int, half typed", "value", 5, "-", 5, 5);
    // Live, the "1" is written at once; "1x" is then refused, and the end of the edit puts back 5.
    // On finish, "1x" is refused and 5 was never replaced. The results agree, the ways do not.
    add("int, then a letter", "value", 5, "1x", 5, 5);
    add("uint", "value", 5u, "7", 7u, 7u);
    // No uint can be negative, so the text is refused as a whole and does not wrap round to a
    // large number.
    add("uint, negative", "value", 5u, "-7", 5u, 5u);
    add("qlonglong", "value", qlonglong(1), "123456789012", qlonglong(123456789012), qlonglong(123456789012));
    // The largest 64-bit unsigned number, which neither a signed 64-bit integer nor a double can
    // hold exactly; a detour through either would show here.
    add("qulonglong", "value", qulonglong(1), "18446744073709551615", qulonglong(18446744073709551615ull),
        qulonglong(18446744073709551615ull));
    // "1" is a number, "1e" is not, and "1e3" is 1000: an unfinished exponent must not stop the
    // later key from being written.
    add("double", "value", 1.5, "1e3", 1000.0, 1000.0);
    add("double, half typed", "value", 1.5, "2e", 1.5, 1.5);
    // The comma is the decimal separator in German, so 2,25 is read as 2.25.
    add("double, user's locale", "value", 1.5, "2,25", 2.25, 2.25, QStringLiteral("de_DE"));
    add("bool, any case", "value", false, "TRUE", true, true);
    add("bool, 1", "value", false, "1", true, true);
    add("bool, a word of no bool", "value", false, "yes", false, false);
    // The row's type decides, not the look of the text: a string property that is given digits
    // stays a string.
    add("text stays text", "value", QString("old"), "12", QString("12"), QString("12"));
    // A declared property, unlike the others here: QObject::setProperty() itself converts what is
    // written to the declared int.
    add("declared int, Qt converts", "period", 50, "60", 60, 60);
}

// A line edit writes a dynamic number or Bool in its own type, and nothing
// while the text is none.
void tst_CellEditors::lineEditKeepsTheType()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, initial);
    QFETCH(QString, typed);
    QFETCH(QString, locale);
    QFETCH(QVariant, live);
    QFETCH(QVariant, onFinish);

    // A default-constructed QLocale takes the current default, so it has to be made before the
    // next line replaces that.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        // Both passes use the same block, so the value is put back first; setObject() then builds
        // the rows anew for the policy.
        block->setProperty(name.constData(), initial);
        view->setCommitPolicy(policy);
        view->setObject(block.get());
        QSignalSpy writes(view.get(), &CPropertyTreeView::propertyValueChanged);
        const QModelIndex cell = valueCellOf(*view, QString::fromUtf8(name));
        auto *editor = qobject_cast<QLineEdit *>(open(cell));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->indexWidget(cell));
        const QVariant written = policy == CPropertyTreeView::CommitLive ? live : onFinish;
        const QVariant value = block->property(name.constData());
        QCOMPARE(value, written);
        QCOMPARE(value.userType(), written.userType());
        // Argument 3 is the new value. Looking at each write and not just at the last catches a
        // live key that passed on text, even if a later write had the right type again.
        for (const QList<QVariant> &write : qAsConst(writes))
            QCOMPARE(write.at(3).userType(), written.userType());
    }
    QLocale::setDefault(before);
}

// The keys column holds what to press before Return. An empty list leaves the value untouched, so
// that Return commits what was loaded.
void tst_CellEditors::editorByValueType_data()
{
    QTest::addColumn<CPropertyTreeView::DefaultEditor>("defaultEditor");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("editType");
    QTest::addColumn<QByteArray>("editorClass");
    QTest::addColumn<QVector<QKeySequence>>("keys");
    QTest::addColumn<QVariant>("written");

    const auto byType = CPropertyTreeView::EditorByValueType;
    const QVariant none;
    // One step from 5 gives 6, and from 1.5 gives 2.5.
    const QVector<QKeySequence> up{Qt::Key_Up};
    // Selects the whole text and types 7 over it, so the result does not depend on the old text:
    // "7", 7 or an unsigned 64-bit 7, by the type of the row.
    const QVector<QKeySequence> retype{QKeySequence::SelectAll, Qt::Key_7};
    QTest::newRow("int: spin box") << byType << QVariant(5) << none << QByteArray("QSpinBox") << up << QVariant(6);
    QTest::newRow("double: double spin box")
        << byType << QVariant(1.5) << none << QByteArray("QDoubleSpinBox") << up << QVariant(2.5);
    QTest::newRow("bool: check box")
        << byType << QVariant(false) << none << QByteArray("QCheckBox") << QVector<QKeySequence>{Qt::Key_Space}
        << QVariant(true);
    QTest::newRow("text: line edit") << byType << QVariant("a") << none << QByteArray("QLineEdit") << retype
                                     << QVariant("7");
    // QSpinBox works in int, which cannot hold every qulonglong, so this type is expected to get a
    // line edit that parses the text back into its own type.
    QTest::newRow("qulonglong: line edit keeping the type")
        << byType << QVariant(qulonglong(1)) << none << QByteArray("QLineEdit") << retype << QVariant(qulonglong(7));
    QTest::newRow("date: Qt's standard editor")
        << byType << QVariant(QDate(2026, 12, 24)) << none << QByteArray("QDateEdit") << QVector<QKeySequence>{}
        << QVariant(QDate(2026, 12, 24));
    // The annotation wins over the default editor: an int would get a spin box here, but the row
    // asks for a line edit.
    QTest::newRow("an annotated row keeps its editor")
        << byType << QVariant(5) << QVariant(int(CProperty::LineEdit)) << QByteArray("QLineEdit") << retype
        << QVariant(7);
    QTest::newRow("line edit for all") << CPropertyTreeView::LineEditForAll << QVariant(5) << none
                                       << QByteArray("QLineEdit") << retype << QVariant(7);
}

// Each editor writes the type it edits, live and when the edit ends.
void tst_CellEditors::editorByValueType()
{
    QFETCH(CPropertyTreeView::DefaultEditor, defaultEditor);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, editType);
    QFETCH(QByteArray, editorClass);
    QFETCH(QVector<QKeySequence>, keys);
    QFETCH(QVariant, written);

    view->setDefaultEditor(defaultEditor);
    QCOMPARE(view->defaultEditor(), defaultEditor);
    // The result has to be the same under both policies; they differ in when a value is written,
    // not in what is written.
    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        block->setProperty("value", initial);
        PropertyAnnotations::write(block.get(), PropertyAnnotations::ValueEditTypePrefix, "value", editType);
        view->setCommitPolicy(policy);
        view->setObject(block.get());
        QWidget *editor = open(valueRow());
        QVERIFY(editor);
        // On failure this prints the class that was really opened, which a plain QVERIFY would not
        // show.
        QVERIFY2(editor->inherits(editorClass), editor->metaObject()->className());
        for (const QKeySequence &key : keys)
            QTest::keySequence(editor, key);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->indexWidget(valueRow()));
        QCOMPARE(block->property("value"), written);
        QCOMPARE(block->property("value").userType(), written.userType());
    }
}

// The standard editors by value type are the delegate's own factory's.
void tst_CellEditors::hostFactoryGivesStandardEditors()
{
    QItemEditorFactory factory;
    // The factory takes over the creator. A line edit is a telling choice, since Qt's default
    // factory gives a QDateEdit for a date: getting one proves that the host's factory was asked.
    factory.registerEditor(QMetaType::QDate, new QStandardItemEditorCreator<QLineEdit>());
    view->getQVariantDelegate()->setItemEditorFactory(&factory);
    view->setDefaultEditor(CPropertyTreeView::EditorByValueType);
    block->setProperty("value", QDate(2026, 12, 24));
    view->setObject(block.get());
    QWidget *editor = open(valueRow());
    QVERIFY(qobject_cast<QLineEdit *>(editor));

    // The library's editor of a color or a font gives way to the host's.
    factory.registerEditor(QMetaType::QColor, new QStandardItemEditorCreator<SwatchEditor>());
    block->setProperty("value", QColor(Qt::red));
    view->setObject(block.get());
    QVERIFY(qobject_cast<SwatchEditor *>(open(valueRow())));
    // This factory has no creator for a font, so the library's own editor is expected to stay: a
    // line edit with one action, which the count below tells from a bare line edit.
    block->setProperty("value", QFont());
    view->setObject(block.get());
    editor = open(valueRow());
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    QCOMPARE(editor->actions().size(), 1);

    // A declared enum gets its keys either way.
    ModeObject modes;
    view->setObject(&modes);
    QVERIFY(qobject_cast<QComboBox *>(open(valueCellOf(*view, "mode"))));
}

void tst_CellEditors::comboBoxOpensOn_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");

    // Items 0 and 2 have "1" before their dash, and the later one is expected. "10-B" does not
    // match merely because it starts with 1.
    QTest::newRow("dash rule") << QVariant(1) << QStringList{"1-A", "10-B", "1-C"} << 2;
    // "AB-y" differs from "ab" in case alone and must not match, which leaves item 1.
    QTest::newRow("case-sensitive") << QVariant("ab") << QStringList{"AB-y", "ab-x"} << 1;
    QTest::newRow("exact text wins over the row's choice") << QVariant("abc") << QStringList{"abc", "abcd"} << 0;
    // The full text stands at 0 and at 2. For exact matches the first is expected, unlike in the
    // dash rule, which takes the last.
    QTest::newRow("exact text, first of two") << QVariant("10-B") << QStringList{"10-B", "10-B-2", "10-B"} << 0;
    // The box falls back to its first item although that is not the value; the test then makes
    // sure that "q" is still what the property holds.
    QTest::newRow("no match") << QVariant("q") << QStringList{"x", "y"} << 0;
}

void tst_CellEditors::comboBoxOpensOn()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, items);
    QFETCH(int, current);

    block->setProperty("value", value);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::ComboBox);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::ComboBoxItemPrefix, "value", items);
    view->setObject(block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    auto *comboBox = qobject_cast<QComboBox *>(open(valueRow()));
    QVERIFY(comboBox);
    QCOMPARE(comboBox->currentIndex(), current);
    // The shown item may differ from the value, as when 1 is shown as "1-C". Opening alone must
    // not write the item back.
    QCOMPARE(block->property("value"), value);
    QCOMPARE(changed.count(), 0);
}

void tst_CellEditors::checkBoxOpensAs_data()
{
    // No column is added here, so the shared helper has to add both "value" and "state", the two
    // that checkBoxOpensAs() fetches.
    addCheckStateRows("value");
}

void tst_CellEditors::checkBoxOpensAs()
{
    QFETCH(QVariant, value);
    QFETCH(int, state);

    block->setProperty("value", value);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::CheckBox);
    view->setObject(block.get());

    auto *checkBox = qobject_cast<QCheckBox *>(open(valueRow()));
    QVERIFY(checkBox);
    // Compared as int, since the column holds the numbers of Qt::CheckState: 0 unchecked, 1
    // partially checked, 2 checked.
    QCOMPARE(int(checkBox->checkState()), state);
    QCOMPARE(block->property("value"), value);
}

using Properties = QMap<QString, QVariant>;

// A hint is a name, "=", a value and ";", and the name is that of a property of the editor. The
// rows without a hint for a bound expect the bounds that the row's spin box gets by default,
// -2147483647 and 2147483647, not the 0 to 99 of a plain QSpinBox.
void tst_CellEditors::editorHints_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("hints");
    QTest::addColumn<Properties>("expected");

    const int spin = CProperty::SpinBox;
    QTest::newRow("two pairs") << spin << QVariant(5) << "minimum=0; maximum=100;"
                               << Properties{{"minimum", 0}, {"maximum", 100}};
    // The closing ";" is part of a pair: "maximum=9" without one is dropped, so the upper bound
    // stays at its default while the minimum before it applies.
    QTest::newRow("final pair without ;") << spin << QVariant(5) << "minimum=1;maximum=9"
                                          << Properties{{"minimum", 1}, {"maximum", 2147483647}};
    // Blanks, tabs and line breaks around names and values do not count.
    QTest::newRow("white space") << spin << QVariant(5) << "  minimum =  2 ;\n\tmaximum\t=\t6\t;"
                                 << Properties{{"minimum", 2}, {"maximum", 6}};
    // The name runs up to the "=", so "wrap;maximum" is taken as one name. The editor gets a
    // dynamic property of that odd name with the value 7, and its real maximum keeps the default.
    QTest::newRow("segment without =") << spin << QVariant(5) << "wrap;maximum=7;"
                                       << Properties{{"wrap;maximum", "7"}, {"maximum", 2147483647}};
    QTest::newRow("empty") << spin << QVariant(5) << ""
                           << Properties{{"minimum", -2147483647}, {"maximum", 2147483647}};
    QTest::newRow("overrides decimals") << int(CProperty::DoubleSpinBox) << QVariant(1.5) << "decimals=1;"
                                        << Properties{{"decimals", 1}};
    QTest::newRow("standard editor") << StandardEditor << QVariant(5) << "maximum=10;" << Properties{{"maximum", 10}};
    QTest::newRow("push button") << int(CProperty::PushButton) << QVariant("x") << "text=Edit;"
                                 << Properties{{"text", "Edit"}};
    QTest::newRow("line edit") << int(CProperty::LineEdit) << QVariant("x") << "maxLength=4;placeholderText=tag;"
                               << Properties{{"maxLength", 4}, {"placeholderText", "tag"}};
}

void tst_CellEditors::editorHints()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(QString, hints);
    QFETCH(Properties, expected);

    block->setProperty("value", value);
    PropertyAnnotations::write(block.get(), PropertyAnnotations::ValueEditTypePrefix, "value", editType);
    view->setObject(block.get());
    QPoint onRow = view->visualRect(valueRow()).center();
    // The hints go on the row, which setObject() has just made; a later setObject() would build
    // new rows. Hints that have to last belong on the object, as in objectHints().
    view->getProperty(onRow)->setEditorHints(hints);
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    QWidget *editor = open(valueRow());
    QVERIFY(editor);
    // Signals may well be blocked while an editor is loaded, but if they stayed so, no later key
    // would be written.
    QVERIFY(!editor->signalsBlocked());
    // Compared as text, because the expected values are partly strings and partly numbers: the int
    // 0 of a spin box and the hint "0" both read "0".
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(editor->property(it.key().toUtf8()).toString(), it.value().toString());
    QCOMPARE(block->property("value"), value);
    QCOMPARE(changed.count(), 0);
}

void tst_CellEditors::objectHints_data()
{
    QTest::addColumn<QString>("objectHints");
    QTest::addColumn<QString>("rowHints");
    QTest::addColumn<bool>("ranged");
    QTest::addColumn<Properties>("expected");

    QTest::newRow("the object's") << "maximum=50; prefix=P;" << "" << false
                                  << Properties{{"maximum", 50}, {"prefix", "P"}};
    // The range replaces the hint's maximum of 50 by 20 and adds a minimum of -5, while the
    // prefix, which a range does not touch, stays.
    QTest::newRow("a range, other hints kept") << "maximum=50; prefix=P;" << "" << true
                                               << Properties{{"minimum", -5}, {"maximum", 20}, {"prefix", "P"}};
    // One hint on the row sets the object's hints aside as a whole: the maximum is 9, and the
    // prefix is back at the empty default and not "P".
    QTest::newRow("the row's win, not merged") << "maximum=50; prefix=P;" << "maximum=9;" << false
                                               << Properties{{"maximum", 9}, {"prefix", ""}};
}

// Hints on the object outlive the rows: they apply after every setObject()
// and updateObject(), until the row holds hints of its own.
void tst_CellEditors::objectHints()
{
    QFETCH(QString, objectHints);
    QFETCH(QString, rowHints);
    QFETCH(bool, ranged);
    QFETCH(Properties, expected);

    block->setProperty("value", 5);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::SpinBox);
    PropertyAnnotations::setEditorHints(block.get(), "value", objectHints);
    if (ranged) {
        PropertyAnnotations::setRange(block.get(), "value", 0, 10);
        // The second range has to replace the first: 0 to 10 must leave no trace, so -5 and 20 are
        // expected.
        PropertyAnnotations::setRange(block.get(), "value", -5, 20);
    }
    view->setObject(block.get());
    // A new property gives updateObject() something to refresh, so that the hints are seen to
    // apply after a real change of the rows.
    block->setProperty("added", 1);
    view->updateObject(block.get());
    if (!rowHints.isEmpty())
        view->getProperty(valueRow())->setEditorHints(rowHints);

    QWidget *editor = open(valueRow());
    QVERIFY(editor);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(editor->property(it.key().toUtf8()).toString(), it.value().toString());
    QCOMPARE(block->property("value"), QVariant(5));
}

void tst_CellEditors::validatorWritesOnlyMatchingText_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::Key>("ending");
    QTest::addColumn<QString>("written");

    // The pattern has to hold for the library's own line edit and for the one from Qt's factory,
    // which get their commits by different routes.
    for (const int editType : {int(CProperty::LineEdit), StandardEditor}) {
        for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
            const char *editor = editType == StandardEditor ? "standard editor" : "line edit";
            const char *commit = policy == CPropertyTreeView::CommitLive ? "live" : "on finish";
            // The last key completes the pattern, so under the live policy too the first accepted
            // write is "AI-12".
            QTest::addRow("%s, %s, matching", editor, commit) << editType << policy << "AI-12" << Qt::Key_Tab << "AI-12";
            // The "x" fits at no point of the pattern and is swallowed by the validator; the "2"
            // after it then completes "AI-12".
            QTest::addRow("%s, %s, a letter refused", editor, commit)
                << editType << policy << "AI-1x2" << Qt::Key_Tab << "AI-12";
            // "AI-1" could still grow into a match but is none, so leaving the editor writes
            // nothing and "old" stays.
            QTest::addRow("%s, %s, half typed, left", editor, commit)
                << editType << policy << "AI-1" << Qt::Key_Tab << "old";
        }
    }
}

// The row's pattern decides what its line edits take and write.
void tst_CellEditors::validatorWritesOnlyMatchingText()
{
    QFETCH(int, editType);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(QString, typed);
    QFETCH(Qt::Key, ending);
    QFETCH(QString, written);

    block->setProperty("value", QString("old"));
    PropertyAnnotations::setEditType(block.get(), "value", editType);
    // The pattern has to match the whole text: "AI-" and exactly two digits.
    PropertyAnnotations::setValidator(block.get(), "value", QStringLiteral("AI-\\d{2}"));
    view->setCommitPolicy(policy);
    view->setObject(block.get());
    auto *editor = qobject_cast<QLineEdit *>(open(valueRow()));
    QVERIFY(editor);
    QVERIFY(editor->validator());
    editor->clear();
    // The empty text does not match the pattern either, so clearing the editor must not write an
    // empty string, not even live.
    QCOMPARE(block->property("value"), QVariant("old"));
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, ending);
    QTRY_VERIFY(!view->indexWidget(valueRow()));
    QCOMPARE(block->property("value"), QVariant(written));
}

// An invalid "rejected" stands for no valueRejected signal, and "held" is what the property has to
// hold in the end. The two are independent: a clamped value differs from the typed one and still
// counts as written.
void tst_CellEditors::valueRejectedWhenTheEditEnds_data()
{
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::Key>("ending");
    QTest::addColumn<QVariant>("rejected");
    QTest::addColumn<QVariant>("held");

    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        const bool live = policy == CPropertyTreeView::CommitLive;
        const char *commit = live ? "live" : "on finish";
        // A live edit puts back what it began with first.
        QTest::addRow("%s: no number", commit)
            << policy << QByteArray("count") << "1x" << Qt::Key_Return << QVariant("1x") << QVariant(5);
        QTest::addRow("%s: no match, left by Tab", commit)
            << policy << QByteArray("tag") << "AI-1" << Qt::Key_Tab << QVariant("AI-1") << QVariant("AI-00");
        // The setter runs but the property still reads 3, which counts as a refusal. Live, the
        // value reported is the int that was written; on finish it is the text as typed.
        QTest::addRow("%s: a setter that ignores it", commit)
            << policy << QByteArray("fixed") << "7" << Qt::Key_Return << QVariant(live ? QVariant(7) : QVariant("7"))
            << QVariant(3);
        // 50 is stored as 10. The property did change, so there is nothing to report although 10
        // is not what was typed.
        QTest::addRow("%s: a setter that clamps it", commit)
            << policy << QByteArray("clamped") << "50" << Qt::Key_Return << QVariant() << QVariant(10);
        QTest::addRow("%s: written", commit)
            << policy << QByteArray("count") << "12" << Qt::Key_Return << QVariant() << QVariant(12);
        // Escape gives the edit up: a live edit takes back its 1 for the old 5, and a user who
        // leaves on purpose is told of no refusal.
        QTest::addRow("%s: Escape", commit)
            << policy << QByteArray("count") << "1x" << Qt::Key_Escape << QVariant() << QVariant(5);
    }
}

// A refused value is told once, when the edit ends, never per keystroke;
// nothing refused is written or announced as a change.
void tst_CellEditors::valueRejectedWhenTheEditEnds()
{
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(QByteArray, name);
    QFETCH(QString, typed);
    QFETCH(Qt::Key, ending);
    QFETCH(QVariant, rejected);
    QFETCH(QVariant, held);

    GuardedObject object;
    object.setProperty("count", 5);
    object.setProperty("tag", QString("AI-00"));
    PropertyAnnotations::setValidator(&object, "tag", QStringLiteral("AI-\\d{2}"));
    view->setCommitPolicy(policy);
    view->setObject(&object);
    QSignalSpy rejections(view.get(), &CPropertyTreeView::valueRejected);
    const QModelIndex cell = valueCellOf(*view, QString::fromUtf8(name));
    auto *editor = qobject_cast<QLineEdit *>(open(cell));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    // By now "1x" or "AI-1" stands in the editor, yet nothing is reported until the ending key.
    QCOMPARE(rejections.count(), 0);
    QTest::keyClick(editor, ending);
    QTRY_VERIFY(!view->indexWidget(cell));

    QCOMPARE(object.property(name.constData()), held);
    // Exactly one signal, although the ending may bring a commit, a close and a loss of focus one
    // after another.
    QCOMPARE(rejections.count(), rejected.isValid() ? 1 : 0);
    if (rejected.isValid()) {
        QCOMPARE(rejections.first().at(0).value<QObject *>(), &object);
        QCOMPARE(rejections.first().at(1).toString(), QString::fromUtf8(name));
        QCOMPARE(rejections.first().at(2), rejected);
    }
}

void tst_CellEditors::refusedTextIsMarked_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("fits");

    // This row has no pattern: its text is refused because it does not read as an int. The next
    // row has a pattern, which "AI-1" has not yet filled.
    QTest::newRow("no number") << QByteArray("count") << "1x" << "12";
    QTest::newRow("no match") << QByteArray("tag") << "AI-1" << "AI-12";
}

// The user sees at once that the text will not be taken, and why.
void tst_CellEditors::refusedTextIsMarked()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, refused);
    QFETCH(QString, fits);

    GuardedObject object;
    object.setProperty("count", 5);
    object.setProperty("tag", QString("AI-00"));
    PropertyAnnotations::setValidator(&object, "tag", QStringLiteral("AI-\\d{2}"));
    view->setObject(&object);
    auto *editor = qobject_cast<QLineEdit *>(open(valueCellOf(*view, QString::fromUtf8(name))));
    QVERIFY(editor);
    // The normal colour is taken before the first key, and it must not be red itself, or the
    // comparison below would prove nothing.
    const QColor normal = editor->palette().color(QPalette::Text);
    QVERIFY(normal != QColor(Qt::red));

    editor->selectAll();
    QTest::keyClicks(editor, refused);
    QCOMPARE(editor->palette().color(QPalette::Text), QColor(Qt::red));
    QVERIFY(!editor->toolTip().isEmpty());
    // Return keeps a line edit open whose pattern refuses its text.
    QSignalSpy rejections(view.get(), &CPropertyTreeView::valueRejected);
    // True for the "tag" row alone. The "count" row has no validator, and Return would close its
    // editor before the second half of the test.
    if (editor->validator()) {
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter's commit and close would be queued, so the queue is emptied before the editor is
        // expected to be still open.
        QCoreApplication::processEvents();
        QCOMPARE(view->indexWidget(valueCellOf(*view, QString::fromUtf8(name))), editor);
        QCOMPARE(rejections.count(), 0);
    }

    editor->selectAll();
    QTest::keyClicks(editor, fits);
    // Text that fits has to take back both marks, the colour and the tooltip, without the edit
    // having ended.
    QCOMPARE(editor->palette().color(QPalette::Text), normal);
    QVERIFY(editor->toolTip().isEmpty());
}

void tst_CellEditors::refusedKeysAreMarked_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reason");

    // The value is complete with its three digits, so a further key is swallowed and the text
    // stays as it was.
    QTest::newRow("a key the pattern refuses") << QByteArray("tag") << "x" << "AB-123" << "文本不符合要求的格式";
    // The "8" lies within 0 to 50 and is taken; the "0" would make it 80 and is refused, which
    // leaves "8". The numbers in the expected reason are the bounds that the hints set.
    QTest::newRow("a number beyond the range") << QByteArray("count") << "80" << "8" << "在 0 和 50 之间";
}

// A key that the editor swallows leaves the text as it was, or cut short:
// the editor says why at once, and the host hears of it only when the edit
// ends on refused input.
void tst_CellEditors::refusedKeysAreMarked()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, reason);

    GuardedObject object;
    object.setProperty("count", 5);
    PropertyAnnotations::setEditType(&object, "count", CProperty::SpinBox);
    PropertyAnnotations::setEditorHints(&object, "count", QStringLiteral("minimum=0;maximum=50;"));
    object.setProperty("tag", QString("AB-123"));
    PropertyAnnotations::setValidator(&object, "tag", QStringLiteral("[A-Z]{2}-\\d{3}"));
    view->setObject(&object);
    QSignalSpy rejections(view.get(), &CPropertyTreeView::valueRejected);
    QWidget *editor = open(valueCellOf(*view, QString::fromUtf8(name)));
    QVERIFY(editor);
    const QColor normal = editor->palette().color(QPalette::Text);
    auto *typedInto = qobject_cast<QLineEdit *>(editor);
    // A spin box takes its keys in a line edit of its own, so they are sent there. Its text is
    // selected first, so that "80" replaces the 5 and is not added to it.
    if (!typedInto) {
        typedInto = editor->findChild<QLineEdit *>();
        typedInto->selectAll();
    } else {
        // The cursor goes behind the last character with nothing selected, so that the "x" is
        // tried as a seventh character of "AB-123" and not as a replacement for it.
        typedInto->end(false);
    }
    QTest::keyClicks(typedInto, typed);
    QCOMPARE(typedInto->text(), shown);
    // The mark is expected on the cell's editor itself, which for a number is the spin box and not
    // the line edit inside it.
    QCOMPARE(editor->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(editor->toolTip(), reason);
    // The text itself is acceptable, so this mark has to fade on its own, without another key;
    // three seconds are allowed for it.
    QTRY_COMPARE_WITH_TIMEOUT(editor->palette().color(QPalette::Text), normal, 3000);
    QCOMPARE(rejections.count(), 0);
}

void tst_CellEditors::hostEditorCommitsThroughTheModel_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");

    const QPair<Ending, const char *> endings[]
        = {{EnterKey, "Enter"}, {TabKey, "Tab"}, {FocusOut, "focus out"}, {EditFinishedSignal, "editFinished()"}};
    for (const auto &ending : endings) {
        // Each way of ending is tried under both policies, eight rows in all.
        for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
            QTest::addRow("%s, %s", ending.second, policy == CPropertyTreeView::CommitLive ? "live" : "on finish")
                << ending.first << policy;
        }
    }
}

// The host's editor is loaded from the row, with the row's hints, and its
// value is committed through the model as any edit's, however it ends.
void tst_CellEditors::hostEditorCommitsThroughTheModel()
{
    QFETCH(Ending, ending);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);

    // Edit types from CProperty::UserEditType upwards are the host's. The view takes over the
    // creator, and cleanup() sees to it that it was deleted.
    view->setEditorCreator(CProperty::UserEditType + 1, new CountedCreator(&creators));
    view->setCommitPolicy(policy);
    block->setProperty("value", QColor(Qt::red));
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::UserEditType + 1);
    PropertyAnnotations::setEditorHints(block.get(), "value", QStringLiteral("toolTip=Trend colour;"));
    view->setObject(block.get());
    QSignalSpy writes(view.get(), &CPropertyTreeView::propertyValueChanged);

    auto *editor = qobject_cast<SwatchEditor *>(open(valueRow()));
    QVERIFY(editor);
    // Loading needs the property named by the creator; with another name the colour would stay
    // invalid.
    QCOMPARE(editor->swatch(), QColor(Qt::red));
    QCOMPARE(editor->toolTip(), QStringLiteral("Trend colour"));
    // Changes the value without any signal, so the write expected below can come from the end of
    // the edit alone.
    editor->setSwatch(Qt::blue);
    switch (ending) {
    case EnterKey:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case TabKey:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case FocusOut:
        // Moves the focus to the view, so that the editor ends its edit through the focus-out
        // event, without a key.
        view->setFocus();
        break;
    case EditFinishedSignal:
        Q_EMIT editor->editFinished();
        break;
    }
    QTRY_VERIFY(!view->indexWidget(valueRow()));
    QCOMPARE(block->property("value"), QVariant(QColor(Qt::blue)));
    // One write whichever way the edit ended: a close that follows the commit must not commit a
    // second time.
    QCOMPARE(writes.count(), 1);
}

void tst_CellEditors::hostEditorCreatorsAreOwned()
{
    // Has to be announced before the call that warns. It also makes the test fail if the warning
    // does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("below CProperty::UserEditType"));
    view->setEditorCreator(StandardEditor, new CountedCreator(&creators));
    // The view owns even a creator that it refuses: it has deleted it already, so the caller must
    // not use or delete it.
    QCOMPARE(creators, 0);
    QCOMPARE(view->editorCreator(StandardEditor), nullptr);

    auto *first = new CountedCreator(&creators);
    view->setEditorCreator(CProperty::UserEditType, first);
    QCOMPARE(view->editorCreator(CProperty::UserEditType), first);
    // Replacing a creator deletes the one before, so the count stays at 1 and "first" must not be
    // used from here on.
    view->setEditorCreator(CProperty::UserEditType, new CountedCreator(&creators));
    QCOMPARE(creators, 1);

    // Under readable values, a Bool of a host's editor shows its text.
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    block->setProperty("value", true);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::UserEditType);
    view->setObject(block.get());
    QCOMPARE(valueRow().data(Qt::CheckStateRole), QVariant());
    QCOMPARE(valueRow().data().toString(), QStringLiteral("true"));

    // Without its creator, the row gets Qt's standard editor.
    view->setEditorCreator(CProperty::UserEditType, nullptr);
    QCOMPARE(creators, 0);
    QVERIFY(!qobject_cast<SwatchEditor *>(open(valueRow())));
}

void tst_CellEditors::hostEditorDeletingItselfWritesNothing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("changedFirst");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<bool>("afterEnter");

    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        const char *policyName = policy == CPropertyTreeView::CommitLive ? "live" : "on finish";
        for (const bool changed : {false, true}) {
            QTest::addRow("dynamic, %s, %s", changed ? "changed" : "untouched", policyName)
                << QByteArray("value") << changed << policy << false;
        }
        // "period" is a declared int property, where the rows above use a dynamic one holding a
        // colour. An invalid value from a dying editor must not reach either kind.
        QTest::addRow("declared, %s", policyName) << QByteArray("period") << false << policy << false;
        // Qt queues the commit and close of Enter, which then finds the
        // editor gone.
        QTest::addRow("changed, then Enter, %s", policyName) << QByteArray("value") << true << policy << true;
    }
}

// A dialog-like host editor that deletes itself while it has the focus:
// the focus leaves a widget half destroyed, whose value is none.
void tst_CellEditors::hostEditorDeletingItselfWritesNothing()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, changedFirst);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(bool, afterEnter);

    view->setEditorCreator(CProperty::UserEditType + 1, new CountedCreator(&creators));
    view->setCommitPolicy(policy);
    block->setProperty("value", QColor(Qt::red));
    PropertyAnnotations::setEditType(block.get(), name.constData(), CProperty::UserEditType + 1);
    view->setObject(block.get());
    // Whatever the row holds at first is what it has to hold at the end, also if the swatch was
    // changed: an editor that vanished has confirmed nothing.
    const QVariant before = block->property(name.constData());
    QSignalSpy writes(view.get(), &CPropertyTreeView::propertyValueChanged);

    const QModelIndex cell = valueCellOf(*view, QString::fromUtf8(name));
    auto *editor = qobject_cast<SwatchEditor *>(open(cell));
    QVERIFY(editor);
    editor->setFocus();
    // The case depends on the focus: its loss during the destruction is what would trigger a
    // commit.
    QTRY_VERIFY(editor->hasFocus());
    if (changedFirst)
        editor->setSwatch(Qt::blue);
    const QPointer<SwatchEditor> alive(editor);
    if (afterEnter)
        QTest::keyClick(editor, Qt::Key_Return);
    editor->deleteLater();
    // Delivers the deferred delete of this one editor at once. What Enter queued elsewhere stays
    // in the queue until processEvents() below, and by then the editor is gone.
    QCoreApplication::sendPostedEvents(editor, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QCoreApplication::processEvents();
    QVERIFY(!view->indexWidget(cell));
    QCOMPARE(block->property(name.constData()), before);
    QCOMPARE(writes.count(), 0);
}

void tst_CellEditors::hintsBoundTheLoadedValue()
{
    block->setProperty("value", 500);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::SpinBox);
    view->setObject(block.get());
    QPoint onRow = view->visualRect(valueRow()).center();
    // The hint "value=3" tries to set the very property that is loaded from the row. The row's
    // value has to win, within the bounds: 500 is cut to 100, and neither 3 nor 500 is shown.
    view->getProperty(onRow)->setEditorHints("minimum=0;maximum=100;value=3;");
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    auto *spinBox = qobject_cast<QSpinBox *>(open(valueRow()));
    QVERIFY(spinBox);
    QCOMPARE(spinBox->value(), 100);
    // The spin box shows 100 and the property still holds 500: clamping for display must not be
    // written back.
    QCOMPARE(block->property("value"), QVariant(500));
    QCOMPARE(changed.count(), 0);
}

void tst_CellEditors::pushButtonRequestsCustomWindowOnce()
{
    block->setProperty("value", 50);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::PushButton);
    // The second button row, just below "value", lets the loop switch between two editors: rows 3
    // and 4.
    block->setProperty("other", "x");
    PropertyAnnotations::setEditType(block.get(), "other", CProperty::PushButton);
    view->setObject(block.get());
    QSignalSpy requests(view->getQVariantDelegate(), &CVariantDelegate::signalCustomWindow);

    // Opening a button and leaving it by Escape asks for no window. The repeated openings matter
    // for the click below: a connection added anew at each opening would then send several
    // requests for one press.
    for (int row : {3, 4, 3, 4}) {
        QVERIFY(open(valueCell(row)));
        QTest::keyClick(view->indexWidget(valueCell(row)), Qt::Key_Escape);
        QTRY_VERIFY(!view->indexWidget(valueCell(row)));
    }
    QCOMPARE(requests.count(), 0);

    QWidget *button = open(valueRow());
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // A request is the property's name and value joined by "@@".
    QCOMPARE(block->customWindowRequests, QStringList{"value@@50"});
    QCOMPARE(requests.count(), 1);
    // The button stays open after the press, so the same pointer can be pressed again below.
    QCOMPARE(view->indexWidget(valueRow()), button);

    // The host's window changed the value: the next press asks with it.
    block->setProperty("value", 70);
    view->updateObject(block.get());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(block->customWindowRequests, QStringList({"value@@50", "value@@70"}));
}

// The button's checked state is no value of the property: its commit
// writes and announces nothing.
void tst_CellEditors::pushButtonCommitWritesNothing()
{
    block->setProperty("value", "x");
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::PushButton);
    view->setObject(block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);
    // Watches the model as well as the view: a commit that the view kept quiet about but that
    // still touched the cell would show here.
    QSignalSpy cellChanges(view->model(), &QAbstractItemModel::dataChanged);

    QWidget *button = open(valueRow());
    QVERIFY(button);
    // Return commits and closes the editor without pressing the button, so no window may be
    // requested either.
    QTest::keyClick(button, Qt::Key_Return);
    QTRY_VERIFY(!view->indexWidget(valueRow()));
    QCOMPARE(block->property("value"), QVariant("x"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(cellChanges.count(), 0);
    QVERIFY(block->customWindowRequests.isEmpty());
}

// The first column is an index into the target list of slotCustomWindow(), the second how many
// requests the block has to receive.
void tst_CellEditors::slotCustomWindow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("calls");

    QTest::newRow("block row") << 0 << 1;
    QTest::newRow("class row") << 1 << 0;
    QTest::newRow("row of a plain object") << 2 << 0;
    QTest::newRow("no current row") << 3 << 0;
}

void tst_CellEditors::slotCustomWindow()
{
    QFETCH(int, current);
    QFETCH(int, calls);

    PlainObject plain;
    view->setObject(block.get());
    view->addObject(&plain);
    QAbstractItemModel *model = view->model();
    // In the order of the data rows: a property row of the block, the block's class row, a
    // property row of the plain object, and no row. The current row decides which object gets the
    // request.
    const QModelIndex targets[] = {model->index(1, 1, model->index(0, 0)), model->index(0, 0),
                                   model->index(0, 1, model->index(1, 0)), QModelIndex()};
    view->setCurrentIndex(targets[current]);

    view->slotCustomWindow("gain@@1.5");
    // With the plain object or no row as the current one, the call has to do nothing, and in
    // particular must not fall back to the block.
    QCOMPARE(block->customWindowRequests.count(), calls);
    if (calls)
        QCOMPARE(block->customWindowRequests.first(), QString("gain@@1.5"));
}

void tst_CellEditors::delegateIsFixed()
{
    CVariantDelegate *delegate = view->getQVariantDelegate();
    QVERIFY(delegate);
    QCOMPARE(view->itemDelegate(), delegate);
    // As a child of the view, the delegate is deleted with it.
    QCOMPARE(delegate->parent(), view.get());
    view->setObject(block.get());
    // Showing an object and then none rebuilds the rows, but pointers and connections to the
    // delegate have to stay good.
    view->setObject(nullptr);
    QCOMPARE(view->getQVariantDelegate(), delegate);
}

void tst_CellEditors::rowsAreFivePixelsTaller()
{
    view->setObject(block.get());
    QStyleOptionViewItem option;
    option.initFrom(view.get());
    // Qt's own delegate gives the height to compare with, so the test holds for whatever font and
    // style are in use. The 5 pixels go on the height, and the width stays Qt's.
    const QItemDelegate standard;
    for (const QModelIndex &index : {view->model()->index(0, 0), valueCell(0), valueCell(1)}) {
        const QSize expected = standard.sizeHint(option, index) + QSize(0, 5);
        QCOMPARE(view->getQVariantDelegate()->sizeHint(option, index), expected);
    }
}

void tst_CellEditors::editFinishedCommitsThenCloses()
{
    block->setProperty("value", 8);
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::PushButton);
    FinishingButtonRow row("value", block.get(), nullptr);
    SingleRowModel model(&row);
    // A delegate without a view: nothing closes the editor behind the test's back, so the order of
    // its signals can be recorded undisturbed.
    CVariantDelegate delegate;
    QStringList order;
    connect(&delegate, &CVariantDelegate::signalCustomWindow, [&order](const QString &request) {
        order << "window " + request;
    });
    connect(&delegate, &QAbstractItemDelegate::commitData, [&order] { order << "commit"; });
    connect(&delegate, &QAbstractItemDelegate::closeEditor, [&order] { order << "close"; });
    const QModelIndex index = model.index(0, 1);

    QWidget parent;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's
    // children; the button is thus deleted once.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    auto *button = qobject_cast<FinishingButton *>(editor.get());
    QVERIFY(button);
    delegate.setEditorData(button, index);
    // If loading toggles the button, it emits editFinished(). The delegate has to ignore that, or
    // an edit would end as it begins.
    QVERIFY(order.isEmpty());

    Q_EMIT button->editFinished();
    // The window is asked for first, with the value still 8, then comes the commit, and the close
    // last, as the editor may be deleted by whoever receives it.
    QCOMPARE(order, QStringList({"window value@@8", "commit", "close"}));
    order.clear();
    // Without the checkable state a click emits no toggled() and so no editFinished(). The same
    // three steps then have to come from the click itself.
    button->setCheckable(false);
    button->click();
    QCOMPARE(order, QStringList({"window value@@8", "commit", "close"}));
}

void tst_CellEditors::timerIsStoppedBySetTime()
{
    auto *timer = view->getQVariantDelegate()->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    // An interval of 0 fires as soon as the event loop runs, which the next line sees to. Nothing
    // in the test stops the timer, so it goes inactive only through what follows its timeout.
    timer->start(0);
    QTRY_VERIFY(!timer->isActive());
}

void tst_CellEditors::refreshNeverWritesThroughTheOpenEditor_data()
{
    QTest::addColumn<QVariant>("newValue");
    QTest::addColumn<QVariant>("newEditType");

    // The open spin box can show 2.5 only as a whole number; writing that back would change both
    // the value and its type.
    QTest::newRow("new value, retyped") << QVariant(2.5) << QVariant(CProperty::DoubleSpinBox);
    // Setting an invalid QVariant removes a dynamic property. A write from the open editor would
    // bring it back into being.
    QTest::newRow("property and annotation removed") << QVariant() << QVariant();
}

// The host changes the row of an open spin box and refreshes, which
// reloads the editor; the editor must not write what it was loaded with.
void tst_CellEditors::refreshNeverWritesThroughTheOpenEditor()
{
    QFETCH(QVariant, newValue);
    QFETCH(QVariant, newEditType);

    // A plain QObject with one dynamic property, so its row is the first below the class row.
    QObject object;
    object.setProperty("count", 5);
    PropertyAnnotations::setEditType(&object, "count", CProperty::SpinBox);
    view->setObject(&object);
    const QModelIndex cell = view->model()->index(0, 1, view->model()->index(0, 0));
    QVERIFY(qobject_cast<QSpinBox *>(open(cell)));
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    object.setProperty("count", newValue);
    PropertyAnnotations::write(&object, PropertyAnnotations::ValueEditTypePrefix, "count", newEditType);
    view->updateObject(&object);
    QCOMPARE(object.property("count"), newValue);
    // For the removed property both sides are invalid, and their types are equal as well.
    QCOMPARE(object.property("count").userType(), newValue.userType());
    QCOMPARE(changed.count(), 0);
}

void tst_CellEditors::typingForADestroyedObjectAnnouncesNothing()
{
    block->setProperty("value", "old");
    view->setObject(block.get());
    QWidget *editor = open(valueRow());
    QVERIFY(qobject_cast<QLineEdit *>(editor));
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    // The editor is still used on the next line, so the view must not delete it at the moment the
    // object goes. A line edit writes at each key here, so five attempts meet a row without an
    // object.
    block.reset();
    QTest::keyClicks(editor, "typed");
    QCOMPARE(changed.count(), 0);
}

void tst_CellEditors::indexesOfOtherModelsGetQtsHandling_data()
{
    QTest::addColumn<bool>("valid");
    QTest::newRow("invalid index") << false;
    QTest::newRow("index of another model") << true;
}

// The delegate is public and may meet indexes that are not rows: it then
// does exactly what Qt's own item delegate does.
void tst_CellEditors::indexesOfOtherModelsGetQtsHandling()
{
    QFETCH(bool, valid);

    QStandardItemModel other(1, 1);
    other.setData(other.index(0, 0), QStringLiteral("text"));
    const QModelIndex index = valid ? other.index(0, 0) : QModelIndex();
    CVariantDelegate delegate;
    // Serves as the yardstick: what it does with the same index is the expected result, so nothing
    // of Qt's behaviour is spelled out here.
    const QItemDelegate qtDelegate;
    QSignalSpy requests(&delegate, &CVariantDelegate::signalCustomWindow);
    QWidget parent;

    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    const std::unique_ptr<QWidget> qtEditor(qtDelegate.createEditor(&parent, QStyleOptionViewItem(), index));
    QCOMPARE(bool(editor), bool(qtEditor));
    // For the invalid index there is no editor to go on with, so a line edit is put in its place
    // and loading and storing can still be compared.
    if (!editor) {
        editor = std::make_unique<QLineEdit>(&parent);
        qobject_cast<QLineEdit *>(editor.get())->setText("shown");
    }
    // Where Qt made no editor, the editor is compared with itself and the line holds trivially;
    // the comparison above has covered that case.
    QCOMPARE(editor->metaObject()->className(), (qtEditor ? qtEditor.get() : editor.get())->metaObject()->className());

    QLineEdit qtLoaded("shown");
    qtDelegate.setEditorData(&qtLoaded, index);
    delegate.setEditorData(editor.get(), index);
    // Both are loaded from the same index, so the text that Qt's delegate leaves in its line edit
    // is what this one has to show.
    QCOMPARE(editor->property("text"), qtLoaded.property("text"));

    editor->setProperty("text", "typed");
    delegate.setModelData(editor.get(), &other, index);
    // With a valid index the text is stored in the other model; with an invalid one the model
    // keeps "text".
    QCOMPARE(other.index(0, 0).data(), QVariant(valid ? "typed" : "text"));
    QCOMPARE(requests.count(), 0);
}

void tst_CellEditors::unitIsTheSpinBoxesSuffix_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("hints");
    QTest::addColumn<QString>("suffix");

    // The suffix is the unit with a space before it, so that 5 reads "5 m3/h".
    QTest::newRow("spin box") << int(CProperty::SpinBox) << QVariant(5) << "" << " m3/h";
    QTest::newRow("double spin box") << int(CProperty::DoubleSpinBox) << QVariant(2.5) << "" << " m3/h";
    QTest::newRow("standard int editor") << StandardEditor << QVariant(5) << "" << " m3/h";
    QTest::newRow("standard double editor") << StandardEditor << QVariant(2.5) << "" << " m3/h";
    // A suffix given as a hint is taken as written, without a space, and replaces the unit.
    QTest::newRow("hint wins") << int(CProperty::SpinBox) << QVariant(5) << "suffix=%;" << "%";
    // A line edit has no such property, and reading it gives an empty text. The unit must not get
    // into the value that is edited.
    QTest::newRow("line edit has none") << int(CProperty::LineEdit) << QVariant("a") << "" << "";
}

void tst_CellEditors::unitIsTheSpinBoxesSuffix()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(QString, hints);
    QFETCH(QString, suffix);

    block->setProperty("value", value);
    PropertyAnnotations::setEditType(block.get(), "value", editType);
    PropertyAnnotations::setUnit(block.get(), "value", "m3/h");
    view->setObject(block.get());
    // Empty hints are set as well in the rows without any, and must not take away the unit.
    view->getProperty(valueRow())->setEditorHints(hints);
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    QWidget *editor = open(valueRow());
    QVERIFY(editor);
    QCOMPARE(editor->property("suffix").toString(), suffix);
    QCOMPARE(block->property("value"), value);
    QCOMPARE(changed.count(), 0);
}

void tst_CellEditors::toolTipsShowTextAsWritten_data()
{
    // Column 0 is the label, whose tooltip is the name and the description on two lines; column 1
    // is the value, whose tooltip is the value's text.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    // The label, then the description.
    QTest::newRow("plain description") << 0 << "Derivative time" << QVariant("v") << "value\nDerivative time";
    // Shown as rich text, "<b>" would vanish and turn the rest bold; the user has to see the tag
    // itself and the bare "<" too.
    QTest::newRow("description with tags") << 0 << "Use <b> for bold, a < b" << QVariant("v")
                                           << "value\nUse <b> for bold, a < b";
    QTest::newRow("description with an image") << 0 << "<img src=\"pump.png\"> pump" << QVariant("v")
                                                << "value\n<img src=\"pump.png\"> pump";
    QTest::newRow("typed value with tags") << 1 << "" << QVariant("<i>x</i>") << "<i>x</i>";
    // The decimal separator depends on the locale, so the expected text is made the same way and
    // not written out.
    QTest::newRow("number") << 1 << "" << QVariant(0.5) << QLocale().toString(0.5);
}

// A tooltip reads as the description or value, as written: markup in them
// is text, and loads nothing.
void tst_CellEditors::toolTipsShowTextAsWritten()
{
    QFETCH(int, column);
    QFETCH(QString, description);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    block->setProperty("value", value);
    PropertyAnnotations::setDescription(block.get(), "value", description);
    view->setObject(block.get());
    const QRect cell = view->visualRect(valueRow().sibling(3, column));
    // A help event carries the position in the viewport, by which the view finds the cell, and the
    // one on the screen, where the tip is shown.
    QHelpEvent help(QEvent::ToolTip, cell.center(), view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &help);

    QTRY_VERIFY(QToolTip::isVisible());
    const QString tip = QToolTip::text();
    // A tooltip guesses from its text whether it is rich text. The same guess is made here and the
    // text rendered, so what is compared is what the user reads, and the tip is free to be escaped
    // or plain.
    QTextDocument rendered;
    if (Qt::mightBeRichText(tip))
        rendered.setHtml(tip);
    else
        rendered.setPlainText(tip);
    QCOMPARE(rendered.toPlainText(), shown);
    // The tip would outlive the row, and the next one would then find it visible before its own
    // has come up.
    QToolTip::hideText();
}

// Each value leaves something in its idle cell that could show through: a check box, a text or a
// colour.
void tst_CellEditors::openEditorHidesWhatTheCellDraws_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("check box") << int(CProperty::CheckBox) << QVariant(int(Qt::Checked));
    QTest::newRow("Bool of Qt's editor") << StandardEditor << QVariant(true);
    QTest::newRow("line edit") << int(CProperty::LineEdit) << QVariant("text");
    QTest::newRow("host editor") << int(CProperty::UserEditType + 1) << QVariant(QColor(Qt::red));
}

// While an editor is open, its cell paints only its background, and the
// editor fills its own: nothing of the idle cell shows beside or through it.
void tst_CellEditors::openEditorHidesWhatTheCellDraws()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);

    view->setEditorCreator(CProperty::UserEditType + 1, new CountedCreator(&creators));
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    block->setProperty("value", value);
    PropertyAnnotations::setEditType(block.get(), "value", editType);
    view->setObject(block.get());
    view->edit(valueRow());
    QWidget *editor = view->indexWidget(valueRow());
    QVERIFY(editor);
    // Item editors lie over the cell, and one that did not fill its background would let the
    // cell's painting show through.
    QVERIFY(editor->autoFillBackground());

    const QImage drawn = drawnByDelegate(*view, valueRow(), view->font());
    // The first pixel stands for the background; one pixel that differs means that the delegate
    // still draws something under the open editor.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            QCOMPARE(drawn.pixel(x, y), drawn.pixel(0, 0));
    }
}

// The push button of a row that draws its "Set" button stands where that
// is drawn, and the value stays readable beside it.
void tst_CellEditors::setButtonEditorStandsWhereTheButtonIsDrawn()
{
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    block->setProperty("value", "P-1 curve");
    PropertyAnnotations::setEditType(block.get(), "value", CProperty::PushButton);
    view->setObject(block.get());
    view->edit(valueRow());
    QWidget *button = view->indexWidget(valueRow());
    QVERIFY(qobject_cast<QPushButton *>(button));
    const QRect cell = view->visualRect(valueRow());
    // The button ends at the cell's right edge and takes less than half its width, so the left
    // half belongs to the value alone. The search below looks just there.
    QCOMPARE(button->geometry().right(), cell.right());
    QVERIFY(button->geometry().width() < cell.width() / 2);
    // The cell still paints the value's text at its left.
    const QImage drawn = drawnByDelegate(*view, valueRow(), view->font());
    bool text = false;
    // Stops at the first pixel that differs from the background, which is proof enough that the
    // text is painted.
    for (int y = 0; y < drawn.height() && !text; ++y) {
        for (int x = 0; x < cell.width() / 2 && !text; ++x)
            text = drawn.pixel(x, y) != drawn.pixel(0, 0);
    }
    QVERIFY(text);
}

namespace {

// Fusion, asking item delegates for a frame around their editors or not.
class DelegateFrameStyle : public QProxyStyle
{
public:
    // The proxy takes over the Fusion style it is given, so both are deleted together.
    explicit DelegateFrameStyle(bool frames)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_frames(frames)
    {
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        // The one hint that the test varies; the others come from Fusion, so the two styles differ
        // in nothing else.
        if (hint == SH_ItemView_DrawDelegateFrame)
            return m_frames;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    bool m_frames;
};

} // namespace

void tst_CellEditors::lineEditsAreFramedAsInQtsDelegates_data()
{
    QTest::addColumn<bool>("styleFrames");
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("byValueType");

    for (const bool frames : {false, true}) {
        // Goes before the row name, so the three kinds of editor can be told apart under both
        // styles.
        const QByteArray style = frames ? "framing style, " : "unframing style, ";
        QTest::newRow(style + "line edit") << frames << int(CProperty::LineEdit) << QVariant("AI-101") << false;
        // Here -1 means that no edit type is set at all, so the editor follows from the value's
        // type. In editing_data(), by contrast, -1 is written as an annotation.
        QTest::newRow(style + "text by its type") << frames << -1 << QVariant("AI-101") << true;
        QTest::newRow(style + "colour") << frames << -1 << QVariant(QColor(Qt::red)) << true;
    }
}

// The library's line edits have the frame Qt's own delegates give theirs,
// as the style asks.
void tst_CellEditors::lineEditsAreFramedAsInQtsDelegates()
{
    QFETCH(bool, styleFrames);
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(bool, byValueType);

    // Kept as a name and not as a pointer, since setStyle() deletes the style it replaces.
    const QString styleBefore = QApplication::style()->objectName();
    QApplication::setStyle(new DelegateFrameStyle(styleFrames));
    // Restores the style also when a failed comparison leaves the function early; the
    // application's style would otherwise stay changed for the tests that follow.
    const auto restoreStyle = qScopeGuard([&styleBefore] { QApplication::setStyle(styleBefore); });
    QStandardItemModel standardModel;
    standardModel.appendRow(new QStandardItem(QStringLiteral("text")));
    QWidget parent;
    QStyledItemDelegate standardDelegate;
    // Made while the new style is in force, because the frame is decided when the editor is
    // created. Declared after its parent, so it is deleted first.
    std::unique_ptr<QWidget> standard(
        standardDelegate.createEditor(&parent, QStyleOptionViewItem(), standardModel.index(0, 0)));
    auto *standardLineEdit = qobject_cast<QLineEdit *>(standard.get());
    QVERIFY(standardLineEdit);

    block->setProperty("value", value);
    // A negative type writes no annotation, which leaves the choice to the default editor set
    // below.
    if (editType >= 0)
        PropertyAnnotations::setEditType(block.get(), "value", editType);
    if (byValueType)
        view->setDefaultEditor(CPropertyTreeView::EditorByValueType);
    view->setObject(block.get());
    view->edit(valueRow());
    auto *lineEdit = qobject_cast<QLineEdit *>(view->indexWidget(valueRow()));
    QVERIFY(lineEdit);
    QCOMPARE(lineEdit->hasFrame(), standardLineEdit->hasFrame());
    // The first comparison would also hold if both editors disregarded the style; this one ties
    // the frame to what the style asked for.
    QCOMPARE(lineEdit->hasFrame(), styleFrames);
}

// Makes the QApplication that the widgets need and runs the slots. The moc output has to be
// included below, since the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(tst_CellEditors)
#include "tst_celleditors.moc"
