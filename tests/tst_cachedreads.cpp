/*
 * Compares what a property view still shows after its object changed with what a newly made view
 * reads from the same object. The main tests follow one path: fill blocks, paint a view so that it
 * has read them, apply a change taken from a data table, and collect the rows as lists of strings.
 * Then the view is destroyed and the same strings are collected from a new one. Painting before
 * the change matters, since a view that has read nothing yet has nothing out of date to show.
 * Further tests cover rows whose property was taken away, objects that move between threads, and
 * the single pass over dynamic properties.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "CVariantDelegate.h"
#include "DynamicProperties.h"
#include "NotifyingBlock.h"
#include "PropertyAnnotations.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOptionViewItem>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace PropertyAnnotations;

// A host's change to the shown object, made once the view has painted it.
using HostChange = std::function<void(CPropertyTreeView &view, NotifyingBlock &block)>;

// Sets `property` of `object` to `value` when `watched` changes, as a host
// that keeps two values in step does; installed after the view's own.
class FollowingFilter : public QObject
{
public:
    // The watched object becomes the parent, so it deletes the filter with itself; callers can
    // create one with `new` and keep no pointer.
    FollowingFilter(QObject *object, QByteArray watched, QByteArray property, QVariant value)
        : QObject(object)
        , m_watched(std::move(watched))
        , m_property(std::move(property))
        , m_value(std::move(value))
    {
        // Qt calls the filter installed last first. This one therefore makes its change before a
        // filter the view installed earlier hears of the watched property.
        object->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // setProperty() sends its change event at once, so this nested write is complete before
        // the outer event goes on. The nested event names `m_property`, which does not match
        // `m_watched` as long as the two differ, and so the reaction ends there.
        if (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == m_watched)
            object->setProperty(m_property.constData(), m_value);
        // Returning true would stop the event here, and filters installed earlier would never hear
        // of the watched change.
        return false;
    }

private:
    const QByteArray m_watched;
    const QByteArray m_property;
    // An invalid value makes the reaction take the property away, since setProperty() removes a
    // dynamic property given an invalid QVariant.
    const QVariant m_value;
};

// What a user sees of one row, and what its editor is.
QStringList shownRow(CPropertyTreeView &view, int row)
{
    const QModelIndex name = cellOf(view, row, 0);
    const QModelIndex value = cellOf(view, row, 1);
    // The flags go in as a number, so a row that merely stops being editable or checkable compares
    // as different even when its texts stay the same.
    QStringList shown{name.data().toString(),
                      name.data(Qt::ToolTipRole).toString(),
                      value.data().toString(),
                      value.data(Qt::CheckStateRole).toString(),
                      QString::number(int(value.flags())),
                      view.canResetValue(value) ? QStringLiteral("resettable") : QString()};
    QStyleOptionViewItem option;
    option.initFrom(&view);
    // The delegate is asked directly, so the view opens no edit of its own. The editor has the
    // viewport as parent, but the unique_ptr deletes it on return and no editor is left over for
    // the next row or paint.
    const std::unique_ptr<QWidget> editor(view.getQVariantDelegate()->createEditor(view.viewport(), option, value));
    if (!editor)
        return shown << QStringLiteral("no editor");
    shown << QString::fromLatin1(editor->metaObject()->className());
    // Read by property name, this covers QSpinBox and QDoubleSpinBox alike: a changed unit or
    // maximum shows here even if the cell's text does not reveal it.
    if (editor->property("suffix").isValid())
        shown << editor->property("suffix").toString() << editor->property("maximum").toString();
    // The number of entries reveals a changed item list: one case replaces the list of `1-A` and
    // `2-B` with `1-C` alone.
    if (const auto *combo = qobject_cast<const QComboBox *>(editor.get()))
        shown << QString::number(combo->count()) << combo->currentText();
    if (const auto *lineEdit = qobject_cast<const QLineEdit *>(editor.get()))
        shown << (lineEdit->validator() ? QStringLiteral("validated") : QString());
    return shown;
}

// In label order: a property taken and set again comes last among the
// object's names, where a refresh leaves its row in place.
QList<QStringList> shownRows(CPropertyTreeView &view)
{
    // grab() renders the view into a pixmap, so the rows are painted, and what painting reads has
    // been read, before the cells are queried.
    view.grab();
    QList<QStringList> rows;
    // Rows are counted under the first top-level row, so the view must show one object, or several
    // that share one set of rows.
    for (int row = 0; row < view.model()->rowCount(view.model()->index(0, 0)); ++row)
        rows << shownRow(view, row);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The starting state gives the cases something to add, change or remove: `count` and `plain` have
// no annotation, `flow` has a unit, `note` a description, `limit` a maximum in its hints. A case
// that sets what is already here would fail the check that its change is visible.
void fill(NotifyingBlock &block)
{
    block.setWatched(1);
    block.setProperty("count", 3);
    block.setProperty("flow", 2.5);
    setEditType(&block, "flow", CProperty::DoubleSpinBox);
    setUnit(&block, "flow", QStringLiteral("m3/h"));
    block.setProperty("on", true);
    setEditType(&block, "on", CProperty::CheckBox);
    block.setProperty("choice", QStringLiteral("1"));
    setEditType(&block, "choice", CProperty::ComboBox);
    setComboItems(&block, "choice", {QStringLiteral("1-A"), QStringLiteral("2-B")});
    block.setProperty("note", QStringLiteral("AB-100"));
    setDescription(&block, "note", QStringLiteral("the tag"));
    block.setProperty("limit", 10);
    setEditType(&block, "limit", CProperty::SpinBox);
    setEditorHints(&block, "limit", QStringLiteral("maximum=50;"));
    block.setProperty("plain", false);
}

} // namespace

// Lets QTest::addColumn() and QFETCH carry the function type in a QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(HostChange)

// Rows read what an object holds once per change of it, not on every
// paint: after each change below, what the view shows must be what a view
// that reads the object afresh shows.
class tst_CachedReads : public QObject, public ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void showsWhatAFreshViewShows_data();
    void showsWhatAFreshViewShows();
    void sharedRowsShowWhatAFreshViewShows_data();
    void sharedRowsShowWhatAFreshViewShows();
    void rowOfATakenPropertyTakesNoValue_data();
    void rowOfATakenPropertyTakesNoValue();
    void objectOnAnotherThreadIsReadDirectly();
    void objectBackFromAnotherThreadIsReadAgain_data();
    void objectBackFromAnotherThreadIsReadAgain();
    void allDynamicPropertiesAtOnce();
};

// Builds 26 changes and adds each twice, once for raw and once for readable values, which gives 52
// rows. The changes are stored as functions and run later, when the test has made its view and
// block.
void tst_CachedReads::showsWhatAFreshViewShows_data()
{
    QTest::addColumn<bool>("readable");
    QTest::addColumn<HostChange>("change");

    // Annotations are dynamic properties too, named by a prefix and the property, as in
    // `_ValueEditType_count`. The same helper can thus change a value or an annotation, and an
    // invalid QVariant removes either. The name is kept as a bare pointer, so it must be a string
    // literal.
    const auto set = [](const char *name, const QVariant &value) {
        return HostChange([name, value](CPropertyTreeView &, NotifyingBlock &block) { block.setProperty(name, value); });
    };
    // For changes to which rows there are: the row of a removed property stays until a refresh,
    // while a new view has no such row, so without updateObject() the two would differ.
    const auto setThenRefresh = [](const char *name, const QVariant &value) {
        return HostChange([name, value](CPropertyTreeView &view, NotifyingBlock &block) {
            block.setProperty(name, value);
            view.updateObject(&block);
        });
    };
    // Writes through the model, as an editor's commit does, instead of setting the property behind
    // the view's back. The cell is looked up when the change runs, because no view exists while
    // the table is built.
    const auto userWrites = [](const char *name, const QVariant &value) {
        return HostChange([name, value](CPropertyTreeView &view, NotifyingBlock &) {
            view.model()->setData(valueCellOf(view, QString::fromLatin1(name)), value);
        });
    };
    const QList<QPair<const char *, HostChange>> changes{
        {"a value", set("count", 9)},
        {"a value of another type", set("count", QStringLiteral("nine"))},
        {"a Bool", set("on", false)},
        {"an edit type added", set("_ValueEditType_count", int(CProperty::SpinBox))},
        {"an edit type changed", set("_ValueEditType_on", int(CProperty::LineEdit))},
        {"an edit type removed", set("_ValueEditType_flow", QVariant())},
        {"combo items changed", set("_ComboBoxItem_choice", QStringList{QStringLiteral("1-C")})},
        {"combo items removed", set("_ComboBoxItem_choice", QVariant())},
        {"a unit added", set("__Unit_limit", QStringLiteral("pcs"))},
        {"a unit changed", set("__Unit_flow", QStringLiteral("l/s"))},
        {"a unit removed", set("__Unit_flow", QVariant())},
        {"a description added", set("__Description_count", QStringLiteral("how many"))},
        {"a description removed", set("__Description_note", QVariant())},
        {"a default added", set("__Default_count", 3)},
        {"editor hints changed", set("__EditorHints_limit", QStringLiteral("maximum=99;"))},
        {"a range set", HostChange([](CPropertyTreeView &, NotifyingBlock &block) { setRange(&block, "flow", 0, 8); })},
        {"a validator added", set("__Validator_note", QStringLiteral("[A-Z]{2}-\\d{3}"))},
        {"a property removed and added again", HostChange([](CPropertyTreeView &, NotifyingBlock &block) {
             // Both writes happen without a paint or refresh between them, so the existing row has
             // to go from the number 3 to the text `back`.
             block.setProperty("count", QVariant());
             block.setProperty("count", QStringLiteral("back"));
         })},
        {"a property added, then refreshed", setThenRefresh("extra", 4)},
        {"a property removed, then refreshed", setThenRefresh("count", QVariant())},
        {"a value changed, then refreshed", setThenRefresh("flow", 7.25)},
        {"a user's write", userWrites("count", 12)},
        {"a user's write of a declared value", userWrites("watched", 5)},
        {"a write the NOTIFY reaction follows with a value and a unit",
         HostChange([userWrites](CPropertyTreeView &view, NotifyingBlock &block) {
             // The reaction runs inside the user's write: setting `watched` to 6 emits the signal,
             // which sets `count` to 42 and its unit before setData() returns. One write to one
             // row thus changes another row as well.
             QObject::connect(&block, &NotifyingBlock::watchedChanged, &block, [&block] {
                 block.setProperty("count", 42);
                 setUnit(&block, "count", QStringLiteral("pcs"));
             });
             userWrites("watched", 6)(view, block);
         })},
        {"a write an event filter follows with an annotation",
         HostChange([userWrites](CPropertyTreeView &view, NotifyingBlock &block) {
             // Writing 1 over the 3 in `count` triggers the filter, which changes the edit type of
             // the same row while that write is still under way.
             new FollowingFilter(&block, "count", "_ValueEditType_count", int(CProperty::CheckBox));
             userWrites("count", 1)(view, block);
         })},
        {"a write an event filter follows with another value",
         HostChange([userWrites](CPropertyTreeView &view, NotifyingBlock &block) {
             // Here the row written and the row that follows differ: `plain` becomes true, and
             // `flow` drops from 2.5 to 0.5 within the same write.
             new FollowingFilter(&block, "plain", "flow", 0.5);
             userWrites("plain", true)(view, block);
         })},
    };
    for (const bool readable : {false, true}) {
        for (const auto &change : changes)
            QTest::addRow("%s, %s", readable ? "readable" : "raw", change.first) << readable << change.second;
    }
}

void tst_CachedReads::showsWhatAFreshViewShows()
{
    QFETCH(bool, readable);
    QFETCH(HostChange, change);
    const auto display = readable ? CPropertyTreeView::ReadableValues : CPropertyTreeView::RawValues;
    NotifyingBlock block;
    fill(block);
    QVERIFY(createView());
    view->setValueDisplay(display);
    view->setObject(&block);
    // This does two jobs: it makes the view read and paint the object before the change, and it
    // keeps the old rows for the last check.
    const QList<QStringList> before = shownRows(*view);

    change(*view, block);
    const QList<QStringList> shown = shownRows(*view);
    // The view read the object once, and no other view shows it: the next
    // one reads it from scratch.
    destroyView();
    QVERIFY(createView());
    view->setValueDisplay(display);
    view->setObject(&block);
    const QList<QStringList> fresh = shownRows(*view);
    QCOMPARE(shown, fresh);
    // Equal rows alone prove little if the change is invisible, as a view that ignored it would
    // pass too. The new view must therefore differ from the rows before the change.
    QVERIFY2(fresh != before, "the change shows nowhere");
}

namespace {

// A host's change to blocks edited together, made once the view has painted
// them: the first two are shown, the third is at hand.
using SharedChange = std::function<void(CPropertyTreeView &view, std::vector<std::unique_ptr<NotifyingBlock>> &blocks)>;

// What a user sees of the rows of blocks edited together: as of one
// object's rows, and which are bold, as modified values are.
QList<QStringList> shownSharedRows(CPropertyTreeView &view)
{
    // Each property gives two lists, one from shownRows() and one with its name, boldness and
    // value tooltip. The second sort is needed because the latter are appended after the sorted
    // ones.
    QList<QStringList> rows = shownRows(view);
    const QModelIndex classRow = view.model()->index(0, 0);
    for (int row = 0; row < view.model()->rowCount(classRow); ++row) {
        const QModelIndex name = cellOf(view, row, 0);
        const QFont font = name.data(Qt::FontRole).value<QFont>();
        rows << QStringList{name.data().toString(), font.bold() ? QStringLiteral("bold") : QString(),
                            cellOf(view, row, 1).data(Qt::ToolTipRole).toString()};
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// SharedChange has another signature than HostChange and is thus a type of its own, which needs
// its own declaration.
Q_DECLARE_METATYPE(SharedChange)

void tst_CachedReads::sharedRowsShowWhatAFreshViewShows_data()
{
    QTest::addColumn<SharedChange>("change");

    using Blocks = std::vector<std::unique_ptr<NotifyingBlock>>;
    const auto set = [](int block, const char *name, const QVariant &value) {
        return SharedChange([=](CPropertyTreeView &, Blocks &blocks) { blocks[block]->setProperty(name, value); });
    };
    // Joins two changes into one that runs them in order. It takes and returns the same type, so
    // calls can be nested for three steps.
    const auto both = [](const SharedChange &first, const SharedChange &second) {
        return SharedChange([=](CPropertyTreeView &view, Blocks &blocks) {
            first(view, blocks);
            second(view, blocks);
        });
    };
    QTest::newRow("one object's value") << set(1, "count", 9);
    // The blocks both start at 3, differ after the first write, and agree again at 9 after the
    // second.
    QTest::newRow("both values, equal again") << both(set(0, "count", 9), set(1, "count", 9));
    QTest::newRow("one object's Bool") << set(1, "on", false);
    QTest::newRow("a default on one object") << set(1, "__Default_count", 1);
    // Both defaults equal the starting value 3; then the second block moves to 4. One block is now
    // at its default and the other is not.
    QTest::newRow("a default each, one held")
        << both(both(set(0, "__Default_count", 3), set(1, "__Default_count", 3)), set(1, "count", 4));
    QTest::newRow("a default of a declared property") << set(0, "__Default_watched", 8);
    // Setting a declared property sends no dynamic property event, so this change has to reach the
    // view by another way than the cases that use setProperty().
    QTest::newRow("a declared value") << SharedChange([](CPropertyTreeView &, Blocks &blocks) { blocks[1]->setWatched(7); });
    QTest::newRow("one object's value, refreshed") << both(set(1, "flow", 9.5), SharedChange([](CPropertyTreeView &view, Blocks &blocks) {
        view.updateObject(blocks[1].get());
    }));
    QTest::newRow("a user's write") << SharedChange([](CPropertyTreeView &view, Blocks &) {
        view.model()->setData(valueCellOf(view, QStringLiteral("count")), 21);
    });
    // The user's 30 is followed by 31 on the first block alone, so a value remembered from the
    // write would be out of date.
    QTest::newRow("a user's write, then one object's value")
        << both(SharedChange([](CPropertyTreeView &view, Blocks &) {
                    view.model()->setData(valueCellOf(view, QStringLiteral("limit")), 30);
                }),
                set(0, "limit", 31));
    QTest::newRow("a third object added, its value another")
        << both(set(2, "count", 5), SharedChange([](CPropertyTreeView &view, Blocks &blocks) {
               view.addObject(blocks[2].get());
           }));
    // The block is deleted while the view shows it. The one left holds 3, so no trace of the
    // differing 5 may remain.
    QTest::newRow("the object that differs destroyed")
        << both(set(1, "count", 5), SharedChange([](CPropertyTreeView &, Blocks &blocks) { blocks[1].reset(); }));
    QTest::newRow("a property removed from one object, refreshed")
        << both(set(1, "note", QVariant()), SharedChange([](CPropertyTreeView &view, Blocks &blocks) {
               view.updateObject(blocks[1].get());
           }));
}

// Objects edited together show what a view that reads them afresh shows,
// whichever of them changed and however.
void tst_CachedReads::sharedRowsShowWhatAFreshViewShows()
{
    QFETCH(SharedChange, change);
    std::vector<std::unique_ptr<NotifyingBlock>> blocks;
    // The three blocks are filled alike, so any difference between their values comes from the
    // change under test.
    for (int i = 0; i < 3; ++i) {
        blocks.push_back(std::make_unique<NotifyingBlock>());
        fill(*blocks.back());
    }
    const auto show = [](CPropertyTreeView &shown, const QObjectList &objects) {
        shown.setValueDisplay(CPropertyTreeView::ReadableValues);
        shown.setObjectLayout(CPropertyTreeView::SharedProperties);
        shown.setObject(nullptr);
        for (QObject *object : objects)
            shown.addObject(object);
    };
    QVERIFY(createView());
    show(*view, {blocks[0].get(), blocks[1].get()});
    const QList<QStringList> before = shownSharedRows(*view);

    change(*view, blocks);
    // The change may have added a block or destroyed one, so the list is taken from the view.
    // Using the first two again would compare different sets, and `blocks[1]` is null after the
    // destroying case.
    const QObjectList ended = view->objects();
    const QList<QStringList> shown = shownSharedRows(*view);
    // The next view reads the objects the changed one ended with afresh.
    destroyView();
    QVERIFY(createView());
    show(*view, ended);
    const QList<QStringList> fresh = shownSharedRows(*view);
    QCOMPARE(shown, fresh);
    QVERIFY2(fresh != before, "the change shows nowhere");
}

// Until the next refresh, the row of a property the host took stays, and
// writes to it must not set the property again.
void tst_CachedReads::rowOfATakenPropertyTakesNoValue_data()
{
    QTest::addColumn<HostChange>("change");
    QTest::addColumn<bool>("taken");

    QTest::newRow("taken") << HostChange([](CPropertyTreeView &, NotifyingBlock &block) {
        block.setProperty("count", QVariant());
    }) << true;
    QTest::newRow("taken and set again") << HostChange([](CPropertyTreeView &, NotifyingBlock &block) {
        block.setProperty("count", QVariant());
        block.setProperty("count", 4);
    }) << false;
    QTest::newRow("another taken") << HostChange([](CPropertyTreeView &, NotifyingBlock &block) {
        block.setProperty("plain", QVariant());
    }) << false;
    QTest::newRow("taken by a filter reacting to the adding of two more")
        << HostChange([](CPropertyTreeView &, NotifyingBlock &block) {
               // Setting `first` makes the second filter set `second`, which makes the first
               // filter take `count`. Each write is nested in the one before, so a filter
               // installed earlier hears of `count`, then `second`, then `first`. The object ends
               // with one name more than it had, so the number of names does not reveal that one
               // was taken.
               new FollowingFilter(&block, "second", "count", QVariant());
               new FollowingFilter(&block, "first", "second", 2);
               block.setProperty("first", 1);
           })
        << true;
    QTest::newRow("taken after many other writes") << HostChange([](CPropertyTreeView &, NotifyingBlock &block) {
        for (int i = 0; i < 100; ++i)
            block.setProperty(QByteArray("extra" + QByteArray::number(i)).constData(), i);
        block.setProperty("count", QVariant());
    }) << true;
    // The view sees it gone in between.
    QTest::newRow("taken, seen, set again among many writes")
        << HostChange([](CPropertyTreeView &view, NotifyingBlock &block) {
               // Painting after the removal makes the view take note of the missing property; the
               // later write must then make the same row editable again.
               block.setProperty("count", QVariant());
               view.grab();
               for (int i = 0; i < 100; ++i)
                   block.setProperty(QByteArray("extra" + QByteArray::number(i)).constData(), i);
               block.setProperty("count", 4);
           })
        << false;
}

void tst_CachedReads::rowOfATakenPropertyTakesNoValue()
{
    QFETCH(HostChange, change);
    QFETCH(bool, taken);
    NotifyingBlock block;
    fill(block);
    QVERIFY(createView());
    view->setObject(&block);
    view->grab();
    // The index is held across the change, which relies on the row staying in place until a
    // refresh.
    const QModelIndex count = valueCellOf(*view, QStringLiteral("count"));

    change(*view, block);
    view->grab();
    QCOMPARE(!(count.flags() & Qt::ItemIsEditable), taken);
    QCOMPARE(view->model()->setData(count, 8), !taken);
    // setProperty() creates a dynamic property that does not exist, so a write let through to a
    // taken one would bring it back. Checking the object itself catches that even if setData()
    // returned false.
    QCOMPARE(block.property("count").isValid(), !taken);
}

// Events of an object moved to another thread reach no filter on this
// one: its rows read it directly from then on.
void tst_CachedReads::objectOnAnotherThreadIsReadDirectly()
{
    // The thread is never started. It is the object's thread affinity that matters here, and with
    // nothing running there the test can go on changing the object from this thread.
    QThread thread;
    QObject object;
    object.setProperty("count", 1);
    object.setProperty("gone", 1);
    QVERIFY(createView());
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(&object);
    view->grab();
    object.moveToThread(&thread);
    object.setProperty("count", 2);
    setUnit(&object, "count", QStringLiteral("pcs"));
    object.setProperty("gone", QVariant());
    QCOMPARE(valueCellOf(*view, QStringLiteral("count")).data().toString(), QStringLiteral("2 pcs"));
    QVERIFY(!(valueCellOf(*view, QStringLiteral("gone")).flags() & Qt::ItemIsEditable));
    // The view goes while the local object it shows still exists.
    destroyView();
}

void tst_CachedReads::objectBackFromAnotherThreadIsReadAgain_data()
{
    QTest::addColumn<bool>("refreshed");

    QTest::newRow("not refreshed") << false;
    QTest::newRow("refreshed") << true;
}

// What changed while the object was on another thread shows once it is
// back, in the view that showed it and in a new one.
void tst_CachedReads::objectBackFromAnotherThreadIsReadAgain()
{
    QFETCH(bool, refreshed);
    NotifyingBlock block;
    fill(block);
    QVERIFY(createView());
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(&block);
    view->grab();

    QThread thread;
    thread.start();
    // An object can be moved away only from the thread it belongs to. This thread sends the block
    // off, and the function run on the other thread has to send it back.
    block.moveToThread(&thread);
    QThread *gui = QThread::currentThread();
    // The block is the context object, so the function runs in the event loop of the block's new
    // thread. The blocking call waits for it to finish, which keeps the two threads from using the
    // block at once and the captured references valid.
    QMetaObject::invokeMethod(
        &block,
        [&block, gui] {
            block.setProperty("count", 4);
            setUnit(&block, "flow", QStringLiteral("l/s"));
            setEditType(&block, "limit", CProperty::LineEdit);
            block.setProperty("plain", QVariant());
            // This comes last, because after it the block belongs to the GUI thread and must not
            // be touched from here.
            block.moveToThread(gui);
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    QCOMPARE(block.thread(), gui);
    if (refreshed)
        view->updateObject(&block);

    CPropertyTreeView second;
    second.setValueDisplay(CPropertyTreeView::ReadableValues);
    second.setObject(&block);
    QCOMPARE(valueCellOf(*view, QStringLiteral("count")).data().toString(), QStringLiteral("4"));
    QCOMPARE(valueCellOf(*view, QStringLiteral("flow")).data().toString(), QStringLiteral("2.5 l/s"));
    // A row the refresh has not taken yet is the only difference.
    QList<QStringList> shown = shownRows(*view);
    // Without a refresh the first view still has the `plain` row, which the second never had.
    // After a refresh there is none to erase, and the same comparison serves both runs.
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [](const QStringList &row) { return row.first() == QLatin1String("plain"); }),
                shown.end());
    QCOMPARE(shown, shownRows(second));
    const QModelIndex plain = valueCellOf(*view, QStringLiteral("plain"));
    // In the refreshed run no such row is left. An invalid index has no flags, so this check holds
    // there as well.
    QVERIFY(!(plain.flags() & Qt::ItemIsEditable));
    QVERIFY(!view->model()->setData(plain, true));
    QVERIFY(!block.dynamicPropertyNames().contains("plain"));
    // The value held before it left is no longer taken as held.
    QVERIFY(view->model()->setData(valueCellOf(*view, QStringLiteral("count")), 3));
    // The first view painted 3 before the move, and the block now holds 4. A view still comparing
    // with the old 3 would take this write for no change and leave the 4.
    QCOMPARE(block.property("count"), QVariant(3));
}

// The one pass over an object's own list gives what reading each name
// gives, also once properties were taken away.
void tst_CachedReads::allDynamicPropertiesAtOnce()
{
    QObject object;
    const auto read = [&object] {
        QStringList all;
        DynamicProperties::forEach(&object, [&all](const QByteArray &name, const QVariant &value) {
            all << QString::fromUtf8(name) + '=' + value.toString();
        });
        return all;
    };
    QCOMPARE(read(), QStringList());
    for (int i = 0; i < 5; ++i)
        object.setProperty(("p" + QByteArray::number(i)).constData(), i * 10);
    // Removing from the middle and then changing the type of `p3` from number to text checks that
    // names and values stay paired: `p3` must keep its place and give `thirty`, not a neighbour's
    // value.
    object.setProperty("p1", QVariant());
    object.setProperty("p3", "thirty");
    QCOMPARE(read(), QStringList({"p0=0", "p2=20", "p3=thirty", "p4=40"}));
    QStringList byName;
    for (const QByteArray &name : object.dynamicPropertyNames())
        byName << QString::fromUtf8(name) + '=' + object.property(name.constData()).toString();
    // The lists are compared unsorted, so the pass must also follow the order of
    // dynamicPropertyNames().
    QCOMPARE(read(), byName);
#if PROPERTYTREEVIEW_EXPECTS_ONE_PASS
    // The result above is the same whichever way forEach() reads, so a build that expects the
    // single pass has to ask for it explicitly.
    QVERIFY(DynamicProperties::readsInOnePass());
#endif
}

// QTEST_MAIN creates the application object that widgets need before any test runs. The include
// after it brings in the meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(tst_CachedReads)
#include "tst_cachedreads.moc"
