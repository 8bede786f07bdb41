/*
 * Puts points, sizes, rects, colours and fonts on objects and checks that the property tree shows
 * each as a row with one child row per field, and that editing a field writes back the whole
 * value. Tests work either on the field rows, which expandedRow() opens, or on the editor of the
 * whole value, and they drive the model directly or type into the real editor widgets. The view,
 * the object and the undo stack are shared members: init() sets up a new object and view, and
 * cleanup() takes them down and empties the stack, so undo steps count from zero. Tables of cases
 * come from the functions ending in _data, which Qt Test pairs with the test of the same name.
 */
#include "CProperty.h"

#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtGui/QColor>
#include <QtTest/QtTest>
#include <QAction>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QUndoStack>

namespace {

// A block whose area setter keeps every rect it takes normalised.
class NormalisingBlock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRect area READ area WRITE setArea USER true)

public:
    QRect area() const { return m_area; }
    // Writing one field can change others here: a negative width comes back positive, with x moved
    // to the other edge.
    void setArea(const QRect &area) { m_area = area.normalized(); }

private:
    // objectsNormaliseWhatTheyTake() builds its expected rect from these numbers, so the two
    // change together.
    QRect m_area{0, 0, 10, 10};
};

// Field `field` of `whole`, as the tests expect it.
QVariant CompoundFieldValue(const QVariant &whole, int field)
{
    // A type without a case of its own falls through to the default and is read as a colour. A new
    // test row with a QPointF or QSizeF that is compared through this function therefore needs a
    // case first.
    switch (whole.userType()) {
    case QMetaType::QPoint:
        return field == 0 ? whole.toPoint().x() : whole.toPoint().y();
    case QMetaType::QSize:
        return field == 0 ? whole.toSize().width() : whole.toSize().height();
    case QMetaType::QRect: {
        const QRect rect = whole.toRect();
        // The list follows the order of the field rows, so field 3 of QRect(10, 20, 300, 200) is
        // its height, 200. The index must be in range, as at() does not check it in release
        // builds.
        return QVariantList{rect.x(), rect.y(), rect.width(), rect.height()}.at(field);
    }
    case QMetaType::QRectF: {
        const QRectF rect = whole.toRectF();
        return QVariantList{rect.x(), rect.y(), rect.width(), rect.height()}.at(field);
    }
    case QMetaType::QFont: {
        const QFont font = whole.value<QFont>();
        // The size is read as a real number, so half points such as 10.5 survive. It is in points:
        // a font sized in pixels would give -1 here.
        return QVariantList{font.family(), font.pointSizeF(), font.bold(), font.italic(), font.underline(),
                            font.strikeOut()}
            .at(field);
    }
    default: {
        const QColor color = whole.value<QColor>();
        return QVariantList{color.red(), color.green(), color.blue(), color.alpha()}.at(field);
    }
    }
}

// A block whose size setter refuses sizes wider than 100.
class NarrowBlock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QSize extent READ size WRITE setSize USER true)

public:
    QSize size() const { return m_size; }
    void setSize(const QSize &size)
    {
        // A refused size is dropped without any sign to the caller, so a writer can find out only
        // by reading the property back. A width of 100 is still taken, 101 is not.
        if (size.width() <= 100)
            m_size = size;
    }

private:
    // The width field has to show this 50 again once a wider size has been refused.
    QSize m_size{50, 20};
};

// A block whose frame can be read, not written.
class FixedBlock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRect frame READ frame USER true)

public:
    // Four different numbers, so a field read from the wrong place would show: the width must be
    // 3, not 1, 2 or 4.
    QRect frame() const { return {1, 2, 3, 4}; }
};

} // namespace

// Compound values shown as rows of their fields.
class tst_CompoundFields : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each row of a test's table, not once per function,
    // so one row never sees the object or the undo steps of another.
    void init();
    void cleanup();
    void fieldsOfEachType_data();
    void fieldsOfEachType();
    void writingAField_data();
    void writingAField();
    void objectsNormaliseWhatTheyTake();
    void readOnlyPropertiesGiveReadOnlyFields();
    void refusedFieldIsReported_data();
    void refusedFieldIsReported();
    void sharedFieldsKeepEachObjectsOthers();
    void fieldEditors_data();
    void fieldEditors();
    void fieldsGoWithTheMode();
    void fieldsGoWithTheValuesType();
    void tabGoesThroughExpandedFields();
    void fieldsStayWithTheirRowAndTakeNoDrops();
    void fontFields();
    void fieldEditorsFollowTheCommitPolicy_data();
    void fieldEditorsFollowTheCommitPolicy();
    void wholeValueTextEditor_data();
    void wholeValueTextEditor();
    void colorAndFontDialogs_data();
    void colorAndFontDialogs();

private:
    // The Value cell of the row of `name`, expanded, its fields made.
    QModelIndex expandedRow(const QString &name);

    std::unique_ptr<QObject> object;
    // The view is given a pointer to this member, so it has to be gone or idle when the stack is
    // cleared.
    QUndoStack undoStack;
};

void tst_CompoundFields::init()
{
    object = std::make_unique<QObject>();
    // When a check fails in init(), Qt Test skips the test function, so the tests can use `view`
    // without a null check.
    QVERIFY(createView());
    view->setUndoStack(&undoStack);
    // Field rows exist in this mode alone; fieldsGoWithTheMode() checks that with CompoundAsText
    // the same row has no children.
    view->setCompoundValues(CPropertyTreeView::CompoundAsFields);
}

void tst_CompoundFields::cleanup()
{
    // The view goes first because it still shows the object and still holds the undo stack's
    // address.
    destroyView();
    object.reset();
    undoStack.clear();
}

QModelIndex tst_CompoundFields::expandedRow(const QString &name)
{
    const QModelIndex value = valueCellOf(*view, name);
    // Child rows hang from the name cell in column 0, so that index, not the value cell's, is the
    // one to expand and to use as the parent of the fields.
    const QModelIndex row = value.siblingAtColumn(0);
    view->expand(row);
    // Lets the event loop run, so that work the expansion has queued is finished before a caller
    // asks for the field rows.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // Callers get column 1 back and reach the parent of the fields with siblingAtColumn(0).
    return value;
}

void tst_CompoundFields::fieldsOfEachType_data()
{
    QTest::addColumn<QVariant>("value");
    // The labels also give the expected number of field rows: two for a point, four for a rect,
    // six for a font.
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QVariantList>("fields");

    QTest::newRow("point") << QVariant(QPoint(10, -20)) << QStringList{"X", "Y"} << QVariantList{10, -20};
    QTest::newRow("pointf") << QVariant(QPointF(1.5, 2.25)) << QStringList{"X", "Y"} << QVariantList{1.5, 2.25};
    QTest::newRow("size") << QVariant(QSize(80, 40)) << QStringList{"宽度", "高度"} << QVariantList{80, 40};
    // The size is built with the whole number 4, but the field is expected as 4.0, since both
    // sides of a QSizeF are real numbers.
    QTest::newRow("sizef") << QVariant(QSizeF(0.5, 4)) << QStringList{"宽度", "高度"} << QVariantList{0.5, 4.0};
    QTest::newRow("rect") << QVariant(QRect(10, 20, 300, 200)) << QStringList{"X", "Y", "宽度", "高度"}
                          << QVariantList{10, 20, 300, 200};
    QTest::newRow("rectf") << QVariant(QRectF(0.5, 1, 2, 3.5)) << QStringList{"X", "Y", "宽度", "高度"}
                           << QVariantList{0.5, 1.0, 2.0, 3.5};
    QTest::newRow("colour") << QVariant(QColor(32, 128, 224, 200)) << QStringList{"红", "绿", "蓝", "透明度"}
                            << QVariantList{32, 128, 224, 200};
    QFont font(QStringLiteral("DejaVu Sans"));
    // Set apart from the constructor, which takes whole points only and could not give 10.5.
    font.setPointSizeF(10.5);
    font.setItalic(true);
    QTest::newRow("font") << QVariant(font) << QStringList{"字体", "字号", "粗体", "斜体", "下划线", "删除线"}
                          << QVariantList{QStringLiteral("DejaVu Sans"), 10.5, false, true, false, false};
}

void tst_CompoundFields::fieldsOfEachType()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, labels);
    QFETCH(QVariantList, fields);

    // On a plain QObject this makes a dynamic property with the type of the value, which lets one
    // object stand in for every type in the table.
    object->setProperty("area", value);
    object->setProperty("count", 3);
    view->setObject(object.get());
    const QAbstractItemModel *model = view->model();
    const QModelIndex row = valueCellOf(*view, "area").siblingAtColumn(0);
    // The row has to report children while it is still closed, or the tree would draw no arrow to
    // open it with. The plain int beside it must report none.
    QVERIFY(model->hasChildren(row));
    QVERIFY(!model->hasChildren(valueCellOf(*view, "count").siblingAtColumn(0)));
    QVERIFY(!view->isExpanded(row));
    expandedRow("area");
    QCOMPARE(model->rowCount(row), labels.size());
    for (int field = 0; field < labels.size(); ++field) {
        const QModelIndex name = model->index(field, 0, row);
        QCOMPARE(name.data().toString(), labels.at(field));
        // The edit role gives the field as a typed value, such as the number 10.5, where the
        // display role used for the name gives text.
        QCOMPARE(name.siblingAtColumn(1).data(Qt::EditRole), fields.at(field));
        QCOMPARE(view->fieldOf(name), field);
        // A field row leads to the same property as the row above it. Only fieldOf() tells them
        // apart: 0 and up for a field, -1 for the property's own row.
        QCOMPARE(view->getProperty(name), view->getProperty(row));
        QVERIFY(!model->hasChildren(name));
        QVERIFY(name.siblingAtColumn(1).flags() & Qt::ItemIsEditable);
        QVERIFY(!(name.flags() & Qt::ItemIsEditable));
    }
    QCOMPARE(view->fieldOf(row), -1);
}

void tst_CompoundFields::writingAField_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("field");
    QTest::addColumn<QVariant>("fieldValue");
    QTest::addColumn<QVariant>("written");

    QTest::newRow("point y") << QVariant(QPoint(1, 2)) << 1 << QVariant(-7) << QVariant(QPoint(1, -7));
    QTest::newRow("size width") << QVariant(QSize(80, 40)) << 0 << QVariant(100) << QVariant(QSize(100, 40));
    // QRect stores edges, and its setX() moves the left edge alone: going from 10 to 50 that way
    // would shrink the width from 300 to 260. The expected rect keeps its 300, so a write to X has
    // to move the whole rect.
    QTest::newRow("rect x moves it") << QVariant(QRect(10, 20, 300, 200)) << 0 << QVariant(50)
                                     << QVariant(QRect(50, 20, 300, 200));
    QTest::newRow("rect height resizes it") << QVariant(QRect(10, 20, 300, 200)) << 3 << QVariant(5)
                                            << QVariant(QRect(10, 20, 300, 5));
    // The extra digits must reach the object unrounded when the value is set through the model.
    QTest::newRow("rectf width") << QVariant(QRectF(0, 0, 1, 1)) << 2 << QVariant(2.125456)
                                 << QVariant(QRectF(0, 0, 2.125456, 1));
    // The colour starts opaque, with alpha 255, and its other three parts must stay as they are.
    QTest::newRow("colour alpha") << QVariant(QColor(1, 2, 3)) << 3 << QVariant(128)
                                  << QVariant(QColor(1, 2, 3, 128));
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    // Copies of the first font, each with one attribute changed, so any other difference in the
    // font written back makes the comparison fail.
    QFont larger = font;
    larger.setPointSizeF(12.5);
    QTest::newRow("font size") << QVariant(font) << 1 << QVariant(12.5) << QVariant(larger);
    QFont bold = font;
    bold.setBold(true);
    QTest::newRow("font bold") << QVariant(font) << 2 << QVariant(true) << QVariant(bold);
}

// One write of the whole value through the property's row: one signal of
// each, one undo step, the property's and the fields' cells announced.
void tst_CompoundFields::writingAField()
{
    QFETCH(QVariant, value);
    QFETCH(int, field);
    QFETCH(QVariant, fieldValue);
    QFETCH(QVariant, written);

    object->setProperty("area", value);
    view->setObject(object.get());
    const QModelIndex whole = expandedRow("area");
    const QModelIndex cell = view->model()->index(field, 1, whole.siblingAtColumn(0));
    // The spies start after the row is expanded, so they count what the write causes and not what
    // building the rows announced.
    QSignalSpy values(view.get(), &CPropertyTreeView::propertyValueChanged);
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyChanged);
    QSignalSpy cells(view->model(), &QAbstractItemModel::dataChanged);
    QVERIFY(view->model()->setData(cell, fieldValue));
    QCOMPARE(object->property("area"), written);
    // Comparing two QVariants may convert one to the other's type, so the type is checked on its
    // own: a QRect must not come back as a QRectF.
    QCOMPARE(object->property("area").userType(), value.userType());
    QCOMPARE(values.count(), 1);
    // Arguments 2 and 3 are the old and the new value of the whole property, not of the field that
    // was written.
    QCOMPARE(values.at(0).at(2), value);
    QCOMPARE(values.at(0).at(3), written);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(undoStack.count(), 1);
    // The same plain index is used again after the write, so the write must leave the field rows
    // in place and not rebuild them.
    QCOMPARE(cell.data(Qt::EditRole), fieldValue);
    // One dataChanged signal covers a block of cells, from the index in argument 0 to that in
    // argument 1, under one parent. A cell counts as announced when some signal's block holds it.
    // The parent has to match as well, because a field and its property may have the same row and
    // column numbers under different parents.
    const auto announced = [&cells](const QModelIndex &index) {
        return std::any_of(cells.cbegin(), cells.cend(), [&index](const QList<QVariant> &args) {
            const QModelIndex first = args.at(0).toModelIndex();
            const QModelIndex last = args.at(1).toModelIndex();
            return first.parent() == index.parent() && first.row() <= index.row() && index.row() <= last.row()
                && first.column() <= index.column() && index.column() <= last.column();
        });
    };
    QVERIFY(announced(whole));
    QVERIFY(announced(cell));
    // The step holds the whole old value, so undoing it also brings the field's cell back to its
    // former number.
    undoStack.undo();
    QCOMPARE(object->property("area"), value);
    QCOMPARE(cell.data(Qt::EditRole), CompoundFieldValue(value, field));
}

void tst_CompoundFields::objectsNormaliseWhatTheyTake()
{
    NormalisingBlock block;
    view->setObject(&block);
    const QModelIndex whole = expandedRow("area");
    const QModelIndex width = view->model()->index(2, 1, whole.siblingAtColumn(0));
    // The write succeeds although the object will hold other numbers than those asked for; a
    // changed value is not a refused one.
    QVERIFY(view->model()->setData(width, -30));
    // Starts from the block's first rect with the new width put in. The result comes from Qt's own
    // normalized(), not from numbers written out here, so the test agrees with whatever edges the
    // Qt in use gives.
    const QRect held = QRect(0, 0, -30, 10).normalized();
    QCOMPARE(block.area(), held);
    QCOMPARE(width.data(Qt::EditRole), QVariant(held.width()));
    // X was never written, yet normalising moves it, so its cell must be read from the object
    // again as well.
    QCOMPARE(view->model()->index(0, 1, whole.siblingAtColumn(0)).data(Qt::EditRole), QVariant(held.x()));
}

void tst_CompoundFields::readOnlyPropertiesGiveReadOnlyFields()
{
    FixedBlock block;
    view->setObject(&block);
    const QModelIndex frame = expandedRow("frame").siblingAtColumn(0);
    // A value that cannot be written still opens into its fields; only editing is withheld.
    QCOMPARE(view->model()->rowCount(frame), 4);
    const QModelIndex width = view->model()->index(2, 1, frame);
    QCOMPARE(width.data(Qt::EditRole), QVariant(3));
    QVERIFY(!(width.flags() & Qt::ItemIsEditable));
    // Callers may ignore the flags, so the model itself has to turn the write down.
    QVERIFY(!view->model()->setData(width, 30));
    QCOMPARE(block.frame(), QRect(1, 2, 3, 4));
}

void tst_CompoundFields::refusedFieldIsReported_data()
{
    // Runs the refusal under both commit policies by filling the table of the other policy test.
    fieldEditorsFollowTheCommitPolicy_data();
}

// A field the object refuses reports the whole value it would have made,
// once, when the edit ends; the field shows what the object holds.
void tst_CompoundFields::refusedFieldIsReported()
{
    QFETCH(CPropertyTreeView::CommitPolicy, policy);

    view->setCommitPolicy(policy);
    NarrowBlock block;
    view->setObject(&block);
    const QModelIndex width = view->model()->index(0, 1, expandedRow("extent").siblingAtColumn(0));
    QSignalSpy rejected(view.get(), &CPropertyTreeView::valueRejected);
    view->setCurrentIndex(width);
    // The open editor sits in the cell as its index widget, which is how these tests get hold of
    // it.
    view->edit(width);
    auto *spinBox = qobject_cast<QSpinBox *>(view->indexWidget(width));
    QVERIFY(spinBox);
    // Selected first, so the digits typed replace the 50 and are not inserted next to it.
    spinBox->selectAll();
    QTest::keyClicks(spinBox, "150");
    // All three digits are in by now, and 150 is too wide, but neither policy may report it before
    // the edit has ended.
    QCOMPARE(rejected.count(), 0);
    QTest::keyClick(spinBox, Qt::Key_Return);
    // The editor is closed and deleted through the event loop, so the test waits for it to go.
    QTRY_VERIFY(!view->indexWidget(width));
    // Typing 150 passes through 1 and 15, which the block would have taken. Under both policies it
    // must end with the size it had before the edit.
    QCOMPARE(block.size(), QSize(50, 20));
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(rejected.at(0).at(0).value<QObject *>(), &block);
    QCOMPARE(rejected.at(0).at(1).toString(), QStringLiteral("extent"));
    // The report carries the size the field would have made: the new width of 150 with the height
    // of 20 that the block holds.
    QCOMPARE(rejected.at(0).at(2), QVariant(QSize(150, 20)));
    QCOMPARE(width.data(Qt::EditRole), QVariant(50));
}

// A shared width writes each object's own rect with the new width; a field
// whose objects differ shows mixed.
void tst_CompoundFields::sharedFieldsKeepEachObjectsOthers()
{
    QObject second;
    // The two rects agree in their width of 10 and differ in x, y and height, which gives the test
    // one common field and several mixed ones.
    object->setProperty("area", QRect(0, 0, 10, 20));
    second.setProperty("area", QRect(5, 5, 10, 30));
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(object.get());
    view->addObject(&second);
    const QModelIndex whole = expandedRow("area");
    const QModelIndex parent = whole.siblingAtColumn(0);
    QCOMPARE(view->model()->index(2, 1, parent).data().toInt(), 10);
    // The heights are 20 and 30, so the cell stays empty instead of showing either.
    QCOMPARE(view->model()->index(3, 1, parent).data().toString(), QString());
    // One call writes two objects. Each must keep its own x, y and height, so the new rect is made
    // per object and never copied from the first to the second.
    QVERIFY(view->model()->setData(view->model()->index(2, 1, parent), 40));
    QCOMPARE(object->property("area"), QVariant(QRect(0, 0, 40, 20)));
    QCOMPARE(second.property("area"), QVariant(QRect(5, 5, 40, 30)));
    // Both writes share one step, so a single undo brings back two objects.
    QCOMPARE(undoStack.count(), 1);
    undoStack.undo();
    QCOMPARE(object->property("area"), QVariant(QRect(0, 0, 10, 20)));
    QCOMPARE(second.property("area"), QVariant(QRect(5, 5, 10, 30)));
}

void tst_CompoundFields::fieldEditors_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("field");
    // Limits are held as doubles for both kinds of spin box. A double represents every 32-bit int
    // exactly, so INT_MIN and INT_MAX compare without loss.
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");

    QTest::newRow("point x: every int") << QVariant(QPoint(1, 2)) << 0 << double(INT_MIN) << double(INT_MAX) << 0;
    QTest::newRow("size: not below 0") << QVariant(QSize(3, 4)) << 1 << 0.0 << double(INT_MAX) << 0;
    // A spin box forces its value into its range: with a minimum of 0, a held -3 would open as 0,
    // and the edit would no longer start from what the object holds.
    QTest::newRow("negative size: as low as it is") << QVariant(QSize(-3, 4)) << 0 << double(INT_MIN)
                                                     << double(INT_MAX) << 0;
    // The lowest double is minus max(), since min() is the smallest positive one.
    QTest::newRow("rectf x: six decimals") << QVariant(QRectF(0, 0, 1, 1)) << 0
                                           << -std::numeric_limits<double>::max()
                                           << std::numeric_limits<double>::max() << 6;
    QTest::newRow("colour: a byte") << QVariant(QColor(1, 2, 3)) << 2 << 0.0 << 255.0 << 0;
}

void tst_CompoundFields::fieldEditors()
{
    QFETCH(QVariant, value);
    QFETCH(int, field);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);

    object->setProperty("area", value);
    view->setObject(object.get());
    const QModelIndex cell = view->model()->index(field, 1, expandedRow("area").siblingAtColumn(0));
    view->setCurrentIndex(cell);
    view->edit(cell);
    QWidget *editor = view->indexWidget(cell);
    // Whole-number fields get a QSpinBox and real ones a QDoubleSpinBox; the cast finds out which
    // one opened.
    if (auto *spinBox = qobject_cast<QSpinBox *>(editor)) {
        QCOMPARE(double(spinBox->minimum()), minimum);
        QCOMPARE(double(spinBox->maximum()), maximum);
        // A QSpinBox has no decimals to ask for, so this checks that the table expected a
        // whole-number field.
        QCOMPARE(decimals, 0);
        QCOMPARE(spinBox->value(), CompoundFieldValue(value, field).toInt());
    } else {
        auto *doubleSpinBox = qobject_cast<QDoubleSpinBox *>(editor);
        QVERIFY(doubleSpinBox);
        QCOMPARE(doubleSpinBox->minimum(), minimum);
        QCOMPARE(doubleSpinBox->maximum(), maximum);
        QCOMPARE(doubleSpinBox->decimals(), decimals);
    }
    // Ended without input, the edit writes nothing.
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyChanged);
    view->closePersistentEditor(cell);
    // A Qt item view commits and closes the open editor when the current index leaves its cell, so
    // a needless write would show up here.
    view->setCurrentIndex(QModelIndex());
    QCOMPARE(changes.count(), 0);
}

void tst_CompoundFields::fieldsGoWithTheMode()
{
    object->setProperty("area", QRect(1, 2, 3, 4));
    view->setObject(object.get());
    const QModelIndex row = expandedRow("area").siblingAtColumn(0);
    QCOMPARE(view->model()->rowCount(row), 4);
    // A persistent index turns invalid when its row is removed, which a plain index would not
    // show.
    const QPersistentModelIndex field = view->model()->index(0, 0, row);
    view->setCompoundValues(CPropertyTreeView::CompoundAsText);
    QCOMPARE(view->compoundValues(), CPropertyTreeView::CompoundAsText);
    QVERIFY(!field.isValid());
    // The property's own index is still in use, so switching the mode takes away the children and
    // leaves their parent row where it was.
    QCOMPARE(view->model()->rowCount(row), 0);
    QVERIFY(!view->model()->hasChildren(row));
    view->setCompoundValues(CPropertyTreeView::CompoundAsFields);
    // The row offers its fields again at once, before anything has expanded it.
    QVERIFY(view->model()->hasChildren(row));
}

// A value of another type has other fields: past its own they cannot be
// edited until the host's refresh fits the rows to the value, or takes
// them away for a value without fields.
void tst_CompoundFields::fieldsGoWithTheValuesType()
{
    object->setProperty("area", QRect(1, 2, 3, 4));
    view->setObject(object.get());
    const QModelIndex row = expandedRow("area").siblingAtColumn(0);
    QCOMPARE(view->model()->rowCount(row), 4);
    // The value changes on the object directly, not through the view, so for now the tree has four
    // field rows for a value with two fields.
    object->setProperty("area", QPoint(5, 6));
    QVERIFY(view->model()->hasChildren(row));
    // Row 3 was the rect's height. A point ends at field 1, so writing here would have nothing to
    // go to.
    QVERIFY(!(view->model()->index(3, 1, row).flags() & Qt::ItemIsEditable));
    // The first two field rows stay, showing the point's fields.
    const QPersistentModelIndex x = view->model()->index(0, 1, row);
    view->updateObject(object.get());
    // Looked up anew, because the refresh may have changed the rows.
    const QModelIndex point = valueCellOf(*view, "area").siblingAtColumn(0);
    QCOMPARE(view->model()->rowCount(point), 2);
    // The index is still valid, so the refresh kept the rows that both types share and removed
    // only those past the end, instead of making them all again.
    QVERIFY(x.isValid());
    QCOMPARE(x.data(Qt::EditRole), QVariant(5));
    QCOMPARE(view->model()->index(0, 0, point).data().toString(), QStringLiteral("X"));
    QCOMPARE(view->model()->index(1, 1, point).data(Qt::EditRole), QVariant(6));
    object->setProperty("area", 7);
    view->updateObject(object.get());
    QVERIFY(!view->model()->hasChildren(valueCellOf(*view, "area").siblingAtColumn(0)));
}

// Tab goes from a property's value to its fields, while they are shown,
// and on; Shift+Tab back the same way.
void tst_CompoundFields::tabGoesThroughExpandedFields()
{
    object->setProperty("a", 1);
    object->setProperty("point", QPoint(1, 2));
    object->setProperty("b", 2);
    view->setObject(object.get());
    // Turns the cell that Tab lands on into text: "point" for the property's row, "point.1" for
    // its field 1, "none" where there is no property. The lambda hides the helper of the same
    // name, hence the leading colons in the call.
    const auto tabFrom = [this](const QModelIndex &cell, bool forward) {
        const QModelIndex current = ::tabFrom(*view, cell, forward);
        const int field = view->fieldOf(current);
        const QString name = view->getProperty(current) ? view->getProperty(current)->name() : QString("none");
        return field >= 0 ? name + "." + QString::number(field) : name;
    };
    QCOMPARE(tabFrom(valueCellOf(*view, "a"), true), QString("point"));
    // While the row is closed, Tab steps over its fields.
    QCOMPARE(tabFrom(valueCellOf(*view, "point"), true), QString("b"));
    const QModelIndex point = expandedRow("point").siblingAtColumn(0);
    QCOMPARE(tabFrom(valueCellOf(*view, "point"), true), QString("point.0"));
    QCOMPARE(tabFrom(view->model()->index(0, 1, point), true), QString("point.1"));
    QCOMPARE(tabFrom(view->model()->index(1, 1, point), true), QString("b"));
    // Going back from the next property, the last field comes first and the property's own value
    // after its fields.
    QCOMPARE(tabFrom(valueCellOf(*view, "b"), false), QString("point.1"));
    QCOMPARE(tabFrom(view->model()->index(0, 1, point), false), QString("point"));
}

// The filter keeps a property's fields with it, and a field's label alone
// matches nothing; a point dropped on a field writes nothing.
void tst_CompoundFields::fieldsStayWithTheirRowAndTakeNoDrops()
{
    // Dynamic property names are bytes, so the name goes in as UTF-8 here and is read back the
    // same way at the end.
    object->setProperty(QString::fromUtf8("测点串").toUtf8().constData(), QRect(1, 2, 3, 4));
    object->setProperty("other", 1);
    view->setObject(object.get());
    const QString name = QString::fromUtf8("测点串");
    const QModelIndex row = expandedRow(name).siblingAtColumn(0);
    QCOMPARE(view->model()->rowCount(row), 4);
    view->setFilterText(name);
    QCOMPARE(view->model()->rowCount(valueCellOf(*view, name).siblingAtColumn(0)), 4);
    // This is the label of the rect's third field. If labels took part in the filter, the property
    // would stay.
    view->setFilterText(QString::fromUtf8("宽度"));
    // The first top-level row is the object's; with no property matching, nothing is left under
    // it.
    QCOMPARE(view->model()->rowCount(view->model()->index(0, 0)), 0);
    view->setFilterText(QString());
    const QModelIndex width = view->model()->index(2, 1, valueCellOf(*view, name).siblingAtColumn(0));
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyChanged);
    QMimeData point;
    point.setText("FT-101.PV");
    // The drop is aimed at the cell as drawn. visualRect() is empty for a row that is not shown,
    // so the property has to be still expanded after the filter was cleared.
    QVERIFY(!dropOnto(*view, view->visualRect(width).center(), point));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(object->property(name.toUtf8().constData()), QVariant(QRect(1, 2, 3, 4)));
}

// A font's styles are check boxes in their cells; its family is chosen
// with a font combo box, whose choice ends the edit; its size goes from 1
// to 1000 points in tenths.
void tst_CompoundFields::fontFields()
{
    object->setProperty("font", QFont(QStringLiteral("DejaVu Sans"), 10));
    view->setObject(object.get());
    const QModelIndex row = expandedRow("font").siblingAtColumn(0);
    const QModelIndex bold = view->model()->index(2, 1, row);
    QCOMPARE(bold.data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    // The box alone shows the state, with no "false" written beside it.
    QCOMPARE(bold.data().toString(), QString());
    QVERIFY(bold.flags() & Qt::ItemIsUserCheckable);
    // A click on a check box arrives under the check state role and not the edit role, so the
    // model has to turn that role into a write of the whole font.
    QVERIFY(view->model()->setData(bold, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(object->property("font").value<QFont>().bold());
    QCOMPARE(bold.data(Qt::CheckStateRole), QVariant(Qt::Checked));

    const QModelIndex size = view->model()->index(1, 1, row);
    view->setCurrentIndex(size);
    view->edit(size);
    auto *sizeBox = qobject_cast<QDoubleSpinBox *>(view->indexWidget(size));
    QVERIFY(sizeBox);
    QCOMPARE(sizeBox->minimum(), 1.0);
    QCOMPARE(sizeBox->maximum(), 1000.0);
    QCOMPARE(sizeBox->decimals(), 1);
    // Ends the size edit, so that the family editor opens on its own.
    view->setCurrentIndex(QModelIndex());

    const QModelIndex family = view->model()->index(0, 1, row);
    view->setCurrentIndex(family);
    view->edit(family);
    auto *combo = qobject_cast<QFontComboBox *>(view->indexWidget(family));
    QVERIFY(combo);
    // At least two font families must be installed, or there is no other one to choose.
    QVERIFY(combo->count() > 1);
    // Takes entry 0, or 1 when 0 is the current one, so that the choice is a change.
    const int other = combo->currentIndex() == 0 ? 1 : 0;
    const QString chosen = combo->itemText(other);
    QSignalSpy values(view.get(), &CPropertyTreeView::propertyValueChanged);
    combo->setCurrentIndex(other);
    QTRY_VERIFY(!view->indexWidget(family));
    QCOMPARE(values.count(), 1);
    QCOMPARE(object->property("font").value<QFont>().family(), chosen);
    // Set through the check box earlier on; a new family must keep the styles.
    QVERIFY(object->property("font").value<QFont>().bold());
}

Q_DECLARE_METATYPE(CPropertyTreeView::CommitPolicy)

void tst_CompoundFields::fieldEditorsFollowTheCommitPolicy_data()
{
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::newRow("live") << CPropertyTreeView::CommitLive;
    QTest::newRow("on finish") << CPropertyTreeView::CommitOnFinish;
}

// Live, each step is written as it comes; on finish, once at the end. Either
// way the edit is one undo step.
void tst_CompoundFields::fieldEditorsFollowTheCommitPolicy()
{
    QFETCH(CPropertyTreeView::CommitPolicy, policy);

    view->setCommitPolicy(policy);
    object->setProperty("point", QPoint(1, 2));
    view->setObject(object.get());
    const QModelIndex x = view->model()->index(0, 1, expandedRow("point").siblingAtColumn(0));
    view->setCurrentIndex(x);
    view->edit(x);
    auto *spinBox = qobject_cast<QSpinBox *>(view->indexWidget(x));
    QVERIFY(spinBox);
    // Each key press raises x by one, from 1 to 2 and then to 3.
    QTest::keyClick(spinBox, Qt::Key_Up);
    QTest::keyClick(spinBox, Qt::Key_Up);
    const bool live = policy == CPropertyTreeView::CommitLive;
    // Still inside the edit: live, the object has 3 already, while on finish it keeps 1 until
    // Return is pressed.
    QCOMPARE(object->property("point"), QVariant(live ? QPoint(3, 2) : QPoint(1, 2)));
    QTest::keyClick(spinBox, Qt::Key_Return);
    QTRY_COMPARE(object->property("point"), QVariant(QPoint(3, 2)));
    // The live writes of 2 and 3 are merged into one step, so undoing goes straight back to 1 and
    // does not stop at 2.
    QCOMPARE(undoStack.count(), 1);
    undoStack.undo();
    QCOMPARE(object->property("point"), QVariant(QPoint(1, 2)));
}

void tst_CompoundFields::wholeValueTextEditor_data()
{
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    // Invalid when nothing is written.
    QTest::addColumn<QVariant>("written");

    QFont font(QStringLiteral("DejaVu Sans"), 10);
    // Neither the text shown nor the text typed mentions the underline. The copy below carries it
    // over, so the written font has to keep it.
    font.setUnderline(true);
    QFont larger = font;
    larger.setPointSize(12);
    larger.setBold(true);
    const QVariant none;
    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        // The policy is part of each row's name, which keeps the names of the two rounds apart.
        const char *policyName = policy == CPropertyTreeView::CommitLive ? "live" : "on finish";
        QTest::addRow("size, %s", policyName)
            << policy << QVariant(QSize(80, 40)) << "80 × 40" << "100 × 50" << QVariant(QSize(100, 50));
        QTest::addRow("point in brackets, %s", policyName)
            << policy << QVariant(QPoint(10, 20)) << "10, 20" << "(3, -4)" << QVariant(QPoint(3, -4));
        QTest::addRow("rect, %s", policyName) << policy << QVariant(QRect(0, 0, 100, 50)) << "0, 0, 100 × 50"
                                              << "[(1, 2) 30 × 40]" << QVariant(QRect(1, 2, 30, 40));
        QTest::addRow("colour, %s", policyName)
            << policy << QVariant(QColor(0x20, 0x80, 0xe0)) << "#2080e0" << "#ff0000" << QVariant(QColor(Qt::red));
        // The text puts alpha in front, as #AARRGGBB: 80 is 128 in hexadecimal and 40 is 64, so
        // only the alpha changes.
        QTest::addRow("translucent colour keeps its alpha, %s", policyName)
            << policy << QVariant(QColor(1, 2, 3, 128)) << "#80010203" << "#40010203"
            << QVariant(QColor(1, 2, 3, 64));
        QTest::addRow("font keeps what its text does not name, %s", policyName)
            << policy << QVariant(font) << "DejaVu Sans, 10 pt" << "DejaVu Sans, 12 pt, 粗体" << QVariant(larger);
        QTest::addRow("list of text, %s", policyName) << policy << QVariant(QStringList{"a", "b"}) << "a; b"
                                                      << "a; c; d" << QVariant(QStringList{"a", "c", "d"});
        // One number is missing, so the text is no size and the object must keep 80 × 40.
        QTest::addRow("incomplete size, %s", policyName)
            << policy << QVariant(QSize(80, 40)) << "80 × 40" << "80 × " << none;
        QTest::addRow("no font, %s", policyName) << policy << QVariant(font) << "DejaVu Sans, 10 pt" << "DejaVu" << none;
    }
    // Live, a text retyped writes each whole value on the way.
    QTest::newRow("the text retyped, on finish")
        << CPropertyTreeView::CommitOnFinish << QVariant(QSize(80, 40)) << "80 × 40" << "80 × 40" << none;
}

// The property row's own editor opens on the text its cell shows, a
// translucent colour with its alpha, and takes such text back, as a whole value of the property's type; it writes
// nothing while the text names none.
void tst_CompoundFields::wholeValueTextEditor()
{
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QVariant, written);

    view->setCommitPolicy(policy);
    // The texts in the table, such as "80 × 40", are those of this display mode.
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    object->setProperty("area", value);
    view->setObject(object.get());
    const QModelIndex cell = valueCellOf(*view, "area");
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    QSignalSpy values(view.get(), &CPropertyTreeView::propertyValueChanged);
    editor->selectAll();
    // Qt's key clicks take only ASCII.
    for (const QChar key : typed)
        QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(key), Qt::NoModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!view->indexWidget(cell));
    QCOMPARE(object->property("area"), written.isValid() ? written : value);
    QCOMPARE(object->property("area").userType(), value.userType());
    if (!written.isValid()) {
        QCOMPARE(values.count(), 0);
        return;
    }
    // Live, a text on the way such as "100 × 5" is a whole size already and gets written, so the
    // number of signals is fixed only when writing waits for the end.
    if (policy == CPropertyTreeView::CommitOnFinish)
        QCOMPARE(values.count(), 1);
    QCOMPARE(undoStack.count(), 1);
    undoStack.undo();
    QCOMPARE(object->property("area"), value);
}

void tst_CompoundFields::colorAndFontDialogs_data()
{
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("chosen");

    QFont font(QStringLiteral("DejaVu Sans"), 10);
    QFont chosenFont = font;
    chosenFont.setItalic(true);
    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        const char *policyName = policy == CPropertyTreeView::CommitLive ? "live" : "on finish";
        // The alpha of 100 has to come through the dialog too, not just the blue.
        QTest::addRow("colour, %s", policyName)
            << policy << QVariant(QColor(Qt::red)) << QVariant(QColor(0, 0, 255, 100));
        QTest::addRow("font, %s", policyName) << policy << QVariant(font) << QVariant(chosenFont);
    }
}

// Under editors by value type a color or a font also has a button that
// opens its dialog, window-modal, without an event loop of its own; the
// choice is one write and ends the edit, and a dialog cancelled writes
// nothing.
void tst_CompoundFields::colorAndFontDialogs()
{
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    QFETCH(QVariant, value);
    QFETCH(QVariant, chosen);

    view->setCommitPolicy(policy);
    view->setDefaultEditor(CPropertyTreeView::EditorByValueType);
    object->setProperty("ink", value);
    view->setObject(object.get());
    const QModelIndex cell = valueCellOf(*view, "ink");
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(cell));
    QVERIFY(editor);
    // The dialog's button is an action of the line edit. There is exactly one, so openDialog() can
    // take the first.
    QCOMPARE(editor->actions().size(), 1);
    // The focus comes back to the editor when its window is active again.
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    editor->setFocus();
    QTRY_VERIFY(editor->hasFocus());
    QSignalSpy values(view.get(), &CPropertyTreeView::propertyValueChanged);
    // trigger() must return while the dialog is open, or the lines after it would not run until
    // the dialog had closed. The dialog is then found as a child of the editor; the result is null
    // if neither kind is there.
    const auto openDialog = [editor]() -> QDialog * {
        editor->actions().first()->trigger();
        QDialog *dialog = editor->findChild<QColorDialog *>();
        if (!dialog)
            dialog = editor->findChild<QFontDialog *>();
        return dialog;
    };

    // A QPointer becomes null when the dialog is deleted, which is how the test sees that a closed
    // dialog is not kept.
    QPointer<QDialog> dialog = openDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(dialog));
    dialog->reject();
    QTRY_VERIFY(!dialog);
    QCOMPARE(values.count(), 0);
    // Cancelling leaves the same editor open in the cell, ready for the second try.
    QCOMPARE(view->indexWidget(cell), static_cast<QWidget *>(editor));

    dialog = openDialog();
    QVERIFY(dialog);
    if (auto *colors = qobject_cast<QColorDialog *>(dialog))
        colors->setCurrentColor(chosen.value<QColor>());
    if (auto *fonts = qobject_cast<QFontDialog *>(dialog)) {
        fonts->setCurrentFont(chosen.value<QFont>());
        // The dialog names the style it found for the font.
        chosen = fonts->currentFont();
    }
    dialog->accept();
    QTRY_VERIFY(!view->indexWidget(cell));
    QCOMPARE(object->property("ink"), chosen);
    // One write under the live policy as well: changing the colour or the font inside the dialog
    // does not write until it is accepted.
    QCOMPARE(values.count(), 1);
    QCOMPARE(undoStack.count(), 1);
}

QTEST_MAIN(tst_CompoundFields)
#include "tst_compoundfields.moc"
