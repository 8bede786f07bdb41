/*
 * Exercises property rows without a view: a row is built on an object and a property name, then
 * read, written or asked about its label, editor and access. Values and annotations live on the
 * object as properties, and the row looks them up there by name, so a test can change the object
 * and check the row, or write through the row and check the object. The label is the exception,
 * being fixed when the row is made. One test works a level below, on the list that keeps a
 * parent's rows in order and numbers them.
 */
#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "PropertyAnnotations.h"

#include "AnnotationNames.h"
#include "LocaleCodec.h"
#include "PlainObject.h"
#include "SameValue.h"
#include "TestBlock.h"
#include "ViewCells.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <limits>
#include <memory>

using namespace PropertyAnnotations;

class tst_Rows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showName_data();
    void showName();
    void blockLabelIsAskedOnce();
    void itemWithoutObject();
    void setValue_data();
    void setValue();
    void boolIsWrittenExceptForPushButtons_data();
    void boolIsWrittenExceptForPushButtons();
    void valueIsTheSameForEveryRole();
    void editType_data();
    void editType();
    void isReadOnly_data();
    void isReadOnly();
    void readOnlyFollowsDynamicProperties();
    void findPropertyObject();
    void rowNumbersFollowTheRows_data();
    void rowNumbersFollowTheRows();
    void destroyedObject();
    void nonAsciiNamesUseUtf8UnderAnyLocale();
};

void tst_Rows::showName_data()
{
    QTest::addColumn<bool>("onBlock");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");

    QTest::newRow("input port") << false << annotationText(InPortShowNamePrefix, "IN1") << "端口IN1显示名称";
    // The prefix is taken out wherever it stands in the name, not just at the start: A and B are
    // left and join to AB.
    QTest::newRow("every prefix removed")
        << false << annotationText(InPortShowNamePrefix, "A") + annotationText(InPortShowNamePrefix, "B")
        << "端口AB显示名称";
    QTest::newRow("output port") << false << annotationText(OutPortShowNamePrefix, "OUT1") << "端口OUT1显示名称";
    QTest::newRow("element show name") << false << annotationText(ShowName) << "图元显示名称";
    // The prefix is matched by case, so the lower-case name is no port and stays its own label.
    QTest::newRow("prefix case") << false << annotationText(InPortShowNamePrefix, "IN1").toLower()
        << annotationText(InPortShowNamePrefix, "IN1").toLower();
    // Unlike the port prefixes, this name has to match as a whole. With X after it, it is an
    // ordinary name, which a block may label, as in a row below.
    QTest::newRow("show name with suffix") << false << annotationText(ShowName, "X") << annotationText(ShowName, "X");
    QTest::newRow("plain name") << false << "period" << "period";
    QTest::newRow("block label") << true << "period" << "周期";
    QTest::newRow("block, unlabelled") << true << "gain" << "gain";
    QTest::newRow("block, show name with suffix") << true << annotationText(ShowName, "X") << "扩展名";
    QTest::newRow("block, port wins") << true << annotationText(OutPortShowNamePrefix, "Q") << "端口Q显示名称";
    QTest::newRow("block, element show name") << true << annotationText(ShowName) << "图元显示名称";
}

void tst_Rows::showName()
{
    QFETCH(bool, onBlock);
    QFETCH(QString, name);
    QFETCH(QString, label);

    TestBlock block;
    // The entries marked wrong must not show up: the fixed texts for ports and for the element's
    // show name win over the block's own labels.
    block.labels = {{"period", "周期"},
                    {annotationText(ShowName, "X"), "扩展名"},
                    {annotationText(OutPortShowNamePrefix, "Q"), "wrong"},
                    {annotationText(ShowName), "wrong"}};
    PlainObject plain;
    QObject *object = onBlock ? static_cast<QObject *>(&block) : &plain;

    const CProperty item(name, object, nullptr);
    QCOMPARE(item.objectName(), label);
}

// The block is asked while the row is being made, so a label changed afterwards is not seen. The
// port row gets its fixed text without asking, which is why period is the only request.
void tst_Rows::blockLabelIsAskedOnce()
{
    TestBlock block;
    block.labels.insert("period", "周期");
    const CProperty row("period", &block, nullptr);
    const CProperty port(annotationText(InPortShowNamePrefix, "IN1"), &block, nullptr);
    block.labels.insert("period", "changed later");

    QCOMPARE(block.labelRequests, QStringList{"period"});
    QCOMPARE(row.objectName(), QString("周期"));
}

// A row made without an object is a root. It answers a search for a null object with itself, since
// its own is null.
void tst_Rows::itemWithoutObject()
{
    CProperty item("Root", nullptr, nullptr);
    QSignalSpy changed(&item, &CProperty::propertyChanged);

    QVERIFY(item.isRoot());
    QVERIFY(!item.value().isValid());
    QCOMPARE(item.editType(), 0);
    QVERIFY(item.isReadOnly());
    QCOMPARE(item.findPropertyObject(nullptr), &item);

    // An invalid value equals the current one, so nothing is signalled. 5 differs and is signalled
    // once, though there is no object to store it and the value stays invalid.
    item.setValue(QVariant());
    QCOMPARE(changed.count(), 0);
    item.setValue(QVariant(5));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!item.value().isValid());
}

void tst_Rows::setValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    // How often propertyChanged is sent. It counts calls whose value differs from the current one,
    // not writes that succeeded: a refused value still gives 1.
    QTest::addColumn<int>("changes");

    QTest::newRow("differing int") << "period" << QVariant(70) << QVariant(70) << 1;
    QTest::newRow("converted from text") << "period" << QVariant("80") << QVariant(80) << 1;
    QTest::newRow("equal value") << "period" << QVariant(50) << QVariant(50) << 0;
    // The text 50 becomes the int 50 before it is compared, so it is no change.
    QTest::newRow("equal after conversion") << "period" << QVariant("50") << QVariant(50) << 0;
    QTest::newRow("read-only, refused") << "tag" << QVariant("AI-02") << QVariant("AI-01") << 1;
    QTest::newRow("not convertible, refused") << "period" << QVariant("x") << QVariant(50) << 1;
    QTest::newRow("dynamic") << "note" << QVariant("new") << QVariant("new") << 1;
    QTest::newRow("dynamic changes type") << "note" << QVariant(3) << QVariant(3) << 1;
    // Values are compared as Qt 5 compares them, converted to the current
    // value's type, also where Qt 6 would call them different.
    QTest::newRow("equal text as bool") << "flag" << QVariant("true") << QVariant(true) << 0;
    QTest::newRow("equal text as bytes") << "bytes" << QVariant("abc") << QVariant(QByteArray("abc")) << 0;
    QTest::newRow("equal bytes as text") << "note" << QVariant(QByteArray("old")) << QVariant("old") << 0;
    const QVariant nan(std::numeric_limits<double>::quiet_NaN());
    // NaN is not equal to itself under ==, so without a rule of its own this would be signalled as
    // a change.
    QTest::newRow("NaN again") << "ratio" << nan << nan << 0;
    QTest::newRow("number for NaN") << "ratio" << QVariant(0.5) << QVariant(0.5) << 1;
    QTest::newRow("NaN for a number") << "gain" << nan << nan << 1;
}

void tst_Rows::setValue()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(int, changes);

    TestBlock block;
    block.setProperty("note", "old");
    block.setProperty("flag", true);
    block.setProperty("bytes", QByteArray("abc"));
    block.setProperty("ratio", std::numeric_limits<double>::quiet_NaN());
    CProperty item(name, &block, nullptr);
    QSignalSpy changed(&item, &CProperty::propertyChanged);

    item.setValue(value);
    COMPARE_VALUE(block.property(name.toUtf8()), expected);
    QCOMPARE(changed.count(), changes);
}

void tst_Rows::boolIsWrittenExceptForPushButtons_data()
{
    QTest::addColumn<QVariant>("editType");
    QTest::addColumn<bool>("written");

    QTest::newRow("no annotation") << QVariant() << true;
    QTest::newRow("standard editor") << QVariant(StandardEditor) << true;
    QTest::newRow("check box") << QVariant(4) << true;
    // For a push button the property stays false, yet the signal is sent, so a listener still
    // learns of the call.
    QTest::newRow("push button") << QVariant(6) << false;
}

void tst_Rows::boolIsWrittenExceptForPushButtons()
{
    QFETCH(QVariant, editType);
    QFETCH(bool, written);

    PlainObject object;
    object.setProperty("enabled", false);
    PropertyAnnotations::write(&object, PropertyAnnotations::ValueEditTypePrefix, "enabled", editType);
    CProperty item("enabled", &object, nullptr);
    QSignalSpy changed(&item, &CProperty::propertyChanged);

    item.setValue(QVariant(true));
    QCOMPARE(object.property("enabled").toBool(), written);
    QCOMPARE(changed.count(), 1);
}

// The role makes no difference for these five, and a name the object does not have gives an
// invalid value.
void tst_Rows::valueIsTheSameForEveryRole()
{
    TestBlock block;
    const CProperty item("gain", &block, nullptr);
    for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::EditRole),
                     int(Qt::ToolTipRole), int(Qt::UserRole)})
        QCOMPARE(item.value(role), QVariant(1.5));
    QVERIFY(!CProperty("unknown", &block, nullptr).value().isValid());
}

void tst_Rows::editType_data()
{
    QTest::addColumn<QByteArray>("annotation");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("editType");

    QTest::newRow("absent") << QByteArray() << QVariant() << 0;
    QTest::newRow("int") << annotationName(ValueEditTypePrefix, "period") << QVariant(3) << 3;
    QTest::newRow("text number") << annotationName(ValueEditTypePrefix, "period") << QVariant("2") << 2;
    QTest::newRow("text") << annotationName(ValueEditTypePrefix, "period") << QVariant("combo") << 0;
    // The number is not checked against the known editors: -1 comes back as it is.
    QTest::newRow("negative") << annotationName(ValueEditTypePrefix, "period") << QVariant(-1) << -1;
    QTest::newRow("other case") << annotationName(ValueEditTypePrefix, "Period") << QVariant(4) << 0;
    // The property name follows the prefix directly, so this annotates a property called _period,
    // and period itself has no annotation.
    QTest::newRow("no separator expected") << annotationName(ValueEditTypePrefix, "_period") << QVariant(4) << 0;
}

void tst_Rows::editType()
{
    QFETCH(QByteArray, annotation);
    QFETCH(QVariant, value);
    QFETCH(int, editType);

    TestBlock block;
    if (!annotation.isEmpty())
        block.setProperty(annotation, value);
    QCOMPARE(CProperty("period", &block, nullptr).editType(), editType);
}

void tst_Rows::isReadOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("writable declared") << "period" << false;
    QTest::newRow("declared without write") << "tag" << true;
    QTest::newRow("dynamic") << "note" << false;
    QTest::newRow("unknown") << "missing" << true;
}

void tst_Rows::isReadOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);

    TestBlock block;
    block.setProperty("note", "text");
    QCOMPARE(CProperty(name, &block, nullptr).isReadOnly(), readOnly);
}

// A row must stay right while the places in the object's list of dynamic names shift. From a, b,
// c, removing a moves c from place 2 to 1; setting a again puts it at the end; removing b then
// leaves c, a.
void tst_Rows::readOnlyFollowsDynamicProperties()
{
    PlainObject object;
    for (const char *name : {"a", "b", "c"})
        object.setProperty(name, 1);
    const CProperty a("a", &object, nullptr);
    const CProperty c("c", &object, nullptr);
    QVERIFY(!a.isReadOnly());
    QVERIFY(!c.isReadOnly());

    object.setProperty("a", QVariant());
    QVERIFY(a.isReadOnly());
    QVERIFY(!c.isReadOnly());
    object.setProperty("a", 2);
    object.setProperty("b", QVariant());
    QVERIFY(!a.isReadOnly());
    QVERIFY(!c.isReadOnly());
    object.setProperty("c", QVariant());
    QVERIFY(c.isReadOnly());
}

// The search tries the starting row itself, then the rows below it, and gives the first one made
// for the object. Three rows here belong to the first object, under two class rows, and a1 leads
// them.
void tst_Rows::findPropertyObject()
{
    PlainObject first;
    PlainObject second;
    PlainObject absent;
    CProperty root("Root", nullptr, nullptr);
    auto *classA = new CProperty("PlainObject", nullptr, &root);
    auto *a1 = new CProperty("level", &first, classA);
    new CProperty("note", &first, classA);
    auto *classB = new CProperty("PlainObject", nullptr, &root);
    auto *b1 = new CProperty("level", &second, classB);
    auto *classA2 = new CProperty("PlainObject", nullptr, &root);
    new CProperty("level", &first, classA2);

    QCOMPARE(root.findPropertyObject(&first), a1);
    QCOMPARE(root.findPropertyObject(&second), b1);
    QCOMPARE(root.findPropertyObject(&absent), nullptr);
    QCOMPARE(root.findPropertyObject(nullptr), &root);
    QCOMPARE(classB->findPropertyObject(nullptr), classB);
    // The search stays below classB, so rows of the first object under its siblings are not found.
    QCOMPARE(classB->findPropertyObject(&first), nullptr);
    QCOMPARE(b1->findPropertyObject(&second), b1);
}

void tst_Rows::rowNumbersFollowTheRows_data()
{
    QTest::addColumn<QStringList>("steps");

    // "take F C" takes C rows from row F, "put A" makes a row at row A,
    // "add" one after the rows, "delete R" deletes row R as a host would,
    // "numbers" asks every row for its number.
    QTest::newRow("runs taken down the rows")
        << QStringList{"take 1 2", "take 3 1", "take 6 3", "numbers", "add", "take 0 1"};
    QTest::newRow("numbers asked between runs")
        << QStringList{"take 1 2", "numbers", "take 3 1", "numbers", "take 6 3"};
    QTest::newRow("runs taken up the rows") << QStringList{"take 8 2", "take 4 1", "take 0 2"};
    QTest::newRow("rows put in between runs")
        << QStringList{"take 2 2", "put 2", "take 5 1", "put 0", "numbers", "put 9", "take 1 3"};
    // Of the 12 starting rows, the first take leaves 9 and add makes 10. Taking 9 from the top
    // leaves just the added row, and the last add makes 2.
    QTest::newRow("the last rows taken") << QStringList{"take 9 3", "add", "take 0 9", "add"};
    // A row deleted directly has to take itself out of the list, since no takeRun() has done it
    // before.
    QTest::newRow("rows deleted by the host")
        << QStringList{"take 3 1", "delete 0", "delete 5", "numbers", "delete 2", "put 1"};
}

// A row's number is its place among its parent's rows after any change,
// whether or not numbers were asked for on the way.
void tst_Rows::rowNumbersFollowTheRows()
{
    QFETCH(QStringList, steps);

    PlainObject object;
    CProperty classRow("PlainObject", nullptr, nullptr);
    QVector<CProperty *> expected;
    int made = 0;
    // A negative place means after the last row. The counter runs on when rows are removed, so no
    // name is used twice.
    const auto make = [&](int at) {
        CProperty *row = CPropertyPrivate::makeRow(QString::number(made++), &object, classRow, at);
        expected.insert(at < 0 ? expected.size() : at, row);
    };
    for (int i = 0; i < 12; ++i)
        make(-1);
    const auto check = [&](const QString &step) {
        const RowList &rows = *CPropertyPrivate::rowsOf(classRow);
        QCOMPARE(rows.size(), expected.size());
        // The sizes were compared first, and a mismatch returns from the check, so both lists have
        // a row at each place asked for.
        for (int row = 0; row < expected.size(); ++row) {
            QVERIFY2(rows.at(row) == expected.at(row), qPrintable(step));
            QVERIFY2(rows.numberOf(*expected.at(row)) == row, qPrintable(step));
        }
    };
    for (const QString &step : qAsConst(steps)) {
        const QStringList words = step.split(' ');
        // The words add and numbers stand alone, so value() is used where at() would be out of
        // range; the resulting 0 is not used for them.
        const int first = words.value(1).toInt();
        RowList &rows = *CPropertyPrivate::of(classRow).rows;
        if (words.first() == "take") {
            const int count = words.at(2).toInt();
            // takeRun() hands over the rows without deleting them, so the test deletes them, while
            // expected still holds their pointers.
            QCOMPARE(rows.takeRun(first, count), expected.mid(first, count));
            qDeleteAll(expected.mid(first, count));
            expected.remove(first, count);
        } else if (words.first() == "put" || words.first() == "add") {
            make(words.first() == "add" ? -1 : first);
        } else if (words.first() == "delete") {
            delete expected.takeAt(first);
        } else {
            // The list is checked only here and at the end, so several changes can pile up before
            // a number is asked for.
            check(step);
        }
    }
    check(QStringLiteral("at the end"));
}

// The row outlives its object. It then has no value and no editor type and is read-only, but it is
// still no root, so a null propertyObject() alone does not mark one. The label survives because
// the row keeps it.
void tst_Rows::destroyedObject()
{
    auto block = std::make_unique<TestBlock>();
    block->setProperty("note", "text");
    PropertyAnnotations::setEditType(block.get(), "note", CProperty::DoubleSpinBox);
    CProperty item("note", block.get(), nullptr);
    block.reset();

    QVERIFY(!item.isRoot());
    QCOMPARE(item.propertyObject(), nullptr);
    QVERIFY(!item.value().isValid());
    QVERIFY(item.isReadOnly());
    QCOMPARE(item.editType(), 0);
    QCOMPARE(item.objectName(), QString("note"));
    item.setValue(QVariant("ignored"));
    QVERIFY(!item.value().isValid());
}

// These characters have other bytes in GB18030 than in UTF-8, so a row that encoded its name by
// the locale would miss both the property and its annotation.
void tst_Rows::nonAsciiNamesUseUtf8UnderAnyLocale()
{
    const LocaleCodec gb18030("GB18030");
    SKIP_UNLESS_IN_EFFECT(gb18030);

    TestBlock block;
    block.setProperty(QString("测点串1").toUtf8(), "AI1.PV");
    PropertyAnnotations::setEditType(&block, "测点串1", CProperty::DoubleSpinBox);
    CProperty item("测点串1", &block, nullptr);

    QCOMPARE(item.value(), QVariant("AI1.PV"));
    // 2 is the number of CProperty::DoubleSpinBox, set above.
    QCOMPARE(item.editType(), 2);
    QVERIFY(!item.isReadOnly());
    item.setValue(QVariant("AI2.PV"));
    QCOMPARE(block.property(QString("测点串1").toUtf8()), QVariant("AI2.PV"));
}

QTEST_GUILESS_MAIN(tst_Rows)
#include "tst_rows.moc"
