#include "CPropertyTreeView.h"

#include "AccessibleTree.h"
#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyTreeViewPrivate.h"
#include "CVariantDelegate.h"
#include "CVariantDelegatePrivate.h"
#include "EditSession.h"
#include "EmptyFilterNote.h"
#include "EventPosition.h"
#include "HostBlock.h"
#include "IndexesFollowingModel.h"
#include "NameColumnFit.h"
#include "ReadableValue.h"
#include "RowDefault.h"
#include "SignatureConnection.h"
#include "ValueWrite.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragLeaveEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>

#include <algorithm>

CPropertyTreeView::CPropertyTreeView(QWidget *parent)
    : QTreeView(parent)
    , d(std::make_unique<CPropertyTreeViewPrivate>(this))
{
    // Before anything asks for the view's interface.
    static const bool accessible = (AccessibleTree::install(), true);
    Q_UNUSED(accessible)
    setAlternatingRowColors(true);
    // Rows are one line high; without this the view measures every row
    // above the one it scrolls to, which freezes it with thousands of rows.
    setUniformRowHeights(true);
    setPalette(QPalette(Qt::lightGray));
    setAcceptDrops(true);

    m_propertyModel = new CPropertyModel(this);
    d->liveModel = m_propertyModel;
    setModel(m_propertyModel);
    m_variantDelegate = new CVariantDelegate(this);
    d->liveDelegate = m_variantDelegate;
    CVariantDelegatePrivate::of(*m_variantDelegate).resetsValue = [view = QPointer<CPropertyTreeView>(this)](
                                                                        const QModelIndex &cell) {
        if (view)
            view->resetValue(cell);
    };
    setItemDelegate(m_variantDelegate);
    // The delegate holds the host's editors; rows of their edit types show
    // text where a Bool would show a check box.
    m_propertyModel->presentation().setHostEditTypes(
        [delegate = QPointer<CVariantDelegate>(m_variantDelegate)](int editType) {
            return delegate && CVariantDelegatePrivate::of(*delegate).editors.hostEditorOf(editType);
        });

    // A click opens the row's editor. Rows that cannot be edited open none,
    // quietly: Qt's edit() slot would warn at every such click.
    // Drawn check boxes and "Set" buttons act on the click themselves.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        const int cell = CPropertyModel::valueCellAt(index);
        if (d->liveDelegate && CVariantDelegatePrivate::of(*d->liveDelegate).takesResetClick(index))
            return;
        if (cell != ReadableValue::CheckBoxCell && cell != ReadableValue::SetButtonCell)
            edit(index, AllEditTriggers, nullptr);
    });
    // The undo step is on the stack before hosts hear of the write.
    connect(m_propertyModel, &CPropertyModel::rowWritten, this,
            [this](const PropertyWrite &write) { d->recordUndoStep(write, write.label); });
    SignatureConnection::connect(m_propertyModel, SIGNAL(propertyChanged()), this, SIGNAL(propertyChanged()));
    connect(m_propertyModel, &CPropertyModel::propertyValueChanged, this, &CPropertyTreeView::propertyValueChanged);
    SignatureConnection::connect(m_variantDelegate, SIGNAL(signalCustomWindow(QString)), this, SLOT(slotCustomWindow(QString)));
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        ++d->rowLayouts;
        d->mayHaveCollapsedClassRows = true;
        d->rowFolded(index, true);
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        ++d->rowLayouts;
        d->rowFolded(index, false);
    });
    // Group rows come and go with changes of the layout.
    connect(m_propertyModel, &QAbstractItemModel::layoutChanged, this, [this] { d->showNewGroupRows(); });
    d->emptyFilterNote = new EmptyFilterNote(this);
    d->nameColumnFit = new NameColumnFit(this);
    // A label shows whether its row holds its default: a new value repaints
    // the label with it.
    connect(m_propertyModel, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (valueDisplay() != ReadableValues || topLeft.column() == 0)
                    return;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    update(topLeft.sibling(row, 0));
            });
}

// Destroying the view destroys an open editor, which must not reach the
// view half destroyed.
CPropertyTreeView::~CPropertyTreeView()
{
    if (d->editor)
        disconnect(d->editor, nullptr, this, nullptr);
}

// The view's own model while it is still the view's model; null once the
// host deleted it or put another in its place, and then nothing is shown.
CPropertyModel *CPropertyTreeView::ownModel() const
{
    return d->liveModel && model() == d->liveModel ? d->liveModel.data() : nullptr;
}

void CPropertyTreeView::setObject(QObject *object)
{
    const CPropertyTreeViewPrivate::Place place = d->placeOf();
    d->shownObjects.clear();
    d->shownByAddress.clear();
    delete d->destructionWatcher.data();
    if (CPropertyModel *shown = ownModel()) {
        shown->clear();
        // QTreeView drops the expanded indexes of removed rows only when it
        // lays out, and its set never gives back the room they took: a host
        // showing objects in a loop without returning to the event loop
        // would grow it with every object. Resetting empties it.
        reset();
    }
    const QPointer<CPropertyTreeView> alive(this);
    addObject(object);
    if (alive)
        d->returnTo(place);
}

void CPropertyTreeView::addObject(QObject *object)
{
    CPropertyModel *shown = ownModel();
    if (!object || !shown)
        return;
    if (d->objectLayout == SharedProperties && d->isShownTogether(object))
        return;
    d->shownObjects.append(object);
    d->shownByAddress.insert(object, object);
    if (d->objectLayout == SharedProperties) {
        d->watchForDestruction(object);
        if (d->shownObjects.size() > 1) {
            d->showShared(object);
            return;
        }
    }
    // The host may answer the new rows by deleting the view.
    const QPointer<CPropertyTreeView> alive(this);
    shown->addItem(object);
    if (!alive)
        return;
    expandClassRows();
    // A host watching the model may have deleted it meanwhile.
    if (look() == PaletteLook)
        d->applyLook(true, qMax(0, ownModel()->rowCount() - 1));
    applyFilter();
    if (alive && d->nameColumnFit)
        d->nameColumnFit->fitFirstRows();
}

// Leaves every class row expanded, as expandToDepth(0) does, without laying
// out the whole tree again on every object added. A host watching the
// model may have changed it meanwhile, so the rows are counted afresh.
void CPropertyTreeView::expandClassRows()
{
    CPropertyModel *shown = ownModel();
    if (!shown)
        return;
    const int last = shown->rowCount() - 1;
    for (int row = d->mayHaveCollapsedClassRows ? 0 : last; row <= last; ++row) {
        if (!d->staysCollapsed(*shown, row))
            expand(shown->index(row, 0));
    }
    d->mayHaveCollapsedClassRows = false;
}

void CPropertyTreeView::updateObject(QObject *object)
{
    CPropertyModel *shown = ownModel();
    if (!object || !shown)
        return;
    const QPointer<CPropertyTreeView> alive(this);
    shown->updateItem(object, QModelIndex());
    if (!alive)
        return;
    applyFilter();
    // Defaults and values read again may change any row's modified marker.
    if (alive)
        viewport()->update();
}

// Tab and Shift+Tab in an open editor go on to the next or previous value
// that can be edited, across class rows; past the last one the focus leaves
// the view. The delegate has committed the editor already.
void CPropertyTreeView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt's queued close of an editor that is gone: the view let it go.
    if (EditSession::isDestroyed(editor))
        return;
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const bool tracked = editor && editor == d->editorObject;
    const CPropertyTreeViewPrivate::Rejection rejected
        = tracked && hint != QAbstractItemDelegate::RevertModelCache ? d->rejectionOf(editor)
                                                                      : CPropertyTreeViewPrivate::Rejection();
    if (tracked && d->cancelsLiveWrites(editor, hint, rejected)) {
        // The host told of the writes may take the view or the editor away.
        const QPointer<CPropertyTreeView> alive(this);
        const QPointer<QWidget> stillOpen(editor);
        d->putBackStartValues();
        if (!alive || !stillOpen)
            return;
    }
    if (!forward && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTreeView::closeEditor(editor, hint);
        if (tracked)
            d->editingEnds(rejected);
        return;
    }
    const QPersistentModelIndex from(currentIndex());
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // A host told that the edit finished may delete the view.
    const QPointer<CPropertyTreeView> alive(this);
    if (tracked)
        d->editingEnds(rejected);
    if (!alive || !from.isValid())
        return;
    const QModelIndex to = editableValueBeside(from, forward);
    if (!to.isValid()) {
        focusNextPrevChild(forward);
        return;
    }
    const QPersistentModelIndex target(to);
    setCurrentIndex(target);
    if (target.isValid())
        edit(target, AllEditTriggers, nullptr);
}

bool CPropertyTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const QPointer<CPropertyTreeView> alive(this);
    const bool handled = QTreeView::edit(index, trigger, event);
    if (!alive || !handled || !index.isValid() || index.model() != ownModel())
        return handled;
    const QModelIndex cell = index.model()->buddy(index);
    if (QWidget *editor = indexWidget(cell))
        d->editingStarts(editor, cell);
    return handled;
}

void CPropertyTreeView::setUndoStack(QUndoStack *stack)
{
    d->undoStack = stack;
}

QUndoStack *CPropertyTreeView::undoStack() const
{
    return d->undoStack;
}

bool CPropertyTreeView::canResetValue(const QModelIndex &index) const
{
    // A row of objects edited together is read-only when any of them is.
    const CProperty *row = getProperty(index);
    return row && RowDefault::canReset(*row) && (index.sibling(index.row(), 1).flags() & Qt::ItemIsEditable);
}

bool CPropertyTreeView::resetValue(const QModelIndex &index)
{
    if (!canResetValue(index))
        return false;
    const QPersistentModelIndex cell = index.sibling(index.row(), 1);
    // A host told that the edit finished may change the rows or delete the view.
    if (!d->closeEditorOf(cell))
        return false;
    CProperty *row = getProperty(cell);
    if (!row)
        return false;
    return ValueWrite::throughRow(*row, ValueWrite::Mode::Reset, QVariant()).taken > 0;
}

void CPropertyTreeView::setKeepsPlace(bool keep)
{
    d->keepsPlace = keep;
    d->collapsedClasses.clear();
    d->collapsedGroups.clear();
}

bool CPropertyTreeView::keepsPlace() const
{
    return d->keepsPlace;
}

void CPropertyTreeView::setLook(Look look)
{
    // An empty palette resolves to the one the view would inherit.
    setPalette(look == PaletteLook ? QPalette() : QPalette(Qt::lightGray));
    d->applyLook(look == PaletteLook);
    if (d->nameColumnFit)
        d->nameColumnFit->fit();
}

CPropertyTreeView::Look CPropertyTreeView::look() const
{
    const CPropertyModel *shown = ownModel();
    return shown && shown->presentation().bandsClassRows() ? PaletteLook : ClassicLook;
}

QObjectList CPropertyTreeView::objects() const
{
    QObjectList shown;
    for (const QPointer<QObject> &object : d->shownObjects) {
        if (object)
            shown.append(object);
    }
    return shown;
}

void CPropertyTreeView::setObjectLayout(ObjectLayout layout)
{
    if (layout == d->objectLayout)
        return;
    d->objectLayout = layout;
    d->showAll(objects());
}

CPropertyTreeView::ObjectLayout CPropertyTreeView::objectLayout() const
{
    return d->objectLayout;
}

void CPropertyTreeView::setDefaultEditor(DefaultEditor editor)
{
    if (CVariantDelegate *delegate = d->liveDelegate)
        CVariantDelegatePrivate::of(*delegate).editors.editorsByValueType = editor == EditorByValueType;
}

CPropertyTreeView::DefaultEditor CPropertyTreeView::defaultEditor() const
{
    const CVariantDelegate *delegate = d->liveDelegate;
    return delegate && CVariantDelegatePrivate::of(*delegate).editors.editorsByValueType ? EditorByValueType
                                                                                  : LineEditForAll;
}

void CPropertyTreeView::setShowsResetButtons(bool show)
{
    if (CPropertyModel *shown = ownModel())
        shown->presentation().setShowsResetButtons(show);
    viewport()->update();
}

bool CPropertyTreeView::showsResetButtons() const
{
    const CPropertyModel *shown = ownModel();
    return shown && shown->presentation().showsResetButtons();
}

void CPropertyTreeView::setEditorCreator(int editType, QItemEditorCreatorBase *creator)
{
    std::unique_ptr<QItemEditorCreatorBase> owned(creator);
    if (editType < CProperty::UserEditType) {
        qWarning("CPropertyTreeView::setEditorCreator: edit type %d is below CProperty::UserEditType", editType);
        return;
    }
    CVariantDelegate *delegate = d->liveDelegate;
    if (!delegate)
        return;
    auto &editors = CVariantDelegatePrivate::of(*delegate).editors.hostEditors;
    if (owned)
        editors[editType] = std::move(owned);
    else
        editors.erase(editType);
    viewport()->update();
}

QItemEditorCreatorBase *CPropertyTreeView::editorCreator(int editType) const
{
    const CVariantDelegate *delegate = d->liveDelegate;
    if (!delegate)
        return nullptr;
    return CVariantDelegatePrivate::of(*delegate).editors.hostEditorOf(editType);
}

void CPropertyTreeView::changeEvent(QEvent *event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && look() == PaletteLook)
        d->applyLook(true);
}

void CPropertyTreeView::setContextActions(ContextActions actions)
{
    d->contextActions = actions;
    if (CPropertyModel *shown = ownModel())
        shown->setReadOnlyRowsEnabled(actions & CopyValue);
}

CPropertyTreeView::ContextActions CPropertyTreeView::contextActions() const
{
    return d->contextActions;
}

void CPropertyTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    if (d->contextActions == NoContextActions
        || !d->showContextMenu(index, event->globalPos())) {
        QTreeView::contextMenuEvent(event);
        return;
    }
    event->accept();
}

// The open editor takes its own keys; these reach the view only without one.
void CPropertyTreeView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const bool editing = current.isValid() && indexWidget(current.model()->buddy(current));
    const bool copy = event->matches(QKeySequence::Copy) && (d->contextActions & CopyValue);
    const bool paste = event->matches(QKeySequence::Paste) && (d->contextActions & PasteValue);
    if ((copy || paste) && !editing) {
        d->runContextAction(copy ? CopyValue : PasteValue, current);
        event->accept();
        return;
    }
    const bool reset = showsResetButtons() && event->key() == Qt::Key_Backspace
        && event->modifiers() == Qt::ControlModifier;
    if (reset && !editing && canResetValue(current)) {
        resetValue(current);
        event->accept();
        return;
    }
    // Enter opens the editor as F2 does, or presses a drawn "Set" button as
    // Space does. Only the delegate may see the key: an editor given it
    // would take it as the end of its edit.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier);
    const bool passedOn = d->keyPassedOnByEditor == event;
    d->keyPassedOnByEditor = nullptr;
    if (enter && !editing && !passedOn && current.isValid()) {
        const bool setButton = CPropertyModel::valueCellAt(current) == ReadableValue::SetButtonCell;
        if (edit(current, EditKeyPressed, setButton ? event : nullptr)) {
            event->accept();
            return;
        }
    }
    // Alt+Down opens a combo's list, as in a combo box that has the focus.
    const bool openList = event->key() == Qt::Key_Down && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if (openList && !editing && d->editsInComboBox(current)) {
        const QPointer<CPropertyTreeView> alive(this);
        const QPersistentModelIndex cell(current.model()->buddy(current));
        if (edit(current, EditKeyPressed, nullptr) && alive && cell.isValid()) {
            if (auto *comboBox = qobject_cast<QComboBox *>(indexWidget(cell)))
                comboBox->showPopup();
        }
        event->accept();
        return;
    }
    // Shift+F10 opens the menu as the Menu key does, for which the
    // platform sends the view a context-menu event of its own.
    const bool menu = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menu && !editing && d->contextActions != NoContextActions) {
        const QPoint at = visualRect(current).center();
        QContextMenuEvent opened(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
        contextMenuEvent(&opened);
        event->setAccepted(opened.isAccepted());
        if (opened.isAccepted())
            return;
    }
    QTreeView::keyPressEvent(event);
}

// A key that reaches the viewport comes from a widget on it, an editor,
// which let it go on; the view gets it next.
bool CPropertyTreeView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        d->keyPassedOnByEditor = event;
    return QTreeView::viewportEvent(event);
}

void CPropertyTreeView::updateGeometries()
{
    QTreeView::updateGeometries();
    ++d->rowLayouts;
}

// Qt shows every row again, collapsed, once it lays them out.
void CPropertyTreeView::reset()
{
    QTreeView::reset();
    ++d->rowLayouts;
}

bool CPropertyTreeView::isValueModified(const QModelIndex &index) const
{
    const CProperty *row = getProperty(index);
    return row && RowDefault::isModified(*row);
}

// The next (or previous) shown value cell after `from`, in the order the
// rows are shown, that can be edited; invalid past the last one.
QModelIndex CPropertyTreeView::editableValueBeside(const QModelIndex &from, bool forward) const
{
    const QAbstractItemModel *shown = from.model();
    // Forward from a class row, or an expanded group or property row, its
    // own rows come first.
    const QModelIndex first = from.sibling(from.row(), 0);
    const bool fromAbove = forward && shown->hasChildren(first) && (!first.parent().isValid() || isExpanded(first));
    QModelIndex parent = fromAbove ? first : from.parent();
    int row = fromAbove ? -1 : from.row();
    for (;;) {
        const QModelIndex found = d->editableValueAfter(parent, row, forward);
        if (found.isValid() || !parent.isValid())
            return found;
        // Back out of a property's fields comes its own value.
        const QModelIndex own = forward ? QModelIndex() : d->editableOwnValue(parent);
        if (own.isValid())
            return own;
        row = parent.row();
        parent = parent.parent();
    }
}

void CPropertyTreeView::setValueDisplay(ValueDisplay display)
{
    CPropertyModel *shown = ownModel();
    if (!shown)
        return;
    shown->presentation().setReadableValues(display == ReadableValues);
    const QPointer<CPropertyTreeView> alive(this);
    shown->refilterValues();
    if (alive)
        applyFilter();
    if (alive)
        viewport()->update();
}

CPropertyTreeView::ValueDisplay CPropertyTreeView::valueDisplay() const
{
    const CPropertyModel *shown = ownModel();
    return shown && shown->presentation().readableValues() ? ReadableValues : RawValues;
}

void CPropertyTreeView::setFilterText(const QString &text)
{
    d->filterBy(text);
}

QString CPropertyTreeView::filterText() const
{
    const CPropertyModel *shown = ownModel();
    return shown ? shown->filterText() : QString();
}

void CPropertyTreeView::setFilterOptions(FilterOptions options)
{
    CPropertyModel *shown = ownModel();
    if (!shown)
        return;
    // A host told of the change of the rows may delete the view.
    const QPointer<CPropertyTreeView> alive(this);
    shown->setFilterOptions(int(options));
    if (alive)
        applyFilter();
}

CPropertyTreeView::FilterOptions CPropertyTreeView::filterOptions() const
{
    const CPropertyModel *shown = ownModel();
    return shown ? FilterOptions(shown->filterOptions()) : FilterOptions(MatchLabels);
}

void CPropertyTreeView::setRowOrder(RowOrder order)
{
    if (CPropertyModel *shown = ownModel())
        shown->setRowsAlphabetical(order == AlphabeticalOrder);
}

CPropertyTreeView::RowOrder CPropertyTreeView::rowOrder() const
{
    const CPropertyModel *shown = ownModel();
    return shown && shown->rowsAlphabetical() ? AlphabeticalOrder : DeclaredOrder;
}

void CPropertyTreeView::applyFilter()
{
    const CPropertyModel *shown = ownModel();
    d->filterBy(shown ? shown->filterText() : QString());
}

// The model leaves out the property rows that do not match, as a proxy
// would; the view hides the class rows left without any.
void CPropertyTreeViewPrivate::filterBy(const QString &filterText)
{
    CPropertyModel *shown = q->ownModel();
    const QString text = filterText.trimmed();
    // Shown or hidden once the rows are, whichever way this returns.
    struct NoteFollows
    {
        ~NoteFollows()
        {
            if (note)
                note->follow();
        }
        QPointer<EmptyFilterNote> note;
    } noteFollows{emptyFilterNote};
    if (!shown)
        return;
    // A host told of the change of the rows may delete the view or model.
    const QPointer<CPropertyTreeView> alive(q);
    shown->setFilterText(filterText);
    if (!alive || shown != q->ownModel() || (text.isEmpty() && !filterHidesRows))
        return;
    bool hidesRows = false;
    for (int classRow = 0; classRow < shown->rowCount(); ++classRow) {
        const QModelIndex parent = shown->index(classRow, 0);
        const bool show = text.isEmpty() || shown->rowCount(parent) > 0
            || parent.data().toString().contains(text, Qt::CaseInsensitive);
        hidesRows |= !q->showRow(classRow, QModelIndex(), show);
    }
    filterHidesRows = hidesRows;
}

// Hides or shows a row, touching the view only when that changes; returns
// `show`.
bool CPropertyTreeView::showRow(int row, const QModelIndex &parent, bool show)
{
    if (isRowHidden(row, parent) == show) {
        setRowHidden(row, parent, !show);
        ++d->rowLayouts;
    }
    return show;
}

CProperty *CPropertyTreeView::getProperty(QPoint &point)
{
    return getProperty(static_cast<const QPoint &>(point));
}

CProperty *CPropertyTreeView::getProperty(const QPoint &point) const
{
    return getProperty(indexAt(point));
}

CProperty *CPropertyTreeView::getProperty(const QModelIndex &index) const
{
    const CPropertyModel *shown = ownModel();
    if (!shown || index.model() != shown || CPropertyModel::isGroupRow(index))
        return nullptr;
    return CPropertyModel::propertyRowAt(index);
}

void CPropertyTreeView::setCompoundValues(CompoundValues mode)
{
    if (CPropertyModel *shown = ownModel())
        shown->setCompoundFields(mode == CompoundAsFields);
}

CPropertyTreeView::CompoundValues CPropertyTreeView::compoundValues() const
{
    const CPropertyModel *shown = ownModel();
    return shown && shown->compoundFields() ? CompoundAsFields : CompoundAsText;
}

int CPropertyTreeView::fieldOf(const QModelIndex &index) const
{
    const CPropertyModel *shown = ownModel();
    return shown && index.model() == shown ? CPropertyModel::fieldAt(index) : -1;
}

QByteArray CPropertyTreeView::saveState() const
{
    ViewState state;
    for (int section = 0; section < header()->count(); ++section)
        state.sectionSizes.append(header()->sectionSize(section));
    state.readableValues = valueDisplay() == ReadableValues;
    state.alphabetical = rowOrder() == AlphabeticalOrder;
    state.filterOptions = int(filterOptions());
    state.keepsPlace = keepsPlace();
    d->saveCollapsed(&state);
    return state.toBlob();
}

bool CPropertyTreeView::restoreState(const QByteArray &state)
{
    const std::optional<ViewState> restored = ViewState::fromBlob(state);
    if (!restored)
        return false;
    for (int section = 0; section < qMin(header()->count(), restored->sectionSizes.size()); ++section)
        header()->resizeSection(section, restored->sectionSizes.at(section));
    // Each setting may reach hosts told of the rows, which may delete the
    // view.
    const QPointer<CPropertyTreeView> alive(this);
    setValueDisplay(restored->readableValues ? ReadableValues : RawValues);
    if (alive)
        setRowOrder(restored->alphabetical ? AlphabeticalOrder : DeclaredOrder);
    if (alive)
        setFilterOptions(FilterOptions(restored->filterOptions));
    if (alive)
        setKeepsPlace(restored->keepsPlace);
    if (alive)
        d->restoreCollapsed(*restored);
    return true;
}

QStringList CPropertyTreeView::groupPath(const QModelIndex &index) const
{
    const CPropertyModel *shown = ownModel();
    return shown ? shown->groupPath(index) : QStringList();
}

QString CPropertyTreeView::pointStringKeyWord()
{
    //: Key word of point-string rows: only rows whose label contains it take
    //: point drops, so hosts label such rows with the same translation.
    return tr("测点串");
}

CVariantDelegate *CPropertyTreeView::getQVariantDelegate()
{
    return d->liveDelegate;
}

void CPropertyTreeView::slotCustomWindow(QString upstr)
{
    if (const CProperty *row = getProperty(currentIndex()))
        HostBlock::showCustomWindow(row->propertyObject(), upstr);
}

void CPropertyTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    event->acceptProposedAction();
}

void CPropertyTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
    const QModelIndex target = indexAt(eventPosition(event));
    if (!target.isValid() || target == currentIndex())
        return;
    // Making another row current commits the open editor, and a host told
    // of the change may rebuild the rows; Qt would then keep the target
    // index into rows that are gone. So commit first and look again.
    commitOpenEditor();
    const QModelIndex index = indexAt(eventPosition(event));
    if (index.isValid())
        setCurrentIndex(index);
}

// A key that the open editor leaves to the view searches for a row. Qt's
// search makes it current by an index that the commit, and a host that
// rebuilds the rows on it, would leave pointing into rows that are gone.
void CPropertyTreeView::keyboardSearch(const QString &search)
{
    // The host told of the commit may take the view away.
    const QPointer<CPropertyTreeView> alive(this);
    commitOpenEditor();
    if (alive && model())
        d->searchLabels(search);
}

// Qt 6 hands the indexes over as plain copies, which the commit of the
// previous row's editor, and a host that rebuilds the rows on it, would
// leave pointing into rows that are gone; Qt 5 hands over references that
// follow the model. Qt goes on here with indexes that follow the model.
void CPropertyTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    const IndexesFollowingModel indexes(current, previous);
    QTreeView::currentChanged(indexes.first(), indexes.second());
}

void CPropertyTreeView::setCommitPolicy(CommitPolicy policy)
{
    if (CVariantDelegate *delegate = d->liveDelegate)
        CVariantDelegatePrivate::of(*delegate).editors.commitsOnFinish = policy == CommitOnFinish;
}

CPropertyTreeView::CommitPolicy CPropertyTreeView::commitPolicy() const
{
    const CVariantDelegate *delegate = d->liveDelegate;
    return delegate && CVariantDelegatePrivate::of(*delegate).editors.commitsOnFinish ? CommitOnFinish : CommitLive;
}

// Commits and closes the editor of the current row, as Qt does when
// another row becomes current. Closing leaves a persistent editor open.
void CPropertyTreeView::commitOpenEditor()
{
    const QModelIndex current = currentIndex();
    const QPointer<QWidget> editor = current.isValid() ? indexWidget(current.model()->buddy(current)) : nullptr;
    if (!editor)
        return;
    commitData(editor);
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CPropertyTreeView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void CPropertyTreeView::dropEvent(QDropEvent *event)
{
    QPoint position = eventPosition(event);
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || !event->mimeData()->hasText() || fieldOf(index) >= 0) {
        event->ignore();
        return;
    }
    const QString label = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();
    if (!label.contains(pointStringKeyWord(), Qt::CaseSensitive)) {
        //: Prompt after a point was dropped on a row without the key word.
        Q_EMIT sendConnectPrompt(tr("请把检索器中的点拖到属性中含“测点串”的行里"), 0);
        return;
    }
    // The row is taken before any signal, so that a host slot that changes
    // the view cannot redirect the write.
    CProperty *row = getProperty(position);
    if (!row)
        return;
    // The writes reach host code, which may delete the row or the blocks.
    const QPointer<CPropertyTreeView> alive(this);
    const QString point = event->mimeData()->text();
    QVector<QPointer<QObject>> blocks;
    const auto toBlocks = [&point, &blocks](const QObject *object) -> std::optional<QVariant> {
        if (!HostBlock::isBlock(object))
            return std::nullopt;
        blocks.append(const_cast<QObject *>(object));
        return QVariant(point);
    };
    // The prompt and the refresh come between the blocks' changes and the
    // end of the write.
    const auto promptAndRefresh = [this, &alive, &label, &blocks] {
        if (!alive)
            return false;
        //: The prompt after a point was written is this, the row label, then the prompt's end.
        Q_EMIT sendConnectPrompt(tr("点被拖到属性为“") + label + tr("”中"), 1);
        if (!alive)
            return false;
        // After a write through a shared row, a refresh of one of the
        // objects reads all of them again.
        const auto written = std::find_if(blocks.cbegin(), blocks.cend(),
                                          [](const QPointer<QObject> &block) { return !block.isNull(); });
        if (written != blocks.cend())
            updateObject(*written);
        return !alive.isNull();
    };
    // A point dropped again is written again.
    ValueWrite::throughRow(*row, ValueWrite::Mode::PutAgain, toBlocks, promptAndRefresh);
}
