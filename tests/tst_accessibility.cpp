/*
 * Checks what a screen reader and a user without a mouse get from the property tree view. Before a
 * test row runs, init() makes an empty QObject and a shown view; most tests then put dynamic
 * properties and annotations on the object, hand it to the view and look at the outcome. They look
 * through the model's accessibility roles, through Qt's accessible interfaces, at grabbed pixels,
 * or at the events Qt sends. Events arrive in plain handler functions, which leave their findings
 * in two static lists; a test that uses one installs the handler, clears the list, acts, and
 * removes the handler before it compares.
 */
#include "CProperty.h"
#include "CVariantDelegate.h"
#include "PropertyAnnotations.h"

#include "ModeObject.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtCore/QDate>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QUndoStack>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtTest/QtTest>

#include <functional>

#ifdef PROPERTYTREEVIEW_ACCESSIBILITY_SWITCH
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

// QTest::addColumn and QFETCH carry their values through Qt's meta-type system, so an enum used as
// a column type has to be declared to it. The macro specialises a template of Qt's and therefore
// stands at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(CPropertyTreeView::ValueDisplay)
Q_DECLARE_METATYPE(CPropertyTreeView::Look)

namespace {

// The cells that the accessibility updates Qt sent name, by the model's
// row and column, as Qt's item views tell of a cell's change.
QVector<QPoint> &updatedCells()
{
    // QAccessible::installUpdateHandler takes a bare function pointer, so recordUpdate() has no
    // object to write to and leaves its findings here. The list outlives a test row; whoever
    // records has to clear it first.
    static QVector<QPoint> cells;
    return cells;
}

// Turns accessibility on or off, as a screen reader that connects does;
// false where the switch cannot be reached.
bool switchAccessibility(bool on)
{
#ifdef PROPERTYTREEVIEW_ACCESSIBILITY_SWITCH
    // The platform plugin owns this object and may have none, hence the null check. Callers skip
    // their test on false, since without active accessibility there would be no events to record.
    QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!accessibility)
        return false;
    accessibility->setActive(on);
    // Reads the state back instead of trusting the call: the result is whether Qt now agrees with
    // `on`, so switching off successfully also returns true.
    return QAccessible::isActive() == on;
#else
    Q_UNUSED(on)
    return false;
#endif
}

// The names of the cells that focus events told of, as screen readers
// find them: through the tree's child of the event's number.
QStringList &focusedCells()
{
    // Static for the same reason as updatedCells(): the handler is a bare function. The order of
    // the entries is the order of the events, which eventsNameTheCellsTheyTellOf() compares.
    static QStringList cells;
    return cells;
}

void recordFocus(QAccessibleEvent *event)
{
    // A negative child number means that the event is about the widget itself and not one of its
    // cells, so the view gaining focus adds no entry.
    if (event->type() != QAccessible::Focus || event->child() < 0)
        return;
    // The event resolves its child number against the tree's interface at this moment, while it is
    // being delivered. A wrong number thus shows up as another cell's name, and a missing
    // interface as "(none)", so that the list keeps one entry for an event and a lost cell can't
    // go unnoticed.
    QAccessibleInterface *cell = event->accessibleInterface();
    focusedCells().append(cell ? cell->text(QAccessible::Name) : QStringLiteral("(none)"));
}

// The accessible interface of the cell `index`, as a screen reader finds
// the cell under the pointer.
QAccessibleInterface *accessibleCell(QAbstractItemView &view, const QModelIndex &index)
{
    // The lookup goes by screen position: visualRect() is in viewport coordinates, and childAt()
    // wants global ones. The cell therefore has to be laid out and visible in a shown view. Null
    // comes back when the view has no interface, or no child lies at that point, so callers verify
    // the result before they use it.
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(&view);
    const QPoint center = view.viewport()->mapToGlobal(view.visualRect(index).center());
    return tree ? tree->childAt(center.x(), center.y()) : nullptr;
}

void recordUpdate(QAccessibleEvent *event)
{
    // The cast below is valid only for table model events, so the type is checked first. Of those,
    // row insertions, removals and resets are left out: only a changed cell counts as told to be
    // read anew.
    if (event->type() != QAccessible::TableModelChanged)
        return;
    const auto *change = static_cast<const QAccessibleTableModelChangeEvent *>(event);
    if (change->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        return;
    // Both ends of the range are included. A change of row 2, columns 0 to 1, adds QPoint(0, 2)
    // and QPoint(1, 2): x is the column and y the row, the order in which
    // everyWriteUpdatesTheCell() looks its cell up.
    for (int row = change->firstRow(); row <= change->lastRow(); ++row) {
        for (int column = change->firstColumn(); column <= change->lastColumn(); ++column)
            updatedCells().append(QPoint(column, row));
    }
}

// What `image` draws besides its background, the colour of its corner.
QImage inkOf(const QImage &image)
{
    // Takes the pixel one in from the top left as background, so the image has to be at least two
    // pixels wide and high. Cropping to the ink drops where in the cell a text stands, which lets
    // left-aligned and right-aligned drawings be compared.
    return image.copy(inkIn(image, image.pixel(1, 1)));
}

// Whether two drawings of one text are alike but for where antialiasing
// placed their edges: sizes within a pixel, and few pixels far apart, the
// two laid on one another with a pixel's shift at most.
bool drawnAlike(const QImage &one, const QImage &other)
{
    // A pixel's difference in size is put down to antialiasing; anything more is another text, or
    // the same text in other proportions, and ends the comparison at once.
    if (qAbs(one.width() - other.width()) > 1 || qAbs(one.height() - other.height()) > 1)
        return false;
    // One column less than the narrower image, because the loop reads at x + 1 when shifted. For
    // widths 41 and 42 it compares 40 columns, and the highest x read is 40, still inside both.
    const int width = qMin(one.width(), other.width()) - 1;
    const int height = qMin(one.height(), other.height());
    for (int shift = 0; shift <= 1; ++shift) {
        // The shift is horizontal only and is tried both ways: with a shift of 1, first `other` is
        // read one pixel further right, then `one`. A single fit is enough to call the drawings
        // alike.
        for (const bool shiftOne : {false, true}) {
            int apart = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const QRgb a = one.pixel(x + (shiftOne ? shift : 0), y);
                    const QRgb b = other.pixel(x + (shiftOne ? 0 : shift), y);
                    // Compares grey levels and counts only differences of more than 128 of the 255
                    // possible, so softly shaded edges don't count, whereas ink against blank
                    // background does.
                    apart += qAbs(qGray(a) - qGray(b)) > 128 ? 1 : 0;
                }
            }
            // Fewer than one pixel in twenty may be apart. With 40 by 10 compared pixels that is
            // 400: 19 differing ones pass (380 < 400), 20 do not (400 < 400 is false). An image
            // only one pixel wide leaves nothing to compare and is not alike.
            if (apart * 20 < width * height)
                return true;
        }
    }
    return false;
}

// A block with a declared setting that can be read, not written.
class ReadOnlyBlock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int serial READ serial USER true)

public:
    // The property has no WRITE accessor, so Qt's meta-object reports it as not writable. That is
    // what readOnlyRowsSaySo() relies on; a dynamic property could not stand in, as setProperty()
    // can change those at will.
    int serial() const { return 4711; }
};

// Prepares the object of a row of the table, and names the row shown.
using Setup = std::function<void(QObject &object)>;

} // namespace

// Setup is a std::function, which Qt's meta-types don't know, and it is the type of a table
// column. The declaration has to follow the alias and to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)

// What screen readers read: the cells' accessible names and descriptions,
// through the roles Qt's item views and hosts' proxies pass on.
class tst_Accessibility : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around a test function, and once more for every row of its
    // table, so rows share neither object nor view. A slot ending in _data fills the table for the
    // slot of the same name without it.
    void init();
    void cleanup();
    void cellsReadAsTheyShow_data();
    void cellsReadAsTheyShow();
    void objectsEditedTogetherReadMixed();
    void readOnlyRowsSaySo();
    void enumCellsReadTheirKey();
    void classRowsCountTheirRows();
    void screenReadersGetTheRoles();
    void actionsActAsAClick_data();
    void actionsActAsAClick();
    void aMixedCheckBoxTogglesToChecked();
    void aReadOnlyValueDoesNotToggle();
    void eventsNameTheCellsTheyTellOf();
    void editorsAreNamedByTheirRow_data();
    void editorsAreNamedByTheirRow();
    void everyWriteUpdatesTheCell_data();
    void everyWriteUpdatesTheCell();
    void rightToLeftKeepsReadingOrder_data();
    void rightToLeftKeepsReadingOrder();
    void rightToLeftMirrorsTheButtons();
    void rightToLeftMirrorsCheckBoxesAndEditors();
    void theKeyboardAlone_data();
    void theKeyboardAlone();
    void altDownOpensAComboList();
    void homeEndAndPagesMoveAsInQtsTree();
    void typeAheadFindsLabels_data();
    void typeAheadFindsLabels();
    void theFocusIsVisibleInBothLooks_data();
    void theFocusIsVisibleInBothLooks();

private:
    // What most tests show. The view is handed the bare pointer, while ownership stays here;
    // cleanup() therefore takes the view down first.
    std::unique_ptr<QObject> object;
};

void tst_Accessibility::init()
{
    // A plain QObject without declared properties: what a test sets with setProperty() becomes a
    // dynamic property, and the rows shown are those the test asked for. The window must be
    // exposed before a test goes on, since cell rectangles, clicks and grabs need a laid-out view.
    object = std::make_unique<QObject>();
    QVERIFY(createView());
}

void tst_Accessibility::cleanup()
{
    // The view goes before the object it shows, so that it isn't left with a destroyed one while
    // it is taken down.
    destroyView();
    object.reset();
}

void tst_Accessibility::cellsReadAsTheyShow_data()
{
    // The expected words are Chinese because no translator is installed here; the consumer program
    // loads one to get English texts. An empty valueDescription means that the cell has nothing to
    // add to its value.
    QTest::addColumn<CPropertyTreeView::ValueDisplay>("display");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<QString>("valueDescription");

    const auto raw = CPropertyTreeView::RawValues;
    const auto readable = CPropertyTreeView::ReadableValues;
    // Builds a row's Setup: it writes the property "value" and then runs `more`, if given, to
    // annotate it. Both are captured by copy because the Setup runs in the test function, long
    // after this call's arguments are gone. The check on `more` is needed, as calling an empty
    // std::function throws.
    const auto valueWith = [](const QVariant &value, const std::function<void(QObject &)> &more = {}) -> Setup {
        return [value, more](QObject &object) {
            object.setProperty("value", value);
            if (more)
                more(object);
        };
    };
    QTest::newRow("raw number") << raw << valueWith(100) << "100" << "";
    QTest::newRow("readable number with its unit")
        << readable << valueWith(100, [](QObject &o) { PropertyAnnotations::setUnit(&o, "value", "ms"); })
        << "100 ms" << "";
    QTest::newRow("readable size") << readable << valueWith(QSize(80, 40)) << "80 × 40" << "";
    QTest::newRow("checked check box")
        << readable << valueWith(int(Qt::Checked), [](QObject &o) { PropertyAnnotations::setEditType(&o, "value", CProperty::CheckBox); })
        << "已选中" << "";
    QTest::newRow("unchecked check box")
        << readable
        << valueWith(int(Qt::Unchecked), [](QObject &o) { PropertyAnnotations::setEditType(&o, "value", CProperty::CheckBox); })
        << "未选中" << "";
    // A button cell reads its value and then the button's label, joined by a comma: "Kp, Ti, Td"
    // and "Set" give "Kp, Ti, Td, Set".
    QTest::newRow("push button")
        << readable
        << valueWith(QStringLiteral("Kp, Ti, Td"),
                     [](QObject &o) { PropertyAnnotations::setEditType(&o, "value", CProperty::PushButton); })
        << "Kp, Ti, Td, Set" << "";
    // The property holds just "2"; the cell reads the whole item that starts with this code,
    // "2-Auto", which is also what a sighted user sees.
    QTest::newRow("combo item") << readable << valueWith(QStringLiteral("2"), [](QObject &o) {
        PropertyAnnotations::setEditType(&o, "value", CProperty::ComboBox);
        PropertyAnnotations::setComboItems(&o, "value", {QStringLiteral("1-Manual"), QStringLiteral("2-Auto")});
    }) << "2-Auto" << "";
    QTest::newRow("described") << raw << valueWith(5, [](QObject &o) {
        PropertyAnnotations::setDescription(&o, "value", QStringLiteral("Scan period of the input."));
    }) << "5" << "Scan period of the input.";
    // The value 5 differs from the default 1, so the word for "modified" follows the description
    // after a comma. The full stop before the comma belongs to the description, which is passed on
    // as it was written. The next row has value and default both 1 and thus reads nothing.
    QTest::newRow("modified, described") << raw << valueWith(5, [](QObject &o) {
        PropertyAnnotations::setDescription(&o, "value", QStringLiteral("Scan period."));
        PropertyAnnotations::setDefault(&o, "value", 1);
    }) << "5" << "Scan period., 已修改";
    QTest::newRow("at its default") << raw << valueWith(1, [](QObject &o) {
        PropertyAnnotations::setDefault(&o, "value", 1);
    }) << "1" << "";
}

// A Name cell reads its label, with the property's description; a Value
// cell what it shows, in words where it shows a check box or a button, and
// the description with what more a user should know of the value.
void tst_Accessibility::cellsReadAsTheyShow()
{
    QFETCH(CPropertyTreeView::ValueDisplay, display);
    QFETCH(Setup, setup);
    QFETCH(QString, valueName);
    QFETCH(QString, valueDescription);

    // Annotations are in place before setObject() builds the rows. One changed later needs
    // updateObject(), as classRowsCountTheirRows() does for a group.
    setup(*object);
    view->setValueDisplay(display);
    view->setObject(object.get());
    const QModelIndex value = valueCellOf(*view, "value");
    QCOMPARE(value.data(Qt::AccessibleTextRole).toString(), valueName);
    QCOMPARE(value.data(Qt::AccessibleDescriptionRole).toString(), valueDescription);
    const QModelIndex name = value.siblingAtColumn(0);
    QCOMPARE(name.data(Qt::AccessibleTextRole).toString(), QStringLiteral("value"));
    // The Name cell gives the bare description, without the remark on modification: in the
    // "modified, described" row it reads "Scan period." while the Value cell adds to it. In rows
    // without a description both sides are empty strings.
    QCOMPARE(name.data(Qt::AccessibleDescriptionRole).toString(),
             PropertyAnnotations::read(object.get(), PropertyAnnotations::DescriptionPrefix, "value").toString());
}

void tst_Accessibility::objectsEditedTogetherReadMixed()
{
    QObject other;
    // The two objects disagree on both properties, 1 against 2 and checked against unchecked. One
    // shared row can't read either value, so both must read as mixed, the check box as well as the
    // number.
    object->setProperty("value", 1);
    other.setProperty("value", 2);
    object->setProperty("enabled", int(Qt::Checked));
    other.setProperty("enabled", int(Qt::Unchecked));
    for (QObject *shown : {static_cast<QObject *>(object.get()), &other})
        PropertyAnnotations::setEditType(shown, "enabled", CProperty::CheckBox);
    // This layout merges the objects' equal-named properties into one row; without it there would
    // be no single cell that stands for two values.
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(object.get());
    view->addObject(&other);
    QCOMPARE(valueCellOf(*view, "value").data(Qt::AccessibleTextRole).toString(), QStringLiteral("混合"));
    QCOMPARE(valueCellOf(*view, "enabled").data(Qt::AccessibleTextRole).toString(), QStringLiteral("混合"));
}

void tst_Accessibility::readOnlyRowsSaySo()
{
    ReadOnlyBlock block;
    view->setObject(&block);
    const QModelIndex serial = valueCellOf(*view, "serial");
    // The number is expected in the default locale's form, which may contain a group separator, so
    // the expected text is computed instead of written out. Since the block has no description,
    // "read only" stands alone in the description.
    QCOMPARE(serial.data(Qt::AccessibleTextRole).toString(), QLocale().toString(4711));
    QCOMPARE(serial.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("只读"));
}

void tst_Accessibility::enumCellsReadTheirKey()
{
    ModeObject block;
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(&block);
    // Asks through the accessible interface at the cell's place on screen rather than through the
    // role, so this covers the whole way from the enum's value to the name a screen reader speaks.
    QAccessibleInterface *cell = accessibleCell(*view, valueCellOf(*view, "mode"));
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Auto"));
}

void tst_Accessibility::classRowsCountTheirRows()
{
    object->setProperty("a", 1);
    object->setProperty("b", 2);
    view->setObject(object.get());
    const QModelIndex classRow = view->model()->index(0, 0);
    QCOMPARE(classRow.data(Qt::AccessibleTextRole).toString(), classRow.data().toString());
    // The count comes from the model, here two rows for "a" and "b". The class row's Value cell
    // has to read empty, or a screen reader would speak something for a cell that shows no value.
    QCOMPARE(classRow.data(Qt::AccessibleDescriptionRole).toString(),
             QStringLiteral("%1 个属性").arg(view->model()->rowCount(classRow)));
    QCOMPARE(classRow.siblingAtColumn(1).data(Qt::AccessibleTextRole).toString(), QString());

    PropertyAnnotations::setGroup(object.get(), "a", QStringLiteral("Tuning"));
    // The group was set after the rows were built, so the view is told to read the object again.
    // "a" then moves below a row "Tuning", which counts its own rows only: one.
    view->updateObject(object.get());
    const QModelIndex group = rowLabelled(*view->model(), QStringLiteral("Tuning"));
    QVERIFY(group.isValid());
    QCOMPARE(group.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("1 个属性"));
    QAccessibleInterface *cell = accessibleCell(*view, group);
    QVERIFY(cell);
    QVERIFY(cell->state().expandable);
    // Compared with the view's own state, so the test holds whether groups start out open or
    // closed.
    QCOMPARE(cell->state().expanded, view->isExpanded(group));
}

// Qt's interface of a tree's cell reads the roles: what screen readers get.
void tst_Accessibility::screenReadersGetTheRoles()
{
    object->setProperty("value", int(Qt::Checked));
    PropertyAnnotations::setEditType(object.get(), "value", CProperty::CheckBox);
    PropertyAnnotations::setDescription(object.get(), "value", QStringLiteral("Alarm enable."));
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(object.get());
    // Painting makes the tree carry out any pending layout, so that its shown rows are settled
    // before they are counted by the table interface.
    view->grab();
    QAccessible::setActive(true);
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(view.get());
    QVERIFY(tree);
    QAccessibleTableInterface *table = tree->tableInterface();
    QVERIFY(table);
    const QModelIndex value = valueCellOf(*view, "value");
    // Rows of a tree are counted as shown: the class row, then its rows.
    QAccessibleInterface *cell = table->cellAt(1 + value.row(), 1);
    QVERIFY2(cell, qPrintable(QString::number(table->rowCount())));
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("已选中"));
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Alarm enable."));
    QVERIFY(cell->state().checkable);
    QVERIFY(cell->state().checked);
    // A class row tells whether it is expanded.
    QAccessibleInterface *classRow = table->cellAt(0, 0);
    QVERIFY(classRow);
    QVERIFY(classRow->state().expandable);
    QVERIFY(classRow->state().expanded);
    QCOMPARE(classRow->text(QAccessible::Description), QStringLiteral("1 个属性"));
    // The interface is fetched afresh after collapsing, and its state must follow the view.
    // Accessibility is switched off again at the end so that the following tests start without it.
    view->collapse(view->model()->index(0, 0));
    QVERIFY(!table->cellAt(0, 0)->state().expanded);
    QAccessible::setActive(false);
}

void tst_Accessibility::actionsActAsAClick_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("action");
    // What the value is afterwards; invalid for one left as it was.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QStringList>("windowRequests");

    // The names come from Qt, since doAction() picks the action by comparing strings.
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    const int checkBox = CProperty::CheckBox;
    QTest::newRow("toggle checks") << checkBox << QVariant(int(Qt::Unchecked)) << toggle
                                   << QVariant(int(Qt::Checked)) << QStringList();
    QTest::newRow("toggle unchecks") << checkBox << QVariant(int(Qt::Checked)) << toggle
                                     << QVariant(int(Qt::Unchecked)) << QStringList();
    // A request carries the property's name and its value joined by "@@", hence "value@@Kp" for
    // the property "value" holding "Kp". Nothing is written: `written` stays invalid.
    QTest::newRow("press asks for the block's window")
        << int(CProperty::PushButton) << QVariant("Kp") << press << QVariant() << QStringList{"value@@Kp"};
    QTest::newRow("toggle of a text selects, writes nothing")
        << int(CProperty::LineEdit) << QVariant("AI-101") << toggle << QVariant() << QStringList();
}

// A screen reader's actions do what a click does: one write through the
// model, one undo step, the signals of any edit; a press of "Set" asks for
// the block's own window.
void tst_Accessibility::actionsActAsAClick()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(QString, action);
    QFETCH(QVariant, written);
    QFETCH(QStringList, windowRequests);

    QUndoStack undoStack;
    view->setUndoStack(&undoStack);
    object->setProperty("value", value);
    PropertyAnnotations::setEditType(object.get(), "value", editType);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(object.get());
    const QModelIndex cell = valueCellOf(*view, "value");
    QAccessibleInterface *accessible = accessibleCell(*view, cell);
    QVERIFY(accessible);
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    // Makes sure that the action is offered before it is carried out. Otherwise the rows that
    // expect no write would pass just because the name was unknown.
    QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(", ")));
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyValueChanged);
    QSignalSpy requests(view->getQVariantDelegate(), &CVariantDelegate::signalCustomWindow);

    actions->doAction(action);

    // An invalid `written` stands for "unchanged", so the expected value falls back to the
    // starting one, with no signal and no undo step. For "toggle checks" it is Qt::Checked, with
    // exactly one of each.
    QCOMPARE(object->property("value"), written.isValid() ? written : value);
    QCOMPARE(changes.count(), written.isValid() ? 1 : 0);
    QCOMPARE(undoStack.count(), written.isValid() ? 1 : 0);
    QStringList asked;
    // Only the first argument of a request is compared. qAsConst keeps the range loop from
    // detaching the spy's list.
    for (const QList<QVariant> &request : qAsConst(requests))
        asked.append(request.at(0).toString());
    QCOMPARE(asked, windowRequests);
    if (!windowRequests.isEmpty())
        QCOMPARE(view->currentIndex(), cell);
    // Left over is the row with a text: neither a write nor a request, so the one visible effect
    // of the action is that the cell is selected.
    if (!written.isValid() && windowRequests.isEmpty())
        QVERIFY(view->selectionModel()->isSelected(cell));
    if (written.isValid()) {
        // A single undo has to bring back the starting value, which shows that the write was one
        // complete step on the stack.
        undoStack.undo();
        QCOMPARE(object->property("value"), value);
    }
}

void tst_Accessibility::aMixedCheckBoxTogglesToChecked()
{
    QObject other;
    object->setProperty("enabled", int(Qt::Checked));
    other.setProperty("enabled", int(Qt::Unchecked));
    for (QObject *shown : {static_cast<QObject *>(object.get()), &other})
        PropertyAnnotations::setEditType(shown, "enabled", CProperty::CheckBox);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(object.get());
    view->addObject(&other);
    QAccessibleInterface *cell = accessibleCell(*view, valueCellOf(*view, "enabled"));
    QVERIFY(cell);
    QVERIFY(cell->state().checkable);
    // Before the action the cell is mixed and, at the same time, not checked: a screen reader must
    // not hear "checked" for a value that only one of the objects has.
    QVERIFY(cell->state().checkStateMixed);
    QVERIFY(!cell->state().checked);
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyValueChanged);
    // From mixed, a toggle goes to checked and not to unchecked, for both objects. The signal
    // still comes once, as it was one edit. The same interface is then asked again, and its state
    // has to follow the model.
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(object->property("enabled"), QVariant(int(Qt::Checked)));
    QCOMPARE(other.property("enabled"), QVariant(int(Qt::Checked)));
    QCOMPARE(changes.count(), 1);
    QVERIFY(cell->state().checked);
    QVERIFY(!cell->state().checkStateMixed);
}

// A block with a declared flag that can be read, not written.
class LockedBlock : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool locked READ locked USER true)

public:
    // No WRITE accessor, so a toggle has nowhere to put its result.
    bool locked() const { return true; }
};

void tst_Accessibility::aReadOnlyValueDoesNotToggle()
{
    LockedBlock block;
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(&block);
    QSignalSpy changes(view.get(), &CPropertyTreeView::propertyValueChanged);
    QAccessibleInterface *cell = accessibleCell(*view, valueCellOf(*view, "locked"));
    QVERIFY(cell);
    // The action is carried out regardless of the value being read only. What counts is that no
    // change is signalled and that the cell goes on reading "true".
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("true"));
}

// Qt's view numbers the cells it tells of as its rows are shown; a screen
// reader finds the cell by that number.
void tst_Accessibility::eventsNameTheCellsTheyTellOf()
{
    // Two class rows, with "a" and "b" below the first and "c" and "d" below the second. Rows of
    // the second change their number whenever the first is folded, which is what this test is
    // after.
    QObject second;
    object->setProperty("a", 1);
    object->setProperty("b", 2);
    second.setProperty("c", 3);
    second.setProperty("d", 4);
    view->setObject(object.get());
    view->addObject(&second);
    view->activateWindow();
    view->setFocus();
    // The window becomes active and the view takes the focus before recording starts, so that
    // these steps add nothing to the list.
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    if (!switchAccessibility(true))
        QSKIP("Accessibility cannot be switched on without Qt's private headers");
    QAccessible::installUpdateHandler(recordFocus);
    focusedCells().clear();
    // Counting shown rows from 0, "d" is row 5 here. Collapsing the first class hides two rows,
    // which moves "c" from row 4 to row 2; expanding moves it back. Hiding "c" then leaves "d" at
    // row 4. An event numbered by outdated rows would name another cell.
    view->setCurrentIndex(valueCellOf(*view, "d", 1));
    view->collapse(view->model()->index(0, 0));
    view->setCurrentIndex(valueCellOf(*view, "c", 1));
    view->expandAll();
    view->setCurrentIndex(valueCellOf(*view, "b").siblingAtColumn(0));
    const QModelIndex c = valueCellOf(*view, "c", 1);
    view->setRowHidden(c.row(), c.parent(), true);
    view->setCurrentIndex(valueCellOf(*view, "d", 1));
    // The handler goes before the comparison, because a failing QCOMPARE returns at once and would
    // leave it installed for later tests.
    QAccessible::installUpdateHandler(nullptr);
    switchAccessibility(false);
    // The names are those of the cells made current, in order: the values of "d" and "c", the
    // label "b" from its Name cell, and "d" once more. Folding and hiding rows must not add
    // entries of their own.
    QCOMPARE(focusedCells(), (QStringList{"4", "3", "b", "4"}));
}

void tst_Accessibility::editorsAreNamedByTheirRow_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("line edit") << int(CProperty::LineEdit) << QVariant("AI-101");
    QTest::newRow("spin box") << int(CProperty::SpinBox) << QVariant(5);
    QTest::newRow("check box") << int(CProperty::CheckBox) << QVariant(int(Qt::Checked));
    QTest::newRow("combo box") << int(CProperty::ComboBox) << QVariant("1");
    // This code selects no editor of the library, so Qt's standard one for a QDate opens. It must
    // be named like the others, although the library doesn't create it.
    QTest::newRow("standard editor") << StandardEditor << QVariant(QDate(2027, 1, 3));
}

// An open editor is named by its row's label and described as its row.
void tst_Accessibility::editorsAreNamedByTheirRow()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);

    object->setProperty("value", value);
    PropertyAnnotations::setEditType(object.get(), "value", editType);
    // Set in every row for simplicity; the combo box row needs them, to have an item for its value
    // "1".
    PropertyAnnotations::setComboItems(object.get(), "value", {QStringLiteral("1-A"), QStringLiteral("2-B")});
    PropertyAnnotations::setDescription(object.get(), "value", QStringLiteral("Scan period."));
    view->setObject(object.get());
    const QModelIndex cell = valueCellOf(*view, "value");
    view->setCurrentIndex(cell);
    view->edit(cell);
    // indexWidget() also returns an editor opened by edit(). Name and description are read from
    // the widget itself, since with the focus in it a screen reader asks the editor and no longer
    // the cell.
    QWidget *editor = view->indexWidget(cell);
    QVERIFY(editor);
    QCOMPARE(editor->accessibleName(), QStringLiteral("value"));
    QCOMPARE(editor->accessibleDescription(), QStringLiteral("Scan period."));
}

void tst_Accessibility::everyWriteUpdatesTheCell_data()
{
    QTest::addColumn<QString>("write");
    for (const char *write : {"setData", "undo", "reset", "paste", "updateObject"})
        QTest::newRow(write) << QString::fromLatin1(write);
}

// Whichever way a value changes, screen readers are told that its cell
// reads anew.
void tst_Accessibility::everyWriteUpdatesTheCell()
{
    QFETCH(QString, write);

    QUndoStack undoStack;
    view->setUndoStack(&undoStack);
    // Pasting goes through the view's own shortcut, which this setting provides.
    view->setContextActions(CPropertyTreeView::PasteValue);
    object->setProperty("value", 5);
    PropertyAnnotations::setDefault(object.get(), "value", 1);
    view->setObject(object.get());
    view->grab();
    // Persistent, so that it follows its cell if a write or an update moves rows in the model.
    const QPersistentModelIndex cell = valueCellOf(*view, "value");
    // Undoing needs an earlier edit, 5 to 7. It is made before the handler is installed, or its
    // own update would satisfy the check at the end even if the undo sent none.
    if (write == QLatin1String("undo"))
        view->model()->setData(cell, 7);
    if (!switchAccessibility(true))
        QSKIP("Accessibility cannot be switched on without Qt's private headers");
    QAccessible::installUpdateHandler(recordUpdate);
    updatedCells().clear();
    if (write == QLatin1String("setData")) {
        view->model()->setData(cell, 9);
    } else if (write == QLatin1String("undo")) {
        undoStack.undo();
    } else if (write == QLatin1String("reset")) {
        view->resetValue(cell);
    } else if (write == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("12"));
        view->setCurrentIndex(cell);
        QTest::keySequence(view.get(), QKeySequence::Paste);
    } else {
        // Writes past the view, straight to the object, as a host does; the view learns of it by
        // updateObject() only.
        object->setProperty("value", 3);
        view->updateObject(object.get());
    }
    QAccessible::installUpdateHandler(nullptr);
    switchAccessibility(false);
    // First proves that the write took place at all. From 5, the ways lead to 9, 1, 12 and 3; undo
    // starts from 7 and goes back to 5, so for that row the value to have left is 7.
    QVERIFY(object->property("value") != QVariant(write == QLatin1String("undo") ? 7 : 5));
    // Other cells may be updated too, so the test asks only that the Value cell, column 1, is
    // among them.
    QVERIFY(updatedCells().contains(QPoint(1, cell.row())));
}

void tst_Accessibility::rightToLeftKeepsReadingOrder_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("unit");

    // Each text would be reordered if laid out as a right-to-left paragraph: "100 ms" would show
    // as "ms 100", "-5" with its sign behind, "80 × 40" as "40 × 80".
    QTest::newRow("number and unit") << QVariant(100) << "ms";
    QTest::newRow("negative number") << QVariant(-5) << "";
    QTest::newRow("size") << QVariant(QSize(80, 40)) << "";
}

// In a right-to-left layout a value that reads left to right is drawn as in
// a left-to-right one, at the other end of its cell.
void tst_Accessibility::rightToLeftKeepsReadingOrder()
{
    QFETCH(QVariant, value);
    QFETCH(QString, unit);

    object->setProperty("value", value);
    if (!unit.isEmpty())
        PropertyAnnotations::setUnit(object.get(), "value", unit);
    // A second view beside the fixture's, with the same size and object, so that direction is the
    // only difference between the two drawings.
    CPropertyTreeView rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    rightToLeft.resize(view->size());
    rightToLeft.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rightToLeft));
    QVector<QImage> drawn;
    for (CPropertyTreeView *shown : {view.get(), &rightToLeft}) {
        shown->setValueDisplay(CPropertyTreeView::ReadableValues);
        shown->setObject(object.get());
        // Without a current cell neither a focus frame nor a highlight gets into the picture;
        // either would count as ink and spoil the crop.
        shown->setCurrentIndex(QModelIndex());
        const QModelIndex cell = valueCellOf(*shown, "value");
        drawn.append(shown->viewport()->grab(shown->visualRect(cell)).toImage());
    }
    QVERIFY(!inkOf(drawn.at(0)).isNull());
    // Compares the cropped texts, so standing at opposite ends of the cell doesn't matter, while
    // swapped parts do. An exact comparison would be too strict, as glyph edges may fall
    // differently on the pixels.
    QVERIFY(drawnAlike(inkOf(drawn.at(1)), inkOf(drawn.at(0))));
}

// The Set and reset buttons stand at the cell's trailing end, on the left
// in a right-to-left layout, and take their clicks there.
void tst_Accessibility::rightToLeftMirrorsTheButtons()
{
    object->setProperty("tuning", QStringLiteral("Kp, Ti, Td"));
    PropertyAnnotations::setEditType(object.get(), "tuning", CProperty::PushButton);
    object->setProperty("period", 5);
    // The value 5 differs from its default 1, so there is something to reset.
    PropertyAnnotations::setDefault(object.get(), "period", 1);
    view->setLayoutDirection(Qt::RightToLeft);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setShowsResetButtons(true);
    view->setObject(object.get());
    const QModelIndex tuning = valueCellOf(*view, "tuning");
    view->setCurrentIndex(tuning);
    view->edit(tuning);
    QWidget *button = view->indexWidget(tuning);
    QVERIFY(button);
    // The button must touch the cell's left edge and end before its middle. An editor that filled
    // the whole cell would pass the first check but not the second.
    QCOMPARE(button->geometry().left(), view->visualRect(tuning).left());
    QVERIFY(button->geometry().right() < view->visualRect(tuning).center().x());

    const QRect period = view->visualRect(valueCellOf(*view, "period"));
    // Three pixels in from the left edge is where the mirrored reset button takes its click.
    // QTRY_COMPARE allows for a write that happens only once events are processed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(period.left() + 3, period.center().y()));
    QTRY_COMPARE(object->property("period"), QVariant(1));
}

// The drawn check box stands at the cell's right, where it takes its
// click; an editor opens right to left, its text in reading order.
void tst_Accessibility::rightToLeftMirrorsCheckBoxesAndEditors()
{
    object->setProperty("enabled", int(Qt::Checked));
    PropertyAnnotations::setEditType(object.get(), "enabled", CProperty::CheckBox);
    object->setProperty("tag", QStringLiteral("AI-101 流量"));
    view->setLayoutDirection(Qt::RightToLeft);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(object.get());
    view->setCurrentIndex(QModelIndex());
    const QModelIndex enabled = valueCellOf(*view, "enabled");
    const QRect rect = view->visualRect(enabled);
    const QImage drawn = view->viewport()->grab(rect).toImage();
    // The background is sampled at the top middle of the cell, away from both ends where a check
    // box could be drawn.
    const QRect ink = inkIn(drawn, drawn.pixel(drawn.width() / 2, 1));
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.left() > drawn.width() / 2, qPrintable(QString::number(ink.left())));
    const QPoint leftToRight = checkIndicatorOf(*view, enabled);
    // checkIndicatorOf() gives the place for a left-to-right layout, so x is reflected within the
    // cell. In a cell from 200 to 479, an indicator at 211 goes to 200 + 479 - 211 = 468, again 11
    // pixels from its edge.
    const QPoint mirrored(rect.left() + rect.right() - leftToRight.x(), leftToRight.y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, mirrored);
    QTRY_COMPARE(object->property("enabled"), QVariant(int(Qt::Unchecked)));

    const QModelIndex tag = valueCellOf(*view, "tag");
    view->setCurrentIndex(tag);
    view->edit(tag);
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(tag));
    QVERIFY(editor);
    // Only the direction is mirrored: the text, mixed from Latin and Chinese, must reach the
    // editor unaltered.
    QCOMPARE(editor->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(editor->text(), QStringLiteral("AI-101 流量"));
}

void tst_Accessibility::theKeyboardAlone_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVector<int>>("keys");
    // What the value is afterwards; invalid for one left as it was.
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("editorOpen");
    // How often the block was asked for its own window.
    QTest::addColumn<int>("presses");

    // An invalid variant, which the test reads as "the starting value".
    const QVariant same;
    const int checkBox = CProperty::CheckBox;
    const int lineEdit = CProperty::LineEdit;
    const int pushButton = CProperty::PushButton;
    const QVariant checked(int(Qt::Checked));
    QTest::newRow("Space toggles a check box")
        << checkBox << checked << QVector<int>{Qt::Key_Space} << QVariant(int(Qt::Unchecked)) << false << 0;
    QTest::newRow("F2 opens the editor") << lineEdit << QVariant("AI-101") << QVector<int>{Qt::Key_F2} << same
                                         << true << 0;
    QTest::newRow("Enter opens it") << lineEdit << QVariant("AI-101") << QVector<int>{Qt::Key_Return} << same
                                    << true << 0;
    // The first Enter opens the editor, X replaces the text, and the second Enter writes "x",
    // lower case because no Shift is sent. That Enter must not reach the view as well, where it
    // would open the editor again.
    QTest::newRow("Enter ends it, and opens no other")
        << lineEdit << QVariant("AI-101") << QVector<int>{Qt::Key_Enter, Qt::Key_X, Qt::Key_Enter} << QVariant("x")
        << false << 0;
    QTest::newRow("Escape cancels it") << lineEdit << QVariant("AI-101")
                                       << QVector<int>{Qt::Key_F2, Qt::Key_X, Qt::Key_Escape} << same << false << 0;
    QTest::newRow("Space presses Set") << pushButton << QVariant("Kp") << QVector<int>{Qt::Key_Space} << same
                                       << false << 1;
    QTest::newRow("Enter presses Set") << pushButton << QVariant("Kp") << QVector<int>{Qt::Key_Return} << same
                                       << false << 1;
}

// The keys of a user without a mouse, on the current row's Value cell.
void tst_Accessibility::theKeyboardAlone()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(QVector<int>, keys);
    QFETCH(QVariant, written);
    QFETCH(bool, editorOpen);
    QFETCH(int, presses);

    object->setProperty("value", value);
    PropertyAnnotations::setEditType(object.get(), "value", editType);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setCommitPolicy(CPropertyTreeView::CommitOnFinish);
    view->setObject(object.get());
    const QModelIndex cell = valueCellOf(*view, "value");
    view->setFocus();
    view->setCurrentIndex(cell);
    QSignalSpy windowRequests(view->getQVariantDelegate(), &CVariantDelegate::signalCustomWindow);
    for (const int key : keys) {
        // Looked up anew for every key, as a key may open or close the editor. For Enter, X, Enter
        // the first goes to the view and the other two to the editor, just as the keyboard focus
        // would direct them.
        QWidget *editor = view->indexWidget(cell);
        QTest::keyClick(editor ? editor : static_cast<QWidget *>(view.get()), Qt::Key(key));
    }
    // An editor ends on Enter once control returns to the event loop.
    QTRY_COMPARE(object->property("value"), written.isValid() ? written : value);
    QTRY_COMPARE(view->indexWidget(cell) != nullptr, editorOpen);
    QCOMPARE(windowRequests.count(), presses);
}

void tst_Accessibility::altDownOpensAComboList()
{
    object->setProperty("mode", QStringLiteral("2"));
    PropertyAnnotations::setEditType(object.get(), "mode", CProperty::ComboBox);
    PropertyAnnotations::setComboItems(object.get(), "mode", {QStringLiteral("1-Manual"), QStringLiteral("2-Auto")});
    object->setProperty("tag", QStringLiteral("AI-101"));
    view->setObject(object.get());
    view->setFocus();
    const QModelIndex tag = valueCellOf(*view, "tag");
    view->setCurrentIndex(tag);
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::AltModifier);
    // On a text row the shortcut does nothing; it must not open a line edit there.
    QVERIFY(!view->indexWidget(tag));

    const QModelIndex mode = valueCellOf(*view, "mode");
    view->setCurrentIndex(mode);
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::AltModifier);
    auto *comboBox = qobject_cast<QComboBox *>(view->indexWidget(mode));
    QVERIFY(comboBox);
    QTRY_VERIFY(comboBox->view()->isVisible());
    // Closes the list without a choice. Having looked at it must leave the value at "2".
    comboBox->hidePopup();
    QCOMPARE(object->property("mode"), QVariant(QStringLiteral("2")));
}

void tst_Accessibility::homeEndAndPagesMoveAsInQtsTree()
{
    // Sixty rows are more than fit into the 640 pixel high view, so that a page is shorter than
    // the whole list and the page keys have somewhere to go.
    for (int i = 0; i < 60; ++i)
        object->setProperty(QByteArray("value") + QByteArray::number(i), i);
    view->setObject(object.get());
    view->setFocus();
    const QModelIndex first = valueCellOf(*view, "value0");
    view->setCurrentIndex(first);
    QTest::keyClick(view.get(), Qt::Key_End);
    QCOMPARE(view->currentIndex().row(), 59);
    QTest::keyClick(view.get(), Qt::Key_Home);
    // Home leads to the class row, above the first property. It is compared in column 0, so it
    // doesn't matter which column is current.
    QCOMPARE(view->currentIndex().siblingAtColumn(0), view->model()->index(0, 0));
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    const QModelIndex pageDown = view->currentIndex();
    QVERIFY(pageDown.parent().isValid());
    QVERIFY2(pageDown.row() > 5, qPrintable(QString::number(pageDown.row())));
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    QVERIFY(view->currentIndex().siblingAtColumn(0) != pageDown.siblingAtColumn(0));
    // Page Up may end at an earlier property or at the class row, which has no parent; both count
    // as having moved up.
    QVERIFY(view->currentIndex().row() < pageDown.row() || !view->currentIndex().parent().isValid());
}

void tst_Accessibility::typeAheadFindsLabels_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    // The label of the row found; the class row's is "class".
    QTest::addColumn<QString>("found");
    // The column it is found in.
    QTest::addColumn<int>("foundColumn");

    QTest::newRow("a label, from a Value cell") << "alpha" << 1 << "g" << "gain" << 1;
    QTest::newRow("what is typed adds up") << "alpha" << 1 << "gam" << "gamma" << 1;
    // No label starts with "gg", so the repeated key is taken as a second step: the first g finds
    // "gain", the next one "gamma". "gam" above, in contrast, is one longer prefix.
    QTest::newRow("the same key steps on") << "alpha" << 0 << "gg" << "gamma" << 0;
    QTest::newRow("a group row") << "alpha" << 1 << "tu" << "Tuning" << 0;
    QTest::newRow("a property in a group") << "alpha" << 1 << "ra" << "rate" << 1;
    QTest::newRow("around to the top") << "rate" << 1 << "al" << "alpha" << 1;
    // A property is found in the column the user was in, whereas class and group rows are found in
    // column 0. When nothing matches, the current cell stays.
    QTest::newRow("the class row") << "alpha" << 1 << "q" << "class" << 0;
    QTest::newRow("nothing") << "alpha" << 1 << "zz" << "alpha" << 1;
}

// Typing jumps to the next shown row whose label starts with the text, as
// Qt's tree does for its text, whichever column the user is in.
void tst_Accessibility::typeAheadFindsLabels()
{
    QFETCH(QString, from);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    QFETCH(int, foundColumn);

    for (const char *name : {"alpha", "gain", "gamma", "rate"})
        object->setProperty(name, 1);
    PropertyAnnotations::setGroup(object.get(), "rate", QStringLiteral("Tuning"));
    view->setObject(object.get());
    // Only shown rows are searched, so the group has to be open for "rate" to be found.
    view->expandAll();
    view->setFocus();
    const QModelIndex start = rowLabelled(*view->model(), from);
    QVERIFY(start.isValid());
    view->setCurrentIndex(start.siblingAtColumn(column));
    QTest::keyClicks(view.get(), typed);
    const QModelIndex current = view->currentIndex();
    const QString label = current.siblingAtColumn(0).data().toString();
    // A row without a parent is the class row, reported as "class" whatever its label. The next
    // check then makes sure that this label does begin with "Q", so a typed "q" matches regardless
    // of case.
    QCOMPARE(current.parent().isValid() ? label : QStringLiteral("class"), found);
    QVERIFY2(found != QLatin1String("class") || label.startsWith(QLatin1Char('Q')), qPrintable(label));
    QCOMPARE(current.column(), foundColumn);
}

void tst_Accessibility::theFocusIsVisibleInBothLooks_data()
{
    QTest::addColumn<CPropertyTreeView::Look>("look");
    QTest::newRow("classic") << CPropertyTreeView::ClassicLook;
    QTest::newRow("palette") << CPropertyTreeView::PaletteLook;
}

// A keyboard user who tabs into the view sees which cell is current, even
// where nothing is selected.
void tst_Accessibility::theFocusIsVisibleInBothLooks()
{
    QFETCH(CPropertyTreeView::Look, look);

    // A window of its own instead of the fixture's view, because the focus needs a widget to come
    // from. The children belong to the window and go with it.
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *shown = new CPropertyTreeView(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(shown);
    object->setProperty("value", QStringLiteral("AI-101"));
    shown->setLook(look);
    // With selection off, no highlight can stand in for the focus mark the test is looking for.
    shown->setSelectionMode(QAbstractItemView::NoSelection);
    shown->setObject(object.get());
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QModelIndex cell = valueCellOf(*shown, "value");
    // The cell is made current before the first picture, and the focus then goes to the line edit.
    // Between the two pictures only the focus changes, so any difference comes from it.
    shown->setCurrentIndex(cell);
    before->setFocus();
    const QRect rect = shown->visualRect(cell);
    const QImage unfocused = shown->viewport()->grab(rect).toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(shown->hasFocus());
    // Tabbing in must keep the current cell; if another became current, the pictures would differ
    // for the wrong reason.
    QCOMPARE(shown->currentIndex(), cell);
    QVERIFY(shown->viewport()->grab(rect).toImage() != unfocused);
}

// Provides main() with a QApplication and runs the slots. The moc output is included below because
// classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
