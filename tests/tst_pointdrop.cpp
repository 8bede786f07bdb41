/*
 * Drags and drops point names onto a CPropertyTreeView and checks what is written to the object,
 * which signals follow and how the view's rows and editors react. init() shows a PointBlock and
 * records the view's signals in `events`, in order of arrival; the tests then send drag events or
 * drops at pixel positions taken from the rows. A row takes a point when its label, not its
 * property name, contains "测点串" and the property accepts the text. Tests address rows by number,
 * so the order of properties in PointBlock is part of the setup.
 */
#include "CPropertyTreeView.h"
#include "PlainObject.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtCore/QMimeData>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace {

// A block with point-string rows of every kind: a declared one, a declared
// one that takes no text, and dynamic ones.
class PointBlock : public TestBlock
{
    Q_OBJECT
    Q_PROPERTY(QString points READ points WRITE setPoints USER true)
    Q_PROPERTY(QString fixedPoints READ fixedPoints USER true)

public:
    PointBlock()
    {
        // The labels are chosen to mislead: "period" carries the word but refuses such text, and
        // the property "测点串2" has the word in its name while its label lacks it.
        labels = {{"points", "测点串A"}, {"fixedPoints", "测点串B"}, {"pointList", "测点串1"},
                  {"period", "测点串周期"}, {"测点串2", "Points"}};
        // Dynamic properties are listed after the declared ones, in the order they are added:
        // pointList becomes row 5 and "测点串2" row 6. The next one added would be row 7.
        setProperty("pointList", "old");
        setProperty("测点串2", "old");
    }
    QString points() const { return m_points; }
    void setPoints(const QString &points) { m_points = points; }
    // There is no WRITE accessor, so setProperty() on this property fails even though its type is
    // a string.
    QString fixedPoints() const { return QStringLiteral("fixed"); }

private:
    QString m_points;
};

} // namespace

// moc needs QObject as the first base class; the fixture supplies `view` along with its creation
// and removal.
class tst_PointDrop : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyDragIsWelcome_data();
    void everyDragIsWelcome();
    void currentRowFollowsThePointer();
    void dropOnPointRow_data();
    void dropOnPointRow();
    void sameDropAgainWritesAgain();
    void dropOnOtherRows_data();
    void dropOnOtherRows();
    void nothingWrittenMeansNoPrompt_data();
    void nothingWrittenMeansNoPrompt();
    void hostSlotChangingTheView_data();
    void hostSlotChangingTheView();
    void dropAnnouncesTheRowItWrote();
    void dragCommitsTheOpenEditorBeforeMovingOn();
    void dragLeavesPersistentEditorsOpen();

private:
    // Row `row` of class row `classRow`; -1 for the class row itself.
    QModelIndex cell(int row, int column, int classRow = 0) const { return cellOf(*view, row, column, classRow); }
    QPoint centerOf(const QModelIndex &index) const { return view->visualRect(index).center(); }
    QPoint belowLastRow() const
    {
        // Thirty pixels under the last row of the first class row. This is empty space only as
        // long as no further object is shown below it.
        const int rows = view->model()->rowCount(view->model()->index(0, 0));
        return QPoint(10, view->visualRect(cell(rows - 1, 0)).bottom() + 30);
    }
    // Drops `text` (or non-text data) at `position`; true when the view
    // accepted the drop.
    bool drop(const QPoint &position, const QString &text, bool asText = true);
    int rowsOfFirstObject() const { return view->model()->rowCount(view->model()->index(0, 0)); }

    // Held by pointer so that a test can delete the block while the view is reacting to a drop.
    std::unique_ptr<PointBlock> block;
    // One entry for each signal: "kind:text" for a connect prompt and "changed" for
    // propertyChanged, so a single comparison checks content and order.
    QStringList events;
};

void tst_PointDrop::init()
{
    block = std::make_unique<PointBlock>();
    QVERIFY(createView());
    view->setObject(block.get());
    events.clear();
    // Connected before the slots that individual tests add. Direct connections run in the order
    // they were made, so a signal is logged before a test's slot changes the view.
    connect(view.get(), &CPropertyTreeView::sendConnectPrompt, this,
            [this](const QString &text, int kind) { events << QString::number(kind) + ":" + text; });
    connect(view.get(), &CPropertyTreeView::propertyChanged, this, [this] { events << "changed"; });
}

void tst_PointDrop::cleanup()
{
    // The view goes before the block, so it never shows a destroyed object during teardown.
    destroyView();
    block.reset();
}

bool tst_PointDrop::drop(const QPoint &position, const QString &text, bool asText)
{
    QMimeData data;
    if (asText)
        data.setText(text);
    else
        data.setData("application/x-point-id", text.toUtf8());
    return dropOnto(*view, position, data);
}

void tst_PointDrop::everyDragIsWelcome_data()
{
    QTest::addColumn<bool>("overRow");
    QTest::addColumn<bool>("asText");

    QTest::newRow("text over a row") << true << true;
    QTest::newRow("other data over a row") << true << false;
    QTest::newRow("text over empty space") << false << true;
    QTest::newRow("other data over empty space") << false << false;
}

void tst_PointDrop::everyDragIsWelcome()
{
    QFETCH(bool, overRow);
    QFETCH(bool, asText);

    QMimeData data;
    if (asText)
        data.setText("AI1.PV");
    else
        data.setData("application/x-point-id", "17");
    // Row 4 is the property without write access, so a drag is welcomed even where a drop would
    // write nothing.
    const QPoint position = overRow ? centerOf(cell(4, 1)) : belowLastRow();

    QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starting from IgnoreAction makes the later check meaningful: CopyAction can then come only
    // from the view's handling of the event.
    enter.setDropAction(Qt::IgnoreAction);
    QApplication::sendEvent(view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);

    // A drag begins with an enter event, so the move is sent second, as Qt would deliver it.
    QDragMoveEvent move(position, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(Qt::IgnoreAction);
    QApplication::sendEvent(view->viewport(), &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::CopyAction);

    QDragLeaveEvent leave;
    // Events start out accepted, so the flag is cleared first; otherwise the check below would
    // pass without the view doing anything.
    leave.ignore();
    QApplication::sendEvent(view->viewport(), &leave);
    QVERIFY(leave.isAccepted());
}

void tst_PointDrop::currentRowFollowsThePointer()
{
    QMimeData data;
    data.setText("AI1.PV");
    const auto moveTo = [&](const QPoint &position) { dragOver(*view, position, data); };

    moveTo(centerOf(cell(0, 1)));
    QCOMPARE(view->currentIndex(), cell(0, 1));
    // Aims at the name cell, to show that the current index follows the pointer's column as well
    // as its row.
    moveTo(centerOf(cell(5, 0)));
    QCOMPARE(view->currentIndex(), cell(5, 0));
    // There is no row under the pointer here, and the previous current index is kept instead of
    // being cleared.
    moveTo(belowLastRow());
    QCOMPARE(view->currentIndex(), cell(5, 0));
    // A read-only row is drawn disabled and cannot become current.
    moveTo(centerOf(cell(2, 1)));
    QCOMPARE(view->currentIndex(), cell(5, 0));
    // Hovering alone neither prompts nor reports a change.
    QVERIFY(events.isEmpty());
}

void tst_PointDrop::dropOnPointRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("label");

    QTest::newRow("dynamic, value cell") << 5 << 1 << QByteArray("pointList") << "测点串1";
    QTest::newRow("dynamic, name cell") << 5 << 0 << QByteArray("pointList") << "测点串1";
    QTest::newRow("declared string") << 3 << 1 << QByteArray("points") << "测点串A";
}

void tst_PointDrop::dropOnPointRow()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QByteArray, property);
    QFETCH(QString, label);

    // The view does not show this property yet. Finding it as the last row after the drop proves
    // that a successful drop brings the rows up to date.
    block->setProperty("added", 1);
    // The drop is left unaccepted although the value is written, so the return value says nothing
    // about success; the property and the events do.
    QVERIFY(!drop(centerOf(cell(row, column)), "AI1.PV"));

    QCOMPARE(block->property(property), QVariant("AI1.PV"));
    // Kind 1 reports a written point and names the row by its label. The prompt comes before the
    // change signal.
    QCOMPARE(events, QStringList({"1:点被拖到属性为“" + label + "”中", "changed"}));
    QCOMPARE(cell(rowsOfFirstObject() - 1, 0).data().toString(), QString("added"));
}

void tst_PointDrop::sameDropAgainWritesAgain()
{
    QVERIFY(!drop(centerOf(cell(5, 1)), "AI1.PV"));
    // Added between the two drops, so its row shows that the second drop refreshes the view too,
    // although the value it writes is unchanged.
    block->setProperty("added", 1);
    QVERIFY(!drop(centerOf(cell(5, 1)), "AI1.PV"));

    const QString prompt = "1:点被拖到属性为“测点串1”中";
    // Writing an equal value is not skipped: two drops give two prompts and two change signals.
    QCOMPARE(events, QStringList({prompt, "changed", prompt, "changed"}));
    QCOMPARE(block->property("pointList"), QVariant("AI1.PV"));
    QCOMPARE(cell(rowsOfFirstObject() - 1, 0).data().toString(), QString("added"));
}

void tst_PointDrop::dropOnOtherRows_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("asText");
    QTest::addColumn<QStringList>("expected");

    // Kind 0 asks the user to pick a row whose label contains the word; no change signal
    // accompanies it.
    const QStringList askForPointRow{"0:请把检索器中的点拖到属性中含“测点串”的行里"};
    QTest::newRow("ordinary row") << 1 << true << askForPointRow;
    QTest::newRow("name has the word, label does not") << 6 << true << askForPointRow;
    // -2 stands for the empty space under the rows; -1 is already taken by cell() for a class row.
    QTest::newRow("below the last row") << -2 << true << QStringList();
    QTest::newRow("no text on a point row") << 5 << false << QStringList();
}

void tst_PointDrop::dropOnOtherRows()
{
    QFETCH(int, where);
    QFETCH(bool, asText);
    QFETCH(QStringList, expected);

    const QPoint position = where == -2 ? belowLastRow() : centerOf(cell(where, 1));
    QVERIFY(!drop(position, "AI1.PV", asText));
    QCOMPARE(events, expected);
    // Both dynamic strings and the gain must keep their initial values, whichever row was hit.
    QCOMPARE(block->property("pointList"), QVariant("old"));
    QCOMPARE(block->property("测点串2"), QVariant("old"));
    QCOMPARE(block->gain(), 1.5);
}

void tst_PointDrop::nothingWrittenMeansNoPrompt_data()
{
    QTest::addColumn<int>("classRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("removed");

    QTest::newRow("declared property without write access") << 0 << 4 << QByteArray();
    // Row 0 is "period", an integer: its label has the word, but "AI1.PV" cannot be converted, so
    // the write fails.
    QTest::newRow("text that the property type refuses") << 0 << 0 << QByteArray();
    QTest::newRow("class row") << 1 << -1 << QByteArray();
    QTest::newRow("object that is not a block") << 2 << 1 << QByteArray();
    QTest::newRow("dynamic property the host removed") << 0 << 5 << QByteArray("pointList");
}

void tst_PointDrop::nothingWrittenMeansNoPrompt()
{
    QFETCH(int, classRow);
    QFETCH(int, row);
    QFETCH(QByteArray, removed);

    TestBlock pointClass;
    pointClass.showName = "测点串组";
    PlainObject plain;
    plain.setProperty("测点串3", "old");
    // The order of these calls fixes the class rows used by the data table: the block is 0,
    // pointClass 1 and plain 2.
    view->addObject(&pointClass);
    view->addObject(&plain);
    const QModelIndex target = cell(row, 1, classRow);
    // Makes sure that the label does qualify, so the silence below is due to the failed write and
    // not to a row without the word.
    QVERIFY(target.sibling(target.row(), 0).data().toString().contains("测点串"));
    // With "added" waiting to be shown, a refresh that inserted it would be counted here; a drop
    // that writes nothing must not cause one.
    QSignalSpy inserted(view->model(), &QAbstractItemModel::rowsInserted);
    block->setProperty("added", 1);
    if (!removed.isEmpty())
        block->setProperty(removed.constData(), QVariant());

    QVERIFY(!drop(centerOf(target), "AI1.PV"));
    QVERIFY(events.isEmpty());
    // setProperty() on an unknown name would create the property again, so the drop has to notice
    // that it is gone.
    QVERIFY(removed.isEmpty() || !block->dynamicPropertyNames().contains(removed));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(block->period(), 50);
    QCOMPARE(block->fixedPoints(), QString("fixed"));
    QCOMPARE(plain.property("测点串3"), QVariant("old"));
}

void tst_PointDrop::hostSlotChangingTheView_data()
{
    QTest::addColumn<QString>("reaction");

    QTest::newRow("setObject(other)") << "other";
    QTest::newRow("setObject(nullptr)") << "null";
    QTest::newRow("delete the block and clear") << "delete";
}

void tst_PointDrop::hostSlotChangingTheView()
{
    QFETCH(QString, reaction);

    PlainObject other;
    // Kept for the comparison after the drop; it is dereferenced only while `block` still owns the
    // object.
    PointBlock *const dropped = block.get();
    // Runs in the middle of the drop, between the prompt and the change signal, and takes away the
    // rows the drop was aimed at.
    connect(view.get(), &CPropertyTreeView::sendConnectPrompt, this, [&] {
        if (reaction == "other") {
            view->setObject(&other);
        } else {
            // The view lets go of the block before the block is deleted.
            view->setObject(nullptr);
            if (reaction == "delete")
                block.reset();
        }
    });

    QVERIFY(!drop(centerOf(cell(5, 1)), "AI1.PV"));
    // Prompt and change signal both arrive, even though the slot replaced or cleared the rows in
    // between.
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.last(), QString("changed"));
    if (block)
        QCOMPARE(dropped->property("pointList"), QVariant("AI1.PV"));
    QCOMPARE(view->model()->rowCount(), reaction == "other" ? 1 : 0);
    if (reaction == "other")
        QCOMPARE(view->model()->index(0, 0).data().toString(), QString("PlainObject"));
}

// Other views, proxies and accessibility learn of the new value.
void tst_PointDrop::dropAnnouncesTheRowItWrote()
{
    QSignalSpy changed(view->model(), &QAbstractItemModel::dataChanged);
    drop(centerOf(cell(5, 1)), "AI1.PV");
    // Accepts a signal whose range includes row 5 and ends in the value column: rows 0 to 7 ending
    // in column 1 count, a range ending in column 0 does not.
    const auto covers = [](const QList<QVariant> &signal) {
        const QModelIndex from = signal.at(0).toModelIndex();
        const QModelIndex to = signal.at(1).toModelIndex();
        return from.parent() == to.parent() && from.row() <= 5 && to.row() >= 5 && to.column() == 1;
    };
    // One matching signal is enough, since the drop may announce other ranges as well.
    QVERIFY(std::any_of(changed.cbegin(), changed.cend(), covers));
}

// A drag over another row commits an open standard editor; the host
// rebuilds the rows when told, and the drag goes on in the new rows.
void tst_PointDrop::dragCommitsTheOpenEditorBeforeMovingOn()
{
    block->setProperty("note", "old");
    PropertyAnnotations::setEditType(block.get(), "note", StandardEditor);
    // Set again so that the rows include "note", which was added after init() and lands in row 7.
    view->setObject(block.get());
    // Committing the editor emits propertyChanged, so the rows are rebuilt while the drag event is
    // still being handled.
    connect(view.get(), &CPropertyTreeView::propertyChanged, this, [this] { view->setObject(block.get()); });
    const QModelIndex note = cell(7, 1);
    QCOMPARE(note.data().toString(), QString("old"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centerOf(note));
    auto *editor = qobject_cast<QLineEdit *>(view->indexWidget(note));
    QVERIFY(editor);
    QTest::keyClicks(editor, "new");

    // Kept as a point, because the rebuild replaces the rows; the final check looks up whatever
    // index lies there afterwards.
    const QPoint gain = centerOf(cell(1, 1));
    QMimeData point;
    point.setText("AI1.PV");
    dragOver(*view, gain, point);
    QCOMPARE(block->property("note"), QVariant("new"));
    QCOMPARE(view->currentIndex(), view->indexAt(gain));
    // The view must still be able to drop its rows after a rebuild in the middle of a drag.
    view->setObject(nullptr);
    QCOMPARE(view->model()->rowCount(), 0);
}

// Hosts that keep an editor open for good keep it, as in Qt's own views.
void tst_PointDrop::dragLeavesPersistentEditorsOpen()
{
    const QModelIndex points = cell(5, 1);
    view->openPersistentEditor(points);
    // The row with the editor is made current first, so the drag really moves away from it, which
    // is when an ordinary editor would be committed and closed.
    view->setCurrentIndex(points);
    QMimeData point;
    point.setText("AI1.PV");
    dragOver(*view, centerOf(cell(1, 1)), point);
    QCOMPARE(view->currentIndex(), cell(1, 1));
    QVERIFY(view->isPersistentEditorOpen(points));
    // Checks the widget as well as the flag: the editor must still be in place in its cell.
    QVERIFY(view->indexWidget(points));
}

QTEST_MAIN(tst_PointDrop)
#include "tst_pointdrop.moc"
