#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "DerivedObject.h"
#include "NotifyingBlock.h"
#include "PlainObject.h"
#include "SoakDriver.h"
#include "TestBlock.h"

#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QItemEditorCreator>

#include <memory>
#include <vector>

namespace {

// A host's dialog-like editor, which closes itself on Backspace by deleting
// itself while it has the focus; other keys change its value.
class ClosingEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue USER true)

public:
    explicit ClosingEditor(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString text = event->text();
        if (event->key() == Qt::Key_Backspace)
            deleteLater();
        else if (text.size() == 1 && text.at(0).isPrint())
            m_value = text;
        else
            QWidget::keyPressEvent(event);
    }

private:
    QVariant m_value;
};

} // namespace

// Random sessions of a host and a user against the view: objects come and
// go, change their properties and annotations, and are shown, added and
// refreshed while the user clicks, types and drops. Some hosts react to
// notifications, of the view, of its model or of the objects, by changing
// what the view shows, by deleting objects, or by calling Qt's view slots
// with an editor open, right inside them; some move objects to another
// thread and back, change them there and refresh them, or show the objects
// again in another order. Nothing may be written that the user did not
// enter, every cell shows what its object holds, and undo and redo write
// only what their steps recorded.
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
    void showAgainReordered();
    void throughAnotherThread(QObject *object);

    std::vector<std::unique_ptr<QObject>> m_objects;
    std::unique_ptr<CPropertyTreeView> m_view;
    std::unique_ptr<SoakDriver> m_driver;
    // The object each class row was added for, in the view's order; null
    // once the object is destroyed.
    QList<QPointer<QObject>> classRowObjects;
    // The host does not react to what it does itself.
    bool hostBusy = false;
    QThread m_worker;
};

void tst_Soak::cleanup()
{
    m_worker.quit();
    m_worker.wait();
    m_driver.reset();
    m_view.reset();
    m_objects.clear();
    classRowObjects.clear();
}

QObject *tst_Soak::createObject()
{
    switch (m_driver->bounded(5)) {
    case 0:
        m_objects.push_back(std::make_unique<PlainObject>());
        break;
    case 1:
        m_objects.push_back(std::make_unique<DerivedObject>());
        break;
    case 2:
        // No user properties: its class row may have no rows at all.
        m_objects.push_back(std::make_unique<QObject>());
        break;
    case 3: {
        auto block = std::make_unique<NotifyingBlock>();
        connect(block.get(), &NotifyingBlock::watchedChanged, this, [this] { hostReacts("object NOTIFY"); });
        m_objects.push_back(std::move(block));
        break;
    }
    default:
        m_objects.push_back(std::make_unique<TestBlock>());
        break;
    }
    QObject *object = m_objects.back().get();
    if (auto *block = qobject_cast<TestBlock *>(object))
        block->labels = {{"alpha", "测点串A"}, {"beta", "alpha"}};
    object->installEventFilter(this);
    return object;
}

QList<QObject *> tst_Soak::live() const
{
    QList<QObject *> result;
    for (const auto &object : m_objects)
        result << object.get();
    return result;
}

QObject *tst_Soak::pick() const
{
    return m_objects.empty() ? nullptr : m_objects.at(m_driver->bounded(int(m_objects.size()))).get();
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
    if (hostBusy || !m_driver->chance(30))
        return;
    m_driver->beginHostReaction();
    m_driver->log(QStringLiteral("host reacts to %1:").arg(QLatin1String(notification)));
    hostStep();
    m_driver->endHostReaction();
}

// The host may react to the clearing, and add objects, before `object`
// is added.
void tst_Soak::show(QObject *object)
{
    classRowObjects.clear();
    m_view->setObject(object);
    if (object)
        classRowObjects << object;
}

void tst_Soak::add(QObject *object)
{
    m_view->addObject(object);
    if (object)
        classRowObjects << object;
}

// Objects edited together have one class row, which a shared check covers;
// a single one is shown on its own, and a destroyed one has left the set.
void tst_Soak::refresh(QObject *object)
{
    m_driver->log(QStringLiteral("updateObject"));
    m_view->updateObject(object);
    const bool shared = m_view->objectLayout() == CPropertyTreeView::SharedProperties;
    QObjectList together = m_view->objects();
    // The others may have changed too: a careful host refreshes each, and
    // then the rows must be exactly what they share.
    if (shared && together.size() > 1) {
        const QVector<QPointer<QObject>> others(together.cbegin(), together.cend());
        for (const QPointer<QObject> &other : others) {
            if (other && m_view->objectLayout() == CPropertyTreeView::SharedProperties)
                m_view->updateObject(other);
        }
        if (m_view->objects() != together || m_view->objectLayout() != CPropertyTreeView::SharedProperties)
            return;
    }
    const int classRow = shared ? (together.size() > 1 ? -1 : together.indexOf(object))
                                : classRowObjects.indexOf(object);
    const QString problem = shared && together.size() > 1 ? m_driver->checkShared(together)
                                                          : m_driver->checkRefreshed(object, classRow);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(" after ") + m_driver->recentSteps()));
}

// Another order, and now and then one object fewer: another first object
// of the objects edited together.
void tst_Soak::showAgainReordered()
{
    const QObjectList shown = m_view->objects();
    if (shown.isEmpty())
        return;
    QList<QPointer<QObject>> order(shown.cbegin(), shown.cend());
    std::rotate(order.begin(), order.begin() + m_driver->bounded(int(order.size())), order.end());
    if (order.size() > 1 && m_driver->chance(30))
        order.removeAt(m_driver->bounded(int(order.size())));
    if (m_driver->chance(30))
        order.prepend(pick());
    m_driver->log(QStringLiteral("show the shown objects again, reordered"));
    show(order.first());
    for (int i = 1; i < order.size(); ++i)
        add(order.at(i));
    // What was edited before is undone or redone among other objects.
    if (m_driver->chance(50))
        m_driver->replay(m_driver->chance(60));
}

// A host hands the object to a worker, which changes it, and refreshes it
// once it is back, as the host guide asks.
void tst_Soak::throughAnotherThread(QObject *object)
{
    m_driver->log(QStringLiteral("to another thread and back"));
    object->removeEventFilter(this);
    object->moveToThread(&m_worker);
    QThread *gui = thread();
    QMetaObject::invokeMethod(
        object,
        [this, object, gui] {
            for (int changes = 1 + m_driver->bounded(3); changes > 0; --changes)
                m_driver->mutate(object);
            object->moveToThread(gui);
        },
        Qt::BlockingQueuedConnection);
    object->installEventFilter(this);
    m_view->updateObject(object);
}

void tst_Soak::hostStep()
{
    const QScopedValueRollback<bool> busy(hostBusy, true);
    const int kind = m_driver->bounded(100);
    if (kind < 10 && m_objects.size() < 6) {
        m_driver->log(QStringLiteral("create"));
        QObject *object = createObject();
        for (int i = 0; i < 6; ++i)
            m_driver->mutate(object);
    } else if (kind < 16 && !m_objects.empty()) {
        // Hosts should clear the view first; some do not.
        const bool clearFirst = m_driver->chance(50);
        m_driver->log(clearFirst ? QStringLiteral("clear and destroy") : QStringLiteral("destroy"));
        if (clearFirst)
            show(nullptr);
        m_objects.erase(m_objects.begin() + m_driver->bounded(int(m_objects.size())));
    } else if (kind < 50) {
        if (QObject *object = pick())
            m_driver->mutate(object);
    } else if (kind < 62) {
        m_driver->log(QStringLiteral("setObject"));
        show(m_driver->chance(10) ? nullptr : pick());
    } else if (kind < 72) {
        m_driver->log(QStringLiteral("addObject"));
        add(pick());
    } else if (kind < 76) {
        m_driver->changeViewSetting();
    } else if (kind < 78) {
        const bool shared = m_driver->chance(50);
        m_driver->log(shared ? QStringLiteral("objects edited together") : QStringLiteral("objects stacked"));
        const auto layout = shared ? CPropertyTreeView::SharedProperties : CPropertyTreeView::StackedObjects;
        // A new layout shows the live objects again, each once when shared.
        if (layout != m_view->objectLayout()) {
            m_view->setObjectLayout(layout);
            const QObjectList shown = m_view->objects();
            classRowObjects = QList<QPointer<QObject>>(shown.cbegin(), shown.cend());
        }
    } else if (kind < 84) {
        m_driver->actOnView();
    } else if (kind < 86) {
        showAgainReordered();
    } else if (kind < 88) {
        // Undo and redo of an edit, after the objects shown changed.
        m_driver->commitSomewhere();
        showAgainReordered();
        m_driver->replay(m_driver->chance(70));
    } else if (kind < 90) {
        if (QObject *object = pick())
            throughAnotherThread(object);
    } else if (QObject *object = pick()) {
        refresh(object);
    }
}

void tst_Soak::randomSession()
{
    const auto [seed, steps] = SoakDriver::runFromEnvironment(20000);

    m_view = std::make_unique<CPropertyTreeView>();
    QAbstractItemModelTester tester(m_view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_view->resize(480, 640);
    m_view->show();
    m_view->activateWindow();
    // Editors commit when they lose focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_driver = std::make_unique<SoakDriver>(m_view.get(), seed);
    m_view->setEditorCreator(CProperty::UserEditType, new QItemEditorCreator<ClosingEditor>("value"));
    m_worker.start();
    connect(m_view.get(), &CPropertyTreeView::propertyChanged, this, [this] { hostReacts("propertyChanged"); });
    connect(m_view.get(), &CPropertyTreeView::propertyValueChanged, this,
            [this] { hostReacts("propertyValueChanged"); });
    connect(m_view.get(), &CPropertyTreeView::sendConnectPrompt, this, [this] { hostReacts("sendConnectPrompt"); });
    connect(m_view->model(), &QAbstractItemModel::dataChanged, this, [this] { hostReacts("dataChanged"); });
    connect(m_view->model(), &QAbstractItemModel::rowsRemoved, this, [this] { hostReacts("rowsRemoved"); });

    for (int step = 0; step < steps; ++step) {
        m_driver->beginStep();
        if (m_driver->chance(50))
            hostStep();
        else
            m_driver->interactWithView();
        QString problem = m_driver->checkRows(live()) + m_driver->writeProblems() + m_driver->checkCells()
            + m_driver->checkSharedValues();
        if (problem.isEmpty() && m_driver->chance(10))
            problem = m_driver->checkAccessibleTree();
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("step %1: %2 after %3")
                                                   .arg(step).arg(problem, m_driver->recentSteps())));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("step %1, after %2").arg(step).arg(m_driver->recentSteps())));
    }
    show(nullptr);
}

QTEST_MAIN(tst_Soak)
#include "tst_soak.moc"
