/*
 * Plays a random session against the demo window and has the driver check the rows and the writes
 * after each step. A random draw picks the step's action, and the recent steps are part of every
 * failure message. A QAbstractItemModelTester watches the view's model for the whole run.
 */
#include "BlockEditDialog.h"
#include "DemoBlock.h"
#include "MainWindow.h"
#include "SoakDriver.h"

#include "CPropertyTreeView.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

// The demo host application through a long random session: selections in
// its diagram, edits, drops and its blocks' own edit windows.
// SOAK_SEED and SOAK_STEPS repeat or lengthen a run.
class tst_BlockEditorSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomSession();
};

void tst_BlockEditorSoak::randomSession()
{
    const auto [seed, steps] = SoakDriver::runFromEnvironment(3000);

    MainWindow window;
    window.resize(1200, 760);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CPropertyTreeView *view = window.propertyView();
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    SoakDriver driver(view, seed);
    const QList<DemoBlock *> blocks = window.blocks();
    // QList<DemoBlock *> does not convert to QList<QObject *>, so the pointers are copied over one
    // by one.
    const QList<QObject *> live(blocks.cbegin(), blocks.cend());

    for (int step = 0; step < steps; ++step) {
        driver.beginStep();
        // The draw sets the mix: 15 in 100 select, 25 change a block, 10 refresh, 45 act on the
        // view and 5 close edit windows. A draw of 40, for instance, refreshes.
        const int kind = driver.bounded(100);
        DemoBlock *block = blocks.at(driver.bounded(blocks.size()));
        if (kind < 15) {
            QStringList selection;
            for (DemoBlock *candidate : blocks) {
                if (driver.chance(40))
                    selection << candidate->instanceName();
            }
            driver.log(QStringLiteral("select %1").arg(selection.join(QLatin1Char(','))));
            window.selectBlocks(selection);
        } else if (kind < 40) {
            driver.mutate(block);
        } else if (kind < 50) {
            driver.log(QStringLiteral("refresh %1").arg(block->instanceName()));
            view->updateObject(block);
            const QString problem = driver.checkRefreshed(block);
            QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(" after ") + driver.recentSteps()));
        } else if (kind < 95) {
            driver.interactWithView();
        } else {
            for (BlockEditDialog *dialog : window.findChildren<BlockEditDialog *>()) {
                driver.log(QStringLiteral("close an edit window"));
                driver.chance(50) ? dialog->accept() : dialog->reject();
            }
            // Runs pending deleteLater calls now, so that a closed window due for deletion is not
            // found again by a later step.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const QString problem = driver.checkRows(live) + driver.writeProblems();
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: %2 after %3")
                                                   .arg(step).arg(problem, driver.recentSteps())));
        // A failure reported by the model tester marks the test as failed but does not leave this
        // function, so the loop has to ask for it.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1, after %2").arg(step).arg(driver.recentSteps())));
    }
    QVERIFY(!window.grab().isNull());
}

QTEST_MAIN(tst_BlockEditorSoak)
#include "tst_blockeditorsoak.moc"
