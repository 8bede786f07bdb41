#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PlainObject.h"
#include "TestBlock.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>

// The view's filter: which rows it shows, and that it follows the rows.
class tst_Filter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void filterShowsMatchingRows_data();
    void filterShowsMatchingRows();
    void filterFollowsTheRows();
    void typingFollowsEveryKey();
    void hostReactingToAFilterChange_data();
    void hostReactingToAFilterChange();
    void clearedFilterShowsEveryRow();
    void noMatchIsSaid_data();
    void noMatchIsSaid();

private:
    // "class: row, row" for every class row shown, its shown rows after it.
    QStringList shownRows() const;

    ViewFixture m_scene;
    std::unique_ptr<TestBlock> m_block;
    std::unique_ptr<PlainObject> m_plain;
};

void tst_Filter::init()
{
    // A failed QVERIFY makes Qt Test skip the test function, so the tests use m_scene.view without
    // checking it.
    QVERIFY(m_scene.createView());
    m_block = std::make_unique<TestBlock>();
    m_block->showName = QStringLiteral("Pump");
    // One row gets a label that differs from its property name, so a match on either can be told
    // apart.
    m_block->labels.insert(QStringLiteral("period"), QStringLiteral("周期"));
    m_block->setProperty("note", "n");
    m_plain = std::make_unique<PlainObject>();
    m_plain->setProperty("Td", 0.5);
}

void tst_Filter::cleanup()
{
    // The view goes first, while the objects it shows still exist.
    m_scene.destroyView();
    m_block.reset();
    m_plain.reset();
}

QStringList tst_Filter::shownRows() const
{
    const CPropertyTreeView &view = *m_scene.view;
    const QAbstractItemModel *model = view.model();
    QStringList shown;
    for (int classRow = 0; classRow < model->rowCount(); ++classRow) {
        // Class rows are top-level, hence the invalid parent index. A hidden class row is left out
        // together with its children, whatever their own state.
        if (view.isRowHidden(classRow, QModelIndex()))
            continue;
        const QModelIndex parent = model->index(classRow, 0);
        QStringList rows;
        for (int row = 0; row < model->rowCount(parent); ++row) {
            if (!view.isRowHidden(row, parent))
                rows << model->index(row, 0, parent).data().toString();
        }
        // A visible class row without visible children still gives an entry, such as "QObject: "
        // with its trailing space.
        shown << parent.data().toString() + QStringLiteral(": ") + rows.join(QStringLiteral(", "));
    }
    return shown;
}

void tst_Filter::filterShowsMatchingRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    const QString everyBlockRow = QStringLiteral("Pump: 周期, gain, tag, note");
    const QString everyPlainRow = QStringLiteral("PlainObject: level, Td");
    QTest::newRow("empty") << "" << QStringList{everyBlockRow, everyPlainRow};
    QTest::newRow("spaces only") << "  " << QStringList{everyBlockRow, everyPlainRow};
    QTest::newRow("property name") << "gain" << QStringList{"Pump: gain"};
    QTest::newRow("case and spaces ignored") << "  GAIN " << QStringList{"Pump: gain"};
    QTest::newRow("label") << "周期" << QStringList{"Pump: 周期"};
    QTest::newRow("name behind a label") << "period" << QStringList{"Pump: 周期"};
    // "g" occurs in gain and tag but nowhere in PlainObject, level or Td, so that whole class row
    // disappears.
    QTest::newRow("part of names") << "g" << QStringList{"Pump: gain, tag"};
    QTest::newRow("class label shows all its rows") << "pump" << QStringList{everyBlockRow};
    QTest::newRow("nothing matches") << "zz" << QStringList();
}

void tst_Filter::filterShowsMatchingRows()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);

    CPropertyTreeView &view = *m_scene.view;
    view.setObject(m_block.get());
    view.addObject(m_plain.get());
    view.setFilterText(text);
    QCOMPARE(view.filterText(), text);
    QCOMPARE(shownRows(), shown);
    // Rows that do not match leave the model, as behind a proxy: the view
    // hides only class rows left without any.
    for (int classRow = 0; classRow < view.model()->rowCount(); ++classRow) {
        const QModelIndex parent = view.model()->index(classRow, 0);
        for (int row = 0; row < view.model()->rowCount(parent); ++row)
            QVERIFY(!view.isRowHidden(row, parent));
    }
}

void tst_Filter::filterFollowsTheRows()
{
    CPropertyTreeView &view = *m_scene.view;
    view.setObject(m_block.get());
    const QPersistentModelIndex period = view.model()->index(0, 1, view.model()->index(0, 0));
    const QPersistentModelIndex note = view.model()->index(3, 1, view.model()->index(0, 0));
    view.setFilterText(QStringLiteral("note"));
    QCOMPARE(shownRows(), QStringList{"Pump: note"});
    // As for a removed row, an index of a row left out turns invalid; one
    // of a row shown follows it.
    QVERIFY(!period.isValid());
    QCOMPARE(note.row(), 0);
    QCOMPARE(view.getProperty(note)->name(), QStringLiteral("note"));

    m_plain->setProperty("notes", 1);
    view.addObject(m_plain.get());
    QCOMPARE(shownRows(), QStringList({"Pump: note", "PlainObject: notes"}));

    m_block->setProperty("note2", 2);
    m_block->setProperty("note", QVariant());
    view.updateObject(m_block.get());
    QCOMPARE(shownRows(), QStringList({"Pump: note2", "PlainObject: notes"}));

    view.setFilterText(QString());
    QCOMPARE(shownRows(), QStringList({"Pump: 周期, gain, tag, note2", "PlainObject: level, Td, notes"}));

    view.setFilterText(QStringLiteral("level"));
    view.setObject(nullptr);
    QCOMPARE(shownRows(), QStringList());
    view.setObject(m_plain.get());
    QCOMPARE(shownRows(), QStringList{"PlainObject: level"});
}

// Each key narrows or widens what the one before showed, and rows changed
// while no filter is set are matched as they are now.
void tst_Filter::typingFollowsEveryKey()
{
    CPropertyTreeView &view = *m_scene.view;
    m_block->labels.insert(QStringLiteral("tag"), QStringLiteral("ÖLSTAND"));
    view.setObject(m_block.get());
    const auto shownAfter = [this, &view](const char *text) {
        view.setFilterText(QString::fromUtf8(text));
        return shownRows();
    };
    QCOMPARE(shownAfter("g"), QStringList{"Pump: gain, ÖLSTAND"});
    QCOMPARE(shownAfter("ga"), QStringList{"Pump: gain"});
    QCOMPARE(shownAfter("g"), QStringList{"Pump: gain, ÖLSTAND"});
    QCOMPARE(shownAfter("öl"), QStringList{"Pump: ÖLSTAND"});
    QCOMPARE(shownAfter(""), QStringList{"Pump: 周期, gain, ÖLSTAND, note"});

    // As many rows as before, so only their names tell them apart.
    m_block->setProperty("note", QVariant());
    m_block->setProperty("gauge", 1);
    view.updateObject(m_block.get());
    QCOMPARE(shownAfter("ga"), QStringList{"Pump: gain, gauge"});
    QCOMPARE(shownAfter("gau"), QStringList{"Pump: gauge"});
}

enum class Reaction { DeleteView, ShowOther, SetOtherFilter, UpdateObject };
Q_DECLARE_METATYPE(Reaction)

void tst_Filter::hostReactingToAFilterChange_data()
{
    QTest::addColumn<bool>("rowsChange");
    QTest::addColumn<bool>("beforeTheChange");
    QTest::addColumn<Reaction>("reaction");
    QTest::addColumn<QStringList>("shown");

    const QStringList plain{"PlainObject: Td"};
    const QStringList other{"Pump: gain, tag"};
    for (const bool rowsChange : {false, true}) {
        const QString prefix = rowsChange ? QStringLiteral("rows change under a filter, ") : QStringLiteral("typing, ");
        const QStringList updated{rowsChange ? "Pump: 周期, dip, dew" : "Pump: 周期, dew", "PlainObject: Td"};
        for (const bool before : {true, false}) {
            const QString when = before ? QStringLiteral("before: ") : QStringLiteral("after: ");
            const auto add = [&](const char *name, Reaction reaction, const QStringList &shown) {
                QTest::newRow(qPrintable(prefix + when + QLatin1String(name))) << rowsChange << before << reaction << shown;
            };
            add("delete the view", Reaction::DeleteView, {});
            add("show another object", Reaction::ShowOther, plain);
            add("set another filter", Reaction::SetOtherFilter, other);
            add("update the object", Reaction::UpdateObject, updated);
        }
    }
}

// A host told that the filter changes the layout may delete the view, show
// other objects, set another filter or change the rows; the view then
// shows what it would have shown had the host done so afterwards.
void tst_Filter::hostReactingToAFilterChange()
{
    QFETCH(bool, rowsChange);
    QFETCH(bool, beforeTheChange);
    QFETCH(Reaction, reaction);
    QFETCH(QStringList, shown);

    QPointer<CPropertyTreeView> view = m_scene.view.get();
    view->setObject(m_block.get());
    view->addObject(m_plain.get());
    if (rowsChange)
        view->setFilterText(QStringLiteral("d"));
    QAbstractItemModel *model = view->model();
    const auto react = [this, &view, reaction] {
        switch (reaction) {
        case Reaction::DeleteView:
            m_scene.destroyView();
            break;
        case Reaction::ShowOther:
            view->setObject(m_plain.get());
            break;
        case Reaction::SetOtherFilter:
            view->setFilterText(QStringLiteral("g"));
            break;
        case Reaction::UpdateObject:
            m_block->setProperty("dew", 1);
            view->updateObject(m_block.get());
            break;
        }
    };
    QMetaObject::Connection once;
    const auto reactOnce = [&once, &react] {
        QObject::disconnect(once);
        react();
    };
    once = beforeTheChange ? connect(model, &QAbstractItemModel::layoutAboutToBeChanged, reactOnce)
                           : connect(model, &QAbstractItemModel::layoutChanged, reactOnce);
    // Qt's tester refuses a change begun within another, which is what this
    // host makes; it checks the model once the host is done.
    if (beforeTheChange)
        m_scene.tester.reset();
    if (rowsChange) {
        m_block->setProperty("dip", 1);
        view->updateObject(m_block.get());
    } else {
        view->setFilterText(QStringLiteral("d"));
    }
    QVERIFY(!once);
    if (reaction == Reaction::DeleteView) {
        QVERIFY(!view);
        return;
    }
    QCOMPARE(shownRows(), shown);
    m_scene.testModel();
}

// A filter hides the class row of an object without rows, also when it
// hides no other row; an empty filter shows it again.
void tst_Filter::clearedFilterShowsEveryRow()
{
    CPropertyTreeView &view = *m_scene.view;
    QObject empty;
    view.setObject(&empty);
    view.addObject(m_plain.get());
    // Matches the class label PlainObject, so both its rows stay although neither name contains
    // the text.
    view.setFilterText(QStringLiteral("plain"));
    QCOMPARE(shownRows(), QStringList{"PlainObject: level, Td"});

    view.setFilterText(QString());
    QCOMPARE(shownRows(), QStringList({"QObject: ", "PlainObject: level, Td"}));
}

void tst_Filter::noMatchIsSaid_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("said");

    QTest::newRow("no row matches") << true << QString("zzz") << true;
    QTest::newRow("rows match") << true << QString("per") << false;
    QTest::newRow("no filter") << true << QString() << false;
    QTest::newRow("nothing shown") << false << QString("zzz") << false;
}

// A filter that leaves no row says so in the viewport, in the placeholder
// colour, rather than leave it blank.
void tst_Filter::noMatchIsSaid()
{
    QFETCH(bool, shown);
    QFETCH(QString, filter);
    QFETCH(bool, said);

    CPropertyTreeView &view = *m_scene.view;
    if (shown)
        view.setObject(m_block.get());
    view.setFilterText(filter);
    QStringList notes;
    for (const QLabel *label : view.viewport()->findChildren<QLabel *>()) {
        if (label->isVisible())
            notes << label->text();
    }
    QCOMPARE(notes, said ? QStringList{QString("没有属性匹配“%1”").arg(filter)} : QStringList());
    if (said) {
        // Refreshed rows that match take it away.
        m_block->setProperty("zzz", 1);
        view.updateObject(m_block.get());
        QVERIFY(view.viewport()->findChild<QLabel *>()->isHidden());
    }
}

QTEST_MAIN(tst_Filter)
#include "tst_filter.moc"
