#ifndef SOAKDRIVER_H
#define SOAKDRIVER_H

#include <QtCore/QList>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class CPropertyTreeView;
class QObject;

// Random steps against a property view, as a user and a host would take
// them, and the invariants that must hold after each. Seeded, so that a
// failing run can be repeated.
class SoakDriver
{
public:
    SoakDriver(CPropertyTreeView *view, quint32 seed);
    SoakDriver(const SoakDriver &) = delete;
    SoakDriver &operator=(const SoakDriver &) = delete;

    // The seed and length of a run: SOAK_SEED and SOAK_STEPS where set, else
    // a fixed seed and `defaultSteps`. Printed, so that a run can be repeated.
    struct Run
    {
        quint32 seed;
        int steps;
    };
    static Run runFromEnvironment(int defaultSteps);

    int bounded(int highest) { return int(m_random.bounded(quint32(highest))); }
    bool chance(int percent) { return bounded(100) < percent; }

    // Adds, removes or retypes a dynamic property or an annotation, or
    // switches a block's port show names.
    void mutate(QObject *object);
    // A click, a key, a drop, new editor hints or a paint.
    void interactWithView();
    // Switches one of the view's host settings: the filter, the value
    // display or the commit policy.
    void changeViewSetting();

    // Parent chains are consistent and no row holds an object outside
    // `live`; empty when all is well, else what is wrong.
    QString checkRows(const QList<QObject *> &live) const;
    // The dynamic rows of class row `classRow`, the first one added for
    // `object`, match its shown dynamic properties one to one, also when the
    // class row had no rows before the refresh. Nothing to check for a
    // negative row: the object is not shown.
    QString checkRefreshed(QObject *object, int classRow) const;
    // The same for the first class row whose rows show `object`, for hosts
    // that show objects without the driver knowing.
    QString checkRefreshed(QObject *object) const;

    // The steps taken last, for a failure message.
    QString recentSteps() const;
    void log(const QString &step);

private:
    QVariant randomValue();
    QByteArray randomName();
    QByteArray annotatedName(const QObject *object);
    QPoint randomPoint();
    void clickSomewhere();
    void pressKeyInEditor();
    void dropSomething();
    void setSomeHints();

    CPropertyTreeView *m_view;
    QRandomGenerator m_random;
    QStringList m_recent;
};

#endif // SOAKDRIVER_H
