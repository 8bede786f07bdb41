#ifndef CPROPERTYTREEVIEWPRIVATE_H
#define CPROPERTYTREEVIEWPRIVATE_H

#include "CPropertyTreeView.h"
#include "ValueWrite.h"
#include "ViewState.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QUndoStack>

class CPropertyModel;
class EmptyFilterNote;
class NameColumnFit;
struct PropertyWrite;

// The view's state beyond the model and delegate it is built with, kept out
// of the exported class so that it may grow without changing its layout.
struct CPropertyTreeViewPrivate
{
    explicit CPropertyTreeViewPrivate(CPropertyTreeView *view)
        : q(view)
    {
    }

    static CPropertyTreeViewPrivate &of(CPropertyTreeView &view) { return *view.d; }
    struct ObjectValue
    {
        QPointer<QObject> object;
        QVariant value;
    };
    // Writes each of `values` back into property `name` of its object, for
    // an undo or redo of `view`, and announces them as the view announces
    // its writes: as one write when the objects are edited together. Once
    // the view is gone, only writes them.
    static void writeBack(CPropertyTreeView *view, const QString &name, const QVector<ObjectValue> &values);
    // Writes each of `values` into property `name` of its object, as the
    // view writes: through the row that shows it, else through the model;
    // `mode` is Put, which leaves objects that hold their value alone, or
    // Restore.
    void writeEach(const QByteArray &name, const QVector<ObjectValue> &values, ValueWrite::Mode mode);
    static bool writeBackTogether(CProperty &sharedRow, const QVector<ObjectValue> &values, ValueWrite::Mode mode);
    void writeBackOne(const QByteArray &name, const ObjectValue &value, ValueWrite::Mode mode);

    // Pushes `write`, made through a row labelled `label`, on the undo
    // stack, unless undo or redo made it.
    void recordUndoStep(const PropertyWrite &write, const QString &label);
    // Type-ahead over the labels of the shown rows, class, group and
    // property rows alike, whichever column is current: the next row whose
    // label starts with what was typed within the keyboard interval
    // becomes current.
    void searchLabels(const QString &search);
    // The top row the view shows; invalid when it shows none.
    QModelIndex firstShownRow() const;
    // Whether the current row's editor is a combo box, whose list Alt+Down
    // opens.
    bool editsInComboBox(const QModelIndex &cell) const;
    // What a click on the drawn check box of `cell` does: the toggled state
    // written once, through the model as every edit is.
    void toggleCheckBox(const QModelIndex &cell);
    // What a click on the drawn "Set" button of `cell` does: the cell
    // becomes current, and the block is asked for its own window.
    void pressSetButton(const QModelIndex &cell);
    // The view opened `editor` on the Value cell `cell`.
    void editingStarts(QWidget *editor, const QModelIndex &cell);
    // What an edit ended on that was not written.
    struct Rejection
    {
        QPointer<QObject> object;
        QString name;
        QVariant attempted;
    };
    // The value that `editor`, about to close, refused; none when it refused
    // nothing.
    Rejection rejectionOf(QWidget *editor) const;
    // The editor closed, or is gone; valueRejected() tells of `rejected`,
    // then editingFinished() of the end.
    void editingEnds(const Rejection &rejected = {});
    // Closes an editor open on the row of `cell` without committing it;
    // false when the host, told that the edit finished, took the view or
    // the row away.
    bool closeEditorOf(const QPersistentModelIndex &cell);
    // Under CommitLive, Escape and an edit that ends on input the row
    // refuses put back what the row held when the editor opened.
    bool cancelsLiveWrites(QWidget *closing, QAbstractItemDelegate::EndEditHint hint,
                           const Rejection &rejected) const;
    void noteStartValues(const CProperty &row);
    void putBackStartValues();

    // Where the user is in the view: the property of the current row, in
    // its column, and how far the rows are scrolled.
    struct Place
    {
        QByteArray currentName;
        int currentColumn = 0;
        int scrolled = 0;
    };
    // The place before setObject() shows other objects, with the classes
    // whose class rows are collapsed; nothing unless the view keeps places.
    Place placeOf();
    // Goes back to `place` among the rows shown now.
    void returnTo(const Place &place);
    // Gives the class rows from `fromClassRow` on the look's colours, spans
    // and fonts: bands, or none.
    void applyLook(bool bands, int fromClassRow = 0);
    // Leaves out the rows that do not match `filterText`, which the model
    // keeps.
    void filterBy(const QString &filterText);
    // Whether class row `classRow` of `shown` is left collapsed when it is
    // shown; its object is looked up only when the view keeps places.
    bool staysCollapsed(const CPropertyModel &shown, int classRow) const;
    // Whether the group row at `index` is left collapsed when it is shown.
    bool groupStaysCollapsed(const QModelIndex &index) const;
    // The class name and group path that name the group row at `index`.
    QStringList groupKeyOf(const QModelIndex &index) const;
    // The class name of the object of the class row at `classRow`; empty
    // once it is gone.
    QString classKeyOf(const QModelIndex &classRow) const;
    // The user collapsed or expanded the row at `index`: a restored state
    // remembers it for the rows of its class shown later.
    void rowFolded(const QModelIndex &index, bool collapsed);
    // As rowFolded() for every class and group row shown.
    void rememberShownRows(bool collapsed);
    // The collapsed classes and groups a saved state holds: those shown
    // now, and those remembered of classes not shown.
    void saveCollapsed(ViewState *state) const;
    // Folds the rows shown as `state` says, and remembers it for the rows
    // shown later.
    void restoreCollapsed(const ViewState &state);
    // Expands the group rows shown since the last call, and gives them the
    // look's span.
    void showNewGroupRows();
    // The first value cell that can be edited below `parent` after row
    // `row` (before it, unless `forward`), in the order shown: in the
    // class rows below the root, and in the expanded groups.
    QModelIndex editableValueAfter(const QModelIndex &parent, int row, bool forward) const;
    // The Value cell of the row of `name` when it holds a value of its own
    // that can be edited; invalid otherwise.
    QModelIndex editableOwnValue(const QModelIndex &name) const;

    // Opens the menu of the context actions on the row of `index`, or on
    // the empty space for an invalid one, at `globalPosition`; false when
    // there is nothing to offer there.
    bool showContextMenu(const QModelIndex &index, const QPoint &globalPosition);
    // The view's own actions that are switched on, after what `menu`
    // holds.
    void addViewActions(QMenu &menu);
    // What the list actions do to a list.
    enum class ListAction { InsertBefore, Remove, MoveUp, MoveDown, Append };
    // The list actions of the row of `index`, after what `menu` holds:
    // those of an item row, or Append on a list's own row.
    void addListItemActions(QMenu &menu, const QModelIndex &index);
    // Writes the list that `listCell` shows with item `item` changed as
    // `action` says, as one write, and makes the item's row current.
    void runListAction(ListAction action, const QPersistentModelIndex &listCell, int item);
    // Runs `action` on the row of `cell`; false for an action it cannot
    // run there.
    bool runContextAction(CPropertyTreeView::ContextAction action, const QPersistentModelIndex &cell);
    // Whether `action` can run on the row of `index` now.
    bool canRun(CPropertyTreeView::ContextAction action, const QModelIndex &index) const;

    // Shows `objects` anew: the first as setObject() does, the others as
    // addObject() does.
    void showAll(const QObjectList &objects);
    // Adds `added`, the last of the shown objects, to the objects edited
    // together; with two, they replace the rows of the first one.
    void showShared(QObject *added);
    // Takes a destroyed object out of the objects shown under
    // SharedProperties.
    void objectLeft(QObject *gone);
    // Whether `object` is to be left out of the objects edited together:
    // it is one of them already.
    bool isShownTogether(const QObject *object) const;
    void watchForDestruction(QObject *object);

    // The view this is the state of.
    CPropertyTreeView *const q;
    // Set when a class row was collapsed: the next addObject() expands all.
    bool mayHaveCollapsedClassRows = false;
    // Counts the view's layouts of its rows, and the rows it hid or showed,
    // after which the rows it shows may differ.
    quint64 rowLayouts = 0;
    QString typedAhead;
    QElapsedTimer typedAheadTime;
    // The key press an editor on the viewport let go on to the view.
    const QEvent *keyPassedOnByEditor = nullptr;
    // A host may delete the model or the delegate; these tell whether they
    // are still there.
    QPointer<CPropertyModel> liveModel;
    QPointer<CVariantDelegate> liveDelegate;
    // Whether the filter hides rows now: showing them all again costs a pass.
    bool filterHidesRows = false;
    QPointer<QUndoStack> undoStack;
    // The editor the view opened last, while it is open, and its Value
    // cell; the raw pointer recognises it once it is being destroyed.
    QPointer<QWidget> editor;
    const QObject *editorObject = nullptr;
    QPersistentModelIndex editedCell;
    // Counts the editors opened: the writes of one open editor are one
    // undo step.
    int editSession = 0;
    // What the objects of the edited row held when the editor opened.
    QVector<ObjectValue> startValues;
    QByteArray startName;
    // Set while undo or redo write: those writes are no new steps.
    bool writingBack = false;
    CPropertyTreeView::ContextActions contextActions = CPropertyTreeView::NoContextActions;
    bool keepsPlace = false;
    // The objects shown, in the order they were given, and by address, so
    // that adding one to thousands looks it up at once.
    QVector<QPointer<QObject>> shownObjects;
    QHash<const QObject *, QPointer<QObject>> shownByAddress;
    // The classes whose class rows were collapsed at the last setObject(),
    // and their groups that were, by class name and path.
    QSet<QByteArray> collapsedClasses;
    QSet<QStringList> collapsedGroups;
    // Since a state was restored: the collapsed classes and groups by
    // class name (and path), whatever is shown, as the user folds them.
    bool remembersCollapsed = false;
    QSet<QString> rememberedClasses;
    QSet<QStringList> rememberedGroups;
    // The class row made current in place of the kept current row, which a
    // collapsed class hid, and that row's property.
    QPersistentModelIndex classRowOfKeptName;
    QByteArray keptName;
    CPropertyTreeView::ObjectLayout objectLayout = CPropertyTreeView::StackedObjects;
    // The context of the connections to the destroyed() signals of the
    // objects edited together; deleting it ends them.
    QPointer<QObject> destructionWatcher;
    // What the viewport says when the filter leaves no row; a child of the
    // viewport.
    QPointer<EmptyFilterNote> emptyFilterNote;
    QPointer<NameColumnFit> nameColumnFit;
};

#endif // CPROPERTYTREEVIEWPRIVATE_H
