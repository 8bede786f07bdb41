#include "CPropertyTreeView.h"
#include "DerivedObject.h"
#include "PlainObject.h"
#include "SoakDriver.h"
#include "TestBlock.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

// Random sessions of a host and a user against the view: objects come and
// go, change their properties and annotations, and are shown, added and
// refreshed while the user clicks, types and drops.
// SOAK_SEED and SOAK_STEPS repeat or lengthen a run.
class tst_Soak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomSession();

private:
    QObject *createObject(SoakDriver &driver);
    QList<QObject *> live() const;
    QObject *pick(SoakDriver &driver) const;
    void hostStep(SoakDriver &driver, CPropertyTreeView &view);

    std::vector<std::unique_ptr<QObject>> objects;
};

QObject *tst_Soak::createObject(SoakDriver &driver)
{
    switch (driver.bounded(3)) {
    case 0:
        objects.push_back(std::make_unique<PlainObject>());
        break;
    case 1:
        objects.push_back(std::make_unique<DerivedObject>());
        break;
    default: {
        auto block = std::make_unique<TestBlock>();
        block->labels = {{"alpha", "测点串A"}, {"beta", "alpha"}};
        objects.push_back(std::move(block));
        break;
    }
    }
    return objects.back().get();
}

QList<QObject *> tst_Soak::live() const
{
    QList<QObject *> result;
    for (const auto &object : objects)
        result << object.get();
    return result;
}

QObject *tst_Soak::pick(SoakDriver &driver) const
{
    return objects.empty() ? nullptr : objects.at(driver.bounded(int(objects.size()))).get();
}

void tst_Soak::hostStep(SoakDriver &driver, CPropertyTreeView &view)
{
    const int kind = driver.bounded(100);
    if (kind < 10 && objects.size() < 6) {
        driver.log(QStringLiteral("create"));
        QObject *object = createObject(driver);
        for (int i = 0; i < 6; ++i)
            driver.mutate(object);
    } else if (kind < 16 && !objects.empty()) {
        // Hosts should clear the view first; some do not.
        const bool clearFirst = driver.chance(50);
        driver.log(clearFirst ? QStringLiteral("clear and destroy") : QStringLiteral("destroy"));
        if (clearFirst)
            view.setObject(nullptr);
        objects.erase(objects.begin() + driver.bounded(int(objects.size())));
    } else if (kind < 50) {
        if (QObject *object = pick(driver))
            driver.mutate(object);
    } else if (kind < 62) {
        driver.log(QStringLiteral("setObject"));
        view.setObject(driver.chance(10) ? nullptr : pick(driver));
    } else if (kind < 72) {
        driver.log(QStringLiteral("addObject"));
        view.addObject(pick(driver));
    } else if (QObject *object = pick(driver)) {
        driver.log(QStringLiteral("updateObject"));
        view.updateObject(object);
        const QString problem = driver.checkRefreshed(object);
        QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(" after ") + driver.recentSteps()));
    }
}

void tst_Soak::randomSession()
{
    const quint32 seed = SoakDriver::fromEnvironment("SOAK_SEED", 20261222u);
    const int steps = int(SoakDriver::fromEnvironment("SOAK_STEPS", 20000u));
    qInfo("SOAK_SEED=%u SOAK_STEPS=%d", seed, steps);

    CPropertyTreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(480, 640);
    view.show();
    view.activateWindow();
    // Editors commit when they lose focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    SoakDriver driver(&view, seed);
    // Some hosts react to the view's signals by changing what it shows, or
    // by deleting objects, right inside the signal.
    bool reacting = false;
    const auto react = [&] {
        if (reacting || !driver.chance(30))
            return;
        reacting = true;
        driver.log(QStringLiteral("host reacts:"));
        hostStep(driver, view);
        reacting = false;
    };
    connect(&view, &CPropertyTreeView::propertyChanged, this, react);
    connect(&view, &CPropertyTreeView::sendConnectPrompt, this, react);

    for (int step = 0; step < steps; ++step) {
        if (driver.chance(50))
            hostStep(driver, view);
        else
            driver.interactWithView();
        const QString problem = driver.checkRows(live());
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: %2 after %3")
                                                   .arg(step).arg(problem, driver.recentSteps())));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1, after %2").arg(step).arg(driver.recentSteps())));
    }
    view.setObject(nullptr);
    objects.clear();
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
