#ifndef SOAKDRIVER_H
#define SOAKDRIVER_H

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

class CPropertyTreeView;
class QObject;

// Random steps against a property view, as a user and a host would take
// them, and the invariants that must hold after each. Seeded, so that a
// failing run can be repeated.
class SoakDriver
{
public:
    SoakDriver(CPropertyTreeView *view, quint32 seed);
    ~SoakDriver();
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
    // display, the commit policy, the row menu, the kept place or the look.
    void changeViewSetting();
    // What a host calls on the view, an editor open or not: another current
    // row, edit(), scrollTo(), reset(), a root index, the selection,
    // expanding and collapsing, a reset to the default, undo and redo.
    void actOnView();
    // Undo, or redo, on the view's undo stack: what it writes must be what
    // its step recorded.
    void replay(bool undo);
    // Commits a value into a row that takes one, as an editor would.
    void commitSomewhere();

    // Starts a step of the session: the writes the view announces from now
    // on are checked against what the user did in it.
    void beginStep();
    // What the view wrote since beginStep() that the user did not enter: a
    // property that the step's clicks and drops did not aim at, or that an
    // editor stands for that was written more often than the user pressed
    // keys in it; empty when all is well.
    QString writeProblems() const { return m_writeProblems; }

    // Every Value cell shows what its object holds now, read directly;
    // empty when all is well.
    QString checkCells() const;
    // The rows of objects edited together read "mixed" exactly where their
    // objects differ now; empty when all is well.
    QString checkSharedValues() const;
    // A screen reader reads the shown rows' cells in the order and with
    // the names the view shows; empty when all is well.
    QString checkAccessibleTree() const;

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
    // The one class row of `together`, objects edited together, has a row
    // for exactly the properties that all of them show alike, each a row of
    // the first object.
    QString checkShared(const QObjectList &together) const;

    // A host reacts to a notification, right inside it, until
    // endHostReaction(): what the view announces then may be what the host
    // did, and what the host makes the view write is no undo or redo.
    void beginHostReaction()
    {
        ++m_hostReactions;
        m_replayingBeforeReactions.append(m_replaying);
        m_replaying = false;
    }
    void endHostReaction() { m_replaying = m_replayingBeforeReactions.takeLast(); }

    // The steps taken last, for a failure message.
    QString recentSteps() const;
    void log(const QString &step);

private:
    // `expected`, less what the filter may leave out of class row `parent`:
    // names that do not match it, unless they are among `rows`, since a row
    // may match by its label, which is not known here.
    QStringList keptByFilter(const QStringList &expected, const QModelIndex &parent, const QStringList &rows) const;
    // The Name cells of the property rows below class row `parent`, in the
    // order shown, those in groups included.
    QModelIndexList propertyRows(const QModelIndex &parent) const;
    QString checkGroupRows(const QModelIndex &parent) const;
    QString checkMixed(const QObjectList &together, const QModelIndexList &rows) const;
    bool fieldsLeadBack(const QModelIndex &propertyRow) const;

    // A shown property: its object and name.
    struct Property
    {
        bool operator==(const Property &other) const { return object == other.object && name == other.name; }

        QPointer<QObject> object;
        QString name;
    };

    Property propertyAt(const QModelIndex &index) const;
    bool writesTogether(const Property &through, const Property &written) const;
    QWidget *openEditor(QModelIndex *cell) const;
    // Follows the editor that is open now; a new one has had no input yet.
    QWidget *trackEditor();
    void aimAt(const QModelIndex &index);
    void checkWrite(QObject *object, const QString &name);

    QVariant randomValue();
    QByteArray randomName();
    QByteArray annotatedName(const QObject *object);
    QPoint randomPoint();
    // A cell, a class row or, rarely, the invalid index.
    QModelIndex randomIndex();
    void clickSomewhere();
    void pressKeyInEditor();
    void dropSomething();
    void setSomeHints();
    // Copy, then Paste on the same row, which must keep its value.
    void copyThenPaste();
    // A paste or a drop on a row that takes no value, which must write
    // nothing.
    void writeToReadOnlyRow();
    // One of the actions a screen reader finds on a cell.
    void actAsScreenReader();

    CPropertyTreeView *m_view;
    QRandomGenerator m_random;
    QStringList m_recent;
    QMetaObject::Connection m_writes;
    QPointer<QWidget> m_editor;
    Property m_edited;
    // The keys that may change a value, pressed in the editor and not yet
    // written.
    int m_unwrittenKeys = 0;
    // A click or drop on a row may write it once, in its step.
    QList<Property> m_aimedAt;
    // What the step's clicks and drops aimed at, which a write through a
    // row of objects edited together takes to every object.
    QList<Property> m_aimedInStep;
    // The objects edited together when the step began.
    QObjectList m_togetherInStep;
    QString m_writeProblems;
    // The view's undo stack; the driver's own when the host set none.
    QUndoStack m_undoStack;
    // Undo and redo write back what the user wrote earlier.
    bool m_replaying = false;
    // What the user's writes that went into each undo step wrote: undo and
    // redo of the step write those and nothing else. A step the stack
    // deleted may leave its address to another, which only adds to what
    // that one may write.
    QHash<const QUndoCommand *, QList<Property>> m_recorded;
    QList<Property> m_replayedWrites;
    // Counts the host's reactions, so that a replay or a write a host
    // reacted to, with writes of its own, is told apart.
    int m_hostReactions = 0;
    QList<bool> m_replayingBeforeReactions;
    int m_hostReactionsBeforeStep = 0;
};

#endif // SOAKDRIVER_H
