/*
 * Checks the widgets that a single CProperty row builds, fills and reads back for each edit type.
 * The row keeps no edit type of its own that these tests rely on: they write value and annotations
 * as properties of the block, and the row acts on what it finds there at each call. Building or
 * loading an editor must leave the block's value alone and emit no propertyChanged, while a change
 * made in the editor is written at once. Most tests therefore end by checking the value and the
 * spy's count.
 */
#include "CProperty.h"
#include "PropertyAnnotations.h"
#include "CheckStateRows.h"
#include "TestBlock.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOptionViewItem>

#include <memory>

// The editors a row builds, loads and reads, without a view around them.
class tst_ValueEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void createEditor_data();
    void createEditor();
    void spinBoxBoundsWithoutHints();
    void comboBoxItems_data();
    void comboBoxItems();
    void loadAndRead_data();
    void loadAndRead();
    void checkBoxLoading_data();
    void checkBoxLoading();
    void retypedRowDoesNotMisreadItsEditor_data();
    void retypedRowDoesNotMisreadItsEditor();

private:
    // Stores the value and the edit type on the block, then has the row build its editor. The
    // caller owns the result, which is null for a type that has no editor of its own.
    std::unique_ptr<QWidget> editor(int editType, const QVariant &value);

    std::unique_ptr<TestBlock> m_block;
    std::unique_ptr<CProperty> m_row;
    std::unique_ptr<QSignalSpy> m_changed;
    // Parent of the built editors. A test's unique_ptr deletes its editor first, which also takes
    // it off this widget's child list, so nothing is deleted twice.
    QWidget m_parent;
};

void tst_ValueEditors::init()
{
    m_block = std::make_unique<TestBlock>();
    m_row = std::make_unique<CProperty>("value", m_block.get(), nullptr);
    m_changed = std::make_unique<QSignalSpy>(m_row.get(), &CProperty::propertyChanged);
}

void tst_ValueEditors::cleanup()
{
    // Reverse of init(): the spy watches the row, and the row refers to the block.
    m_changed.reset();
    m_row.reset();
    m_block.reset();
}

std::unique_ptr<QWidget> tst_ValueEditors::editor(int editType, const QVariant &value)
{
    m_block->setProperty("value", value);
    PropertyAnnotations::setEditType(m_block.get(), "value", editType);
    return std::unique_ptr<QWidget>(m_row->createEditor(&m_parent, QStyleOptionViewItem()));
}

void tst_ValueEditors::createEditor_data()
{
    // A QVariant and not an int, so that an invalid one can stand for a row without annotation.
    QTest::addColumn<QVariant>("editType");
    QTest::addColumn<QVariant>("items");
    QTest::addColumn<QByteArray>("editorClass");

    const QVariant noItems;
    const QVariant items = QStringList{"a", "b"};
    QTest::newRow("no annotation") << QVariant() << noItems << QByteArray("QLineEdit");
    QTest::newRow("0 line edit") << QVariant(0) << noItems << QByteArray("QLineEdit");
    QTest::newRow("1 spin box") << QVariant(1) << noItems << QByteArray("QSpinBox");
    QTest::newRow("2 double spin box") << QVariant(2) << noItems << QByteArray("QDoubleSpinBox");
    QTest::newRow("3 combo box") << QVariant(3) << items << QByteArray("QComboBox");
    // A combo box with no items annotation is not built at all; createEditor() returns null, which
    // the empty class name stands for.
    QTest::newRow("3 without items") << QVariant(3) << noItems << QByteArray();
    QTest::newRow("4 check box") << QVariant(4) << noItems << QByteArray("QCheckBox");
    QTest::newRow("5 standard") << QVariant(5) << noItems << QByteArray();
    QTest::newRow("6 push button") << QVariant(6) << noItems << QByteArray("QPushButton");
    // Numbers outside the known types, 7 and -1 here, act like 5: the row builds nothing itself.
    QTest::newRow("7 standard") << QVariant(7) << noItems << QByteArray();
    QTest::newRow("-1 standard") << QVariant(-1) << noItems << QByteArray();
}

void tst_ValueEditors::createEditor()
{
    QFETCH(QVariant, editType);
    QFETCH(QVariant, items);
    QFETCH(QByteArray, editorClass);

    m_block->setProperty("value", "b");
    PropertyAnnotations::write(m_block.get(), PropertyAnnotations::ValueEditTypePrefix, "value", editType);
    PropertyAnnotations::write(m_block.get(), PropertyAnnotations::ComboBoxItemPrefix, "value", items);
    std::unique_ptr<QWidget> built(m_row->createEditor(&m_parent, QStyleOptionViewItem()));

    // A null editor is turned into an empty name, which compares equal to the empty QByteArray of
    // the data rows.
    QCOMPARE(QByteArray(built ? built->metaObject()->className() : ""), editorClass);
    if (built)
        QCOMPARE(built->parentWidget(), &m_parent);
    // The caption is fixed at first: it does not show the row's value "b", which a button gets
    // only through setEditorData().
    if (auto *button = qobject_cast<QPushButton *>(built.get()))
        QCOMPARE(button->text(), QString("Set"));
    QCOMPARE(m_block->property("value"), QVariant("b"));
    QCOMPARE(m_changed->count(), 0);
}

void tst_ValueEditors::spinBoxBoundsWithoutHints()
{
    std::unique_ptr<QWidget> spin = editor(CProperty::SpinBox, 0);
    auto *spinBox = qobject_cast<QSpinBox *>(spin.get());
    QVERIFY(spinBox);
    // One above the smallest int, -2147483648, so the range is symmetrical around zero.
    QCOMPARE(spinBox->minimum(), -2147483647);
    QCOMPARE(spinBox->maximum(), 2147483647);

    std::unique_ptr<QWidget> doubleSpin = editor(CProperty::DoubleSpinBox, 0.0);
    auto *doubleSpinBox = qobject_cast<QDoubleSpinBox *>(doubleSpin.get());
    QVERIFY(doubleSpinBox);
    QCOMPARE(doubleSpinBox->minimum(), -2147483647.0);
    QCOMPARE(doubleSpinBox->maximum(), 2147483647.0);
    // Set by the row, since a plain QDoubleSpinBox shows two decimals.
    QCOMPARE(doubleSpinBox->decimals(), 3);
    QCOMPARE(m_changed->count(), 0);
}

void tst_ValueEditors::comboBoxItems_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("items");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("current");

    const QStringList numbered{"1-A", "10-B", "1-C"};
    // An item matches when the part before its dash equals the value. For 1 these are "1-A" and
    // "1-C", while "10-B" is not taken for a 1; the later match is the one selected.
    QTest::newRow("dash rule, last match wins") << QVariant(1) << QVariant(numbered) << numbered << "1-C";
    QTest::newRow("case-sensitive") << QVariant("ab") << QVariant(QStringList{"ab-x", "AB-y"})
                                    << QStringList{"ab-x", "AB-y"} << "ab-x";
    // The text before the dash is empty in "-y" and "-z", so both match an empty value and the
    // last one is selected. "x" has no dash and does not match.
    QTest::newRow("empty value matches a dash") << QVariant("") << QVariant(QStringList{"x", "-y", "-z"})
                                                << QStringList{"x", "-y", "-z"} << "-z";
    // No dash is needed here: "abcd", which merely begins with the value, is selected although
    // "abc" equals it.
    QTest::newRow("three characters, no dash") << QVariant("abc") << QVariant(QStringList{"abc", "abcd"})
                                               << QStringList{"abc", "abcd"} << "abcd";
    // Index 0 stays selected, so the box can show "x" while the property still holds "q".
    QTest::newRow("no match keeps the first") << QVariant("q") << QVariant(QStringList{"x", "y"})
                                              << QStringList{"x", "y"} << "x";
    QTest::newRow("single string") << QVariant("only") << QVariant("only") << QStringList{"only"} << "only";
    // The number 5 gives an empty string list. The annotation does exist, though, so an empty
    // combo box is built, unlike the case with no annotation.
    QTest::newRow("converts to no strings") << QVariant("a") << QVariant(5) << QStringList() << "";
}

void tst_ValueEditors::comboBoxItems()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, items);
    QFETCH(QStringList, texts);
    QFETCH(QString, current);

    // The items must be written before editor() runs, because the row builds no combo box without
    // them.
    PropertyAnnotations::write(m_block.get(), PropertyAnnotations::ComboBoxItemPrefix, "value", items);
    std::unique_ptr<QWidget> built = editor(CProperty::ComboBox, value);
    auto *comboBox = qobject_cast<QComboBox *>(built.get());
    QVERIFY(comboBox);

    QStringList shown;
    for (int i = 0; i < comboBox->count(); ++i)
        shown << comboBox->itemText(i);
    QCOMPARE(shown, texts);
    QCOMPARE(comboBox->currentText(), current);
    // Selecting "1-C" for the value 1 is display only; the property must not become the item's
    // text.
    QCOMPARE(m_block->property("value"), value);
    QCOMPARE(m_changed->count(), 0);
}

void tst_ValueEditors::loadAndRead_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QVariant>("read");

    // The value read has the editor's type, not that of the data loaded: the number 12 comes back
    // as the text "12", and in the next row the text "42" as the number 42.
    QTest::newRow("line edit") << int(CProperty::LineEdit) << QVariant(12) << QVariant("12");
    QTest::newRow("spin box") << int(CProperty::SpinBox) << QVariant("42") << QVariant(42);
    QTest::newRow("double spin box") << int(CProperty::DoubleSpinBox) << QVariant(1.25) << QVariant(1.25);
    QTest::newRow("check box") << int(CProperty::CheckBox) << QVariant(2) << QVariant(2);
    QTest::newRow("push button") << int(CProperty::PushButton) << QVariant("caption") << QVariant("caption");
}

void tst_ValueEditors::loadAndRead()
{
    QFETCH(int, editType);
    QFETCH(QVariant, data);
    QFETCH(QVariant, read);

    std::unique_ptr<QWidget> built = editor(editType, QVariant("unchanged"));
    QVERIFY(built);
    // Blocked on purpose: setEditorData() must leave the signals unblocked even if they were
    // blocked when it was called, or later edits would go unnoticed.
    built->blockSignals(true);
    QVERIFY(m_row->setEditorData(built.get(), data));
    QVERIFY(!built->signalsBlocked());
    QCOMPARE(m_row->editorData(built.get()), read);
    // The data went into the widget alone; the block still holds the value that editor() stored.
    QCOMPARE(m_block->property("value"), QVariant("unchanged"));
    QCOMPARE(m_changed->count(), 0);
}

void tst_ValueEditors::checkBoxLoading_data()
{
    // The shared rows have to supply the columns "data" and "state" that the test fetches.
    addCheckStateRows("data");
}

void tst_ValueEditors::checkBoxLoading()
{
    QFETCH(QVariant, data);
    QFETCH(int, state);

    std::unique_ptr<QWidget> built = editor(CProperty::CheckBox, data);
    auto *checkBox = qobject_cast<QCheckBox *>(built.get());
    QVERIFY(checkBox);
    QVERIFY(m_row->setEditorData(checkBox, data));
    QCOMPARE(int(checkBox->checkState()), state);
    QCOMPARE(m_changed->count(), 0);

    // A Bool stays a Bool; numbers are check states.
    checkBox->setCheckState(state == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    const QVariant written = data.userType() == QMetaType::Bool ? QVariant(checkBox->isChecked())
                                                            : QVariant(int(checkBox->checkState()));
    QCOMPARE(m_block->property("value"), written);
    // Compared separately because QVariant can treat true and 1 as equal, which would hide a Bool
    // that had turned into a number.
    QCOMPARE(m_block->property("value").userType(), written.userType());
    QCOMPARE(m_changed->count(), 1);
}

void tst_ValueEditors::retypedRowDoesNotMisreadItsEditor_data()
{
    QTest::addColumn<int>("builtAs");
    QTest::addColumn<int>("retypedTo");

    QTest::newRow("line edit read as spin box") << int(CProperty::LineEdit) << int(CProperty::SpinBox);
    QTest::newRow("spin box read as double") << int(CProperty::SpinBox) << int(CProperty::DoubleSpinBox);
    QTest::newRow("check box read as button") << int(CProperty::CheckBox) << int(CProperty::PushButton);
    QTest::newRow("button read as check box") << int(CProperty::PushButton) << int(CProperty::CheckBox);
    QTest::newRow("spin box read as combo") << int(CProperty::SpinBox) << int(CProperty::ComboBox);
    // 5 and 7 have no editor built by the row, so here the row must turn away any widget it is
    // given, even one it made earlier.
    QTest::newRow("line edit read as standard") << int(CProperty::LineEdit) << 5;
    QTest::newRow("line edit read as 7") << int(CProperty::LineEdit) << 7;
}

void tst_ValueEditors::retypedRowDoesNotMisreadItsEditor()
{
    QFETCH(int, builtAs);
    QFETCH(int, retypedTo);

    std::unique_ptr<QWidget> built = editor(builtAs, QVariant(3));
    QVERIFY(built);
    QVERIFY(m_row->setEditorData(built.get(), QVariant(3)));
    // The user property is the widget's main value, such as the text of a line edit or the number
    // in a spin box. It is read without the row, so the later comparison does not depend on the
    // code under test.
    const QVariant before = built->metaObject()->userProperty().read(built.get());
    // The type changes while the editor exists, so widget and annotation no longer agree.
    PropertyAnnotations::setEditType(m_block.get(), "value", retypedTo);

    // An invalid QVariant says that there is nothing to read, so a line edit's text is not passed
    // off as a spin box's number.
    QVERIFY(!m_row->editorData(built.get()).isValid());
    // The refused load returns false and must leave the editor as it was: a spin box still shows
    // 3, not 9.
    QVERIFY(!m_row->setEditorData(built.get(), QVariant(9)));
    QCOMPARE(built->metaObject()->userProperty().read(built.get()), before);
    QCOMPARE(m_changed->count(), 0);
}

QTEST_MAIN(tst_ValueEditors)
#include "tst_valueeditors.moc"
