/*
 * Checks how CPropertyModel turns objects into a two-column tree, with a class row per added
 * object and a row below it per shown property, and which signals it sends on the way. Most tests
 * follow one path: addItem() builds the rows, the object's dynamic properties are changed behind
 * the model's back, and updateItem() has to bring the rows in line. Results are read through
 * labels, item pointers and signal spies. init() gives each test a new model under Qt's model
 * tester. The shown objects are mostly locals of a test and die before cleanup() deletes the
 * model, so the model must cope with rows whose object is gone. The host reaction test also builds
 * a view of its own.
 */
#include "AnnotationNames.h"
#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyTreeView.h"
#include "DerivedObject.h"
#include "LocaleCodec.h"
#include "PlainObject.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewFixture.h"

#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

using namespace PropertyAnnotations;

using RowRange = QPair<int, int>;

namespace {

// What a host does from inside a removal signal. hostReactsToRowRemoval() has one switch that
// performs the reaction and another that checks its outcome, so a new value needs a case in both
// and an entry in the data table.
enum RemovalReaction { ShowOther, ShowNothing, AddOther, RefreshAgain, DeleteObject, DeleteModel };

// The dynamic properties of the removal tests, in rows 1 and on below the
// declared "level".
QByteArray numbered(int number)
{
    return "p" + QByteArray::number(number);
}

// `groups` groups of `size` properties from property `from` on, of which
// the first `gone` go, and the removal announced for each group.
struct GoneGroups
{
    // Numbers of the properties, as numbered() takes them, in rising order.
    QVector<int> gone;
    // First and last row of each run as they stand when it is announced, with the runs above it
    // already removed.
    QVector<RowRange> announced;
};

// Needs `gone` between 1 and `size`. Properties below `from` and the last `size - gone` of each
// group are the ones kept.
GoneGroups goneGroups(int from, int groups, int size, int gone)
{
    GoneGroups result;
    for (int group = 0; group < groups; ++group) {
        const int first = from + group * size;
        for (int number = first; number < first + gone; ++number)
            result.gone << number;
        // Property n starts out in row n + 1, and each earlier group has pulled the rows up by
        // `gone`. For groups of 300 from 10 with 290 gone, group 0 is announced as rows 11 to 300;
        // group 1 starts at property 310, so at row 311 - 290 = 21, and runs to 310.
        const int row = first + 1 - group * gone;
        result.announced << RowRange(row, row + gone - 1);
    }
    return result;
}

// Two runs of 290 gone properties, ten kept before each.
GoneGroups twoLongRuns()
{
    // Properties 10 to 299 and 310 to 599 go. The callers create 610 properties, which leaves ten
    // more after the second run.
    return goneGroups(10, 2, 300, 290);
}

// Takes the `gone` properties from `object`; the labels of the rows kept.
QStringList takeProperties(QObject &object, int properties, const QVector<int> &gone)
{
    // The list opens with the declared "level", so the result fits a PlainObject and not just any
    // QObject.
    QStringList kept{"level"};
    for (int number = 0; number < properties; ++number) {
        // Setting an invalid QVariant is Qt's way of removing a dynamic property; the model hears
        // nothing of it until it is refreshed.
        if (gone.contains(number))
            object.setProperty(numbered(number), QVariant());
        else
            kept << numbered(number);
    }
    return kept;
}

// Works on the plain Qt interface, so it reads the view's model as well as m_model.
QStringList rowLabels(const QAbstractItemModel &m_model, const QModelIndex &parent)
{
    QStringList result;
    for (int row = 0; row < m_model.rowCount(parent); ++row)
        result << m_model.index(row, 0, parent).data().toString();
    return result;
}

} // namespace

// Lets the enum travel through a QVariant, which addColumn() and QFETCH need. The macro has to
// stand at global scope, ahead of its first use in the test data.
Q_DECLARE_METATYPE(RemovalReaction)

class tst_ItemModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyModel();
    void indexContract();
    void classRowLabel();
    void userPropertiesInDeclarationOrder();
    void dynamicRowsInObjectOrder();
    void dynamicFilter_data();
    void dynamicFilter();
    void dataRoles();
    void longTextIsShortenedForDisplay_data();
    void longTextIsShortenedForDisplay();
    void flags_data();
    void flags();
    void headerData_data();
    void headerData();
    void buddy();
    void setData_data();
    void setData();
    void rowChangesReachTheModel();
    void removedRowsStayUntilTheEventLoop_data();
    void removedRowsStayUntilTheEventLoop();
    void addItemAnnouncesInsertions();
    void clearAnnouncesRemoval();
    void refreshRemovesGoneRows();
    void refreshAnnouncesEachRunOfGoneRowsOnce_data();
    void refreshAnnouncesEachRunOfGoneRowsOnce();
    void hostReactsToRowRemoval_data();
    void hostReactsToRowRemoval();
    void refreshAppendsNewRows();
    void refreshKeepsRowsOfReaddedProperties();
    void refreshKeepsRelabelledRows();
    void refreshFollowsPortShowNameSwitch();
    void refreshReadsTheMarkerOfEachRow();
    void labelEqualToAnotherNameHidesNothing();
    void refreshFindsFirstOfTwoClassRows();
    void refreshWhenFoundRowIsRemoved();
    void refreshReachesClassRowsWithoutRows();
    void refreshWithinParent();
    void nonAsciiNamesUnderGb18030_data();
    void nonAsciiNamesUnderGb18030();
    void destroyedObjectIsSafe();
    void refreshAfterAnAddressIsReused();
    void descriptionIsTheNameCellsTooltip();

private:
    // Rows hang below column 0 of a class row; its value cell has no children, so this index is
    // the one to pass as a parent.
    QModelIndex classIndex(int row) const { return m_model->index(row, 0); }
    QStringList labels(const QModelIndex &parent) const;
    // Maps a cell to the CProperty behind its row. Both columns give the same pointer, so
    // comparing pointers before and after a refresh shows whether a row was kept or rebuilt.
    CProperty *item(const QModelIndex &index) const
    {
        return CPropertyModel::itemAt(index);
    }

    // Declared before the tester, so that it outlives the tester also when the members are
    // destroyed without cleanup().
    std::unique_ptr<CPropertyModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_ItemModel::init()
{
    m_model = std::make_unique<CPropertyModel>();
    // Watches from the empty model on, so each insertion, removal and index query of the test is
    // checked against Qt's model rules and reported as a test failure.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_ItemModel::cleanup()
{
    // The tester goes first, so it is not left watching a model that is being destroyed.
    m_tester.reset();
    m_model.reset();
}

QStringList tst_ItemModel::labels(const QModelIndex &parent) const
{
    return rowLabels(*m_model, parent);
}

// Both columns exist without rows, and clearing a model that has none changes nothing.
void tst_ItemModel::emptyModel()
{
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->columnCount(), 2);
    m_model->clear();
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_model->columnCount(), 2);
}

void tst_ItemModel::indexContract()
{
    TestBlock block;
    m_model->addItem(&block);
    const QModelIndex classRow = classIndex(0);
    const QModelIndex period = m_model->index(0, 0, classRow);

    // One step outside the valid range on each side: one class row, so row 1 is out, and two
    // columns, so column 2 is out. Such positions must give an invalid index and not a cell of
    // some other row.
    QVERIFY(!m_model->index(1, 0).isValid());
    QVERIFY(!m_model->index(-1, 0).isValid());
    QVERIFY(!m_model->index(0, 2).isValid());
    QVERIFY(!m_model->index(0, -1).isValid());
    QVERIFY(!m_model->index(m_model->rowCount(classRow), 0, classRow).isValid());
    QCOMPARE(m_model->parent(classRow), QModelIndex());
    QCOMPARE(m_model->parent(period), classRow);
    // The parent of a value cell is the class row's column 0, not its column 1. Qt's tree model
    // convention keeps children below the first column, and the value cell further down is checked
    // to be childless for the same reason.
    QCOMPARE(m_model->parent(period.sibling(0, 1)), classRow);
    QCOMPARE(item(period.sibling(0, 1)), item(period));

    const QModelIndex valueCell = classRow.sibling(0, 1);
    QCOMPARE(m_model->rowCount(valueCell), 0);
    QVERIFY(!m_model->index(0, 0, valueCell).isValid());
}

// A plain object is labelled with its class name and a block with its show name. The block left at
// its defaults still reads "TestBlock".
void tst_ItemModel::classRowLabel()
{
    PlainObject plain;
    TestBlock block;
    TestBlock named;
    named.showName = "PID 1";
    m_model->addItem(&plain);
    m_model->addItem(&block);
    m_model->addItem(&named);

    QCOMPARE(labels(QModelIndex()), QStringList({"PlainObject", "TestBlock", "PID 1"}));
    QVERIFY(item(classIndex(0))->isRoot());
    QCOMPARE(item(classIndex(2))->name(), QString("PID 1"));
}

// Declared rows come in a fixed order, whatever the object's dynamic properties are. The three
// rows of TestBlock counted here are the base for the row numbers in later tests: "period" 0,
// "gain" 1, "tag" 2 and the first dynamic row 3.
void tst_ItemModel::userPropertiesInDeclarationOrder()
{
    DerivedObject derived;
    TestBlock block;
    m_model->addItem(&derived);
    m_model->addItem(&block);

    QCOMPARE(labels(classIndex(0)), QStringList({"level", "enabled"}));
    QCOMPARE(labels(classIndex(1)), QStringList({"period", "gain", "tag"}));
    QCOMPARE(item(m_model->index(0, 0, classIndex(0)))->propertyObject(), &derived);
}

// Dynamic rows follow the order in which the properties were set, not the alphabet: "zeta" stays
// ahead of "alpha". The edit type set in between is a dynamic property too, but takes no row.
void tst_ItemModel::dynamicRowsInObjectOrder()
{
    PlainObject object;
    object.setProperty("zeta", 1);
    object.setProperty("alpha", 2);
    PropertyAnnotations::setEditType(&object, "zeta", CProperty::SpinBox);
    object.setProperty("mid", 3);
    m_model->addItem(&object);

    QCOMPARE(labels(classIndex(0)), QStringList({"level", "zeta", "alpha", "mid"}));
    // The marker sits on the row's CProperty, not on the shown object. Declared rows have none at
    // all, while dynamic rows carry a true bool; a refresh reads it to decide which rows may go.
    QVERIFY(!item(m_model->index(0, 0, classIndex(0)))->property(PropertyAnnotations::DynamicRowMarker).isValid());
    const QVariant marker = item(m_model->index(1, 0, classIndex(0)))->property(PropertyAnnotations::DynamicRowMarker);
    QCOMPARE(marker.userType(), int(QMetaType::Bool));
    QVERIFY(marker.toBool());
}

void tst_ItemModel::dynamicFilter_data()
{
    // `onBlock` chooses between a TestBlock and a PlainObject, `portShowNames` is the block's
    // switch, and `shown` tells whether the property gets a row.
    QTest::addColumn<bool>("onBlock");
    QTest::addColumn<bool>("portShowNames");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shown");

    QTest::newRow("plain name") << false << true << "period2" << true;
    QTest::newRow("edit type") << false << true << annotationText(ValueEditTypePrefix, "level") << false;
    QTest::newRow("combo items") << false << true << annotationText(ComboBoxItemPrefix, "level") << false;
    QTest::newRow("level in tree") << false << true << annotationText(LevelInTreePrefix) << false;
    QTest::newRow("level in tree, suffix") << false << true << annotationText(LevelInTreePrefix, "3") << false;
    QTest::newRow("double underscore") << false << true << annotationText(ReservedPrefix, "anything") << false;
    QTest::newRow("element show name") << false << true << annotationText(ShowName) << true;
    // The prefixes are matched with their case, so the same name in lower case is an ordinary
    // property.
    QTest::newRow("other case prefix") << false << true << annotationText(LevelInTreePrefix).toLower() << true;
    // The switch belongs to blocks. On another object a port show name is shown even though the
    // column says false.
    QTest::newRow("port, not a block") << false << false << annotationText(InPortShowNamePrefix, "IN1") << true;
    QTest::newRow("in port, enabled") << true << true << annotationText(InPortShowNamePrefix, "IN1") << true;
    QTest::newRow("out port, enabled") << true << true << annotationText(OutPortShowNamePrefix, "Q") << true;
    QTest::newRow("in port, disabled") << true << false << annotationText(InPortShowNamePrefix, "IN1") << false;
    QTest::newRow("out port, disabled") << true << false << annotationText(OutPortShowNamePrefix, "Q") << false;
    // Turning the switch off hides the port names alone; the block's other underscore name keeps
    // its row.
    QTest::newRow("block, disabled, other") << true << false << annotationText(ShowName) << true;
}

void tst_ItemModel::dynamicFilter()
{
    QFETCH(bool, onBlock);
    QFETCH(bool, portShowNames);
    QFETCH(QString, name);
    QFETCH(bool, shown);

    TestBlock block;
    // Set before addItem(), because the switch is read when rows are built and again at a refresh,
    // not followed in between.
    block.setPortShowNameFunctionEnable(portShowNames);
    PlainObject plain;
    // The cast gives both branches a common pointer type; TestBlock and PlainObject pointers have
    // none of their own for the conditional operator.
    QObject *object = onBlock ? static_cast<QObject *>(&block) : &plain;
    object->setProperty(name.toUtf8(), "value");
    m_model->addItem(object);

    bool found = false;
    // Searched by name() and not by label, since the label of a port row is a text made from the
    // port's name.
    for (int row = 0; row < m_model->rowCount(classIndex(0)); ++row)
        found |= item(m_model->index(row, 0, classIndex(0)))->name() == name;
    QCOMPARE(found, shown);

    // A refresh has to filter just as the first build did, or it would add the hidden row now. The
    // count is the declared rows plus the shown one: 3 + 1 = 4 for an enabled port on a block, 3 +
    // 0 = 3 for a disabled one.
    m_model->updateItem(object);
    QCOMPARE(m_model->rowCount(classIndex(0)), (onBlock ? 3 : 1) + (shown ? 1 : 0));
}

void tst_ItemModel::dataRoles()
{
    TestBlock block;
    m_model->addItem(&block);
    const QModelIndex classRow = classIndex(0);
    const QModelIndex gain = m_model->index(1, 1, classRow);
    const QColor button = QApplication::palette("QTreeView").color(QPalette::Active, QPalette::Button);

    QCOMPARE(classRow.data(), QVariant("TestBlock"));
    QVERIFY(!classRow.sibling(0, 1).data().isValid());
    // Both cells of a class row have the tree view's button colour as background, and property
    // rows leave the background to the view.
    for (int column : {0, 1}) {
        const QVariant background = classRow.sibling(0, column).data(Qt::BackgroundRole);
        QCOMPARE(background.userType(), int(QMetaType::QColor));
        QCOMPARE(background.value<QColor>(), button);
        QVERIFY(!gain.sibling(1, column).data(Qt::BackgroundRole).isValid());
    }
    // These roles share one answer per cell: the typed value in column 1 and the label in column
    // 0. Note that the decoration role is among them.
    for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::EditRole),
                     int(Qt::ToolTipRole)}) {
        QCOMPARE(gain.data(role), QVariant(1.5));
        QCOMPARE(gain.sibling(1, 0).data(role), QVariant("gain"));
    }
    // Other roles, and a number that is no role, give an invalid QVariant, which lets views fall
    // back to their defaults.
    for (int role : {int(Qt::StatusTipRole), int(Qt::UserRole), -1})
        QVERIFY(!gain.data(role).isValid());
    QVERIFY(!m_model->data(QModelIndex()).isValid());

    // Changed past the model and without a refresh: data() reads the object at each call and keeps
    // no copy of the value.
    block.setGain(2.5);
    QCOMPARE(gain.data(), QVariant(2.5));
}

void tst_ItemModel::longTextIsShortenedForDisplay_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");

    const QString thousand(1000, QLatin1Char('x'));
    // The limit itself: 1,000 characters are shown untouched. One more and the last is replaced by
    // an ellipsis, so the shown text is then 1,001 characters long.
    QTest::newRow("1,000 characters") << QVariant(thousand) << thousand;
    QTest::newRow("1,001 characters") << QVariant(thousand + "y") << QString(thousand + QChar(0x2026));
    QTest::newRow("bytes") << QVariant(QByteArray(5000, 'x')) << QString(thousand + QChar(0x2026));
    // Other values are shown as their text, and cut the same way.
    const auto cut = [](const QVariant &value) { return value.toString().left(1000) + QChar(0x2026); };
    // The family name alone passes the limit, as it opens the text a font converts to.
    const QVariant font = QFont(QString(3000, QLatin1Char('f')));
    QTest::newRow("font of a long family") << font << cut(font);
    const QVariant url = QUrl(QStringLiteral("http://host/") + QString(5000, QLatin1Char('u')));
    QTest::newRow("long URL") << url << cut(url);
    // Qt converts a string list to text when it has exactly one item, so a second item would leave
    // nothing to cut here.
    const QVariant list = QStringList{QString(5000, QLatin1Char('s'))};
    QTest::newRow("string list of one long item") << list << cut(list);
}

void tst_ItemModel::longTextIsShortenedForDisplay()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);

    // The name is as long as the value's text, and cut the same way.
    PlainObject object;
    // Naming the property after its value's text lets one row test both cells. It lands in row 1,
    // after the declared "level".
    object.setProperty(value.toString().toUtf8(), value);
    m_model->addItem(&object);
    const QModelIndex valueCell = m_model->index(1, 1, classIndex(0));
    const QModelIndex nameCell = valueCell.sibling(1, 0);

    for (const QModelIndex &cell : {valueCell, nameCell}) {
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), shown);
    }
    // The edit role keeps the whole value. An editor that started from the shortened text would
    // write the cut back into the object.
    QCOMPARE(valueCell.data(Qt::EditRole), value);
    QCOMPARE(nameCell.data(Qt::EditRole).toString(), value.toString());
}

void tst_ItemModel::flags_data()
{
    // A row of -1 stands for the class row itself; other numbers count the rows below it.
    QTest::addColumn<int>("row");
    QTest::addColumn<Qt::ItemFlags>("flags");

    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    // Drawn disabled: selectable and draggable, neither enabled nor editable.
    const Qt::ItemFlags readOnly = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Enabled so that it can be opened and closed, but neither selectable nor editable.
    QTest::newRow("class row") << -1 << Qt::ItemFlags(Qt::ItemIsEnabled);
    QTest::newRow("writable declared") << 0 << editable;
    QTest::newRow("read-only declared") << 2 << readOnly;
    // Row 3 is the "note" that the test sets, right after the three declared rows.
    QTest::newRow("dynamic") << 3 << editable;
}

void tst_ItemModel::flags()
{
    QFETCH(int, row);
    QFETCH(Qt::ItemFlags, flags);

    TestBlock block;
    block.setProperty("note", "text");
    m_model->addItem(&block);
    const QModelIndex name = row < 0 ? classIndex(0) : m_model->index(row, 0, classIndex(0));
    QCOMPARE(m_model->flags(name), flags);
    // Both cells of a row share their flags, so a read-only property looks disabled over its whole
    // width.
    QCOMPARE(m_model->flags(name.sibling(name.row(), 1)), flags);
    QCOMPARE(m_model->flags(QModelIndex()), Qt::NoItemFlags);
}

void tst_ItemModel::headerData_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("text");

    QTest::newRow("name") << 0 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant("Name");
    QTest::newRow("value") << 1 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant("Value");
    // Headings exist for two more sections than the two columns the model reports; a section past
    // these four gets an invalid QVariant.
    QTest::newRow("in") << 2 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant("IN");
    QTest::newRow("out") << 3 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant("OUT");
    QTest::newRow("beyond") << 4 << int(Qt::Horizontal) << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("vertical") << 0 << int(Qt::Vertical) << int(Qt::DisplayRole) << QVariant();
    QTest::newRow("edit role") << 0 << int(Qt::Horizontal) << int(Qt::EditRole) << QVariant();
}

void tst_ItemModel::headerData()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(int, role);
    QFETCH(QVariant, text);

    QCOMPARE(m_model->headerData(section, Qt::Orientation(orientation), role), text);
}

// Qt's views open the editor on an index's buddy, so an edit begun on the name lands in the value
// cell. A value cell is its own buddy, and an invalid index stays invalid.
void tst_ItemModel::buddy()
{
    TestBlock block;
    m_model->addItem(&block);
    const QModelIndex name = m_model->index(1, 0, classIndex(0));
    const QModelIndex value = name.sibling(1, 1);

    QCOMPARE(m_model->buddy(name), value);
    QCOMPARE(m_model->buddy(value), value);
    QCOMPARE(m_model->buddy(QModelIndex()), QModelIndex());
}

void tst_ItemModel::setData_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("result");
    // How many propertyChanged and dataChanged signals one setData() call sends; `period` is what
    // the block holds afterwards, having started at 50.
    QTest::addColumn<int>("propertyChanges");
    QTest::addColumn<int>("dataChanges");
    QTest::addColumn<int>("period");

    QTest::newRow("value, edit role") << 1 << int(Qt::EditRole) << QVariant(70) << true << 1 << 1 << 70;
    QTest::newRow("value, display role") << 1 << int(Qt::DisplayRole) << QVariant(70) << true << 1 << 1 << 70;
    // Writing the value already held succeeds and still sends dataChanged, but a host is not told
    // of a property change.
    QTest::newRow("value, equal") << 1 << int(Qt::EditRole) << QVariant(50) << true << 0 << 1 << 50;
    // "x" does not convert to an int, so the period stays at 50. The call nevertheless returns
    // true and sends both signals, so neither proves that the value was taken.
    QTest::newRow("value, refused") << 1 << int(Qt::EditRole) << QVariant("x") << true << 1 << 1 << 50;
    QTest::newRow("value, other role") << 1 << int(Qt::UserRole) << QVariant(70) << false << 0 << 0 << 50;
    // A name cell accepts the edit roles and reports its data as changed, yet nothing is written
    // to the object.
    QTest::newRow("name cell") << 0 << int(Qt::EditRole) << QVariant(70) << true << 0 << 1 << 50;
    QTest::newRow("name cell, other role") << 0 << int(Qt::ToolTipRole) << QVariant(70) << false << 0 << 0 << 50;
}

void tst_ItemModel::setData()
{
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QFETCH(int, propertyChanges);
    QFETCH(int, dataChanges);
    QFETCH(int, period);

    TestBlock block;
    m_model->addItem(&block);
    const QModelIndex cell = m_model->index(0, column, classIndex(0));
    // Both signals are noted in one list, so that their order can be checked and not just their
    // number.
    QStringList order;
    connect(m_model.get(), &CPropertyModel::propertyChanged, [&order] { order << "property"; });
    connect(m_model.get(), &CPropertyModel::dataChanged,
            [&order, cell](const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles) {
                // A failed comparison returns from this lambda and not from the test, so "data" is
                // then not noted; the failure itself is still recorded.
                QCOMPARE(topLeft, cell);
                QCOMPARE(bottomRight, cell);
                // An empty role list is Qt's way of saying that any role may have changed.
                QVERIFY(roles.isEmpty());
                order << "data";
            });

    QCOMPARE(m_model->setData(cell, value, role), result);
    QCOMPARE(order.count("property"), propertyChanges);
    QCOMPARE(order.count("data"), dataChanges);
    // propertyChanged comes first, so a host that reacts to it acts before the views are told to
    // repaint the cell.
    if (propertyChanges > 0)
        QCOMPARE(order.first(), QString("property"));
    QCOMPARE(block.period(), period);
    QVERIFY(!m_model->setData(QModelIndex(), value, role));
}

// Here the write goes to the CProperty directly and not through setData(), as code holding a row
// from getProperty() may do. The model has to pass the row's signal on.
void tst_ItemModel::rowChangesReachTheModel()
{
    TestBlock block;
    m_model->addItem(&block);
    CProperty *row = item(m_model->index(0, 1, classIndex(0)));
    QStringList order;
    connect(row, &CProperty::propertyChanged, [&order] { order << "row"; });
    connect(m_model.get(), &CPropertyModel::propertyChanged, [&order] { order << "model"; });

    row->setValue(QVariant(60));
    // Qt calls slots in the order they were connected. The model connected to the row when it
    // built it, ahead of the test, so its relay is noted first.
    QCOMPARE(order, QStringList({"model", "row"}));
    QCOMPARE(block.period(), 60);

    order.clear();
    // A class row relays as well. Just "model" is noted, because the "row" listener is connected
    // to the period's row.
    item(classIndex(0))->setValue(QVariant(1));
    QCOMPARE(order, QStringList{"model"});

    // A host that empties the model from the relay deletes the row.
    order.clear();
    connect(m_model.get(), &CPropertyModel::propertyChanged, m_model.get(), &CPropertyModel::clear);
    // The relay runs inside the row's own signal, so the row is removed while its setValue() is
    // still on the stack and must stay alive until that returns. The test's listener on the row is
    // no longer reached, which leaves "model" alone in the list.
    row->setValue(QVariant(70));
    QCOMPARE(order, QStringList{"model"});
    QCOMPARE(m_model->rowCount(), 0);
}

void tst_ItemModel::removedRowsStayUntilTheEventLoop_data()
{
    QTest::addColumn<bool>("cleared");

    QTest::newRow("model cleared") << true;
    QTest::newRow("property gone") << false;
}

// Qt may hold a plain index of a row that a host removed while Qt's call
// was under way, and make a persistent index of it afterwards, as
// setCurrentIndex() does: the row stays until control returns to the event
// loop and leads nowhere, and such persistent indexes are invalidated
// before it goes.
void tst_ItemModel::removedRowsStayUntilTheEventLoop()
{
    QFETCH(bool, cleared);

    TestBlock block;
    block.setProperty("note", 1);
    m_model->addItem(&block);
    // Row 3 is "note", behind the three declared rows. It is kept as a plain QModelIndex, which Qt
    // does not update or invalidate when rows go.
    const QModelIndex stale = m_model->index(3, 1, classIndex(0));
    // A removed row's index, and of a removed row with rows below it.
    const QModelIndex staleParent = cleared ? classIndex(0) : stale.sibling(3, 0);
    // Turns null when the row is deleted, which lets the test tell a removed row that still exists
    // from one that is gone.
    const QPointer<CProperty> row = item(stale);
    QCOMPARE(row->name(), QStringLiteral("note"));
    if (cleared) {
        m_model->clear();
    } else {
        block.setProperty("note", QVariant());
        m_model->updateItem(&block);
    }

    QVERIFY(row);
    // The row is still in memory but detached: it has no parent, children, data or flags, and
    // refuses writes, so Qt's views find nothing to follow from it.
    QCOMPARE(m_model->parent(stale), QModelIndex());
    QCOMPARE(m_model->parent(staleParent), QModelIndex());
    QCOMPARE(m_model->rowCount(staleParent), 0);
    QCOMPARE(m_model->index(0, 0, staleParent), QModelIndex());
    QCOMPARE(m_model->data(stale), QVariant());
    QCOMPARE(m_model->flags(stale), Qt::NoItemFlags);
    QVERIFY(!m_model->setData(stale, 5));
    // The persistent index is made after the removal, so the removal's own signals could not
    // invalidate it. The insertion that follows makes Qt go through its persistent indexes while
    // this one still points at the detached row.
    const QPersistentModelIndex kept(stale);
    m_model->addItem(&block);
    // Carries out the pending deletions without running an event loop. Afterwards the row is gone
    // and the persistent index has been invalidated with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!row);
    QVERIFY(!kept.isValid());
    m_model->clear();
    // Shows that the refused write of 5 did not reach the block: it still has 1 when the model was
    // cleared, and the property was not created anew when it had been removed.
    QCOMPARE(block.property("note"), cleared ? QVariant(1) : QVariant());
}

void tst_ItemModel::addItemAnnouncesInsertions()
{
    PlainObject first;
    PlainObject second;
    TestBlock block;
    block.setProperty("a", 1);
    // Lies between "a" and "b" in the object's order, but must neither get a row nor split their
    // insertion in two.
    block.setProperty(annotationName(ReservedPrefix, "hidden"), 1);
    block.setProperty("b", 2);
    m_model->addItem(&first);
    m_model->addItem(&second);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsAboutToBeInserted);

    m_model->addItem(&block);
    // The class row is announced first, as row 2 after the two plain objects. The dynamic rows
    // follow as one range, 3 to 4, below it; the three declared rows are not announced, as they
    // are already there when the class row appears.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), QModelIndex());
    QCOMPARE(RowRange(inserted.at(0).at(1).toInt(), inserted.at(0).at(2).toInt()), RowRange(2, 2));
    QCOMPARE(inserted.at(1).at(0).value<QModelIndex>(), classIndex(2));
    QCOMPARE(RowRange(inserted.at(1).at(1).toInt(), inserted.at(1).at(2).toInt()), RowRange(3, 4));

    PlainObject bare;
    inserted.clear();
    m_model->addItem(&bare);
    // Without dynamic properties there is no second announcement. Qt does not allow an insertion
    // whose last row lies before its first.
    QCOMPARE(inserted.count(), 1);
}

void tst_ItemModel::clearAnnouncesRemoval()
{
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    m_model->clear();
    // An empty model must not announce a removal, since the range would run from row 0 to row -1.
    QCOMPARE(removed.count(), 0);

    TestBlock blocks[3];
    for (TestBlock &block : blocks)
        m_model->addItem(&block);
    // A cell below the middle class row. Announcing the class rows alone has to be enough for Qt
    // to invalidate persistent indexes further down.
    const QPersistentModelIndex period = m_model->index(0, 1, classIndex(1));
    m_model->clear();
    // The three class rows go as one range, 0 to 2, and their property rows are not announced
    // separately.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<QModelIndex>(), QModelIndex());
    QCOMPARE(RowRange(removed.at(0).at(1).toInt(), removed.at(0).at(2).toInt()), RowRange(0, 2));
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!period.isValid());

    // The model can be filled again after clearing, and one write gives one signal, so no relay of
    // the earlier rows is left to double it.
    QSignalSpy changed(m_model.get(), &CPropertyModel::propertyChanged);
    m_model->addItem(&blocks[0]);
    m_model->setData(m_model->index(0, 1, classIndex(0)), 99);
    QCOMPARE(changed.count(), 1);
}

void tst_ItemModel::refreshRemovesGoneRows()
{
    PlainObject object;
    for (const char *name : {"a", "b", "c", "d"})
        object.setProperty(name, 1);
    m_model->addItem(&object);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    object.setProperty("a", QVariant());
    object.setProperty("c", QVariant());
    m_model->updateItem(&object);

    QCOMPARE(labels(classIndex(0)), QStringList({"level", "b", "d"}));
    QCOMPARE(removed.count(), 2);
    // The rows were "level", "a", "b", "c", "d". "a" goes from row 1, which moves "c" from row 3
    // to row 2 before its own removal is announced.
    QCOMPARE(removed.at(0).at(1).toInt(), 1);
    QCOMPARE(removed.at(1).at(1).toInt(), 2);
    // The refresh reports one change, spanning both cells of the first row below the class row,
    // and not one for each row kept.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), m_model->index(0, 0, classIndex(0)));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), m_model->index(0, 1, classIndex(0)));
}

void tst_ItemModel::refreshAnnouncesEachRunOfGoneRowsOnce_data()
{
    QTest::addColumn<int>("properties");
    QTest::addColumn<QVector<int>>("gone");
    QTest::addColumn<QVector<RowRange>>("announced");

    // Properties 1 and 2 are neighbours in rows 2 and 3 and go together. Property 5 was in row 6
    // and is now in 6 - 2 = 4; property 8 was in row 9 and is now in 9 - 3 = 6.
    QTest::newRow("scattered") << 10 << QVector<int>{1, 2, 5, 8}
                               << QVector<RowRange>{{2, 3}, {4, 4}, {6, 6}};
    QTest::newRow("one run") << 10 << QVector<int>{3, 4, 5, 6} << QVector<RowRange>{{4, 7}};
    QTest::newRow("first and last") << 10 << QVector<int>{0, 9} << QVector<RowRange>{{1, 1}, {9, 9}};
    QTest::newRow("all") << 4 << QVector<int>{0, 1, 2, 3} << QVector<RowRange>{{1, 4}};
    // Enough gone rows far enough down for the model to take the rows from
    // the front of the class row.
    const GoneGroups longRuns = twoLongRuns();
    QTest::newRow("long runs") << 610 << longRuns.gone << longRuns.announced;
    // Ten groups of 50 that keep two each. The first is announced as rows 11 to 58 and the second,
    // from property 60, as 61 - 48 = 13 to 60.
    const GoneGroups many = goneGroups(10, 10, 50, 48);
    QTest::newRow("many long runs") << 510 << many.gone << many.announced;
}

void tst_ItemModel::refreshAnnouncesEachRunOfGoneRowsOnce()
{
    QFETCH(int, properties);
    QFETCH(QVector<int>, gone);
    QFETCH(QVector<RowRange>, announced);

    PlainObject object;
    for (int number = 0; number < properties; ++number)
        object.setProperty(numbered(number), number);
    m_model->addItem(&object);
    const QModelIndex classRow = classIndex(0);
    // Taken from the object after addItem(), so the model still shows the full set of rows when
    // the refresh starts.
    const QStringList kept = takeProperties(object, properties, gone);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QStringList announcedLabels;
    connect(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved,
            [this, &announcedLabels](const QModelIndex &parent, int first, int last) {
                // Labels are read while the removal is announced. The rows must still be in place
                // then, under the numbers the signal gives.
                for (int row = first; row <= last; ++row)
                    announcedLabels << m_model->index(row, 0, parent).data().toString();
            });

    m_model->updateItem(&object);
    QVector<RowRange> ranges;
    for (const QList<QVariant> &removal : qAsConst(removed)) {
        QCOMPARE(removal.at(0).value<QModelIndex>(), classRow);
        ranges << RowRange(removal.at(1).toInt(), removal.at(2).toInt());
    }
    // Checks both the merging and the numbering: neighbouring rows that go give one signal, and
    // runs are taken from top to bottom.
    QCOMPARE(ranges, announced);
    QStringList goneLabels;
    for (int number : qAsConst(gone))
        goneLabels << numbered(number);
    // The ranges alone could fit while the wrong rows went. The labels show that the announced
    // rows are those of the properties removed, in their order.
    QCOMPARE(announcedLabels, goneLabels);
    QCOMPARE(labels(classRow), kept);
}

void tst_ItemModel::hostReactsToRowRemoval_data()
{
    QTest::addColumn<int>("properties");
    QTest::addColumn<QVector<int>>("gone");
    QTest::addColumn<bool>("beforeRemoval");
    QTest::addColumn<RemovalReaction>("reaction");

    // Both sizes are run with each moment and each reaction, because the model may remove a few
    // rows and long runs in different ways. That gives 2 x (5 + 6) = 22 rows, as deleting the
    // model is left out before the removal.
    const struct {
        const char *name;
        int properties;
        QVector<int> gone;
    } removals[] = {{"few rows", 10, {1, 2, 5, 8}}, {"long runs", 610, twoLongRuns().gone}};
    const QPair<RemovalReaction, const char *> reactions[] = {
        {ShowOther, "setObject(other)"}, {ShowNothing, "setObject(nullptr)"}, {AddOther, "addObject"},
        {RefreshAgain, "updateObject"}, {DeleteObject, "delete object"}, {DeleteModel, "delete model"}};
    for (const auto &removal : removals) {
        for (bool before : {true, false}) {
            for (const auto &reaction : reactions) {
                // Qt's beginRemoveRows() still works on the model once its
                // signal returns: no model can be deleted from there.
                if (before && reaction.first == DeleteModel)
                    continue;
                QTest::addRow("%s, %s, %s", removal.name, before ? "about to remove" : "removed",
                              reaction.second)
                    << removal.properties << removal.gone << before << reaction.first;
            }
        }
    }
}

// A host reacting to the first announced removal of a refresh. The last
// property is one of those kept.
void tst_ItemModel::hostReactsToRowRemoval()
{
    QFETCH(int, properties);
    QFETCH(QVector<int>, gone);
    QFETCH(bool, beforeRemoval);
    QFETCH(RemovalReaction, reaction);

    // The reactions go through a view, so this test uses the model of its own fixture and leaves
    // m_model empty.
    ViewFixture scene;
    QVERIFY(scene.createView());
    CPropertyTreeView &view = *scene.view;
    // Held by pointer because one reaction destroys the object while updateObject() is still
    // working on it.
    auto object = std::make_unique<PlainObject>();
    for (int number = 0; number < properties; ++number)
        object->setProperty(numbered(number), number);
    view.setObject(object.get());
    QStringList kept = takeProperties(*object, properties, gone);
    TestBlock other;
    // Tells later whether the model was deleted. The reaction is connected to this very model, not
    // to whatever the view shows afterwards.
    const QPointer<QAbstractItemModel> refreshed = view.model();
    bool reacted = false;
    // A host that changes the model while a removal is announced breaks
    // Qt's model rules, and Qt 6's tester says so; the tester checks the
    // model again once the host is done.
    const bool changesModelMidRemoval =
        beforeRemoval && (reaction == ShowOther || reaction == ShowNothing || reaction == AddOther);
    const auto react = [&] {
        // The reaction may remove rows itself, as the nested refresh does, and further runs of the
        // outer refresh call this again. Without the guard it would recurse or be repeated.
        if (reacted)
            return;
        reacted = true;
        if (changesModelMidRemoval)
            scene.tester.reset();
        switch (reaction) {
        case ShowOther:
            view.setObject(&other);
            break;
        case ShowNothing:
            view.setObject(nullptr);
            break;
        case AddOther:
            view.addObject(&other);
            break;
        case RefreshAgain:
            // Changes the object under the running refresh: the last property, kept until now,
            // goes, and "late" is new. The nested refresh and the rest of the outer one must
            // together end with the right rows, without doubling "late".
            object->setProperty(numbered(properties - 1), QVariant());
            object->setProperty("late", 1);
            view.updateObject(object.get());
            break;
        case DeleteObject:
            // The outer refresh goes on after this with an object that no longer exists, so it
            // cannot read the object's properties again.
            object.reset();
            break;
        case DeleteModel:
            delete view.model();
            break;
        }
    };
    if (beforeRemoval)
        connect(refreshed, &QAbstractItemModel::rowsAboutToBeRemoved, this, react);
    else
        connect(refreshed, &QAbstractItemModel::rowsRemoved, this, react);

    view.updateObject(object.get());
    // Without a reaction some of the checks below could pass for the plain refresh, so the test
    // first makes sure that it took place.
    QVERIFY(reacted);
    if (changesModelMidRemoval)
        scene.testModel();
    // Asked for again, because `refreshed` may be gone and the view may now have no model to hand
    // out.
    const QAbstractItemModel *shown = view.model();
    switch (reaction) {
    case ShowOther:
        QCOMPARE(rowLabels(*shown, QModelIndex()), QStringList{"TestBlock"});
        break;
    case ShowNothing:
        QCOMPARE(shown->rowCount(), 0);
        break;
    case AddOther:
        // The added class row comes second, and the interrupted refresh still finishes the
        // removals in the first.
        QCOMPARE(rowLabels(*shown, QModelIndex()), QStringList({"PlainObject", "TestBlock"}));
        QCOMPARE(rowLabels(*shown, shown->index(0, 0)), kept);
        break;
    case RefreshAgain:
        kept.removeLast();
        kept << "late";
        QCOMPARE(rowLabels(*shown, shown->index(0, 0)), kept);
        break;
    case DeleteObject:
        // The class row and its kept rows remain after the object's death. The rows of the removed
        // properties are gone as well, so the refresh was completed.
        QCOMPARE(rowLabels(*shown, QModelIndex()), QStringList{"PlainObject"});
        QCOMPARE(rowLabels(*shown, shown->index(0, 0)), kept);
        break;
    case DeleteModel:
        // The view is left with Qt's empty model, which it does not hand out.
        QVERIFY(!refreshed);
        QVERIFY(!shown);
        break;
    }
    // Painting makes the view walk its layout once more, which would run into any row it still
    // holds from before the removal.
    QVERIFY(!view.grab().isNull());
}

void tst_ItemModel::refreshAppendsNewRows()
{
    PlainObject object;
    object.setProperty("a", 1);
    m_model->addItem(&object);
    // A pointer to the row, to show that a refresh leaves existing rows alone and does not rebuild
    // them; hosts and editors may be holding it.
    CProperty *const kept = item(m_model->index(1, 0, classIndex(0)));
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsAboutToBeInserted);

    object.setProperty("b", 2);
    PropertyAnnotations::setComboItems(&object, "b", {"x"});
    m_model->updateItem(&object);
    QCOMPARE(labels(classIndex(0)), QStringList({"level", "a", "b"}));
    QCOMPARE(inserted.count(), 1);
    // "b" goes in behind "a" as row 2. Its combo items annotation is a new dynamic property as
    // well, but adds no row.
    QCOMPARE(RowRange(inserted.at(0).at(1).toInt(), inserted.at(0).at(2).toInt()), RowRange(2, 2));
    QCOMPARE(item(m_model->index(1, 0, classIndex(0))), kept);

    inserted.clear();
    // A refresh with nothing new inserts nothing, so calling it repeatedly does not pile up rows.
    m_model->updateItem(&object);
    QCOMPARE(inserted.count(), 0);
}

void tst_ItemModel::refreshKeepsRowsOfReaddedProperties()
{
    PlainObject object;
    for (const char *name : {"a", "b", "c"})
        object.setProperty(name, 1);
    m_model->addItem(&object);
    // Set again, "a" moves to the end of the object's names.
    object.setProperty("a", QVariant());
    // The object's own order is now "b", "c", "a". The row of "a" still keeps its place, since a
    // refresh looks at whether a name exists and not at where it stands.
    object.setProperty("a", 2);
    object.setProperty("b", QVariant());
    object.setProperty("d", 3);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    m_model->updateItem(&object);

    QCOMPARE(labels(classIndex(0)), QStringList({"level", "a", "c", "d"}));
    QCOMPARE(removed.count(), 1);
    // The only row to go is "b", from row 2. The removal and return of "a" between two refreshes
    // leaves no trace in the signals.
    QCOMPARE(removed.at(0).at(1).toInt(), 2);
}

// Rows must be matched to properties by name. "pointList" and the port name are shown under other
// texts, so matching by label would drop their rows at each refresh and add them again.
void tst_ItemModel::refreshKeepsRelabelledRows()
{
    TestBlock block;
    block.labels.insert("pointList", "测点串1");
    block.setProperty(annotationName(InPortShowNamePrefix, "IN1"), "PV");
    block.setProperty("pointList", "");
    block.setProperty("period2", 1);
    m_model->addItem(&block);
    const QModelIndex classRow = classIndex(0);
    QList<CProperty *> before;
    for (int row = 0; row < m_model->rowCount(classRow); ++row)
        before << item(m_model->index(row, 0, classRow));
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsAboutToBeInserted);

    m_model->updateItem(&block);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(labels(classRow), QStringList({"period", "gain", "tag", "端口IN1显示名称", "测点串1", "period2"}));
    // The same labels could also come from rebuilt rows; equal pointers rule that out.
    for (int row = 0; row < before.size(); ++row)
        QCOMPARE(item(m_model->index(row, 0, classRow)), before.at(row));
}

void tst_ItemModel::refreshFollowsPortShowNameSwitch()
{
    TestBlock block;
    block.setProperty(annotationName(InPortShowNamePrefix, "IN1"), "PV");
    block.setProperty("note", "text");
    block.setProperty(annotationName(OutPortShowNamePrefix, "OUT"), "OUT");
    m_model->addItem(&block);
    const QModelIndex classRow = classIndex(0);
    const QStringList blockRows{"period", "gain", "tag"};
    QCOMPARE(labels(classRow), blockRows + QStringList({"端口IN1显示名称", "note", "端口OUT显示名称"}));

    block.setPortShowNameFunctionEnable(false);
    m_model->updateItem(&block);
    // Turning the switch off removes both port rows at the next refresh, though the properties are
    // still set on the block.
    QCOMPARE(labels(classRow), blockRows + QStringList({"note"}));

    block.setPortShowNameFunctionEnable(true);
    m_model->updateItem(&block);
    // The port rows return at the end and not in their old places, because "note" kept its row and
    // a refresh appends what it adds.
    QCOMPARE(labels(classRow), blockRows + QStringList({"note", "端口IN1显示名称", "端口OUT显示名称"}));
}

void tst_ItemModel::refreshReadsTheMarkerOfEachRow()
{
    PlainObject object;
    object.setProperty("a", 1);
    object.setProperty("b", 2);
    m_model->addItem(&object);
    // With its marker set to false the row of "a" counts as a declared one, so the refresh keeps
    // it although its property is gone. "b" has its marker and goes.
    item(m_model->index(1, 0, classIndex(0)))->setProperty(PropertyAnnotations::DynamicRowMarker, false);

    object.setProperty("a", QVariant());
    object.setProperty("b", QVariant());
    m_model->updateItem(&object);
    QCOMPARE(labels(classIndex(0)), QStringList({"level", "a"}));
}

// Property "first" is labelled "second", the name of another property. Neither the first build nor
// the refresh may take the two for one, so both rows stay and name() tells them apart.
void tst_ItemModel::labelEqualToAnotherNameHidesNothing()
{
    TestBlock block;
    block.labels.insert("first", "second");
    block.setProperty("first", 1);
    block.setProperty("second", 2);
    m_model->addItem(&block);
    m_model->updateItem(&block);

    const QModelIndex classRow = classIndex(0);
    QCOMPARE(labels(classRow), QStringList({"period", "gain", "tag", "second", "second"}));
    QCOMPARE(item(m_model->index(3, 0, classRow))->name(), QString("first"));
    QCOMPARE(item(m_model->index(4, 0, classRow))->name(), QString("second"));
}

// An object may be added twice and then has two class rows. A refresh without a parent updates the
// first one it finds and leaves the other as it was.
void tst_ItemModel::refreshFindsFirstOfTwoClassRows()
{
    PlainObject object;
    m_model->addItem(&object);
    m_model->addItem(&object);
    object.setProperty("added", 1);
    m_model->updateItem(&object);

    QCOMPARE(labels(classIndex(0)), QStringList({"level", "added"}));
    QCOMPARE(labels(classIndex(1)), QStringList({"level"}));
}

void tst_ItemModel::refreshWhenFoundRowIsRemoved()
{
    // A plain QObject has no declared rows, so its first row is the dynamic "a", the very one that
    // goes. The refresh must not lose hold of the class row with it, as "c" still has to be
    // appended there.
    QObject object;
    object.setProperty("a", 1);
    object.setProperty("b", 2);
    m_model->addItem(&object);
    object.setProperty("a", QVariant());
    object.setProperty("c", 3);
    m_model->updateItem(&object);

    QCOMPARE(labels(classIndex(0)), QStringList({"b", "c"}));
}

// A class row without rows still belongs to its object: rows it gains
// later appear, while objects that are not shown change nothing.
void tst_ItemModel::refreshReachesClassRowsWithoutRows()
{
    QObject bare;
    QObject emptied;
    emptied.setProperty("gone", 1);
    PlainObject notShown;
    m_model->addItem(&bare);
    m_model->addItem(&emptied);
    emptied.setProperty("gone", QVariant());
    m_model->updateItem(&emptied);
    // The class row stays when its last row goes, and can be refreshed later.
    QCOMPARE(m_model->rowCount(classIndex(1)), 0);

    bare.setProperty("late", 1);
    emptied.setProperty("back", 2);
    m_model->updateItem(&bare);
    m_model->updateItem(&emptied);
    QCOMPARE(labels(classIndex(0)), QStringList({"late"}));
    QCOMPARE(labels(classIndex(1)), QStringList({"back"}));

    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsAboutToBeInserted);
    m_model->updateItem(&notShown);
    // A null object is accepted and, like an object that is not shown, causes no signal.
    m_model->updateItem(nullptr);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(inserted.count(), 0);
}

void tst_ItemModel::refreshWithinParent()
{
    PlainObject object;
    m_model->addItem(&object);
    m_model->addItem(&object);
    object.setProperty("added", 1);
    // Passing a class row as the parent picks which of the object's two is refreshed; here the
    // first stays without "added".
    m_model->updateItem(&object, classIndex(1));

    QCOMPARE(labels(classIndex(0)), QStringList({"level"}));
    QCOMPARE(labels(classIndex(1)), QStringList({"level", "added"}));
}

void tst_ItemModel::nonAsciiNamesUnderGb18030_data()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::newRow("GB18030") << QByteArray("GB18030");
    QTest::newRow("UTF-8") << QByteArray("UTF-8");
}

void tst_ItemModel::nonAsciiNamesUnderGb18030()
{
    QFETCH(QByteArray, codec);
    const LocaleCodec localeCodec(codec.constData());
    // Where the locale's codec cannot be changed, the row would prove nothing and is skipped.
    SKIP_UNLESS_IN_EFFECT(localeCodec);

    PlainObject object;
    // Qt property names are bytes, and here they are UTF-8 whatever the locale's codec. Reading
    // them with that codec would garble the label under GB18030.
    object.setProperty(QString("测点串1").toUtf8(), "AI1.PV");
    // The prefix must still be recognised when the suffix is not ASCII, so this property gets no
    // row.
    object.setProperty(annotationName(LevelInTreePrefix, "层"), 1);
    m_model->addItem(&object);
    const QModelIndex point = m_model->index(1, 1, classIndex(0));
    QCOMPARE(labels(classIndex(0)), QStringList({"level", "测点串1"}));
    QCOMPARE(point.data(), QVariant("AI1.PV"));

    CProperty *const before = item(point);
    m_model->updateItem(&object);
    QCOMPARE(m_model->rowCount(classIndex(0)), 2);
    // If the name did not survive the way from bytes to text and back, the refresh would not
    // recognise the row and would replace it.
    QCOMPARE(item(m_model->index(1, 1, classIndex(0))), before);

    QVERIFY(m_model->setData(point, "AI2.PV"));
    // The write has to use the same bytes for the name. Other bytes would create a second property
    // and leave this one at its old value.
    QCOMPARE(object.property(QString("测点串1").toUtf8()), QVariant("AI2.PV"));
}

void tst_ItemModel::destroyedObjectIsSafe()
{
    auto doomed = std::make_unique<TestBlock>();
    doomed->setProperty("note", "text");
    PlainObject other;
    m_model->addItem(doomed.get());
    m_model->addItem(&other);
    // The object dies without the model being told through its own interface, and its rows stay in
    // the model.
    doomed.reset();

    const QModelIndex classRow = classIndex(0);
    // The rows turn empty and get the flags of a read-only property. The result of the write is
    // not checked, just that the attempt does no harm.
    for (int row = 0; row < m_model->rowCount(classRow); ++row) {
        const QModelIndex value = m_model->index(row, 1, classRow);
        QVERIFY(!value.data().isValid());
        QCOMPARE(int(m_model->flags(value)), int(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled));
        m_model->setData(value, "written");
    }
    m_model->updateItem(&other);
    // Refreshing another object leaves the dead one's rows alone: the three declared ones and
    // "note".
    QCOMPARE(m_model->rowCount(classRow), 4);
    m_model->clear();
    QCOMPARE(m_model->rowCount(), 0);
}

// A shown object is destroyed and another takes its address: the rows of
// the first stay empty, and the second is not shown until it is added.
void tst_ItemModel::refreshAfterAnAddressIsReused()
{
    // Building both objects in the same storage makes the second take the first one's address for
    // certain, which two heap allocations could not promise.
    alignas(PlainObject) unsigned char storage[sizeof(PlainObject)];
    auto *first = new (storage) PlainObject;
    m_model->addItem(first);
    first->~PlainObject();
    auto *second = new (storage) PlainObject;
    // A failing QCOMPARE returns early, and the storage does not destroy what was built in it, so
    // the guard calls the destructor on each way out.
    const auto destroySecond = qScopeGuard([second] { second->~PlainObject(); });

    second->setProperty("late", 1);
    // Finding the class row by a remembered address would take the second object for the first and
    // give "late" a row here. The row's object has to read as null instead.
    m_model->updateItem(second);
    QCOMPARE(labels(classIndex(0)), QStringList{"level"});
    QCOMPARE(item(m_model->index(0, 0, classIndex(0)))->propertyObject(), nullptr);

    m_model->addItem(second);
    second->setProperty("later", 2);
    // Now two class rows were made for this address. The refresh must pass over the dead one in
    // front and reach the one added for the living object.
    m_model->updateItem(second);
    QCOMPARE(labels(classIndex(0)), QStringList{"level"});
    QCOMPARE(labels(classIndex(1)), QStringList({"level", "late", "later"}));
}

// The label in full, which the column may elide, then the description.
void tst_ItemModel::descriptionIsTheNameCellsTooltip()
{
    TestBlock block;
    block.setProperty("Td", 0.5);
    PropertyAnnotations::setDescription(&block, "Td", "Derivative time, in seconds");
    m_model->addItem(&block);
    const QModelIndex classRow = classIndex(0);
    QCOMPARE(labels(classRow), QStringList({"period", "gain", "tag", "Td"}));
    const QModelIndex described = m_model->index(3, 0, classRow);
    // Label and description are joined by a line break: "Td", then the text on a second line.
    QCOMPARE(described.data(Qt::ToolTipRole), QVariant("Td\nDerivative time, in seconds"));
    // The value's tooltip, and rows without a description, stay as they were.
    QCOMPARE(described.sibling(3, 1).data(Qt::ToolTipRole), QVariant(0.5));
    QCOMPARE(m_model->index(0, 0, classRow).data(Qt::ToolTipRole), QVariant("period"));
    QCOMPARE(classRow.data(Qt::ToolTipRole), classRow.data());
}

// Supplies the QApplication that the palette lookups and the view need. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_ItemModel)
#include "tst_itemmodel.moc"
