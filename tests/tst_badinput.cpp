/*
 * Feeds a property tree view malformed, oversized or out-of-range data and checks what the shown
 * object holds afterwards. The data functions fill tables of rows; a test then prepares a
 * TestBlock or a ModeObject, hands it to the view with setObject(), and acts through clicks, keys,
 * drops or a direct setValue(). Annotations and labels go onto the object before setObject(),
 * editor hints onto the view's own property after it. Where signals are counted, the spy is made
 * after setObject(), so only what the user action causes is seen. View and block are built anew
 * for each row.
 */
#include "CProperty.h"
#include "PropertyAnnotations.h"
#include "CPropertyTreeView.h"
#include "ModeObject.h"
#include "ViewCells.h"
#include "ViewFixture.h"
#include "TestBlock.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtTest/QSignalSpy>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <limits>
#include <memory>

// Host data of any type and size: annotations, property names, hint texts
// and dropped text. Each must give defined behaviour: no crash, no hang,
// nothing written that the user did not ask for.
class tst_BadInput : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each data row, not just once per test
    // function.
    void init();
    void cleanup();

    // Qt Test pairs the slots by name: it runs x_data() first and then x() once per row, so the
    // two must be renamed together.
    void editTypeAnnotation_data();
    void editTypeAnnotation();
    void comboItemAnnotation_data();
    void comboItemAnnotation();
    void checkStateNumbers_data();
    void checkStateNumbers();
    void dynamicPropertyNames_data();
    void dynamicPropertyNames();
    void editorHints_data();
    void editorHints();
    void droppedText_data();
    void droppedText();
    void enumValues_data();
    void enumValues();
    void unknownEnumNumbersStayNumbers_data();
    void unknownEnumNumbersStayNumbers();

private:
    // Not a slot, so Qt Test does not run it as a test; two data functions call it to share its
    // rows.
    void annotationValues();
    QModelIndex cell(int row, int column) const { return cellOf(*view, row, column); }
    // Opens the editor of `row`'s value by a click and leaves it with
    // Escape; the editor, if any, is returned while open through `check`.
    void openAndLeave(int row, const std::function<void(QWidget *)> &check = {});

    // A new block per row, so dynamic properties and annotations set by one row cannot reach the
    // next.
    std::unique_ptr<TestBlock> m_block;
};

void tst_BadInput::init()
{
    m_block = std::make_unique<TestBlock>();
    QVERIFY(createView());
}

void tst_BadInput::cleanup()
{
    // The reverse order of init(): the view goes first, so it is never left showing a deleted
    // block.
    destroyView();
    m_block.reset();
}

// A failing check in here, or in the passed function, returns only from that function; the test is
// marked failed but its caller goes on.
void tst_BadInput::openAndLeave(int row, const std::function<void(QWidget *)> &check)
{
    // A click reaches only what lies inside the viewport, so the row is scrolled into view before
    // its rectangle is taken.
    view->scrollTo(cell(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(cell(row, 1)).center());
    // The pointer is guarded because the view may delete the editor at any time. It is null when
    // the click opened none, and `check` is then called with null.
    QPointer<QWidget> editor = view->indexWidget(cell(row, 1));
    if (check)
        check(editor);
    if (editor) {
        QTest::keyClick(editor, Qt::Key_Escape);
        // Waits instead of testing once, since an editor may be removed only when control returns
        // to the event loop.
        QTRY_VERIFY(!view->indexWidget(cell(row, 1)));
    }
    // Rendering makes the delegate paint the odd data too, which would otherwise depend on the
    // platform's repaint timing.
    QVERIFY(!view->grab().isNull());
}

// Host data of any type as an annotation, and the edit type it gives: only
// integers, and what converts to one within the int range, select one.
void tst_BadInput::annotationValues()
{
    // The edit type 0 is the result for whatever selects none. comboItemAnnotation() uses the same
    // rows but fetches only the annotation.
    QTest::addColumn<QVariant>("annotation");
    QTest::addColumn<int>("editType");

    const double huge = std::numeric_limits<double>::max();
    const int smallest = std::numeric_limits<int>::min();
    QTest::newRow("invalid") << QVariant() << 0;
    QTest::newRow("text") << QVariant("spin box") << 0;
    QTest::newRow("number text") << QVariant("3") << 3;
    QTest::newRow("huge number text") << QVariant("99999999999999999999") << 0;
    QTest::newRow("list") << QVariant(QVariantList{1, "two", QVariantList{3}}) << 0;
    QTest::newRow("string list") << QVariant(QStringList{"a", "", "c"}) << 0;
    QTest::newRow("map") << QVariant(QVariantMap{{"type", 3}}) << 0;
    QTest::newRow("colour") << QVariant(QColor(Qt::red)) << 0;
    // The length is given because the first byte is NUL; without it the array would end before
    // that byte.
    QTest::newRow("byte array") << QVariant(QByteArray("\x00\xff\x03", 3)) << 0;
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 0;
    QTest::newRow("infinity") << QVariant(-std::numeric_limits<double>::infinity()) << 0;
    QTest::newRow("huge double") << QVariant(huge) << 0;
    QTest::newRow("huge integer") << QVariant(std::numeric_limits<qlonglong>::max()) << 0;
    // A negative number within the int range comes back unchanged: the edit type is neither
    // clamped nor replaced by 0.
    QTest::newRow("smallest int") << QVariant(smallest) << smallest;
    QTest::newRow("bool") << QVariant(true) << 1;
}

void tst_BadInput::editTypeAnnotation_data()
{
    annotationValues();
}

void tst_BadInput::editTypeAnnotation()
{
    QFETCH(QVariant, annotation);

    m_block->setProperty("value", "keep");
    PropertyAnnotations::write(m_block.get(), PropertyAnnotations::ValueEditTypePrefix, "value", annotation);
    // Should a row select the combo box, its list already holds the current text "keep".
    PropertyAnnotations::setComboItems(m_block.get(), "value", {"keep", "other"});
    view->setObject(m_block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    // QTEST compares with the "editType" column of the current row, so that column needs no
    // QFETCH.
    QTEST(view->getProperty(cell(3, 0))->editType(), "editType");
    openAndLeave(3);
    QCOMPARE(m_block->property("value"), QVariant("keep"));
    QCOMPARE(changed.count(), 0);
}

void tst_BadInput::comboItemAnnotation_data()
{
    annotationValues();
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << QString::number(i);
    // The edit type is left out, as comboItemAnnotation() never fetches it.
    QTest::newRow("many items") << QVariant(many);
}

void tst_BadInput::comboItemAnnotation()
{
    QFETCH(QVariant, annotation);

    m_block->setProperty("value", "keep");
    PropertyAnnotations::setEditType(m_block.get(), "value", CProperty::ComboBox);
    PropertyAnnotations::write(m_block.get(), PropertyAnnotations::ComboBoxItemPrefix, "value", annotation);
    view->setObject(m_block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    // An editor must open for any valid annotation, even one that is no list, and none for the
    // invalid one.
    openAndLeave(3, [&](QWidget *editor) { QCOMPARE(editor != nullptr, annotation.isValid()); });
    QCOMPARE(m_block->property("value"), QVariant("keep"));
    QCOMPARE(changed.count(), 0);
}

void tst_BadInput::checkStateNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("state");

    // The numbers need not be a Qt::CheckState: 3 lies above Qt::Checked, which is 2, and still
    // shows as checked. The property must stay 3, as showing it is no edit.
    QTest::newRow("3") << QVariant(3) << int(Qt::Checked);
    QTest::newRow("-1") << QVariant(-1) << int(Qt::Checked);
    QTest::newRow("huge") << QVariant(std::numeric_limits<int>::max()) << int(Qt::Checked);
    QTest::newRow("text") << QVariant("checked") << int(Qt::Unchecked);
    // Whatever Qt makes of NaN as an int, the box shows one of its states.
    QTest::newRow("NaN") << QVariant(std::numeric_limits<double>::quiet_NaN()) << -1;
}

void tst_BadInput::checkStateNumbers()
{
    QFETCH(QVariant, value);
    QFETCH(int, state);

    m_block->setProperty("value", value);
    PropertyAnnotations::setEditType(m_block.get(), "value", CProperty::CheckBox);
    view->setObject(m_block.get());

    openAndLeave(3, [&](QWidget *editor) {
        auto *checkBox = qobject_cast<QCheckBox *>(editor);
        QVERIFY(checkBox);
        // A state of -1 marks a row without a fixed expectation; only the type of the editor and
        // the kept value are then checked.
        if (state >= 0)
            QCOMPARE(int(checkBox->checkState()), state);
    });
    // Compared as text: NaN equals nothing, not even itself.
    QCOMPARE(m_block->property("value").toString(), value.toString());
}

void tst_BadInput::dynamicPropertyNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("shown");

    QTest::newRow("empty") << QByteArray("") << true;
    // 1 << 20 is 1048576 bytes of 'n'.
    QTest::newRow("1 MB") << QByteArray(1 << 20, 'n') << true;
    QTest::newRow("invalid UTF-8") << QByteArray("bad\xff\xfename") << false;
    // The lead byte E6 announces a sequence of three bytes, but only two are there.
    QTest::newRow("truncated UTF-8") << QByteArray("\xe6\xb5") << false;
    QTest::newRow("valid UTF-8") << QString("测点串").toUtf8() << true;
}

void tst_BadInput::dynamicPropertyNames()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, shown);

    m_block->setProperty(name.constData(), "keep");
    view->setObject(m_block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    // The block shows three rows of its own, so a dynamic property that is shown makes a fourth,
    // at index 3. A name that is not valid UTF-8 gets no row, though the object still holds the
    // property.
    QCOMPARE(view->model()->rowCount(view->model()->index(0, 0)), shown ? 4 : 3);
    // Refreshing must neither add the row a second time nor bring in a name left out before.
    view->updateObject(m_block.get());
    QCOMPARE(view->model()->rowCount(view->model()->index(0, 0)), shown ? 4 : 3);
    if (shown)
        openAndLeave(3);
    QCOMPARE(m_block->property(name.constData()), QVariant("keep"));
    QCOMPARE(changed.count(), 0);
}

void tst_BadInput::editorHints_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QString>("hints");

    const int spin = CProperty::SpinBox;
    QTest::newRow("empty") << spin << QString();
    // 12 characters times 8334 make 100008; the next row has 11 times 9091, which is 100001, in
    // one unbroken piece.
    QTest::newRow("100,000 characters of pairs") << spin << QString("maximum=100;").repeated(8334);
    QTest::newRow("100,000 characters, no ;") << spin << QString("maximum=100").repeated(9091);
    QTest::newRow("100,000 characters of =") << int(CProperty::LineEdit) << QString(100000, QLatin1Char('='));
    QTest::newRow("only separators") << spin << "=;=;==;;;";
    QTest::newRow("unknown and empty names") << spin << "=1; nonsense=2; \x01\x02=3;";
    // A hint may name the editor's own value property; the 5 in the object must survive it, as the
    // text hint below must not reach the object either.
    QTest::newRow("value through hints") << spin << "value=99;";
    QTest::newRow("line edit text") << int(CProperty::LineEdit) << "text=typed by hint;";
    QTest::newRow("wrong types") << spin << "minimum=abc; maximum=[]; wrapping=maybe;";
    QTest::newRow("hidden editor") << int(CProperty::LineEdit) << "visible=false; enabled=false;";
}

void tst_BadInput::editorHints()
{
    QFETCH(int, editType);
    QFETCH(QString, hints);

    m_block->setProperty("value", 5);
    PropertyAnnotations::setEditType(m_block.get(), "value", editType);
    view->setObject(m_block.get());
    // The hints go onto the property the view made for the row, so this has to follow setObject().
    view->getProperty(cell(3, 0))->setEditorHints(hints);
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);

    openAndLeave(3, [](QWidget *editor) {
        QVERIFY(editor);
        // An editor left with its signals blocked would also pass the no-change checks below, but
        // could not report what the user types.
        QVERIFY(!editor->signalsBlocked());
    });
    QCOMPARE(m_block->property("value"), QVariant(5));
    QCOMPARE(changed.count(), 0);
}

void tst_BadInput::droppedText_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("10 MB") << QByteArray(10 << 20, 'p');
    // The literal is split because a hex escape takes in every hex digit that follows: "\xfe1"
    // would be read as one escape.
    QTest::newRow("not UTF-8") << QByteArray("AI\xff\xfe" "1.PV");
    // Split so that the 1 does not join the octal escape, and given the length 4 (A, I, NUL, 1)
    // because reading would otherwise stop at the NUL.
    QTest::newRow("NUL bytes") << QByteArray("AI\0" "1", 4);
}

void tst_BadInput::droppedText()
{
    QFETCH(QByteArray, bytes);

    m_block->labels.insert("value", "测点串1");
    m_block->setProperty("value", "old");
    view->setObject(m_block.get());
    QSignalSpy changed(view.get(), &CPropertyTreeView::propertyChanged);
    QMimeData point;
    point.setData("text/plain", bytes);
    const QPoint position = view->visualRect(cell(3, 1)).center();

    dropOnto(*view, position, point);

    // The expected value is what QMimeData itself makes of the bytes, so the test does not fix how
    // bad UTF-8 is decoded.
    QCOMPARE(m_block->property("value"), QVariant(point.text()));
    // One drop gives exactly one change signal, for an empty text as well.
    QCOMPARE(changed.count(), 1);
    // The neighbouring properties show that the drop changed only the row it landed on.
    QCOMPARE(m_block->period(), 50);
    QCOMPARE(m_block->gain(), 1.5);
    QVERIFY(!view->grab().isNull());
}

void tst_BadInput::enumValues_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("held");

    // The modes start at Auto and the access flags at Read and Write, so a row expecting these
    // tests that the value was refused.
    const int autoMode = ModeObject::Auto;
    const int readWrite = ModeObject::Read | ModeObject::Write;
    QTest::newRow("key") << QByteArray("mode") << false << QVariant("Cascade") << int(ModeObject::Cascade);
    QTest::newRow("a key's value") << QByteArray("mode") << false << QVariant(2) << int(ModeObject::Cascade);
    QTest::newRow("value of the enum's type")
        << QByteArray("mode") << false << QVariant::fromValue(ModeObject::Manual) << int(ModeObject::Manual);
    QTest::newRow("number of no key") << QByteArray("mode") << false << QVariant(17) << autoMode;
    QTest::newRow("text of no key") << QByteArray("mode") << false << QVariant("17") << autoMode;
    // Cut to an int, 2.5 would become 2, the number of Cascade; it must be refused instead.
    QTest::newRow("fraction") << QByteArray("mode") << false << QVariant(2.5) << autoMode;
    // A double spin box stepped below the first key.
    QTest::newRow("negative number") << QByteArray("mode") << false << QVariant(-1.0) << autoMode;
    // The value is 8589934594. Its low 32 bits are 2, so narrowing it to int before the range
    // check would wrongly select Cascade.
    QTest::newRow("beyond int, a key's value below")
        << QByteArray("mode") << false << QVariant((qlonglong(1) << 33) | 2) << autoMode;
    QTest::newRow("flag key") << QByteArray("access") << false << QVariant("Write") << int(ModeObject::Write);
    QTest::newRow("known bits") << QByteArray("access") << false << QVariant(1) << int(ModeObject::Read);
    // Zero is a valid set of flags, unlike the unknown bit 8 below, which leaves the old flags in
    // place.
    QTest::newRow("no bits") << QByteArray("access") << false << QVariant(0) << 0;
    QTest::newRow("unknown bit") << QByteArray("access") << false << QVariant(8) << readWrite;
    QTest::newRow("dropped key") << QByteArray("mode") << true << QVariant("Cascade") << int(ModeObject::Cascade);
    QTest::newRow("dropped number of no key") << QByteArray("mode") << true << QVariant("17") << autoMode;
}

// A declared enum or flag property takes only values its enumerator knows:
// a number of no key, written into a host's enum, is undefined behaviour.
void tst_BadInput::enumValues()
{
    QFETCH(QByteArray, property);
    QFETCH(bool, dropped);
    QFETCH(QVariant, value);
    QFETCH(int, held);

    ModeObject object;
    object.labels.insert(QString::fromUtf8(property), CPropertyTreeView::pointStringKeyWord());
    view->setObject(&object);
    const QModelIndex row = valueCellOf(*view, QString::fromUtf8(property));
    QVERIFY(row.isValid());
    // A drop delivers the value as text, while setValue() receives the variant with its type; both
    // must end in the same check.
    if (dropped) {
        QMimeData point;
        point.setText(value.toString());
        dropOnto(*view, view->visualRect(row).center(), point);
    } else {
        view->getProperty(row)->setValue(value);
    }
    // Read as an int, so one comparison serves both the enum and the flags.
    QCOMPARE(object.property(property.constData()).toInt(), held);
}

void tst_BadInput::unknownEnumNumbersStayNumbers_data()
{
    QTest::addColumn<QString>("path");

    for (const char *path : {"typed live", "typed on finish", "default, modified", "default, bold label",
                             "default, reset", "pasted"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

// A number that no key of a declared enum stands for is compared and
// refused as a number: a value of the enum's type holding it would be
// undefined behaviour, which the sanitizer build reports.
void tst_BadInput::unknownEnumNumbersStayNumbers()
{
    QFETCH(QString, path);
    ModeObject object;
    view->setContextActions(CPropertyTreeView::AllContextActions);
    view->setCommitPolicy(path.endsWith("on finish") ? CPropertyTreeView::CommitOnFinish
                                                     : CPropertyTreeView::CommitLive);
    // No key of the mode has the number 7, so the default can be compared with the current value
    // but not written.
    if (path.startsWith("default"))
        PropertyAnnotations::setDefault(&object, "mode", 7);
    if (path.endsWith("bold label"))
        view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(&object);
    const QModelIndex mode = valueCellOf(*view, QStringLiteral("mode"));
    QSignalSpy rejections(view.get(), &CPropertyTreeView::valueRejected);

    if (path.startsWith("typed")) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(mode).center());
        auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(mode));
        QVERIFY(editor);
        // With the old text selected, the typed 7 replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_7);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->indexWidget(mode));
        // Under either commit policy there is one rejection: in live mode the Return key must not
        // report the refused 7 again.
        QCOMPARE(rejections.count(), 1);
        QCOMPARE(rejections.at(0).at(2).toString(), QStringLiteral("7"));
    } else if (path == QLatin1String("default, modified")) {
        // The object holds Auto, which differs from 7, so the row counts as modified though 7 is
        // no valid mode.
        QVERIFY(view->isValueModified(mode));
    } else if (path == QLatin1String("default, bold label")) {
        // Painting is the step under test here: the row is drawn while its default is a number
        // without a key.
        QVERIFY(!view->grab().isNull());
    } else if (path == QLatin1String("default, reset")) {
        // The reset must report failure, since the default cannot be written into the enum.
        QVERIFY(!view->resetValue(mode));
    } else {
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        view->setCurrentIndex(mode);
        QTest::keySequence(view.get(), QKeySequence::Paste);
    }
    // Whatever the path, the 7 must not have reached the object.
    QCOMPARE(object.mode(), ModeObject::Auto);
}

// The generated file is included below because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"
