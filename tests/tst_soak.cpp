#include "CPropertyTreeView.h"
#include "DerivedObject.h"
#include "NotifyingBlock.h"
#include "PlainObject.h"
#include "SoakDriver.h"
#include "TestBlock.h"

#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

// Random sessions of a host and a user against the view: objects come and
// go, change their properties and annotations, and are shown, added and
// refreshed while the user clicks, types and drops. Some hosts react to
// notifications, of the view, of its model or of the objects, by changing
// what the view shows, or by deleting objects, right inside them.
// SOAK_SEED and SOAK_STEPS repeat or lengthen a run.
class tst_Soak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void randomSession();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *createObject();
    QList<QObject *> live() const;
    QObject *pick() const;
    void hostStep();
    void hostReacts(const char *notification);
    void show(QObject *object);
    void add(QObject *object);
    void refresh(QObject *object);

    std::vector<std::unique_ptr<QObject>> objects;
    std::unique_ptr<CPropertyTreeView> view;
    std::unique_ptr<SoakDriver> driver;
    // The object each class row was added for, in the view's order; null
    // once the object is destroyed.
    QList<QPointer<QObject>> classRowObjects;
    // The host does not react to what it does itself.
    bool hostBusy = false;
};

void tst_Soak::cleanup()
{
    driver.reset();
    view.reset();
    objects.clear();
    classRowObjects.clear();
}

QObject *tst_Soak::createObject()
{
    switch (driver->bounded(5)) {
    case 0:
        objects.push_back(std::make_unique<PlainObject>());
        break;
    case 1:
        objects.push_back(std::make_unique<DerivedObject>());
        break;
    case 2:
        // No user properties: its class row may have no rows at all.
        objects.push_back(std::make_unique<QObject>());
        break;
    case 3: {
        auto block = std::make_unique<NotifyingBlock>();
        connect(block.get(), &NotifyingBlock::watchedChanged, this, [this] { hostReacts("object NOTIFY"); });
        objects.push_back(std::move(block));
        break;
    }
    default:
        objects.push_back(std::make_unique<TestBlock>());
        break;
    }
    QObject *object = objects.back().get();
    if (auto *block = qobject_cast<TestBlock *>(object))
        block->labels = {{"alpha", "测点串A"}, {"beta", "alpha"}};
    object->installEventFilter(this);
    return object;
}

QList<QObject *> tst_Soak::live() const
{
    QList<QObject *> result;
    for (const auto &object : objects)
        result << object.get();
    return result;
}

QObject *tst_Soak::pick() const
{
    return objects.empty() ? nullptr : objects.at(driver->bounded(int(objects.size()))).get();
}

bool tst_Soak::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::DynamicPropertyChange)
        return false;
    const QPointer<QObject> receiver(watched);
    hostReacts("dynamic property change");
    // Qt must not deliver the event to an object the host destroyed.
    return !receiver;
}

void tst_Soak::hostReacts(const char *notification)
{
    if (hostBusy || !driver->chance(30))
        return;
    driver->log(QStringLiteral("host reacts to %1:").arg(QLatin1String(notification)));
    hostStep();
}

// The host may react to the clearing, and add objects, before `object`
// is added.
void tst_Soak::show(QObject *object)
{
    classRowObjects.clear();
    view->setObject(object);
    if (object)
        classRowObjects << object;
}

void tst_Soak::add(QObject *object)
{
    view->addObject(object);
    if (object)
        classRowObjects << object;
}

void tst_Soak::refresh(QObject *object)
{
    driver->log(QStringLiteral("updateObject"));
    view->updateObject(object);
    const QString problem = driver->checkRefreshed(object, classRowObjects.indexOf(object));
    QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(" after ") + driver->recentSteps()));
}

void tst_Soak::hostStep()
{
    const QScopedValueRollback<bool> busy(hostBusy, true);
    const int kind = driver->bounded(100);
    if (kind < 10 && objects.size() < 6) {
        driver->log(QStringLiteral("create"));
        QObject *object = createObject();
        for (int i = 0; i < 6; ++i)
            driver->mutate(object);
    } else if (kind < 16 && !objects.empty()) {
        // Hosts should clear the view first; some do not.
        const bool clearFirst = driver->chance(50);
        driver->log(clearFirst ? QStringLiteral("clear and destroy") : QStringLiteral("destroy"));
        if (clearFirst)
            show(nullptr);
        objects.erase(objects.begin() + driver->bounded(int(objects.size())));
    } else if (kind < 50) {
        if (QObject *object = pick())
            driver->mutate(object);
    } else if (kind < 62) {
        driver->log(QStringLiteral("setObject"));
        show(driver->chance(10) ? nullptr : pick());
    } else if (kind < 72) {
        driver->log(QStringLiteral("addObject"));
        add(pick());
    } else if (QObject *object = pick()) {
        refresh(object);
    }
}

void tst_Soak::randomSession()
{
    const auto [seed, steps] = SoakDriver::runFromEnvironment(20000);

    view = std::make_unique<CPropertyTreeView>();
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view->resize(480, 640);
    view->show();
    view->activateWindow();
    // Editors commit when they lose focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    driver = std::make_unique<SoakDriver>(view.get(), seed);
    connect(view.get(), &CPropertyTreeView::propertyChanged, this, [this] { hostReacts("propertyChanged"); });
    connect(view.get(), &CPropertyTreeView::sendConnectPrompt, this, [this] { hostReacts("sendConnectPrompt"); });
    connect(view->model(), &QAbstractItemModel::dataChanged, this, [this] { hostReacts("dataChanged"); });
    connect(view->model(), &QAbstractItemModel::rowsRemoved, this, [this] { hostReacts("rowsRemoved"); });

    for (int step = 0; step < steps; ++step) {
        if (driver->chance(50))
            hostStep();
        else
            driver->interactWithView();
        const QString problem = driver->checkRows(live());
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: %2 after %3")
                                                   .arg(step).arg(problem, driver->recentSteps())));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1, after %2").arg(step).arg(driver->recentSteps())));
    }
    show(nullptr);
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
