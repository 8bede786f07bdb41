/*
 * Checks sorting on two levels: the ordering function by itself, on rows made of a label and a
 * name, and a property tree view that sorts the rows of a live object. Each case gets a fresh
 * object with five unsorted properties in a fresh view, and afterwards the view goes before the
 * object it shows. The view tests switch the order, change what is shown and read the result back
 * from the model.
 */
#include "CProperty.h"
#include "RowOrdering.h"

#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

namespace {

// The labels of the rows below `parent`, in the order shown.
QStringList labelsBelow(const QAbstractItemModel &model, const QModelIndex &parent)
{
    QStringList labels;
    for (int row = 0; row < model.rowCount(parent); ++row)
        labels << model.index(row, 0, parent).data().toString();
    return labels;
}

} // namespace

// The alphabetical order of rows, and the view's rows in it.
class tst_RowOrder : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void alphabetical_data();
    void alphabetical();
    void viewShowsTheOrder_data();
    void viewShowsTheOrder();
    void switchKeepsTheUsersPlace();

private:
    // The first top-level row stands for the object and the property rows are its children, so the
    // labels are read one level down.
    QStringList shownLabels() const { return labelsBelow(*view->model(), view->model()->index(0, 0)); }

    std::unique_ptr<QObject> object;
};

// The order is the current locale's; the C locale's would compare text as
// it is.
void tst_RowOrder::init()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    object = std::make_unique<QObject>();
    // Dynamic properties keep the order in which they were set, so this is the declared order.
    // Plain character codes would sort them as Bias, Input 1, Input 10, Input 2, gain, which is
    // not the order expected below.
    for (const char *name : {"Input 10", "gain", "Input 2", "Bias", "Input 1"})
        object->setProperty(name, 1);
    QVERIFY(createView());
    view->setObject(object.get());
}

void tst_RowOrder::cleanup()
{
    destroyView();
    object.reset();
    // The default locale belongs to the whole process, so init()'s choice must not outlast the
    // case.
    QLocale::setDefault(QLocale::system());
}

void tst_RowOrder::alphabetical_data()
{
    QTest::addColumn<QString>("locale");
    // "label=name", or a label that is its name.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("none") << "en_US" << QStringList() << QStringList();
    QTest::newRow("by label") << "en_US" << QStringList{"Setpoint", "Gain", "Output"}
                              << QStringList{"Gain", "Output", "Setpoint"};
    // As text, Input 10 would come before Input 2, since 1 sorts before 2.
    QTest::newRow("numbers by value") << "en_US" << QStringList{"Input 10", "Input 2", "Input 1"}
                                      << QStringList{"Input 1", "Input 2", "Input 10"};
    QTest::newRow("labels, not names") << "en_US" << QStringList{"Zero=a", "One=z"} << QStringList{"z", "a"};
    // The two Gain rows tie and kp2 is given first, so merely keeping the given order on a tie
    // would fail here.
    QTest::newRow("equal labels by name") << "en_US" << QStringList{"Gain=kp2", "Gain=kp1", "Bias=b"}
                                          << QStringList{"b", "kp1", "kp2"};
    QTest::newRow("case does not lead") << "en_US" << QStringList{"beta", "Alpha", "alpha2"}
                                        << QStringList{"Alpha", "alpha2", "beta"};
    QTest::newRow("German puts Ä with A") << "de_DE" << QStringList{"Zulauf", "Ärger", "Abfluss"}
                                           << QStringList{"Abfluss", "Ärger", "Zulauf"};
    // The rows are those of the German case, so the locale argument alone moves Ärger from second
    // place to last.
    QTest::newRow("Swedish puts Ä after Z") << "sv_SE" << QStringList{"Zulauf", "Ärger", "Abfluss"}
                                             << QStringList{"Abfluss", "Zulauf", "Ärger"};
}

void tst_RowOrder::alphabetical()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sorted);

    QVector<RowOrdering::Row> keyed;
    for (const QString &row : qAsConst(rows)) {
        // Zero=a gives the label Zero and the name a. Without an equals sign there is one part,
        // which is both first and last.
        const QStringList parts = row.split('=');
        keyed.append({parts.first(), parts.last()});
    }
    QStringList names;
    for (const int row : RowOrdering::alphabetical(keyed, QLocale(locale)))
        names << keyed.at(row).name;
    QCOMPARE(names, sorted);
}

void tst_RowOrder::viewShowsTheOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("labels");

    const QStringList sorted{"Bias", "gain", "Input 1", "Input 2", "Input 10"};
    QTest::newRow("sorted") << "" << sorted;
    QTest::newRow("a property added") << "add" << QStringList{"Bias", "Flow", "gain", "Input 1", "Input 2", "Input 10"};
    QTest::newRow("a property removed") << "remove" << QStringList{"Bias", "gain", "Input 1", "Input 10"};
    QTest::newRow("with a filter") << "filter" << QStringList{"Input 1", "Input 2", "Input 10"};
    QTest::newRow("objects edited together") << "shared" << QStringList{"Bias", "Input 1", "Input 2", "Input 10"};
    QTest::newRow("back to the declared order") << "declared"
                                                << QStringList{"Input 10", "gain", "Input 2", "Bias", "Input 1"};
}

// The rows are sorted in the model, and stay sorted through refreshes and
// the filter.
void tst_RowOrder::viewShowsTheOrder()
{
    QFETCH(QString, change);
    QFETCH(QStringList, labels);

    QCOMPARE(view->rowOrder(), CPropertyTreeView::DeclaredOrder);
    view->setRowOrder(CPropertyTreeView::AlphabeticalOrder);
    QCOMPARE(view->rowOrder(), CPropertyTreeView::AlphabeticalOrder);
    if (change == QLatin1String("add")) {
        // Flow is set last, so in declared order it would stand at the end; sorted, it belongs
        // between Bias and gain.
        object->setProperty("Flow", 2);
        view->updateObject(object.get());
    } else if (change == QLatin1String("remove")) {
        object->setProperty("Input 2", QVariant());
        view->updateObject(object.get());
    } else if (change == QLatin1String("filter")) {
        view->setFilterText("input");
    } else if (change == QLatin1String("shared")) {
        // A second object, without "gain", edited together with the first.
        auto *second = new QObject(object.get());
        // The second object is a child of the first and is deleted with it in cleanup().
        for (const char *name : {"Input 1", "Bias", "Input 2", "Input 10"})
            second->setProperty(name, 1);
        view->setObjectLayout(CPropertyTreeView::SharedProperties);
        view->setObject(object.get());
        view->addObject(second);
    } else if (change == QLatin1String("declared")) {
        view->setRowOrder(CPropertyTreeView::DeclaredOrder);
    }
    // A mismatch returns here, so the loop below asks only for rows that exist.
    QCOMPARE(shownLabels(), labels);
    // Each shown row is the row of its property.
    for (int row = 0; row < labels.size(); ++row)
        QCOMPARE(view->getProperty(view->model()->index(row, 0, view->model()->index(0, 0)))->name(), labels.at(row));
}

// The current row, the selection and an open editor stay on their
// property across a switch, either way.
void tst_RowOrder::switchKeepsTheUsersPlace()
{
    // Counting from 0, Input 2 is declared at row 2, after Input 10 and gain. Sorted, it follows
    // Bias, gain and Input 1 and is at row 3.
    const QModelIndex input2 = valueCellOf(*view, "Input 2");
    QCOMPARE(input2.row(), 2);
    view->setCurrentIndex(input2);
    view->edit(input2);
    QWidget *editor = view->indexWidget(input2);
    QVERIFY(editor);
    for (const auto order : {CPropertyTreeView::AlphabeticalOrder, CPropertyTreeView::DeclaredOrder}) {
        view->setRowOrder(order);
        // The switch moves rows, so the index taken before it no longer serves and the current one
        // is asked for again.
        const QModelIndex current = view->currentIndex();
        QCOMPARE(view->getProperty(current)->name(), QString("Input 2"));
        QCOMPARE(current.row(), order == CPropertyTreeView::AlphabeticalOrder ? 3 : 2);
        QVERIFY(view->selectionModel()->isSelected(current));
        // It has to be the same widget: an editor closed and opened again would lose what was
        // typed.
        QCOMPARE(view->indexWidget(current), editor);
    }
}

QTEST_MAIN(tst_RowOrder)
#include "tst_roworder.moc"
