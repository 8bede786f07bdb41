#include "CProperty.h"
#include "PropertyAnnotations.h"
#include "CPropertyTreeView.h"
#include "CVariantDelegate.h"
#include "NotifyingBlock.h"
#include "PlainObject.h"
#include "SameValue.h"
#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QtTest>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QtWidgets/QMenu>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace {

// What the host listens to, in the order of notificationNames.
enum Notification {
    PropertyChanged,
    ConnectPrompt,
    CustomWindow,
    ObjectNotify,
    DynamicPropertyEvent,
    DataChanged,
    RowsRemoved,
    PropertyValueChanged,
    EditingStarted,
    EditingFinished,
    UndoStep,
    ValueRejected,
    ContextMenuAboutToShow,
    LayoutChanged
};

const char *const notificationNames[] = {"propertyChanged", "sendConnectPrompt", "custom window",
                                         "object NOTIFY", "dynamic property event", "dataChanged",
                                         "rowsRemoved", "propertyValueChanged", "editingStarted",
                                         "editingFinished", "undo step", "valueRejected",
                                         "contextMenuAboutToShow", "layoutChanged"};

// What the host does on the first notification.
enum Reaction { ShowOther, ShowNothing, AddAnother, Refresh, DeleteObject, DeleteAndClear, DeleteView, DeleteModel };

// What the user does to the edited row.
enum Interaction {
    Typing,
    SpinStep,
    ComboChoice,
    CheckToggle,
    ButtonPress,
    ButtonEnter,
    Enter,
    Tab,
    FocusOut,
    ClickOtherRow,
    ArrowKey,
    DragOverOtherRow,
    TypeAhead,
    HostSetsCurrent,
    Drop,
    Paste,
    Reset,
    HostSetsData,
    HostSetsValue,
    Undo,
    Redo,
    RefusedTab,
    MenuReset,
    OrderSwitch,
    Regroup,
    StateRestore,
    FieldStep,
    ItemTyping,
    ListItemRemoval,
    AccessibleToggle,
    AccessiblePress
};

struct InteractionKind
{
    Interaction interaction;
    const char *name;
    int editType;
    QVariant initial;
    // Typed into the editor: the first key before the interaction ends,
    // the others after the host has reacted.
    QVector<Qt::Key> keys;
    // The values the edited property takes as the user goes on; none when
    // the user enters no value.
    QVariantList entered;
    // The notifications the interaction raises, for the host to react to.
    QVector<Notification> notifications;
};

const QVector<InteractionKind> &interactionKinds()
{
    // A live edit announces its cell, and is a step on the view's undo stack.
    static const QVector<Notification> live{PropertyChanged, ObjectNotify, DynamicPropertyEvent,
                                            PropertyValueChanged, DataChanged, EditingStarted, UndoStep};
    static const QVector<Notification> ended{EditingStarted, EditingFinished};
    static const QVector<Notification> written{PropertyChanged, ObjectNotify, DynamicPropertyEvent,
                                               PropertyValueChanged, DataChanged, UndoStep};
    static const QVector<Notification> committed = live + QVector<Notification>{EditingFinished};
    static const QVector<Notification> rejected{EditingStarted, ValueRejected, EditingFinished};
    static const QVector<Notification> fromMenu = QVector<Notification>{ContextMenuAboutToShow} + written;
    // The drop refreshes the block after writing, which removes rows of
    // properties that are gone.
    static const QVector<Notification> dropped{PropertyChanged, ObjectNotify, DynamicPropertyEvent,
                                               PropertyValueChanged, DataChanged, UndoStep, ConnectPrompt,
                                               RowsRemoved};
    static const QVector<InteractionKind> kinds{
        {Typing, "typing", CProperty::LineEdit, "old", {Qt::Key_X, Qt::Key_Y}, {"x", "xy"}, live},
        {SpinStep, "spin step", CProperty::SpinBox, 5, {Qt::Key_Up, Qt::Key_Up}, {6, 7}, live},
        {ComboChoice, "combo choice", CProperty::ComboBox, "a", {Qt::Key_Down, Qt::Key_Down}, {"b", "c"}, live},
        {CheckToggle, "check toggle", CProperty::CheckBox, int(Qt::Unchecked), {Qt::Key_Space, Qt::Key_Space},
         {int(Qt::Checked), int(Qt::Unchecked)}, live},
        {ButtonPress, "button press", CProperty::PushButton, "x", {}, {}, {CustomWindow, EditingStarted}},
        // A push button's commit writes and announces nothing.
        {ButtonEnter, "Enter on button", CProperty::PushButton, "x", {}, {}, ended},
        {Enter, "Enter", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        {Tab, "Tab", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        {FocusOut, "focus out", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        {ClickOtherRow, "click on another row", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        {ArrowKey, "arrow key", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        {DragOverOtherRow, "drag over another row", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        // The button leaves the key to the view, which searches the labels.
        {TypeAhead, "type-ahead to another row", CProperty::PushButton, "x", {Qt::Key_S}, {}, ended},
        // Qt keeps the index a host makes current after the commit, which
        // the host's reaction may have removed.
        {HostSetsCurrent, "host makes another row current", StandardEditor, "old", {Qt::Key_X}, {"x"}, committed},
        {Drop, "drop", CProperty::LineEdit, "old", {}, {"AI1.PV"}, dropped},
        // Writes without an editor.
        {Paste, "Paste", CProperty::LineEdit, "old", {}, {"AI1.PV"}, written},
        {Reset, "reset", CProperty::LineEdit, "old", {}, {"default"}, written},
        {HostSetsData, "host setData()", CProperty::LineEdit, "old", {}, {"AI1.PV"}, written},
        {HostSetsValue, "host CProperty::setValue()", CProperty::LineEdit, "old", {}, {"AI1.PV"}, written},
        {Undo, "undo", CProperty::LineEdit, "old", {}, {"old"}, written},
        {Redo, "redo", CProperty::LineEdit, "old", {}, {"new"}, written},
        // "A" only begins a text the validator takes: Enter keeps the
        // editor open, Tab leaves it.
        {RefusedTab, "Tab on refused text", CProperty::LineEdit, "", {Qt::Key_A}, {}, rejected},
        {MenuReset, "reset from the row menu", CProperty::LineEdit, "old", {}, {"default"}, fromMenu},
        // The host sorts the rows while the user types.
        {OrderSwitch, "switch of the row order", CProperty::LineEdit, "old", {Qt::Key_X, Qt::Key_Y}, {"x", "xy"},
         {LayoutChanged}},
        // The host puts the edited row and the one below it in a group.
        {Regroup, "host groups the rows", CProperty::LineEdit, "old", {Qt::Key_X, Qt::Key_Y}, {"x", "xy"},
         {LayoutChanged}},
        // The host restores a saved state of the alphabetical order.
        {StateRestore, "restoreState", CProperty::LineEdit, "old", {Qt::Key_X, Qt::Key_Y}, {"x", "xy"},
         {LayoutChanged}},
        // A step of the spin box of a point's X field, shown as fields.
        {FieldStep, "field step", StandardEditor, QPoint(1, 2), {Qt::Key_Up, Qt::Key_Up},
         {QPoint(2, 2), QPoint(3, 2)}, live},
        // Typing into the first item row of a list.
        {ItemTyping, "item typing", StandardEditor, QStringList{"a", "b"}, {Qt::Key_X, Qt::Key_Y},
         {QStringList{"x", "b"}, QStringList{"xy", "b"}}, live},
        // "Remove item" from the first item row's menu: the list's last
        // item row goes.
        {ListItemRemoval, "list item removal", StandardEditor, QStringList{"a", "b"}, {}, {QStringList{"b"}},
         fromMenu + QVector<Notification>{RowsRemoved}},
        // A screen reader's actions on a drawn check box and "Set" button.
        {AccessibleToggle, "accessible toggle", CProperty::CheckBox, int(Qt::Unchecked), {}, {int(Qt::Checked)},
         written},
        {AccessiblePress, "accessible press", CProperty::PushButton, "x", {}, {}, {CustomWindow}}};
    return kinds;
}

// Whether the interaction edits a field or an item row of the value.
bool editsAField(const InteractionKind &kind)
{
    return kind.interaction == FieldStep || kind.interaction == ItemTyping || kind.interaction == ListItemRemoval;
}

const InteractionKind &kindOf(Interaction interaction)
{
    const QVector<InteractionKind> &kinds = interactionKinds();
    return *std::find_if(kinds.cbegin(), kinds.cend(),
                         [interaction](const InteractionKind &kind) { return kind.interaction == interaction; });
}

// What a refreshing host changes before it calls updateObject(): the
// dynamic row being edited, unless the declared one is, and the row below
// it lose their properties; another property comes.
const QVariantMap &hostChange()
{
    static const QVariantMap change{{"value", QVariant()}, {"spare", QVariant()}, {"added", 1}};
    return change;
}

QVariantMap propertiesOf(const QObject &object)
{
    QVariantMap properties;
    const QMetaObject *metaObject = object.metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i)
        properties.insert(metaObject->property(i).name(), metaObject->property(i).read(&object));
    for (const QByteArray &name : object.dynamicPropertyNames())
        properties.insert(QString::fromUtf8(name), object.property(name));
    return properties;
}

// Where `actual` differs from `expected`, one "name: expected -> actual"
// each; empty when they agree.
QString differences(const QVariantMap &expected, const QVariantMap &actual)
{
    const auto shown = [](const QVariantMap &properties, const QString &name) {
        return properties.contains(name) ? describe(properties.value(name)) : QString("none");
    };
    QStringList names = expected.keys() + actual.keys();
    names.removeDuplicates();
    names.sort();
    QStringList lines;
    for (const QString &name : qAsConst(names)) {
        if (shown(expected, name) != shown(actual, name))
            lines << name + ": " + shown(expected, name) + " -> " + shown(actual, name);
    }
    return lines.join("; ");
}

// The names the view shows for `object`: user properties, then dynamic
// properties but the annotations.
QString shownNames(const QObject &object)
{
    QStringList names;
    const QMetaObject *metaObject = object.metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        if (metaObject->property(i).isUser())
            names << metaObject->property(i).name();
    }
    for (const QByteArray &name : object.dynamicPropertyNames()) {
        if (!name.startsWith('_'))
            names << QString::fromUtf8(name);
    }
    return names.join(", ");
}

} // namespace

Q_DECLARE_METATYPE(Interaction)
Q_DECLARE_METATYPE(Notification)
Q_DECLARE_METATYPE(Reaction)

// Hosts that rebuild the view, or delete what it shows, from inside a
// notification that the user's edit raised: of the view, of the object
// being edited, or of the view's model.
class tst_ReentrantHosts : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hostChangesTheViewMidEdit_data();
    void hostChangesTheViewMidEdit();
    void endingWithoutInputRaisesNothing_data();
    void endingWithoutInputRaisesNothing();
    void hostChangesTheSetMidSharedWrite_data();
    void hostChangesTheSetMidSharedWrite();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Annotates `object`, by default the block, for the edit.
    void prepare(const InteractionKind &kind, Notification notification, NotifyingBlock *object = nullptr);
    void listen(Notification notification);
    void react();
    void interact(const InteractionKind &kind);
    bool writeWithoutEditor(const InteractionKind &kind);
    void actOnAccessibleCell(const QString &action);
    void chooseFromMenu(CPropertyTreeView &shown, const QModelIndex &cell, CPropertyTreeView::ContextAction actions,
                        int number = 0);
    void waitForReaction();
    void goOn(const InteractionKind &kind);
    void checkShown();
    void checkUsableWithoutModel();
    void checkLaterChangesAreSafe();
    void checkWritten(const InteractionKind &kind, QVariantMap expected, const QVariantMap &otherBefore,
                      bool reactedBeforeInput);

    // The value cell of the row of property `name` of the first object.
    QModelIndex valueCell(const QString &name) const;
    QModelIndex firstFieldOf(const QString &name);
    QPoint centerOf(const QString &name) const { return view->visualRect(valueCell(name)).center(); }
    QString label(int classRow) const { return view->model()->index(classRow, 0).data().toString(); }
    QString rowNames(int classRow) const;
    QStringList namesBelow(const QModelIndex &parent) const;
    QString inViewOrder(const QString &names) const;

    // What the host does when told: react() calls one of these.
    void reactToEdit();
    void reactToSharedWrite();
    void (tst_ReentrantHosts::*reactor)() = &tst_ReentrantHosts::reactToEdit;

    std::unique_ptr<NotifyingBlock> block;
    std::unique_ptr<PlainObject> other;
    // The blocks edited together with `block`, in the set's order after it.
    std::unique_ptr<NotifyingBlock> second;
    std::unique_ptr<NotifyingBlock> third;
    QUndoStack undoStack;
    // The view, also once the host has handed it to the event loop.
    QPointer<CPropertyTreeView> shownView;
    QString edited;
    // Whether the block's rows are in groups.
    bool grouped = false;
    // Whether the interaction refreshes the block after it wrote.
    bool refreshesAfterWrite = false;
    Reaction reaction = ShowOther;
    int reactions = 0;
    int changes = 0;
    int changesWhileGoingOn = 0;
};

void tst_ReentrantHosts::init()
{
    block = std::make_unique<NotifyingBlock>();
    other = std::make_unique<PlainObject>();
    QVERIFY(createView());
    view->activateWindow();
    // Editors commit when they lose focus only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    shownView = view.get();
    reactions = 0;
    changes = 0;
    changesWhileGoingOn = 0;
    grouped = false;
    reactor = &tst_ReentrantHosts::reactToEdit;
    connect(view.get(), &CPropertyTreeView::propertyChanged, this, [this] { ++changes; });
}

void tst_ReentrantHosts::cleanup()
{
    undoStack.disconnect(this);
    undoStack.clear();
    destroyView();
    block.reset();
    other.reset();
    second.reset();
    third.reset();
}

// The edited row is the declared property when the host listens to its
// NOTIFY signal, a dynamic one otherwise. Another row below it takes the
// clicks, arrows and drags that end the edit.
void tst_ReentrantHosts::prepare(const InteractionKind &kind, Notification notification, NotifyingBlock *object)
{
    if (!object)
        object = block.get();
    edited = notification == ObjectNotify ? "watched" : "value";
    const QByteArray name = edited.toUtf8();
    object->setProperty(name, kind.initial);
    PropertyAnnotations::setEditType(object, name.constData(), kind.editType);
    PropertyAnnotations::setComboItems(object, name.constData(), {"a", "b", "c"});
    object->labels.insert(edited, "测点串1");
    object->setProperty("spare", "s");
    if (kind.interaction == Reset || kind.interaction == MenuReset)
        PropertyAnnotations::setDefault(object, name.constData(), QString("default"));
    if (kind.interaction == RefusedTab)
        PropertyAnnotations::setValidator(object, name.constData(), QStringLiteral("AI-\\d{2}"));
    grouped = kind.interaction == Regroup;
    refreshesAfterWrite = kind.interaction == Drop;
}

void tst_ReentrantHosts::listen(Notification notification)
{
    switch (notification) {
    case PropertyChanged:
        connect(view.get(), &CPropertyTreeView::propertyChanged, this, &tst_ReentrantHosts::react);
        break;
    case ConnectPrompt:
        connect(view.get(), &CPropertyTreeView::sendConnectPrompt, this, &tst_ReentrantHosts::react);
        break;
    case CustomWindow:
        connect(block.get(), &CBlock::customWindowRequested, this, &tst_ReentrantHosts::react);
        break;
    case ObjectNotify:
        connect(block.get(), &NotifyingBlock::watchedChanged, this, &tst_ReentrantHosts::react);
        break;
    case DynamicPropertyEvent:
        block->installEventFilter(this);
        break;
    case DataChanged:
        connect(view->model(), &QAbstractItemModel::dataChanged, this, &tst_ReentrantHosts::react);
        break;
    case PropertyValueChanged:
        connect(view.get(), &CPropertyTreeView::propertyValueChanged, this, &tst_ReentrantHosts::react);
        break;
    case EditingStarted:
        connect(view.get(), &CPropertyTreeView::editingStarted, this, &tst_ReentrantHosts::react);
        break;
    case EditingFinished:
        connect(view.get(), &CPropertyTreeView::editingFinished, this, &tst_ReentrantHosts::react);
        break;
    case UndoStep:
        view->setUndoStack(&undoStack);
        connect(&undoStack, &QUndoStack::indexChanged, this, &tst_ReentrantHosts::react);
        break;
    case ValueRejected:
        connect(view.get(), &CPropertyTreeView::valueRejected, this, &tst_ReentrantHosts::react);
        break;
    case ContextMenuAboutToShow:
        connect(view.get(), &CPropertyTreeView::contextMenuAboutToShow, this, &tst_ReentrantHosts::react);
        break;
    case LayoutChanged:
        connect(view->model(), &QAbstractItemModel::layoutChanged, this, &tst_ReentrantHosts::react);
        break;
    case RowsRemoved:
        // The host removed a property and has not refreshed yet: the
        // refresh that follows a drop removes its row.
        if (refreshesAfterWrite) {
            block->setProperty("stale", 1);
            view->updateObject(block.get());
            block->setProperty("stale", QVariant());
        }
        connect(view->model(), &QAbstractItemModel::rowsRemoved, this, &tst_ReentrantHosts::react);
        break;
    }
}

bool tst_ReentrantHosts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::DynamicPropertyChange)
        return false;
    const QPointer<QObject> receiver(watched);
    react();
    // Qt must not deliver the event to an object the host deleted.
    return !receiver;
}

void tst_ReentrantHosts::react()
{
    (this->*reactor)();
}

// Reacts to the first notification only, as the host would to a single edit.
void tst_ReentrantHosts::reactToEdit()
{
    if (reactions++ > 0)
        return;
    switch (reaction) {
    case ShowOther:
        view->setObject(other.get());
        break;
    case ShowNothing:
        view->setObject(nullptr);
        break;
    case AddAnother:
        view->addObject(other.get());
        break;
    case Refresh:
        for (auto it = hostChange().cbegin(); it != hostChange().cend(); ++it)
            block->setProperty(it.key().toUtf8(), it.value());
        view->updateObject(block.get());
        break;
    case DeleteObject:
        block.reset();
        break;
    case DeleteAndClear:
        block.reset();
        view->setObject(nullptr);
        break;
    case DeleteView:
        // The event loop owns the view from now on.
        view.release()->deleteLater();
        break;
    case DeleteModel:
        delete view->model();
        break;
    }
}

QModelIndex tst_ReentrantHosts::valueCell(const QString &name) const
{
    return valueCellOf(*view, name);
}

// The Value cell of the first field of `name`'s row, its fields shown.
QModelIndex tst_ReentrantHosts::firstFieldOf(const QString &name)
{
    view->setCompoundValues(CPropertyTreeView::CompoundAsFields);
    const QModelIndex row = valueCell(name).siblingAtColumn(0);
    view->expand(row);
    QCoreApplication::processEvents();
    return view->model()->index(0, 1, valueCell(name).siblingAtColumn(0));
}

QString tst_ReentrantHosts::rowNames(int classRow) const
{
    return inViewOrder(namesBelow(view->model()->index(classRow, 0)).join(", "));
}

// The names of the property rows below `parent` and its groups.
QStringList tst_ReentrantHosts::namesBelow(const QModelIndex &parent) const
{
    const QAbstractItemModel *model = view->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        const CProperty *shown = view->getProperty(name);
        names += shown ? QStringList(shown->name()) : namesBelow(name);
    }
    return names;
}

// Names as rowNames() compares them: in their order, or, once the rows are
// sorted by their labels or put in groups, as a sorted list of names; the
// order itself is the row order's and the groups' test.
QString tst_ReentrantHosts::inViewOrder(const QString &names) const
{
    if (view->rowOrder() == CPropertyTreeView::DeclaredOrder && !grouped)
        return names;
    QStringList sorted = names.split(", ");
    sorted.sort();
    return sorted.join(", ");
}

// Opens the edited row's editor, types the first key and ends the edit
// the interaction's way; a drop needs no editor. The host may take the
// view out of the fixture when it reacts, so everything is taken first.
void tst_ReentrantHosts::interact(const InteractionKind &kind)
{
    CPropertyTreeView &shown = *view;
    QWidget *viewport = shown.viewport();
    const QModelIndex editedCell = editsAField(kind) ? firstFieldOf(edited) : valueCell(edited);
    const QPoint target = shown.visualRect(editedCell).center();
    const QPoint neighbour = centerOf("spare");
    const QModelIndex neighbourCell = valueCell("spare");
    QMimeData point;
    point.setText("AI1.PV");
    if (kind.interaction == Drop) {
        dropOnto(shown, target, point);
        return;
    }
    if (writeWithoutEditor(kind))
        return;
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, target);
    // A host that reacts to the editor opening may leave nothing to type
    // into.
    QWidget *editor = nullptr;
    if (view && view->model())
        editor = view->indexWidget(editsAField(kind) ? firstFieldOf(edited) : valueCell(edited));
    if (reactions > 0 && !editor)
        return;
    QVERIFY(editor);
    if (!kind.keys.isEmpty())
        QTest::keyClick(editor, kind.keys.first());
    switch (kind.interaction) {
    case ButtonPress:
        QTest::mouseClick(editor, Qt::LeftButton);
        break;
    case ButtonEnter:
    case Enter:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case Tab:
    case RefusedTab:
        QTest::keyClick(editor, Qt::Key_Tab);
        break;
    case FocusOut:
        shown.setFocus();
        break;
    case ClickOtherRow:
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, neighbour);
        break;
    case ArrowKey:
        // The line edit leaves Down to the view.
        QTest::keyClick(editor, Qt::Key_Down);
        break;
    case DragOverOtherRow:
        dragOver(shown, neighbour, point);
        break;
    case HostSetsCurrent:
        shown.setCurrentIndex(neighbourCell);
        break;
    case OrderSwitch:
        shown.setRowOrder(CPropertyTreeView::AlphabeticalOrder);
        break;
    case Regroup:
        PropertyAnnotations::setGroup(block.get(), edited.toUtf8().constData(), "Tuning");
        PropertyAnnotations::setGroup(block.get(), "spare", "Tuning/Inner");
        shown.updateObject(block.get());
        break;
    case StateRestore: {
        CPropertyTreeView saved;
        saved.setRowOrder(CPropertyTreeView::AlphabeticalOrder);
        shown.restoreState(saved.saveState());
        break;
    }
    default:
        break;
    }
}

// The ways a value gets in without an editor; false for the others. Undo
// and redo undo a write the host is not told of first.
// Does `action` on the edited Value cell, drawn as readable values draw
// it, as a screen reader does.
void tst_ReentrantHosts::actOnAccessibleCell(const QString &action)
{
    reactions = 1;
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    reactions = 0;
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(view.get());
    const QPoint center = view->viewport()->mapToGlobal(view->visualRect(valueCell(edited)).center());
    QAccessibleInterface *cell = tree ? tree->childAt(center.x(), center.y()) : nullptr;
    QVERIFY(cell && cell->actionInterface());
    QVERIFY(cell->actionInterface()->actionNames().contains(action));
    cell->actionInterface()->doAction(action);
}

bool tst_ReentrantHosts::writeWithoutEditor(const InteractionKind &kind)
{
    CPropertyTreeView &shown = *view;
    const QModelIndex cell = valueCell(edited);
    switch (kind.interaction) {
    case Paste:
        shown.setContextActions(CPropertyTreeView::PasteValue);
        QGuiApplication::clipboard()->setText("AI1.PV");
        shown.setCurrentIndex(cell);
        QTest::keySequence(&shown, QKeySequence::Paste);
        return true;
    case Reset:
        shown.resetValue(cell);
        return true;
    case MenuReset:
        chooseFromMenu(shown, cell, CPropertyTreeView::ResetValue);
        return true;
    case ListItemRemoval:
        chooseFromMenu(shown, firstFieldOf(edited), CPropertyTreeView::ListItemActions, 1);
        return true;
    case AccessibleToggle:
    case AccessiblePress:
        actOnAccessibleCell(kind.interaction == AccessibleToggle ? QAccessibleActionInterface::toggleAction()
                                                                 : QAccessibleActionInterface::pressAction());
        return true;
    case HostSetsData:
        shown.model()->setData(cell, QString("AI1.PV"));
        return true;
    case HostSetsValue:
        shown.getProperty(cell)->setValue(QVariant(QString("AI1.PV")));
        return true;
    case Undo:
    case Redo:
        shown.setUndoStack(&undoStack);
        reactions = 1;
        shown.model()->setData(cell, QString("new"));
        if (kind.interaction == Redo)
            undoStack.undo();
        reactions = 0;
        kind.interaction == Undo ? undoStack.undo() : undoStack.redo();
        return true;
    default:
        return false;
    }
}

// Opens the row menu with the keyboard and chooses the `number`th enabled
// action of `actions` once the host was told of it; a host that took the
// row away leaves nothing to choose.
void tst_ReentrantHosts::chooseFromMenu(CPropertyTreeView &shown, const QModelIndex &cell,
                                        CPropertyTreeView::ContextAction actions, int number)
{
    shown.setContextActions(actions);
    shown.setCurrentIndex(cell);
    const QMetaObject::Connection chooser
        = connect(&shown, &CPropertyTreeView::contextMenuAboutToShow, this, [actions, number](QMenu *menu) {
              QTimer::singleShot(0, menu, [menu, actions, number] {
                  const QList<QAction *> entries = menu->actions();
                  int found = 0;
                  for (QAction *action : entries) {
                      if (action->data().toInt() == actions && action->isEnabled() && found++ == number)
                          action->trigger();
                  }
                  menu->close();
              });
          });
    const QPoint position = shown.visualRect(cell).center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, position, shown.viewport()->mapToGlobal(position));
    QApplication::sendEvent(shown.viewport(), &event);
    disconnect(chooser);
}

void tst_ReentrantHosts::waitForReaction()
{
    // Commits on Return are queued; editors that the host's rebuild closed
    // are deleted later.
    QTRY_VERIFY(reactions > 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The user goes on typing into whatever has the focus now, unaware of the
// host's reaction.
void tst_ReentrantHosts::goOn(const InteractionKind &kind)
{
    const int before = changes;
    for (int i = 1; i < kind.keys.size(); ++i) {
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, kind.keys.at(i));
    }
    changesWhileGoingOn = changes - before;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ReentrantHosts::checkShown()
{
    if (reaction == DeleteView) {
        QVERIFY(!shownView);
        return;
    }
    if (reaction == DeleteModel) {
        checkUsableWithoutModel();
        return;
    }
    const QAbstractItemModel *model = view->model();
    QVERIFY(model);
    switch (reaction) {
    case ShowOther:
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(label(0), QString("PlainObject"));
        break;
    case ShowNothing:
    case DeleteAndClear:
        QCOMPARE(model->rowCount(), 0);
        break;
    case AddAnother:
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(rowNames(0), inViewOrder(shownNames(*block)));
        QCOMPARE(label(1), QString("PlainObject"));
        break;
    case Refresh:
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(rowNames(0), inViewOrder(shownNames(*block)));
        break;
    case DeleteObject: {
        // The rows stay, empty; readable values show an empty text.
        QCOMPARE(model->rowCount(), 1);
        const QModelIndex classRow = model->index(0, 0);
        const bool readable = view->valueDisplay() == CPropertyTreeView::ReadableValues;
        for (int row = 0; row < model->rowCount(classRow); ++row) {
            const QVariant shown = model->index(row, 1, classRow).data();
            QCOMPARE(shown, readable ? QVariant(QString()) : QVariant());
        }
        break;
    }
    case DeleteView:
    case DeleteModel:
        break;
    }
    QVERIFY(!view->grab().isNull());
}

// Qt leaves a view whose model was deleted without one; what the host
// asks of the view then must do no harm.
void tst_ReentrantHosts::checkUsableWithoutModel()
{
    view->setObject(block.get());
    testModel();
    view->addObject(other.get());
    view->updateObject(block.get());
    QPoint topLeft(1, 1);
    view->getProperty(topLeft);
    QCOMPARE(static_cast<QAbstractItemDelegate *>(view->getQVariantDelegate()), view->itemDelegate());
    QVERIFY(!view->grab().isNull());
}

// Only the edited property may change, and only to a value the user
// entered; what the host changed stays as the host left it.
// A host that reacted before the user entered anything may have left the
// value as it was.
void tst_ReentrantHosts::checkWritten(const InteractionKind &kind, QVariantMap expected,
                                      const QVariantMap &otherBefore, bool reactedBeforeInput)
{
    QCOMPARE(differences(otherBefore, propertiesOf(*other)), QString());
    if (!block) {
        // A destroyed object's editor may stay open; going on writes
        // nothing, so nothing may be announced.
        QCOMPARE(changesWhileGoingOn, 0);
        return;
    }
    QVariantMap properties = propertiesOf(*block);
    const bool hostChanged = reaction == Refresh;
    if (!hostChanged || !hostChange().contains(edited)) {
        const QVariant value = properties.take(edited);
        const QVariant before = expected.take(edited);
        if (kind.entered.isEmpty())
            QCOMPARE(value, before);
        else
            QVERIFY2(kind.entered.contains(value) || (reactedBeforeInput && value == before),
                     qPrintable(edited + " = " + describe(value)));
    }
    if (grouped) {
        expected.insert("__Group_" + edited, QString("Tuning"));
        expected.insert("__Group_spare", QString("Tuning/Inner"));
    }
    if (hostChanged) {
        for (auto it = hostChange().cbegin(); it != hostChange().cend(); ++it) {
            if (it.value().isValid())
                expected.insert(it.key(), it.value());
            else
                expected.remove(it.key());
        }
    }
    QCOMPARE(differences(expected, properties), QString());
}

void tst_ReentrantHosts::hostChangesTheViewMidEdit_data()
{
    QTest::addColumn<Interaction>("interaction");
    QTest::addColumn<Notification>("notification");
    QTest::addColumn<Reaction>("reaction");

    const QPair<Reaction, const char *> hostReactions[] = {
        {ShowOther, "setObject(other)"}, {ShowNothing, "setObject(nullptr)"}, {AddAnother, "addObject(other)"},
        {Refresh, "updateObject"}, {DeleteObject, "delete object"}, {DeleteAndClear, "delete object and clear"},
        {DeleteView, "view deleteLater"}, {DeleteModel, "delete model"}};
    for (const InteractionKind &kind : interactionKinds()) {
        for (Notification notification : kind.notifications) {
            for (const auto &reaction : hostReactions) {
                // Qt's setCurrentIndex() goes on with the index it was
                // handed, of a model the host deleted: no model survives
                // that, so hosts must not delete it there.
                if (kind.interaction == HostSetsCurrent && reaction.first == DeleteModel)
                    continue;
                QTest::addRow("%s, %s, %s", kind.name, notificationNames[notification], reaction.second)
                    << kind.interaction << notification << reaction.first;
            }
        }
    }
}

void tst_ReentrantHosts::hostChangesTheViewMidEdit()
{
    QFETCH(Interaction, interaction);
    QFETCH(Notification, notification);
    QFETCH(Reaction, reaction);
    const InteractionKind &kind = kindOf(interaction);
    this->reaction = reaction;
    prepare(kind, notification);
    view->setObject(block.get());
    listen(notification);
    const QVariantMap blockBefore = propertiesOf(*block);
    const QVariantMap otherBefore = propertiesOf(*other);

    interact(kind);
    waitForReaction();
    goOn(kind);
    if (QTest::currentTestFailed())
        return;
    checkShown();
    checkWritten(kind, blockBefore, otherBefore,
                 notification == EditingStarted || notification == ContextMenuAboutToShow);
    checkLaterChangesAreSafe();
}

// Qt may keep indexes of the rows the host removed, as the persistent copy
// that setCurrentIndex() makes of the index it was handed: changing the
// rows again, before and after the event loop ran, must not reach them.
void tst_ReentrantHosts::checkLaterChangesAreSafe()
{
    if (!view || !view->model())
        return;
    view->setObject(other.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    view->setObject(nullptr);
    QVERIFY(!view->grab().isNull());
}

void tst_ReentrantHosts::endingWithoutInputRaisesNothing_data()
{
    QTest::addColumn<Interaction>("interaction");
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<CPropertyTreeView::CommitPolicy>("policy");

    const struct
    {
        const char *name;
        int editType;
        QVariant initial;
        // Whether Down and a letter reach the view rather than the editor.
        bool leavesKeysToTheView;
    } editors[] = {{"line edit", CProperty::LineEdit, "old", false},
                   {"spin box", CProperty::SpinBox, 500, false},
                   {"double spin box", CProperty::DoubleSpinBox, 2.71828, false},
                   {"combo box", CProperty::ComboBox, "b", false},
                   {"check box", CProperty::CheckBox, 777, true},
                   {"push button", CProperty::PushButton, "x", true},
                   {"standard editor", StandardEditor, 3.14159, false}};
    const Interaction endings[] = {Enter, Tab, FocusOut, ClickOtherRow, ArrowKey, DragOverOtherRow, TypeAhead,
                                   HostSetsCurrent};
    for (const auto &editor : editors) {
        for (const Interaction ending : endings) {
            if ((ending == ArrowKey || ending == TypeAhead) && !editor.leavesKeysToTheView)
                continue;
            for (const auto policy : {CPropertyTreeView::CommitLive, CPropertyTreeView::CommitOnFinish}) {
                QTest::addRow("%s, %s, %s", editor.name, kindOf(ending).name,
                              policy == CPropertyTreeView::CommitLive ? "live" : "on finish")
                    << ending << editor.editType << editor.initial << policy;
            }
        }
    }
}

// An edit that the user ends without entering anything tells the host
// nothing, so no host reaction can follow, and leaves every value as it was.
void tst_ReentrantHosts::endingWithoutInputRaisesNothing()
{
    QFETCH(Interaction, interaction);
    QFETCH(int, editType);
    QFETCH(QVariant, initial);
    QFETCH(CPropertyTreeView::CommitPolicy, policy);
    InteractionKind kind = kindOf(interaction);
    kind.editType = editType;
    kind.initial = initial;
    if (interaction != TypeAhead)
        kind.keys.clear();
    prepare(kind, PropertyChanged);
    view->setCommitPolicy(policy);
    view->setObject(block.get());
    // RowsRemoved first: it changes the block to prepare.
    for (const Notification notification : {RowsRemoved, PropertyChanged, ConnectPrompt, CustomWindow, ObjectNotify,
                                            DynamicPropertyEvent, DataChanged, PropertyValueChanged})
        listen(notification);
    const QVariantMap blockBefore = propertiesOf(*block);

    interact(kind);
    QTRY_VERIFY(!view->indexWidget(valueCell(edited)));
    QCoreApplication::processEvents();

    QCOMPARE(reactions, 0);
    QCOMPARE(differences(blockBefore, propertiesOf(*block)), QString());
    COMPARE_VALUE(block->property("value"), initial);
}

namespace {

// How a write through a shared row is made.
enum SharedWriteKind { SharedTyping, SharedCommit, SharedDrop, SharedUndo };

} // namespace

Q_DECLARE_METATYPE(SharedWriteKind)

void tst_ReentrantHosts::hostChangesTheSetMidSharedWrite_data()
{
    QTest::addColumn<SharedWriteKind>("kind");
    QTest::addColumn<Notification>("notification");
    QTest::addColumn<Reaction>("reaction");

    const QPair<SharedWriteKind, const char *> kinds[] = {
        {SharedTyping, "typing"}, {SharedCommit, "Enter"}, {SharedDrop, "drop"}, {SharedUndo, "undo"}};
    const Notification notifications[] = {PropertyValueChanged, ObjectNotify, DynamicPropertyEvent, UndoStep,
                                          PropertyChanged, DataChanged, ConnectPrompt};
    const QPair<Reaction, const char *> reactions[] = {
        {ShowOther, "setObject(other)"}, {ShowNothing, "setObject(nullptr)"}, {AddAnother, "addObject(other)"},
        {Refresh, "updateObject"}, {DeleteObject, "delete the next object"}, {DeleteView, "view deleteLater"},
        {DeleteModel, "delete model"}};
    for (const auto &kind : kinds) {
        for (const Notification notification : notifications) {
            // Only a drop prompts; the undo step is on the stack before
            // undo writes.
            if ((notification == ConnectPrompt) != (kind.first == SharedDrop)
                || (notification == UndoStep && kind.first == SharedUndo))
                continue;
            for (const auto &reaction : reactions) {
                QTest::addRow("%s, %s, %s", kind.second, notificationNames[notification], reaction.second)
                    << kind.first << notification << reaction.first;
            }
        }
    }
}

void tst_ReentrantHosts::reactToSharedWrite()
{
    if (reactions++ > 0)
        return;
    switch (reaction) {
    case DeleteObject:
        second.reset();
        break;
    case Refresh:
        block->setProperty("spare", QVariant());
        view->updateObject(block.get());
        break;
    default:
        reactions = 0;
        reactToEdit();
        break;
    }
}

// A host that changes the objects edited together while a write goes
// through them stops the write there: the objects not reached yet keep
// their values. Told at the end, it finds every object written.
void tst_ReentrantHosts::hostChangesTheSetMidSharedWrite()
{
    QFETCH(SharedWriteKind, kind);
    QFETCH(Notification, notification);
    QFETCH(Reaction, reaction);
    this->reaction = reaction;
    second = std::make_unique<NotifyingBlock>();
    third = std::make_unique<NotifyingBlock>();
    const InteractionKind &editing = kindOf(kind == SharedTyping ? Typing : Enter);
    for (NotifyingBlock *object : {block.get(), second.get(), third.get()})
        prepare(editing, notification, object);
    reactor = &tst_ReentrantHosts::reactToSharedWrite;
    view->setObjectLayout(CPropertyTreeView::SharedProperties);
    view->setObject(block.get());
    view->addObject(second.get());
    view->addObject(third.get());
    const QVariant before = editing.initial;
    if (kind == SharedUndo) {
        view->setUndoStack(&undoStack);
        QVERIFY(view->model()->setData(valueCell(edited), QString("new")));
    }
    const QVariant held = block->property(edited.toUtf8());

    // The host hears of the first object's write, or of the write's end.
    listen(notification);

    if (kind == SharedUndo)
        undoStack.undo();
    else
        interact(editing.interaction == Typing ? editing : kindOf(kind == SharedDrop ? Drop : Enter));
    waitForReaction();
    if (QTest::currentTestFailed())
        return;

    // A view handed to the event loop still writes every object.
    const bool toldOfFirstWrite = notification == PropertyValueChanged || notification == ObjectNotify
        || notification == DynamicPropertyEvent || notification == UndoStep;
    const bool stops = toldOfFirstWrite && reaction != Refresh && reaction != DeleteView;
    const QVariant written = kind == SharedUndo ? before : block ? block->property(edited.toUtf8()) : QVariant();
    QVERIFY2(written != held, qPrintable(describe(written)));
    if (second)
        QCOMPARE(second->property(edited.toUtf8()), stops ? held : written);
    QCOMPARE(third->property(edited.toUtf8()), stops ? held : written);
    checkLaterChangesAreSafe();
}

QTEST_MAIN(tst_ReentrantHosts)
#include "tst_reentranthosts.moc"
