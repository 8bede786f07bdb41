/*
 * Drives a property tree view with simulated clicks and compares what its Value cells return, draw
 * and write back. The fixture gets a new view before each test function or data row and drops it
 * afterwards, so a display mode set by one test can't leak into the next. A typical test puts a
 * value on an object, annotates it, hands the object to the view, switches to readable values,
 * then reads the cell through item roles or clicks it. Objects live on the test's stack and are
 * gone before cleanup() destroys the view that showed them.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "ModeObject.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"
#include "WarningCatcher.h"

#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>

// What idle Value cells show under each value display.
class tst_ReadableValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaultIsRaw();
    // Qt Test pairs a _data slot with its test by name alone, so rename both together. The test
    // then runs once for each row.
    void readableForms_data();
    void readableForms();
    void enumKeys();
    void oneClickTogglesACheckBox_data();
    void oneClickTogglesACheckBox();
    void oneClickOnSetAsksForTheCustomWindow();
    void enumsAreEditedByTheirKeys();

private:
    QModelIndex valueOf(const QByteArray &name) const;

    ViewFixture m_scene;
};

void tst_ReadableValues::init()
{
    // A failed check here makes Qt Test skip the test function, so the tests use the view without
    // checking it again.
    QVERIFY(m_scene.createView());
}

void tst_ReadableValues::cleanup()
{
    m_scene.destroyView();
}

// Looks the row up by its displayed property name at the time of the call. The index is a plain
// one, not persistent, so fetch it again after anything that rebuilds the rows.
QModelIndex tst_ReadableValues::valueOf(const QByteArray &name) const
{
    return valueCellOf(*m_scene.view, QString::fromUtf8(name));
}

void tst_ReadableValues::defaultIsRaw()
{
    CPropertyTreeView &view = *m_scene.view;
    QCOMPARE(view.valueDisplay(), CPropertyTreeView::RawValues);
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    QCOMPARE(view.valueDisplay(), CPropertyTreeView::ReadableValues);
}

void tst_ReadableValues::readableForms_data()
{
    QTest::addColumn<QVariant>("value");
    // QTest requires a row's values to have exactly the column's type, which is why enumerators
    // are cast to int below. Plain string literals are accepted for QString columns.
    QTest::addColumn<int>("editType");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("shown");

    const QStringList modes{"1-Manual", "2-Auto"};
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    font.setBold(true);
    const QDate date(2026, 12, 23);
    const QTime time(14, 30);
    // The default locale also gives the expected date and time texts, so those rows don't depend
    // on the machine's regional format.
    const QLocale locale;
    // The code is matched to an item, not used as a zero-based index: with two items, index 2
    // would not exist, yet 2 shows "2-Auto".
    QTest::newRow("combo code") << QVariant(2) << int(CProperty::ComboBox) << modes << "" << "2-Auto";
    // A code that no item carries falls back to the bare number instead of an empty cell.
    QTest::newRow("combo code without item") << QVariant(9) << int(CProperty::ComboBox) << modes << "" << "9";
    QTest::newRow("point") << QVariant(QPoint(3, 4)) << StandardEditor << QStringList() << "" << "3, 4";
    QTest::newRow("point, fractions") << QVariant(QPointF(1.5, 2)) << StandardEditor << QStringList() << "" << "1.5, 2";
    QTest::newRow("size") << QVariant(QSize(640, 480)) << StandardEditor << QStringList() << "" << "640 × 480";
    QTest::newRow("rect") << QVariant(QRect(1, 2, 30, 40)) << StandardEditor << QStringList() << "" << "1, 2, 30 × 40";
    QTest::newRow("font") << QVariant(font) << StandardEditor << QStringList() << "" << "DejaVu Sans, 9 pt, 粗体";
    QTest::newRow("color") << QVariant(QColor(255, 128, 0)) << StandardEditor << QStringList() << "" << "#ff8000";
    QTest::newRow("date") << QVariant(date) << StandardEditor << QStringList() << ""
                          << locale.toString(date, QLocale::ShortFormat);
    QTest::newRow("time") << QVariant(time) << StandardEditor << QStringList() << ""
                          << locale.toString(time, QLocale::ShortFormat);
    QTest::newRow("string list") << QVariant(QStringList{"a", "b"}) << StandardEditor << QStringList() << "" << "a; b";
    // Containers show only their number of entries, unlike the string list above, whose entries
    // are joined.
    QTest::newRow("list") << QVariant(QVariantList{1, 2, 3}) << StandardEditor << QStringList() << "" << "3 项";
    QTest::newRow("map") << QVariant(QVariantMap{{"a", 1}}) << StandardEditor << QStringList() << "" << "1 项";
    QTest::newRow("number with unit") << QVariant(250.5) << int(CProperty::DoubleSpinBox) << QStringList() << "m3/h"
                                      << "250.5 m3/h";
    QTest::newRow("text") << QVariant("AI1.PV") << 0 << QStringList() << "" << "AI1.PV";
}

void tst_ReadableValues::readableForms()
{
    QFETCH(QVariant, value);
    QFETCH(int, editType);
    QFETCH(QStringList, items);
    QFETCH(QString, unit);
    QFETCH(QString, shown);

    QObject object;
    object.setProperty("value", value);
    // Annotations are set before setObject(), so the view finds them when it first reads the
    // object.
    PropertyAnnotations::setEditType(&object, "value", editType);
    if (!items.isEmpty())
        PropertyAnnotations::setComboItems(&object, "value", items);
    PropertyAnnotations::setUnit(&object, "value", unit);
    CPropertyTreeView &view = *m_scene.view;
    view.setObject(&object);
    const QModelIndex cell = valueOf("value");
    // Recorded while the view still has its default display, as the reference for the switch back
    // at the end.
    const QVariant raw = cell.data();
    const QVariant rawDecoration = cell.data(Qt::DecorationRole);

    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    QCOMPARE(cell.data().toString(), shown);
    // Only the display text may change: editors read the edit role, which must still give the
    // original value and not its readable text.
    QCOMPARE(cell.data(Qt::EditRole), value);
    // A color keeps its swatch beside the text; the other types must have no decoration in
    // readable form.
    QCOMPARE(cell.data(Qt::DecorationRole),
             value.userType() == QMetaType::QColor ? value : QVariant());
    // The same index is used across both switches, so changing the display must keep the rows and
    // undo itself completely.
    view.setValueDisplay(CPropertyTreeView::RawValues);
    QCOMPARE(cell.data(), raw);
    QCOMPARE(cell.data(Qt::DecorationRole), rawDecoration);
}

void tst_ReadableValues::enumKeys()
{
    ModeObject object;
    CPropertyTreeView &view = *m_scene.view;
    view.setObject(&object);
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    QCOMPARE(valueOf("mode").data().toString(), QStringLiteral("Auto"));
    QCOMPARE(valueOf("access").data().toString(), QStringLiteral("Read | Write"));
    // The key is for display only; the edit role still converts to the enum's number.
    QCOMPARE(valueOf("mode").data(Qt::EditRole).toInt(), int(ModeObject::Auto));
    // Flags of a registered type are read as such, yet show their keys.
    QVariant::fromValue(ModeObject::Alarms());
    QCOMPARE(valueOf("alarms").data().toString(), QStringLiteral("Alarm | Log"));
}

void tst_ReadableValues::oneClickTogglesACheckBox_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QVariant>("written");

    // Numbers follow Qt::CheckState: 0 unchecked, 1 partially checked, 2 checked. A click turns 0
    // into 2 and 2 into 0.
    QTest::newRow("unchecked") << int(CProperty::CheckBox) << QVariant(0) << int(Qt::Unchecked) << QVariant(2);
    QTest::newRow("checked") << int(CProperty::CheckBox) << QVariant(2) << int(Qt::Checked) << QVariant(0);
    // The partial state is left for checked and is never the result of a click in these rows: 1
    // becomes 2.
    QTest::newRow("partially checked") << int(CProperty::CheckBox) << QVariant(1) << int(Qt::PartiallyChecked)
                                       << QVariant(2);
    QTest::newRow("bool stays bool") << int(CProperty::CheckBox) << QVariant(true) << int(Qt::Checked)
                                     << QVariant(false);
    QTest::newRow("bool, standard editor") << StandardEditor << QVariant(false) << int(Qt::Unchecked) << QVariant(true);
}

void tst_ReadableValues::oneClickTogglesACheckBox()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(int, shown);
    QFETCH(QVariant, written);

    QObject object;
    object.setProperty("value", value);
    PropertyAnnotations::setEditType(&object, "value", editType);
    CPropertyTreeView &view = *m_scene.view;
    // Here the display is chosen before the object is shown, the reverse of readableForms(), so
    // both orders are exercised.
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    view.setObject(&object);
    const QModelIndex cell = valueOf("value");
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), shown);
    // The box stands alone, without the number or "true" beside it.
    QCOMPARE(cell.data().toString(), QString());
    QSignalSpy changes(&view, &CPropertyTreeView::propertyValueChanged);

    const WarningCatcher catcher;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, checkIndicatorOf(view, cell));
    QCOMPARE(catcher.warnings(), QStringList());

    QCOMPARE(object.property("value"), written);
    // QVariant equality can convert between number types, so 0 written in place of false could
    // pass the check above. Comparing the types catches that.
    QCOMPARE(object.property("value").userType(), written.userType());
    QCOMPARE(changes.count(), 1);
    // The click toggles in place; no editor widget may be left open over the cell.
    QVERIFY(!view.indexWidget(cell));
}

void tst_ReadableValues::oneClickOnSetAsksForTheCustomWindow()
{
    TestBlock block;
    block.setProperty("curve", "P-1 curve");
    PropertyAnnotations::setEditType(&block, "curve", CProperty::PushButton);
    CPropertyTreeView &view = *m_scene.view;
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    view.setObject(&block);
    const QModelIndex cell = valueOf("curve");
    QCOMPARE(cell.data().toString(), QStringLiteral("P-1 curve"));
    const QRect rect = view.visualRect(cell);
    // The button is drawn, at the cell's right end only.
    const QRect rightEnd(rect.right() - 8, rect.top(), 8, rect.height());
    // These rectangles are in viewport coordinates, but grab(rect) returns an image that starts at
    // the cell's corner, hence the translation by -topLeft. For a cell whose left is 100, this
    // strip at x 100 becomes x 0 in the image.
    const QRect leftEnd(rect.left(), rect.top(), 8, rect.height());
    const QImage readable = view.viewport()->grab(rect).toImage();
    view.setValueDisplay(CPropertyTreeView::RawValues);
    const QImage raw = view.viewport()->grab(rect).toImage();
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    QVERIFY(readable.copy(rightEnd.translated(-rect.topLeft())) != raw.copy(rightEnd.translated(-rect.topLeft())));
    QCOMPARE(readable.copy(leftEnd.translated(-rect.topLeft())), raw.copy(leftEnd.translated(-rect.topLeft())));
    const WarningCatcher catcher;

    // The value's text opens nothing; the button, drawn at the right end,
    // asks at once.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 4, rect.center().y()));
    QCOMPARE(block.customWindowRequests, QStringList());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 4, rect.center().y()));
    // The request carries the property name and its current value, joined by "@@".
    QCOMPARE(block.customWindowRequests, QStringList{"curve@@P-1 curve"});
    QCOMPARE(catcher.warnings(), QStringList());
    QVERIFY(!view.indexWidget(cell));
    // Asking for the window must not write anything by itself.
    QCOMPARE(block.property("curve"), QVariant("P-1 curve"));
}

void tst_ReadableValues::enumsAreEditedByTheirKeys()
{
    ModeObject object;
    CPropertyTreeView &view = *m_scene.view;
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    view.setObject(&object);
    QSignalSpy changes(&view, &CPropertyTreeView::propertyValueChanged);
    const QModelIndex cell = valueOf("mode");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(cell).center());
    // The cast gives null if the cell has no editor or one of another kind, so it is checked
    // before use.
    auto *keys = qobject_cast<QComboBox *>(view.indexWidget(cell));
    QVERIFY(keys);
    QCOMPARE(keys->count(), 3);
    QCOMPARE(keys->currentText(), QStringLiteral("Auto"));
    // Opening the editor alone must not write.
    QCOMPARE(object.mode(), ModeObject::Auto);

    // A choice ends the edit and writes the enum's value.
    keys->setCurrentIndex(2);
    // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the test
    // emits it by hand.
    Q_EMIT keys->activated(2);
    // Polls while running the event loop, as the editor need not close within the signal.
    QTRY_VERIFY(!view.indexWidget(cell));
    QCOMPARE(object.mode(), ModeObject::Cascade);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(cell.data().toString(), QStringLiteral("Cascade"));

    // An open editor of the keys keeps writing keys when the display changes.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(cell).center());
    // The first combo box is gone by now, so the pointer has to be fetched anew.
    keys = qobject_cast<QComboBox *>(view.indexWidget(cell));
    QVERIFY(keys);
    view.setValueDisplay(CPropertyTreeView::RawValues);
    keys->setCurrentIndex(0);
    Q_EMIT keys->activated(0);
    QTRY_VERIFY(!view.indexWidget(cell));
    // Index 0 still means the first key, although the cell behind the editor already shows raw
    // values.
    QCOMPARE(object.mode(), ModeObject::Manual);
    view.setValueDisplay(CPropertyTreeView::ReadableValues);

    // An annotated enum keeps the editor it asks for; raw values keep Qt's.
    PropertyAnnotations::setEditType(&object, "mode", CProperty::SpinBox);
    // The annotation changed while the object was on show and without telling the view, so the
    // edit type must be looked up again when the editor opens.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(cell).center());
    QVERIFY(qobject_cast<QSpinBox *>(view.indexWidget(cell)));
}

// Creates the QApplication that widgets need and runs the test slots in the order of their
// declaration. The .moc include must follow because the Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(tst_ReadableValues)
#include "tst_readablevalues.moc"
