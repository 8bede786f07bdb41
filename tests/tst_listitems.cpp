/*
 * Tests lists that the property view shows as one child row per item: the rows, their editors, the
 * list actions of the context menu and the limit on long lists. A test puts a list in the dynamic
 * property "inputs" of a plain QObject, shows the object, and finds the list's row with
 * expandedRow(). It then edits through the model, an editor or the menu, and compares the object's
 * property, the rows, and often the signals and undo steps. The view writes through an undo stack
 * that outlives each test, so cleanup() empties it.
 */
#include "CProperty.h"

#include "ContextMenus.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QUndoStack>

namespace {

// Both list types are counted as themselves; the tests hold texts in a QStringList and mixed items
// in a QVariantList.
int ListSize(const QVariant &list)
{
    return list.userType() == QMetaType::QStringList ? int(list.toStringList().size()) : int(list.toList().size());
}

} // namespace

// QTest::addColumn() and QFETCH() need types known to the meta type system, as for the
// DefaultEditor column of editingAnItem_data().
Q_DECLARE_METATYPE(CPropertyTreeView::CommitPolicy)
Q_DECLARE_METATYPE(CPropertyTreeView::DefaultEditor)

// Lists shown as rows of their items.
class tst_ListItems : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void itemRows_data();
    void itemRows();
    void editingAnItem_data();
    void editingAnItem();
    void rowsFollowTheList();
    void sharedItemsKeepEachObjectsOthers();
    void firstItemsAreInserted_data();
    void firstItemsAreInserted();
    void longListsCountTheRest();
    void listActions_data();
    void listActions();
    void listActionsWhereTheyCanRun();

private:
    // The list actions of the menu on `index`, as "text:enabled".
    QStringList listActionsOn(const QModelIndex &index);
    // Triggers the list action `text` of the menu on `index`.
    void runListAction(const QModelIndex &index, const QString &text);

    // The Name cell of the row of `name`, expanded, its item rows made.
    QModelIndex expandedRow(const QString &name);

    std::unique_ptr<QObject> object;
    QUndoStack undoStack;
};

// CompoundAsFields is what gives lists their item rows; the last test switches to CompoundAsText
// and finds no list actions there.
void tst_ListItems::init()
{
    object = std::make_unique<QObject>();
    QVERIFY(createView());
    view->setUndoStack(&undoStack);
    view->setCompoundValues(CPropertyTreeView::CompoundAsFields);
}

// The view goes first, while the object it shows and the undo stack it was given still exist. The
// stack is a member of the test class, so its steps would otherwise count in the next test.
void tst_ListItems::cleanup()
{
    destroyView();
    object.reset();
    undoStack.clear();
}

QModelIndex tst_ListItems::expandedRow(const QString &name)
{
    // Child rows hang under column 0, so the value cell is swapped for the Name cell before it is
    // expanded or used as a parent. Processing events lets work queued by the expansion finish
    // before a test counts rows.
    const QModelIndex row = valueCellOf(*view, name).siblingAtColumn(0);
    view->expand(row);
    QCoreApplication::processEvents();
    return row;
}

void tst_ListItems::itemRows_data()
{
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<QVariantList>("items");

    QTest::newRow("texts") << QVariant(QStringList{"TT101", "TT102"}) << QVariantList{"TT101", "TT102"};
    // The mixed list holds one item of each kind that gets a row, including an unsigned 64-bit
    // number, whose type must come back unchanged.
    QTest::newRow("numbers, Bools and texts")
        << QVariant(QVariantList{1, 2.5, true, "x", qulonglong(7)})
        << QVariantList{1, 2.5, true, "x", qulonglong(7)};
    QTest::newRow("empty") << QVariant(QStringList()) << QVariantList();
    // No item rows are expected: a QColor is not an item kind with a row of its own, so the list
    // stays a single row.
    QTest::newRow("other items are text") << QVariant(QVariantList{QColor(Qt::red)}) << QVariantList();
}

// One row per item, labelled by its index, with the item as its value and
// its type; the list's row stays a normal row.
void tst_ListItems::itemRows()
{
    QFETCH(QVariant, list);
    QFETCH(QVariantList, items);

    object->setProperty("inputs", list);
    view->setObject(object.get());
    const QAbstractItemModel *model = view->model();
    const QModelIndex row = expandedRow("inputs");
    QCOMPARE(model->hasChildren(row), !items.isEmpty());
    QCOMPARE(model->rowCount(row), items.size());
    for (int item = 0; item < items.size(); ++item) {
        const QModelIndex name = model->index(item, 0, row);
        QCOMPARE(name.data().toString(), QStringLiteral("[%1]").arg(item));
        QCOMPARE(name.siblingAtColumn(1).data(Qt::EditRole), items.at(item));
        // QVariant can treat numbers of different types as equal, so the type is compared on its
        // own; 7 read back as an int would pass the line above.
        QCOMPARE(name.siblingAtColumn(1).data(Qt::EditRole).userType(), items.at(item).userType());
        QCOMPARE(view->fieldOf(name), item);
        // An item row leads to the same property as its list, so getProperty() alone cannot tell
        // them apart; fieldOf() gives the item's index.
        QCOMPARE(view->getProperty(name), view->getProperty(row));
        QVERIFY(name.siblingAtColumn(1).flags() & Qt::ItemIsEditable);
    }
}

void tst_ListItems::editingAnItem_data()
{
    QTest::addColumn<CPropertyTreeView::DefaultEditor>("defaultEditor");
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<QByteArray>("editorClass");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVector<QKeySequence>>("keys");
    // Invalid when nothing is written.
    QTest::addColumn<QVariant>("written");

    const auto lineEdits = CPropertyTreeView::LineEditForAll;
    const auto byType = CPropertyTreeView::EditorByValueType;
    const QVector<QKeySequence> none;
    const QVector<QKeySequence> up{Qt::Key_Up};
    QTest::newRow("text") << lineEdits << QVariant(QStringList{"a", "b"}) << 1 << QByteArray("QLineEdit") << "c"
                          << none << QVariant(QStringList{"a", "c"});
    QTest::newRow("an int keeps its type") << lineEdits << QVariant(QVariantList{1, 2}) << 0
                                           << QByteArray("QLineEdit") << "7" << none << QVariant(QVariantList{7, 2});
    QTest::newRow("a Bool keeps its type") << lineEdits << QVariant(QVariantList{true}) << 0
                                           << QByteArray("QLineEdit") << "false" << none
                                           << QVariant(QVariantList{false});
    QTest::newRow("no number is no int") << lineEdits << QVariant(QVariantList{1, 2}) << 0
                                         << QByteArray("QLineEdit") << "x" << none << QVariant();
    // The typed text is empty because only line edits are typed into. Up steps the second item
    // from 2 to 3, and the first keeps its 1.
    QTest::newRow("int: spin box") << byType << QVariant(QVariantList{1, 2}) << 1 << QByteArray("QSpinBox") << ""
                                   << up << QVariant(QVariantList{1, 3});
    QTest::newRow("double: double spin box") << byType << QVariant(QVariantList{1.5}) << 0
                                             << QByteArray("QDoubleSpinBox") << "" << up
                                             << QVariant(QVariantList{2.5});
    // Space toggles the check box, so the second item goes from false to true.
    QTest::newRow("Bool: check box") << byType << QVariant(QVariantList{true, false}) << 1
                                     << QByteArray("QCheckBox") << "" << QVector<QKeySequence>{Qt::Key_Space}
                                     << QVariant(QVariantList{true, true});
    QTest::newRow("text by type: line edit") << byType << QVariant(QStringList{"a"}) << 0
                                             << QByteArray("QLineEdit") << "b" << none
                                             << QVariant(QStringList{"b"});
}

// An item is edited with the editor the default editor gives its type, and
// written as the whole list, as one write and one undo step, under either
// commit policy; text that is no item of the item's type is refused.
void tst_ListItems::editingAnItem()
{
    QFETCH(CPropertyTreeView::DefaultEditor, defaultEditor);
    QFETCH(QVariant, list);
    QFETCH(int, item);
    QFETCH(QByteArray, editorClass);
    QFETCH(QString, typed);
    QFETCH(QVector<QKeySequence>, keys);
    QFETCH(QVariant, written);

    view->setDefaultEditor(defaultEditor);
    // Both policies run within one data row. Each round sets the property back to `list`, shows
    // the object again and clears the undo steps, so the counts below start at zero.
    for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
        view->setCommitPolicy(policy);
        object->setProperty("inputs", list);
        view->setObject(object.get());
        undoStack.clear();
        const QModelIndex cell = view->model()->index(item, 1, expandedRow("inputs"));
        QSignalSpy values(view.get(), &CPropertyTreeView::propertyValueChanged);
        QSignalSpy rejected(view.get(), &CPropertyTreeView::valueRejected);
        view->setCurrentIndex(cell);
        view->edit(cell);
        QWidget *editor = view->indexWidget(cell);
        QVERIFY(editor);
        QVERIFY2(editor->inherits(editorClass), editor->metaObject()->className());
        // A spin box is not itself a QLineEdit, so it skips this and gets only the keys. Selecting
        // all first makes the typed text replace the item instead of being added to it.
        if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
            lineEdit->selectAll();
            QTest::keyClicks(lineEdit, typed);
        }
        for (const QKeySequence &key : keys)
            QTest::keySequence(editor, key);
        QTest::keyClick(editor, Qt::Key_Return);
        // Waits for the view to let go of the editor, as closing it may need the event loop; the
        // next round must open a new one.
        QTRY_VERIFY(!view->indexWidget(cell));
        // An invalid `written` stands for refused input: typing "x" into the int 1 leaves {1, 2}
        // in place, with no value signal, no undo step and one rejection.
        QCOMPARE(object->property("inputs"), written.isValid() ? written : list);
        QCOMPARE(values.count(), written.isValid() ? 1 : 0);
        QCOMPARE(undoStack.count(), written.isValid() ? 1 : 0);
        QCOMPARE(rejected.count(), written.isValid() ? 0 : 1);
    }
}

// Item rows come and go at the end as the list grows and shrinks, by the
// view's writes and by the host's changes that it is told of.
void tst_ListItems::rowsFollowTheList()
{
    object->setProperty("inputs", QStringList{"a", "b", "c"});
    view->setObject(object.get());
    // Persistent indexes follow their rows while others are inserted and removed. `first` must
    // stay valid from three items down to one and up to four, which shows that rows change at the
    // end and are not all rebuilt.
    const QPersistentModelIndex row = expandedRow("inputs");
    QAbstractItemModel *model = view->model();
    const QPersistentModelIndex first = model->index(0, 1, row);
    QVERIFY(model->setData(row.sibling(row.row(), 1), QStringList{"x"}));
    QCOMPARE(model->rowCount(row), 1);
    QCOMPARE(first.data().toString(), QStringLiteral("x"));
    object->setProperty("inputs", QStringList{"x", "y", "z", "w"});
    view->updateObject(object.get());
    QCOMPARE(model->rowCount(row), 4);
    QCOMPARE(model->index(3, 1, row).data().toString(), QStringLiteral("w"));
    QVERIFY(first.isValid());
    QVERIFY(view->isExpanded(row));
    // No item is no item row; a list again gets its rows again.
    QVERIFY(model->setData(row.sibling(row.row(), 1), QStringList()));
    QVERIFY(!model->hasChildren(row));
    QVERIFY(model->setData(row.sibling(row.row(), 1), QStringList{"q"}));
    // The list's rows went away completely with the empty list, so the new row is waited for
    // instead of expected at once.
    QTRY_COMPARE(model->rowCount(row), 1);
}

void tst_ListItems::firstItemsAreInserted_data()
{
    QTest::addColumn<bool>("askedBefore");
    QTest::newRow("its rows asked for before") << true;
    QTest::newRow("never asked for") << false;
}

// A list that was empty gets item rows as an insertion, which views and
// proxies follow, also while the model tester asks for the rows in it.
void tst_ListItems::firstItemsAreInserted()
{
    QFETCH(bool, askedBefore);

    object->setProperty("inputs", QStringList());
    view->setObject(object.get());
    // One case expands the empty list first, so its rows have been asked for and found to be none;
    // the other only finds the row, so the first item arrives at a list that was never opened.
    const QModelIndex row = askedBefore ? expandedRow("inputs") : valueCellOf(*view, "inputs").siblingAtColumn(0);
    QAbstractItemModel *model = view->model();
    if (askedBefore)
        QCOMPARE(model->rowCount(row), 0);
    // The spy is made just before the write, so it counts only the insertion the write causes.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QVERIFY(model->setData(row.siblingAtColumn(1), QStringList{"a", "b"}));
    QCOMPARE(model->rowCount(row), 2);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toModelIndex(), QModelIndex(row));
    // rowsInserted() carries the parent, the first row and the last row. Two items in an empty
    // list are rows 0 to 1, sent as one insertion.
    QCOMPARE(inserted.at(0).at(2).toInt(), 1);
}

// Objects edited together each keep their other items; an item whose
// objects differ shows mixed.
void tst_ListItems::sharedItemsKeepEachObjectsOthers()
{
    QObject other;
    object->setProperty("inputs", QStringList{"a", "b"});
    other.setProperty("inputs", QStringList{"a", "c", "d"});
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(object.get());
    view->addObject(&other);
    const QModelIndex row = expandedRow("inputs");
    QCOMPARE(view->model()->index(0, 1, row).data().toString(), QStringLiteral("a"));
    // Item 1 is "b" in one object and "c" in the other, so the cell is empty.
    QCOMPARE(view->model()->index(1, 1, row).data().toString(), QString());
    // Writing item 0 changes just that item in each object's own list: {"a", "b"} becomes {"z",
    // "b"} and {"a", "c", "d"} becomes {"z", "c", "d"}. The two lists differ in length and keep
    // it, and both writes form one undo step.
    QVERIFY(view->model()->setData(view->model()->index(0, 1, row), QStringLiteral("z")));
    QCOMPARE(object->property("inputs"), QVariant(QStringList{"z", "b"}));
    QCOMPARE(other.property("inputs"), QVariant(QStringList{"z", "c", "d"}));
    QCOMPARE(undoStack.count(), 1);
}

// A list longer than a thousand items shows the first thousand and one row
// that counts the others, which is no item.
void tst_ListItems::longListsCountTheRest()
{
    // Each text equals its index, so the last item row proves its position by its value.
    QStringList items;
    for (int item = 0; item < 1500; ++item)
        items << QString::number(item);
    object->setProperty("inputs", items);
    view->setObject(object.get());
    const QModelIndex row = expandedRow("inputs");
    const QAbstractItemModel *model = view->model();
    // 1500 items give 1000 item rows plus the counting row, which stands for the remaining 500.
    QCOMPARE(model->rowCount(row), 1001);
    const QModelIndex last = model->index(999, 0, row);
    QCOMPARE(last.siblingAtColumn(1).data().toString(), QStringLiteral("999"));
    QCOMPARE(view->fieldOf(last), 999);
    const QModelIndex more = model->index(1000, 0, row);
    // The count is written in the default locale, as the view writes it, so the test holds
    // whatever digits and separators that locale uses.
    QCOMPARE(more.data().toString(), QStringLiteral("… 还有 %1 项").arg(QLocale().toString(500)));
    QCOMPARE(more.siblingAtColumn(1).data(), QVariant());
    QVERIFY(!(more.siblingAtColumn(1).flags() & Qt::ItemIsEditable));
    // The counting row still leads to the list's property, but -1 tells callers that it stands for
    // no item.
    QCOMPARE(view->fieldOf(more), -1);
    QCOMPARE(view->getProperty(more), view->getProperty(row));
    // Down to the thousand: the counting row goes.
    QVERIFY(view->model()->setData(row.siblingAtColumn(1), QVariant(items.mid(0, 1000))));
    QCOMPARE(model->rowCount(row), 1000);
}

QStringList tst_ListItems::listActionsOn(const QModelIndex &index)
{
    QStringList entries;
    rightClick(*view, index, [&entries](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        for (const QAction *action : actions) {
            // The action's data tells which group of context actions it belongs to, so entries of
            // other groups are left out. The result keeps the menu's order, which the tests
            // compare.
            if (action->data().toInt() == CPropertyTreeView::ListItemActions)
                entries << QStringLiteral("%1:%2").arg(action->text(), action->isEnabled() ? "on" : "off");
        }
    });
    return entries;
}

void tst_ListItems::runListAction(const QModelIndex &index, const QString &text)
{
    rightClick(*view, index, [&text](QMenu *menu) {
        const QList<QAction *> actions = menu->actions();
        // If no action has this text, nothing is triggered and nothing is reported here; the
        // caller notices because the property is unchanged.
        for (QAction *action : actions) {
            if (action->text() == text)
                action->trigger();
        }
    });
}

void tst_ListItems::listActions_data()
{
    QTest::addColumn<QVariant>("list");
    // -1 for the list's own row.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<int>("current");

    const QVariant texts = QStringList{"a", "b", "c"};
    QTest::newRow("insert before") << texts << 1 << "在前面插入项" << QVariant(QStringList{"a", "", "b", "c"}) << 1;
    QTest::newRow("remove") << texts << 1 << "删除项" << QVariant(QStringList{"a", "c"}) << 1;
    // Removing index 2 of three items leaves no row 2, so the new last row, 1, becomes current.
    // Removing from the middle keeps the index, which then holds the following item.
    QTest::newRow("remove the last") << texts << 2 << "删除项" << QVariant(QStringList{"a", "b"}) << 1;
    QTest::newRow("move up") << texts << 2 << "上移" << QVariant(QStringList{"a", "c", "b"}) << 1;
    QTest::newRow("move down") << texts << 0 << "下移" << QVariant(QStringList{"b", "a", "c"}) << 1;
    QTest::newRow("append") << texts << -1 << "追加项" << QVariant(QStringList{"a", "b", "c", ""}) << 3;
    // The new item takes the type of its neighbour, not that of the first item: after "x" and 5 it
    // is the int 0. An empty list has no neighbour to copy, so its first item is an empty text.
    QTest::newRow("a new number is 0") << QVariant(QVariantList{"x", 5}) << -1 << "追加项"
                                       << QVariant(QVariantList{"x", 5, 0}) << 2;
    QTest::newRow("a new Bool is false") << QVariant(QVariantList{true}) << 0 << "在前面插入项"
                                         << QVariant(QVariantList{false, true}) << 0;
    QTest::newRow("into an empty list, a text") << QVariant(QVariantList()) << -1 << "追加项"
                                                << QVariant(QVariantList{QString()}) << 0;
}

// Each action is one write of the whole list, one undo step, and the row
// of the item it leads to becomes current.
void tst_ListItems::listActions()
{
    QFETCH(QVariant, list);
    QFETCH(int, item);
    QFETCH(QString, action);
    QFETCH(QVariant, written);
    QFETCH(int, current);

    view->setContextActions(CPropertyTreeView::AllContextActions);
    object->setProperty("inputs", list);
    view->setObject(object.get());
    const QModelIndex row = expandedRow("inputs");
    QSignalSpy values(view.get(), &CPropertyTreeView::propertyValueChanged);
    runListAction(item < 0 ? row : view->model()->index(item, 0, row), action);
    QCOMPARE(object->property("inputs"), written);
    // The list type must survive as well: a QVariantList that gets its first text must not come
    // back as a QStringList.
    QCOMPARE(object->property("inputs").userType(), list.userType());
    QCOMPARE(values.count(), 1);
    QCOMPARE(undoStack.count(), 1);
    QVERIFY(view->isExpanded(row));
    QCOMPARE(view->currentIndex().parent(), row);
    QCOMPARE(view->currentIndex().row(), current);
    QCOMPARE(view->model()->rowCount(row), ListSize(written));
    // One undo must bring back the whole list, which shows that the action was not split into
    // several steps.
    undoStack.undo();
    QCOMPARE(object->property("inputs"), list);
}

// Up and down end at the list's ends; objects edited together that hold
// different lists take none; a list shown as text offers none.
void tst_ListItems::listActionsWhereTheyCanRun()
{
    const QStringList onItem{"在前面插入项:on", "删除项:on", "上移:on", "下移:on"};
    view->setContextActions(CPropertyTreeView::ListItemActions);
    object->setProperty("inputs", QStringList{"a", "b"});
    view->setObject(object.get());
    QModelIndex row = expandedRow("inputs");
    QCOMPARE(listActionsOn(view->model()->index(0, 0, row)),
             (QStringList{"在前面插入项:on", "删除项:on", "上移:off", "下移:on"}));
    QCOMPARE(listActionsOn(view->model()->index(1, 1, row)),
             (QStringList{"在前面插入项:on", "删除项:on", "上移:on", "下移:off"}));
    QCOMPARE(listActionsOn(row), QStringList{"追加项:on"});

    QObject other;
    other.setProperty("inputs", QStringList{"a", "b"});
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(object.get());
    view->addObject(&other);
    // Showing the objects again in the shared layout may replace the rows, so the index is looked
    // up anew.
    row = expandedRow("inputs");
    QCOMPARE(listActionsOn(row), QStringList{"追加项:on"});
    // Both objects hold {"a", "b"}, so the action may run, and it appends the empty text to each
    // of them.
    runListAction(row, QStringLiteral("追加项"));
    QCOMPARE(other.property("inputs"), QVariant(QStringList{"a", "b", ""}));
    QCOMPARE(object->property("inputs"), QVariant(QStringList{"a", "b", ""}));
    // The list is changed on the object without telling the view, yet the next menu has the action
    // off: whether the lists agree is judged from the objects' values when the menu opens.
    other.setProperty("inputs", QStringList{"z"});
    QCOMPARE(listActionsOn(row), QStringList{"追加项:off"});

    view->setCompoundValues(CPropertyTreeView::CompoundAsText);
    QCOMPARE(listActionsOn(valueCellOf(*view, "inputs")), QStringList());
}

QTEST_MAIN(tst_ListItems)
#include "tst_listitems.moc"
