/*
 * Checks CPropertyTreeView's SharedProperties layout, in which a set of QObjects is shown under
 * one class row. Tests fill Together with plain objects or use blocks of their own, show them in
 * the view, and then act through the model, an editor, the mouse, the clipboard or an undo stack.
 * Results are read back twice over, from the model's cells and from the objects' properties, so a
 * cell that looks right cannot hide a missed write. Heard logs the view's signals from the moment
 * it is built, so tests create it after their setup. The view and the objects are renewed around
 * each test row by init() and cleanup().
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PlainObject.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

#include <memory>
#include <vector>

namespace {

// Dynamic properties in the order they are set.
using Properties = QList<QPair<QByteArray, QVariant>>;

// A block that labels its rows as point strings.
class PointStringBlock : public CBlock
{
public:
    // Puts the key word in front of whatever name is asked for, so dynamic properties get the
    // point string label without an entry in a label table.
    QString getPropertyShowName(QString name) override { return CPropertyTreeView::pointStringKeyWord() + name; }
};

// Objects edited together: the same rows as most blocks of one kind.
class Together : public ViewFixture
{
public:
    // Properties are set in list order, and the row order the tests expect follows from it. The
    // returned pointer stays owned by the objects list.
    QObject *addObject(const Properties &properties)
    {
        // Each object lives on the heap, so the pointers held by the view and the tests stay valid
        // when the vector grows.
        objects.push_back(std::make_unique<QObject>());
        QObject *object = objects.back().get();
        for (const auto &property : properties)
            object->setProperty(property.first.constData(), property.second);
        return object;
    }

    // The set is emptied before the objects are added in list order, so the call may follow an
    // earlier set, and the first object in the list leads the shared rows.
    void showAll()
    {
        view->setObjectLayout(CPropertyTreeView::SharedProperties);
        view->setObject(nullptr);
        for (const auto &object : objects)
            view->addObject(object.get());
    }

    // Names come from the property behind column 1, not from the text in column 0, which a block
    // may replace with a label. Only the rows below the first class row are read.
    QStringList rowNames() const
    {
        QStringList names;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < model->rowCount(model->index(0, 0)); ++row)
            names << view->getProperty(cellOf(*view, row, 1))->name();
        return names;
    }

    // The text in the first column of the top row: an object's own label when one is shown, a
    // count when there are several.
    QString classLabel() const { return view->model()->index(0, 0).data().toString(); }

    // Owns the objects apart from the view. Tests destroy entries on purpose while they are shown,
    // and a slot may be left null by that.
    std::vector<std::unique_ptr<QObject>> objects;
};

// What a host hears of a write, in order.
class Heard : public QObject
{
public:
    // Signals sent before construction are not logged. Both connections have this object as
    // context, so they end when it is destroyed.
    explicit Heard(CPropertyTreeView *view)
    {
        connect(view, &CPropertyTreeView::propertyValueChanged, this,
                [this](QObject *object, const QString &name, const QVariant &, const QVariant &newValue) {
                    // An object without a name leaves the part before the space empty, as in "
                    // scan=5". The three texts are filled in by one arg() call, so a percent sign
                    // in a value is not taken for a place marker.
                    events << QStringLiteral("%1 %2=%3").arg(object->objectName(), name, newValue.toString());
                });
        connect(view, &CPropertyTreeView::propertyChanged, this, [this] { events << QStringLiteral("changed"); });
    }

    QStringList events;
};

} // namespace

// Test columns carry this type through Qt's meta type system. The macro specialises a Qt template,
// so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Properties)

// Several objects edited together: one class row, the rows they share,
// their values shown as one, and writes that reach every object.
class tst_SharedProperties : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and each of its data rows, so no
    // row sees the objects of the one before.
    void init();
    void cleanup();
    void sharedRows_data();
    void sharedRows();
    void declaredRowsAndReadOnly();
    void oneObjectIsShownAsOnItsOwn();
    void layoutSwitchShowsTheSameObjects();
    void values_data();
    void values();
    void toolTipListsTheValues();
    void writesReachEveryObject_data();
    void writesReachEveryObject();
    void drawnCheckBoxOfMixedValues();
    void typedEditWritesEveryObject();
    void refreshFollowsTheObjects();
    void destroyedObjectsLeaveTheSet();
    void resetAndDrop();
    void filterAndTabGoOverSharedRows();
    void oneUndoStepPerEdit();
    void undoWritesTheObjectsItRecorded_data();
    void undoWritesTheObjectsItRecorded();
    void readOnlyRowTakesNoWrite_data();
    void readOnlyRowTakesNoWrite();
    void editorOnMixedValues_data();
    void editorOnMixedValues();

private:
    // One fixture serves the whole run; its view and its list are renewed, not the fixture itself.
    Together m_together;
};

// A failed check here makes Qt Test skip the test body, so the tests use the view without checking
// it for null.
void tst_SharedProperties::init()
{
    QVERIFY(m_together.createView());
}

// The view goes first, so clearing the list does not make it rework its rows once per object.
// Blocks local to a test are gone by now, destroyed while the view still showed them.
void tst_SharedProperties::cleanup()
{
    m_together.destroyView();
    m_together.objects.clear();
}

// The third column is the expected row order as well as the expected set of names.
void tst_SharedProperties::sharedRows_data()
{
    QTest::addColumn<Properties>("first");
    QTest::addColumn<Properties>("second");
    QTest::addColumn<QStringList>("shared");

    // One int, one string and one double: the types count, since rows are matched on them and not
    // on the name alone.
    const Properties three{{"alpha", 1}, {"beta", QString("b")}, {"gamma", 2.5}};
    QTest::newRow("same rows, the first object's order")
        << three << Properties{{"gamma", 0.5}, {"alpha", 4}, {"beta", QString("x")}}
        << QStringList{"alpha", "beta", "gamma"};
    // The second object lists gamma before alpha, yet the rows keep alpha first, as in the first
    // object.
    QTest::newRow("a name the second lacks") << three << Properties{{"gamma", 0.5}, {"alpha", 4}}
                                             << QStringList{"alpha", "gamma"};
    // alpha is an int on one side and a string on the other, so it drops out. beta stays although
    // one value is a null string, because the variant still has the string type.
    QTest::newRow("another type") << three << Properties{{"alpha", QString("1")}, {"beta", QString()}, {"gamma", 1.0}}
                                  << QStringList{"beta", "gamma"};
    // alpha has edit type 1 against 0 and drops out. beta has 0 on one side and no annotation on
    // the other and stays, so an explicit 0 counts the same as none.
    QTest::newRow("another edit type")
        << (three + Properties{{"_ValueEditType_alpha", 1}})
        << (three + Properties{{"_ValueEditType_alpha", 0}, {"_ValueEditType_beta", 0}})
        << QStringList{"beta", "gamma"};
    // Both objects agree on beta's edit type here, so it is the kind of row that keeps it out and
    // not a mismatch.
    QTest::newRow("push buttons left out")
        << (three + Properties{{"_ValueEditType_beta", 6}}) << (three + Properties{{"_ValueEditType_beta", 6}})
        << QStringList{"alpha", "gamma"};
    // The unit of gamma differs, and alpha has a default on one side only. Neither keeps the row
    // from being shared.
    QTest::newRow("annotations are no rows")
        << (three + Properties{{"__Unit_gamma", QString("ms")}, {"__Default_alpha", 1}})
        << (three + Properties{{"__Unit_gamma", QString("s")}}) << QStringList{"alpha", "beta", "gamma"};
    // With no common row the class row must still be there: the test body expects one top row for
    // this case too.
    QTest::newRow("nothing shared") << Properties{{"alpha", 1}} << Properties{{"beta", 1}} << QStringList{};
}

void tst_SharedProperties::sharedRows()
{
    QFETCH(Properties, first);
    QFETCH(Properties, second);
    QFETCH(QStringList, shared);

    // The third object repeats the first, so the expected rows are those of two objects while the
    // label and the set must count three.
    m_together.addObject(first);
    m_together.addObject(second);
    m_together.addObject(first);
    m_together.showAll();

    QCOMPARE(m_together.view->model()->rowCount(), 1);
    QCOMPARE(m_together.classLabel(), QStringLiteral("3 个对象"));
    // The class row has no value of its own to show.
    QCOMPARE(m_together.view->model()->index(0, 1).data().toString(), QString());
    QCOMPARE(m_together.rowNames(), shared);
    QCOMPARE(m_together.view->objects().size(), 3);
}

// Declared rows are shared with dynamic ones of the same name and type; a
// row is read-only when any object's property is.
void tst_SharedProperties::declaredRowsAndReadOnly()
{
    // The block declares period, gain and tag, while the plain object holds the same names as
    // dynamic properties.
    TestBlock block;
    block.labels.insert("period", "Scan period");
    QObject *plain = m_together.addObject({{"period", 20}, {"tag", QString("AI-02")}, {"gain", 3}});
    CPropertyTreeView &view = *m_together.view;
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setObject(&block);
    view.addObject(plain);

    // gain is on both objects but does not appear: a common name alone does not make a row shared.
    QCOMPARE(m_together.rowNames(), (QStringList{"period", "tag"}));
    const QModelIndex period = valueCellOf(view, "period");
    // The label comes from the block, which is first in the set; the plain object has no label to
    // offer.
    QCOMPARE(period.sibling(period.row(), 0).data().toString(), QStringLiteral("Scan period"));
    QVERIFY(period.flags() & Qt::ItemIsEditable);
    // The block's tag cannot be written, which is enough to lock the row although the plain
    // object's tag can.
    QVERIFY(!(valueCellOf(view, "tag").flags() & Qt::ItemIsEditable));
    // The property behind a shared row belongs to the first object of the set.
    QCOMPARE(view.getProperty(period)->propertyObject(), &block);

    // An object already in the set is not added again.
    view.addObject(&block);
    QCOMPARE(view.objects(), (QObjectList{&block, plain}));
    QCOMPARE(m_together.classLabel(), QStringLiteral("2 个对象"));

    // With the writable one first, the row is still read-only, and no reset
    // reaches it.
    PropertyAnnotations::setDefault(plain, "tag", QString("AI-00"));
    view.setObject(plain);
    view.addObject(&block);
    QVERIFY(!(valueCellOf(view, "tag").flags() & Qt::ItemIsEditable));
    QVERIFY(!view.canResetValue(valueCellOf(view, "tag")));
    QVERIFY(!view.resetValue(valueCellOf(view, "tag")));
    // The default set above differs from this value, so a reset that got through would show here.
    QCOMPARE(plain->property("tag"), QVariant(QString("AI-02")));
}

// A set of one gets neither the count label nor the filter on push buttons: the block's own name
// is shown, and the button row that several objects would lose is kept.
void tst_SharedProperties::oneObjectIsShownAsOnItsOwn()
{
    TestBlock block;
    block.showName = "AI-01";
    block.setProperty("open", 1);
    PropertyAnnotations::setEditType(&block, "open", CProperty::PushButton);
    CPropertyTreeView &view = *m_together.view;
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setObject(&block);

    QCOMPARE(m_together.classLabel(), QStringLiteral("AI-01"));
    // Declared properties come first, then the dynamic one.
    QCOMPARE(m_together.rowNames(), (QStringList{"period", "gain", "tag", "open"}));
}

// Switching shows the same objects again; stacked, each has its rows.
void tst_SharedProperties::layoutSwitchShowsTheSameObjects()
{
    m_together.addObject({{"alpha", 1}, {"beta", 2}});
    m_together.addObject({{"alpha", 1}});
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;
    QCOMPARE(view.objectLayout(), CPropertyTreeView::SharedProperties);

    // Two class rows now, and beta is back below the first one, since stacked objects do not have
    // to agree on their rows.
    view.setObjectLayout(CPropertyTreeView::StackedObjects);
    QCOMPARE(view.model()->rowCount(), 2);
    QCOMPARE(view.model()->rowCount(view.model()->index(0, 0)), 2);
    QCOMPARE(view.objects().size(), 2);

    // The same two objects are merged again, without being added anew, and beta goes with that.
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    QCOMPARE(view.model()->rowCount(), 1);
    QCOMPARE(m_together.rowNames(), QStringList{"alpha"});
    // The rows were built again by the switch, so the class row has to be open again afterwards.
    QVERIFY(view.isExpanded(view.model()->index(0, 0)));
}

// An edit type of -1 means that values() sets no annotation. For check boxes the expected text is
// empty and the state is carried by the last column.
void tst_SharedProperties::values_data()
{
    QTest::addColumn<CPropertyTreeView::ValueDisplay>("display");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("editType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("checkState");

    const auto raw = CPropertyTreeView::RawValues;
    const auto readable = CPropertyTreeView::ReadableValues;
    // An invalid variant stands for a cell that offers no check state at all, which is different
    // from Qt::Unchecked.
    const QVariant noCheck;
    QTest::newRow("equal, raw") << raw << QVariantList{5, 5, 5} << -1 << "5" << noCheck;
    QTest::newRow("equal, readable with unit") << readable << QVariantList{5, 5, 5} << -1 << "5 ms" << noCheck;
    QTest::newRow("mixed, raw") << raw << QVariantList{5, 5, 6} << -1 << "" << noCheck;
    // An em dash marks differing values in readable mode, where raw mode leaves the cell empty.
    QTest::newRow("mixed, readable") << readable << QVariantList{5, 6, 5} << -1 << QString(QChar(0x2014)) << noCheck;
    QTest::newRow("equal check boxes") << readable << QVariantList{2, 2, 2} << int(CProperty::CheckBox) << ""
                                       << QVariant(int(Qt::Checked));
    // The partial state appears although no object holds it: 2 and 0 are Qt::Checked and
    // Qt::Unchecked.
    QTest::newRow("mixed check boxes") << readable << QVariantList{2, 0, 2} << int(CProperty::CheckBox) << ""
                                       << QVariant(int(Qt::PartiallyChecked));
    QTest::newRow("mixed standard bools") << readable << QVariantList{true, false, true} << StandardEditor << ""
                                          << QVariant(int(Qt::PartiallyChecked));
}

void tst_SharedProperties::values()
{
    QFETCH(CPropertyTreeView::ValueDisplay, display);
    QFETCH(QVariantList, values);
    QFETCH(int, editType);
    QFETCH(QString, text);
    QFETCH(QVariant, checkState);

    // Every object gets the same unit, so "5" against "5 ms" comes from the display mode alone.
    for (const QVariant &value : values) {
        QObject *object = m_together.addObject({{"scan", value}, {"__Unit_scan", QString("ms")}});
        if (editType >= 0)
            PropertyAnnotations::setEditType(object, "scan", editType);
    }
    m_together.view->setValueDisplay(display);
    m_together.showAll();

    const QModelIndex cell = valueCellOf(*m_together.view, "scan");
    QCOMPARE(cell.data().toString(), text);
    QCOMPARE(cell.data(Qt::CheckStateRole), checkState);
    // The edit role gives the first object's value even when the values differ: 5, 6, 5 shows a
    // dash and still yields 5. Code that reads this role cannot tell from it that the set is
    // mixed.
    QCOMPARE(cell.data(Qt::EditRole), values.first());
}

// Each object's label and value, with its unit, so that users see which
// holds what.
void tst_SharedProperties::toolTipListsTheValues()
{
    TestBlock pump;
    pump.showName = QStringLiteral("Pump");
    pump.setProperty("scan", 3);
    PropertyAnnotations::setUnit(&pump, "scan", QStringLiteral("s"));
    // One plain object holds 3 like the pump does, so the expected text also shows that equal
    // values keep a line each.
    for (int value : {1, 3})
        m_together.addObject({{"scan", value}});
    CPropertyTreeView &view = *m_together.view;
    // The pump is not in the fixture's list and has to come first, so the set is put together by
    // hand instead of with showAll().
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setObject(&pump);
    for (const auto &object : m_together.objects)
        view.addObject(object.get());
    // The unit is taken from each object, so only the pump's line has one. An object without a
    // label of its own is listed under its class name.
    QCOMPARE(valueCellOf(view, "scan").data(Qt::ToolTipRole).toString(),
             QStringLiteral("Pump: 3 s\nQObject: 1\nQObject: 3"));

    // Ten more objects make thirteen. The tool tip lists ten of them, the pump, 1, 3 and 10 to 16,
    // and ends with an ellipsis as its eleventh line.
    for (int value = 10; value < 20; ++value)
        view.addObject(m_together.addObject({{"scan", value}}));
    const QStringList lines = valueCellOf(view, "scan").data(Qt::ToolTipRole).toString().split('\n');
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(3), QStringLiteral("QObject: 10"));
    QCOMPARE(lines.last(), QString(QChar(0x2026)));
}

void tst_SharedProperties::writesReachEveryObject_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("every object changes") << QVariantList{1, 2, 3} << QVariant(9)
                                          << QStringList{"a scan=9", "b scan=9", "c scan=9", "changed"};
    // Only b differs from 9, so it alone is announced, and the closing "changed" still comes once.
    QTest::newRow("equal ones are skipped") << QVariantList{9, 2, 9} << QVariant(9)
                                            << QStringList{"b scan=9", "changed"};
    // Nothing changes, so not even the closing signal is sent.
    QTest::newRow("equal on every object") << QVariantList{9, 9, 9} << QVariant(9) << QStringList{};
}

// Each changed object is announced in set order, then the edit once.
void tst_SharedProperties::writesReachEveryObject()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariant, written);
    QFETCH(QStringList, heard);

    // The names tell the objects apart in the log and make its order checkable.
    const QStringList names{"a", "b", "c"};
    for (int i = 0; i < values.size(); ++i)
        m_together.addObject({{"scan", values.at(i)}})->setObjectName(names.at(i));
    m_together.showAll();
    // Built after showAll(), so that only the write below is logged; the same goes for the spy on
    // the cells.
    Heard host(m_together.view.get());
    QSignalSpy cells(m_together.view->model(), &QAbstractItemModel::dataChanged);

    // The write counts as accepted even when every object holds the value already.
    QVERIFY(m_together.view->model()->setData(valueCellOf(*m_together.view, "scan"), written));
    QCOMPARE(host.events, heard);
    for (const auto &object : m_together.objects)
        QCOMPARE(object->property("scan"), written);
    // One cell update per write, whether three objects changed or none.
    QCOMPARE(cells.count(), 1);
}

void tst_SharedProperties::drawnCheckBoxOfMixedValues()
{
    // The set opens in the partial state, with one object checked and two not.
    for (int value : {0, 2, 0}) {
        QObject *object = m_together.addObject({{"enabled", value}});
        PropertyAnnotations::setEditType(object, "enabled", CProperty::CheckBox);
    }
    m_together.view->setValueDisplay(CPropertyTreeView::ReadableValues);
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;
    const QModelIndex cell = valueCellOf(view, "enabled");

    // The click lands on the indicator in the viewport, without an editor being opened first. From
    // the partial state it leads to checked, so the object that already held 2 keeps its value.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, checkIndicatorOf(view, cell));
    for (const auto &object : m_together.objects)
        QCOMPARE(object->property("enabled").toInt(), int(Qt::Checked));
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// A line edit that writes every keystroke writes every object each time,
// and the editor keeps what is typed.
void tst_SharedProperties::typedEditWritesEveryObject()
{
    for (const char *tag : {"AI-01", "AI-02"})
        m_together.addObject({{"tag", QString(tag)}});
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;
    const QModelIndex cell = valueCellOf(view, "tag");
    // The cell's editor can then be found with indexWidget(), which is how the test gets at the
    // line edit.
    view.edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
    QVERIFY(editor);
    // No value is theirs all.
    QCOMPARE(editor->text(), QString());

    // No Return follows, so the values checked below can only come from the keystrokes. Each of
    // the six keys writes both objects, and a refresh that put a cell value back into the editor
    // would lose text.
    QTest::keyClicks(editor, QStringLiteral("AI-019"));
    QCOMPARE(editor->text(), QStringLiteral("AI-019"));
    for (const auto &object : m_together.objects)
        QCOMPARE(object->property("tag").toString(), QStringLiteral("AI-019"));
}

// Updates bring the shared rows in line; the model tester checks each
// change.
void tst_SharedProperties::refreshFollowsTheObjects()
{
    // Changes are made straight on the objects, and the rows follow once updateObject() is called
    // for the changed one.
    QObject *first = m_together.addObject({{"alpha", 1}, {"beta", 2}});
    QObject *second = m_together.addObject({{"alpha", 1}, {"beta", 2}});
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;

    for (QObject *object : {first, second})
        object->setProperty("delta", 4);
    // Both objects have delta by now, but the second has not been updated yet, so the row does not
    // appear. It takes an update of each.
    view.updateObject(first);
    QCOMPARE(m_together.rowNames(), (QStringList{"alpha", "beta"}));
    view.updateObject(second);
    QCOMPARE(m_together.rowNames(), (QStringList{"alpha", "beta", "delta"}));

    // beta turns from int to string on one object only, so the types no longer match and the row
    // goes.
    second->setProperty("beta", QString("now text"));
    view.updateObject(second);
    QCOMPARE(m_together.rowNames(), (QStringList{"alpha", "delta"}));

    // The types match again, and the row returns to its place between alpha and delta, not to the
    // end.
    first->setProperty("beta", QString("text too"));
    view.updateObject(first);
    QCOMPARE(m_together.rowNames(), (QStringList{"alpha", "beta", "delta"}));

    // Setting an invalid variant removes a dynamic property, so alpha is now missing on one
    // object.
    first->setProperty("alpha", QVariant());
    view.updateObject(first);
    QCOMPARE(m_together.rowNames(), (QStringList{"beta", "delta"}));

    // A write through the row retypes the value on every object: a
    // refresh of one of them keeps the row.
    QVERIFY(view.model()->setData(valueCellOf(view, "delta"), QString("6")));
    // delta was the int 4 and is a string now, on the second object too, although the row's
    // property belongs to the first.
    QCOMPARE(second->property("delta"), QVariant(QString("6")));
    view.updateObject(first);
    QCOMPARE(m_together.rowNames(), (QStringList{"beta", "delta"}));

    second->setProperty("delta", 5);
    // Created after the direct write, so that what it records comes from updateObject().
    QSignalSpy cells(view.model(), &QAbstractItemModel::dataChanged);
    view.updateObject(second);
    QVERIFY(!cells.isEmpty());
    QCOMPARE(valueCellOf(view, "delta").data().toString(), QString());
}

void tst_SharedProperties::destroyedObjectsLeaveTheSet()
{
    m_together.addObject({{"alpha", 1}, {"beta", 2}});
    // This object lacks beta and so keeps that row out of the set for as long as it lives.
    m_together.addObject({{"alpha", 1}});
    m_together.addObject({{"alpha", 1}, {"beta", 2}});
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;
    QCOMPARE(m_together.rowNames(), QStringList{"alpha"});

    // Destroys the middle object. No update is asked for: the view has to notice by itself, bring
    // back beta and count two.
    m_together.objects.erase(m_together.objects.begin() + 1);
    QCOMPARE(m_together.rowNames(), (QStringList{"alpha", "beta"}));
    QCOMPARE(m_together.classLabel(), QStringLiteral("2 个对象"));

    // The first object's rows go with it; the next one's take their place.
    QObject *last = m_together.objects.back().get();
    // This destroys the object but leaves a null slot in the list, so the last object keeps its
    // index.
    m_together.objects.front().reset();
    QCOMPARE(view.objects(), QObjectList{last});
    QCOMPARE(view.model()->rowCount(), 1);
    // The row must not go on pointing to the property of the destroyed object.
    QCOMPARE(view.getProperty(cellOf(view, 0, 1))->propertyObject(), last);
    QCOMPARE(m_together.rowNames(), (QStringList{"alpha", "beta"}));

    // Shown alone, it still leaves the view with its rows.
    m_together.objects.clear();
    QCOMPARE(view.objects(), QObjectList());
    QCOMPARE(view.model()->rowCount(), 0);
}

void tst_SharedProperties::resetAndDrop()
{
    TestBlock first;
    TestBlock second;
    for (TestBlock *block : {&first, &second}) {
        block->setProperty("point", QString("old"));
        // The point string label prepares this row for the drop at the end of the test.
        block->labels.insert("point", CPropertyTreeView::pointStringKeyWord());
        block->setProperty("scan", 7);
        PropertyAnnotations::setDefault(block, "scan", 5);
    }
    // The two start from 7 and 9 with a common default of 5, so both differ from it at first.
    second.setProperty("scan", 9);
    CPropertyTreeView &view = *m_together.view;
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setObject(&first);
    view.addObject(&second);
    Heard host(&view);

    // Modified while any object differs from its default.
    first.setProperty("scan", 5);
    // The first block is at its default by now; the 9 of the second one keeps the row modified and
    // open to a reset.
    QVERIFY(view.isValueModified(valueCellOf(view, "scan")));
    QVERIFY(view.canResetValue(valueCellOf(view, "scan")));
    QVERIFY(view.resetValue(valueCellOf(view, "scan")));
    QCOMPARE(first.property("scan"), QVariant(5));
    QCOMPARE(second.property("scan"), QVariant(5));
    // Only the second block is announced, since the first already held 5. The blocks have no
    // object name, hence the leading space.
    QCOMPARE(host.events, (QStringList{" scan=5", "changed"}));
    QVERIFY(!view.isValueModified(valueCellOf(view, "scan")));


    QMimeData point;
    point.setText("AI1.PV");
    dropOnto(view, view.visualRect(valueCellOf(view, "point")).center(), point);
    QCOMPARE(first.property("point"), QVariant("AI1.PV"));
    QCOMPARE(second.property("point"), QVariant("AI1.PV"));
    // One from the reset and one from the drop, although the drop wrote two blocks.
    QCOMPARE(host.events.count("changed"), 2);
}

// tag lies between scan and span and is the one row without an "s", so hiding it leaves a gap that
// Tab has to cross.
void tst_SharedProperties::filterAndTabGoOverSharedRows()
{
    for (int i = 0; i < 2; ++i)
        m_together.addObject({{"scan", "a"}, {"tag", "b"}, {"span", "c"}});
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;

    view.setFilterText("s");
    QCOMPARE(view.model()->rowCount(view.model()->index(0, 0)), 2);
    QVERIFY(!valueCellOf(view, "tag").isValid());

    view.setCurrentIndex(valueCellOf(view, "scan"));
    view.edit(valueCellOf(view, "scan"));
    QWidget *editor = view.indexWidget(valueCellOf(view, "scan"));
    QVERIFY(editor);
    // Sent to the open editor and not to the view, as when a user tabs out of a cell while
    // editing.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(view.currentIndex(), valueCellOf(view, "span"));
}

// One edit of a shared row is one step, however many objects it wrote and
// however many keystrokes it took; undo puts back each object's own value.
void tst_SharedProperties::oneUndoStepPerEdit()
{
    // Three different starting values, so an undo that gave all objects the same one would fail.
    for (const char *tag : {"AI-01", "AI-02", "AI-03"})
        m_together.addObject({{"tag", QString(tag)}});
    QUndoStack stack;
    CPropertyTreeView &view = *m_together.view;
    view.setUndoStack(&stack);
    m_together.showAll();

    const QModelIndex cell = valueCellOf(view, "tag");
    // Three objects are written, but the stack grows by one step.
    QVERIFY(view.model()->setData(cell, QString("X")));
    QCOMPARE(stack.count(), 1);

    view.edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
    QVERIFY(editor);
    // Moves the cursor behind the X and clears any selection, so that the next keys append to the
    // text instead of replacing it.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Y);
    QTest::keyClick(editor, Qt::Key_Z);
    // Ends the edit. Two letters on three objects add one step to the stack, which then holds two.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(stack.count(), 2);
    QCOMPARE(m_together.objects.at(2)->property("tag"), QVariant("Xyz"));

    // Built after both edits, so the count below covers the first undo alone.
    Heard host(&view);
    stack.undo();
    for (const auto &object : m_together.objects)
        QCOMPARE(object->property("tag"), QVariant("X"));
    QCOMPARE(host.events.count("changed"), 1);
    // The second step back has to bring a different value to each object, which the single value X
    // in the row could not tell it.
    stack.undo();
    QCOMPARE(m_together.objects.at(0)->property("tag"), QVariant("AI-01"));
    QCOMPARE(m_together.objects.at(1)->property("tag"), QVariant("AI-02"));
    QCOMPARE(m_together.objects.at(2)->property("tag"), QVariant("AI-03"));
    stack.redo();
    stack.redo();
    for (const auto &object : m_together.objects)
        QCOMPARE(object->property("tag"), QVariant("Xyz"));
}

// The numbers are positions in the fixture's list. Objects 0 and 1 are written before the switch;
// 2 never is and shows whether a step strays to what is on display.
void tst_SharedProperties::undoWritesTheObjectsItRecorded_data()
{
    QTest::addColumn<CPropertyTreeView::ObjectLayout>("layout");
    QTest::addColumn<QVector<int>>("shownAfter");

    QTest::newRow("another set, one of them first") << CPropertyTreeView::SharedProperties << QVector<int>{2, 1};
    QTest::newRow("a larger set") << CPropertyTreeView::SharedProperties << QVector<int>{2, 0, 1};
    QTest::newRow("one of them alone") << CPropertyTreeView::SharedProperties << QVector<int>{1};
    QTest::newRow("another one alone") << CPropertyTreeView::SharedProperties << QVector<int>{2};
    // With an empty view there is no row to write through, so the step must reach its objects
    // without one.
    QTest::newRow("nothing") << CPropertyTreeView::SharedProperties << QVector<int>{};
    QTest::newRow("stacked, another one first") << CPropertyTreeView::StackedObjects << QVector<int>{2, 1, 0};
}

// Undo and redo write each object the step recorded, its own value, and no
// other, whatever the view shows by then.
void tst_SharedProperties::undoWritesTheObjectsItRecorded()
{
    QFETCH(CPropertyTreeView::ObjectLayout, layout);
    QFETCH(QVector<int>, shownAfter);

    // The size is read before the new object is added, so a, b and c get the levels 1, 2 and 3.
    for (const char *name : {"a", "b", "c"})
        m_together.addObject({{"level", int(m_together.objects.size()) + 1}})->setObjectName(name);
    QUndoStack stack;
    CPropertyTreeView &view = *m_together.view;
    view.setUndoStack(&stack);
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    // Only a and b are shown for the edit. c stays out and has to keep its 3 throughout.
    view.setObject(m_together.objects.at(0).get());
    view.addObject(m_together.objects.at(1).get());
    QVERIFY(view.model()->setData(valueCellOf(view, "level"), 5));
    QCOMPARE(stack.count(), 1);

    // The step is on the stack already when the layout and the set change below it.
    view.setObjectLayout(layout);
    view.setObject(nullptr);
    for (const int shown : shownAfter)
        view.addObject(m_together.objects.at(shown).get());
    // Reads the objects directly, because the view may show none of them at this point.
    const auto levels = [this] {
        QVariantList held;
        for (const auto &object : m_together.objects)
            held << object->property("level");
        return held;
    };
    Heard host(&view);
    stack.undo();
    QCOMPARE(levels(), (QVariantList{1, 2, 3}));
    stack.redo();
    QCOMPARE(levels(), (QVariantList{5, 5, 3}));
    // Two objects on undo and two on redo, announced even when the view no longer shows them.
    QCOMPARE(host.events.filter("level").size(), 4);
    // The space after the name ties the pattern to the object c, as each entry starts with the
    // object's name.
    QCOMPARE(host.events.filter(QRegularExpression("^c ")), QStringList());
}

// Six ways in, each with either block first, make twelve rows.
void tst_SharedProperties::readOnlyRowTakesNoWrite_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("readOnlyFirst");

    for (const bool readOnlyFirst : {true, false}) {
        // The test body picks its branch by these texts, and "reset" is what its last else
        // handles. A new entry needs a branch of its own, or it would run as a reset.
        for (const char *path : {"Paste key", "Paste action", "drop", "setData", "setValue", "reset"}) {
            QTest::addRow("%s, %s first", path, readOnlyFirst ? "read-only" : "writable")
                << QString::fromLatin1(path) << readOnlyFirst;
        }
    }
}

// A row that one block cannot write is read-only for every way a value
// gets in, whichever block is first.
void tst_SharedProperties::readOnlyRowTakesNoWrite()
{
    QFETCH(QString, path);
    QFETCH(bool, readOnlyFirst);

    // This block's tag is the read-only one; the other block has a writable dynamic tag.
    TestBlock fixed;
    // Both blocks label the row as a point string, so a drop is aimed at the same kind of row
    // whichever of them is first.
    fixed.labels.insert("tag", CPropertyTreeView::pointStringKeyWord() + "tag");
    PointStringBlock open;
    open.setProperty("tag", QString("AI-02"));
    // The default differs from both current values, so a reset would have something to change. The
    // casts give the braced list one element type.
    for (QObject *block : {static_cast<QObject *>(&fixed), static_cast<QObject *>(&open)})
        PropertyAnnotations::setDefault(block, "tag", QString("AI-00"));
    CPropertyTreeView &view = *m_together.view;
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setContextActions(CPropertyTreeView::AllContextActions);
    // The conditional operator needs a common type, so one side is cast to QObject and the other
    // converts to it.
    view.setObject(readOnlyFirst ? static_cast<QObject *>(&fixed) : &open);
    view.addObject(readOnlyFirst ? static_cast<QObject *>(&open) : &fixed);
    const QModelIndex tag = valueCellOf(view, "tag");
    QVERIFY(!(tag.flags() & Qt::ItemIsEditable));
    // The clipboard holds text the paste cases could write, so an empty clipboard cannot be why
    // nothing happens.
    QGuiApplication::clipboard()->setText("AI-99");
    QSignalSpy writes(&view, &CPropertyTreeView::propertyValueChanged);

    if (path == QLatin1String("Paste key")) {
        view.setCurrentIndex(tag);
        QTest::keySequence(&view, QKeySequence::Paste);
    } else if (path == QLatin1String("Paste action")) {
        // Starts as true, so the check below also fails when the menu never opens or has no paste
        // action.
        bool enabled = true;
        const QPoint position = view.visualRect(tag).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, position, view.viewport()->mapToGlobal(position));
        // Connected before the event is sent, because the menu is announced while that event is
        // handled.
        const QMetaObject::Connection connection = connect(
            &view, &CPropertyTreeView::contextMenuAboutToShow, this, [&enabled](QMenu *menu) {
                for (QAction *action : menu->actions()) {
                    if (action->data().toInt() == CPropertyTreeView::PasteValue) {
                        enabled = action->isEnabled();
                        // Triggered whatever its state, so a write that slipped past a greyed-out
                        // action would show in the final checks.
                        action->trigger();
                    }
                }
                // Runs once events are processed again, which closes the menu even if it is
                // holding up the call that opened it.
                QTimer::singleShot(0, menu, &QMenu::close);
            });
        QApplication::sendEvent(view.viewport(), &click);
        // The lambda refers to the local flag, so the connection must not outlive this branch.
        disconnect(connection);
        QVERIFY(!enabled);
    } else if (path == QLatin1String("drop")) {
        QMimeData point;
        point.setText("AI1.PV");
        dropOnto(view, view.visualRect(tag).center(), point);
    } else if (path == QLatin1String("setData")) {
        QVERIFY(!view.model()->setData(tag, QString("AI-99")));
    } else if (path == QLatin1String("setValue")) {
        // Goes straight to the property and past the model, so the lock has to hold at this level
        // too.
        view.getProperty(tag)->setValue(QVariant(QString("AI-99")));
    } else {
        QVERIFY(!view.resetValue(tag));
    }
    // Checked on both blocks: the writable one must not take the value either, or the two would
    // drift apart.
    QCOMPARE(fixed.tag(), QString("AI-01"));
    QCOMPARE(open.property("tag"), QVariant(QString("AI-02")));
    QCOMPARE(writes.count(), 0);
}

void tst_SharedProperties::editorOnMixedValues_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVector<Qt::Key>>("keys");
    QTest::addColumn<QVariantList>("held");

    const QVariantList untouched{100, 250};
    const QVariantList first{100, 100};
    // 100 is what the first object holds already, so comparing with that value alone would skip
    // the write that the second object needs.
    QTest::newRow("line edit, the first value typed")
        << int(CProperty::LineEdit) << QVector<Qt::Key>{Qt::Key_1, Qt::Key_0, Qt::Key_0} << first;
    QTest::newRow("line edit, left without a key") << int(CProperty::LineEdit) << QVector<Qt::Key>{} << untouched;
    // One step up and one down end on the starting value. The user has touched the box all the
    // same, so the confirmed 100 goes to the second object.
    QTest::newRow("spin box, up and down again")
        << int(CProperty::SpinBox) << QVector<Qt::Key>{Qt::Key_Up, Qt::Key_Down} << first;
    // Return without a step before it confirms nothing, and 250 survives.
    QTest::newRow("spin box, left without a key") << int(CProperty::SpinBox) << QVector<Qt::Key>{} << untouched;
}

// An editor on objects that hold different values shows no value of theirs
// as held by all: a line edit opens empty, and the value the user confirms
// after a key or a step is written to every object that lacks it, also
// when it is the first object's.
void tst_SharedProperties::editorOnMixedValues()
{
    QFETCH(int, editType);
    QFETCH(QVector<Qt::Key>, keys);
    QFETCH(QVariantList, held);

    for (int value : {100, 250}) {
        QObject *object = m_together.addObject({{"scan", value}});
        PropertyAnnotations::setEditType(object, "scan", editType);
    }
    m_together.showAll();
    CPropertyTreeView &view = *m_together.view;
    // Values are written when the edit ends, so the 1 and 10 on the way to 100 do not reach the
    // objects.
    view.setCommitPolicy(CPropertyTreeView::CommitOnFinish);
    const QModelIndex cell = valueCellOf(view, "scan");
    view.edit(cell);
    QWidget *editor = view.indexWidget(cell);
    QVERIFY(editor);
    // The spin box cases skip these checks, since the cast gives null for them. The line edit
    // shows the dash as a placeholder, so it is never part of the text that gets written.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
        QCOMPARE(lineEdit->text(), QString());
        QCOMPARE(lineEdit->placeholderText(), QString(QChar(0x2014)));
    }
    for (const Qt::Key key : keys)
        QTest::keyClick(editor, key);
    // Sent in the cases without keys as well, so confirming and leaving the cell untouched are
    // tested together.
    QTest::keyClick(editor, Qt::Key_Return);
    // Retries while events are processed, as the editor may be removed only after the key press
    // has returned.
    QTRY_VERIFY(!view.indexWidget(cell));
    QCOMPARE(m_together.objects.at(0)->property("scan"), held.at(0));
    QCOMPARE(m_together.objects.at(1)->property("scan"), held.at(1));
}

// Supplies main() with an application object for the widgets. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_SharedProperties)
#include "tst_sharedproperties.moc"
