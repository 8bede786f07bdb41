#ifndef CPROPERTYTREEVIEW_H
#define CPROPERTYTREEVIEW_H

#include "PropertyTreeViewGlobal.h"

#include <QtWidgets/QTreeView>

#include <memory>

QT_BEGIN_NAMESPACE
class QItemEditorCreatorBase;
class QMenu;
class QUndoStack;
QT_END_NAMESPACE

class CProperty;
class CPropertyModel;
struct CPropertyTreeViewPrivate;
class CVariantDelegate;

/// \brief A tree view that shows and edits the properties of host objects.
///
/// The view shows one class row per object, with a "Name"/"Value" row below
/// it for each user property and each dynamic property, and writes edits
/// straight back to the objects. It owns its model and item delegate, and
/// borrows the objects: the rows of a destroyed object stay, empty, until
/// other objects are shown.
///
/// Labels and prompts are tr() texts of the contexts "CProperty" and
/// "CPropertyTreeView"; install a translator before showing objects.
///
/// \since 1.0
class PROPERTYTREEVIEW_EXPORT CPropertyTreeView : public QTreeView
{
    Q_OBJECT

public:
    /// \brief Creates an empty view with its own model and delegate.
    ///
    /// The view accepts drops, and a click on a row opens the row's editor.
    /// \param parent The view's parent widget, which owns it.
    explicit CPropertyTreeView(QWidget *parent = nullptr);
    /// Destroys the view with its model and delegate; the shown objects stay.
    ~CPropertyTreeView() override;

    /// \brief When the rows' own editors write to the object.
    /// \since 1.1
    enum CommitPolicy {
        /// Every keystroke, step and choice is written at once (the default).
        CommitLive,
        /// Line edits, spin boxes, combo boxes and check boxes write once,
        /// when the edit ends, and only a value that differs from what the
        /// object holds; Escape writes nothing.
        CommitOnFinish
    };
    Q_ENUM(CommitPolicy)

    /// \brief What the idle Value cells show.
    /// \since 1.1
    enum ValueDisplay {
        /// The value as it is (the default).
        RawValues,
        /// The value as a user reads it: a combo row's item, an enum's key,
        /// "x, y" for a point, a color's name with a swatch, the unit after
        /// the value.
        ReadableValues
    };
    Q_ENUM(ValueDisplay)

    /// \brief The actions of the menu that a right-click on a property row
    /// opens; see setContextActions().
    /// \since 2.1
    enum ContextAction {
        NoContextActions = 0, ///< No menu: a right-click does what Qt does.
        CopyValue = 0x1,      ///< "Copy value": the raw value as text on the clipboard; also Copy on the current row.
        PasteValue = 0x2,     ///< "Paste value": the clipboard's text, converted to the value's type; also Paste.
        ResetValue = 0x4,     ///< "Reset": resetValue().
        CopyName = 0x8,       ///< "Copy name": the property's name, not its label.
        /// All of them; it grows with the library's actions (ExpandCollapse,
        /// SortAction and ListItemActions since 2.5), which a host that
        /// passes it gets.
        AllContextActions = 0x7F,
        /// "Expand all" and "Collapse all", which expand or collapse every
        /// row of the view; on every row, class rows included, and on the
        /// empty space below the rows. \since 2.5
        ExpandCollapse = 0x20,
        /// "Sort alphabetically", checked under AlphabeticalOrder, which
        /// switches between it and DeclaredOrder; where ExpandCollapse is
        /// offered. \since 2.5
        SortAction = 0x10,
        /// Under CompoundAsFields, on a list's item row "Insert item before",
        /// "Remove item", "Move up" and "Move down", and on the list's own
        /// row "Append item"; each one write of the whole list. Offered
        /// disabled on objects edited together that hold different lists.
        /// \since 2.5
        ListItemActions = 0x40
    };
    /// The actions of the menu, or-ed together. \since 2.1
    Q_DECLARE_FLAGS(ContextActions, ContextAction)
    Q_FLAG(ContextActions)

    /// \brief How the view looks.
    /// \since 2.1
    enum Look {
        /// A fixed light grey palette (the default).
        ClassicLook,
        /// The host's palette, dark ones included; class rows are bands
        /// across both columns with bold labels, and the Name column fits
        /// its labels when objects are shown.
        PaletteLook
    };
    Q_ENUM(Look)

    /// \brief How several objects are shown.
    /// \since 2.2
    enum ObjectLayout {
        /// A class row for each object, with all its rows (the default).
        StackedObjects,
        /// With two objects or more, one class row for all of them, labelled
        /// with their number, and a row for each property that every object
        /// shows a row of, with the same value type and edit type; an edit
        /// writes every object. Push-button rows are left out.
        SharedProperties
    };
    Q_ENUM(ObjectLayout)

    /// \brief The editor of a row without an edit-type annotation.
    /// \since 2.2
    enum DefaultEditor {
        /// A line edit, whatever the value's type (the default).
        LineEditForAll,
        /// An editor by the value's type: a spin box for an int, a double
        /// spin box for a double, a check box for a Bool, the keys of a
        /// declared enum, a line edit for text and for uint, qlonglong and
        /// qulonglong, and Qt's standard editor for every other type, which
        /// the delegate's QItemDelegate::setItemEditorFactory() changes.
        EditorByValueType
    };
    Q_ENUM(DefaultEditor)

    /// \brief The order of the property rows of each class row.
    /// \since 2.5
    enum RowOrder {
        /// The rows' own order: declared properties, then dynamic ones as
        /// the object holds them (the default).
        DeclaredOrder,
        /// By their shown labels, as the current locale sorts text, numbers
        /// by their value ("Input 2" before "Input 10"); rows of equal
        /// labels by their property names. Class rows keep the order of
        /// their objects.
        AlphabeticalOrder
    };
    Q_ENUM(RowOrder)

    /// \brief What the filter text matches, and which rows the filter
    /// keeps; see setFilterOptions().
    /// \since 2.5
    enum FilterOption {
        /// Labels and property names (the default).
        MatchLabels = 0x1,
        /// The text a row's Value cell shows, raw or readable as shown,
        /// units included.
        MatchValues = 0x2,
        /// Only rows whose value differs from their "__Default_", with or
        /// without a filter text: isValueModified().
        OnlyModified = 0x4
    };
    /// The options, or-ed together. \since 2.5
    Q_DECLARE_FLAGS(FilterOptions, FilterOption)
    Q_FLAG(FilterOptions)

    /// \brief How values of compound types show: points, sizes, rects,
    /// colours and fonts.
    /// \since 2.5
    enum CompoundValues {
        /// As one text in the Value cell (the default).
        CompoundAsText,
        /// As that text, and below the property row, collapsed, one row per
        /// field (X and Y; width and height; all four of a rect; red, green,
        /// blue and alpha; a font's family, size and styles) or per item of
        /// a list of texts, numbers or Bools, each edited on its own.
        CompoundAsFields
    };
    Q_ENUM(CompoundValues)

    /// \brief Shows exactly \a object.
    /// \param object The object to show, borrowed; null empties the view.
    void setObject(QObject *object);
    /// \brief Shows \a object below the objects already shown.
    /// \param object The object to add, borrowed; null adds nothing.
    void addObject(QObject *object);
    /// \brief Refreshes the rows of a shown object after its dynamic
    /// properties changed behind the view's back.
    /// \param object A shown object; other objects are ignored.
    void updateObject(QObject *object);
    /// \brief The row under a point.
    /// \param point A position in viewport coordinates; not changed.
    /// \return The row, or null. The view keeps it.
    CProperty *getProperty(QPoint &point);
    /// \return The view's item delegate, the same for the view's whole life;
    ///         null once a host deleted it.
    CVariantDelegate *getQVariantDelegate();

    /// \brief The row under a point; takes an event's position as it is,
    /// getProperty(event->pos()).
    /// \param point A position in viewport coordinates.
    /// \return The row, or null. The view keeps it.
    /// \since 1.1
    CProperty *getProperty(const QPoint &point) const;
    /// \brief The row of an index of the view's model.
    /// \param index An index in either column.
    /// \return The row, the property's row for a field row, or null for
    ///         the invalid index, for group rows and for indexes of any
    ///         other model. The view keeps it.
    /// \since 1.1
    CProperty *getProperty(const QModelIndex &index) const;
    /// \brief The key word that makes a row take point drops.
    ///
    /// Rows whose label contains it take dropped point texts; hosts label
    /// such rows with it.
    /// \return The key word, translated: "测点串" untranslated.
    /// \since 1.1
    static QString pointStringKeyWord();

    /// \brief Sets when the rows' own editors write; editors opened from now
    /// on follow it, and an open editor ends as it began.
    /// \param policy The policy; CommitLive until set.
    /// \since 1.1
    void setCommitPolicy(CommitPolicy policy);
    /// \return The policy set by setCommitPolicy().
    /// \since 1.1
    CommitPolicy commitPolicy() const;

    /// \brief Shows only the rows that match a text.
    ///
    /// A property row stays when its label or its property name contains
    /// the text, ignoring case and the spaces at the text's ends; a class
    /// row stays while any of its rows does, or with all of them when its
    /// own label matches. The filter applies again after every setObject(),
    /// addObject() and updateObject(). Property rows that do not match
    /// leave the model, as behind a QSortFilterProxyModel: rowCount() and
    /// index() skip them, their persistent indexes turn invalid, and one
    /// layout change announces each change. Class rows stay in the model;
    /// the view hides those left without rows.
    /// \param text The text; empty shows every row.
    /// \since 1.1
    void setFilterText(const QString &text);
    /// \return The text set by setFilterText().
    /// \since 1.1
    QString filterText() const;
    /// \brief Sets what the filter text matches, and which rows stay.
    ///
    /// The options are independent: MatchLabels and MatchValues match a
    /// row when either matches, ignoring case; with neither, the text
    /// matches nothing. OnlyModified narrows everything, the rows of a
    /// class or group whose own label matches too. A value that changes
    /// while the filter depends on values is looked at again once control
    /// returns to the event loop (dynamic properties, and declared ones
    /// with a NOTIFY signal), and every row on updateObject(); a row being
    /// edited stays until its editor closes.
    /// \param options The options; MatchLabels until set.
    /// \since 2.5
    void setFilterOptions(FilterOptions options);
    /// \return The options set by setFilterOptions().
    /// \since 2.5
    FilterOptions filterOptions() const;

    /// \brief Sets the order of the property rows of each class row.
    ///
    /// A switch is one layout change of the model: the current row, the
    /// selection and an open editor stay on their properties. The order
    /// applies with the filter, and again after every change of the rows.
    /// \param order The order; DeclaredOrder until set.
    /// \since 2.5
    void setRowOrder(RowOrder order);
    /// \return The order set by setRowOrder().
    /// \since 2.5
    RowOrder rowOrder() const;
    /// \brief The group of a row, as the "__Group_" annotations of the
    /// object make them (PropertyAnnotations::setGroup()).
    ///
    /// Group rows show below their class row, after the rows without a
    /// group; getProperty() gives null for them.
    /// \param index An index in either column.
    /// \return The path of a group row ({"Limits", "Alarm"} for "Alarm"
    ///         inside "Limits"), the path of the group of a property row,
    ///         and an empty list for any other row and for indexes of any
    ///         other model.
    /// \since 2.5
    QStringList groupPath(const QModelIndex &index) const;

    /// \brief Sets how values of compound types show.
    ///
    /// Under CompoundAsFields a property row of a point, size, rect, colour
    /// or font has rows below it, one per field, and a list of texts,
    /// numbers or Bools one per item up to the 1,000th, made when a view
    /// first expands it; writing a field writes the whole value with that field
    /// changed, through the property's row: one undo step, one
    /// propertyValueChanged() with the whole old and new values. Objects
    /// edited together each keep their other fields.
    /// \param mode The mode; CompoundAsText until set.
    /// \since 2.5
    void setCompoundValues(CompoundValues mode);
    /// \return The mode set by setCompoundValues().
    /// \since 2.5
    CompoundValues compoundValues() const;
    /// \brief The field a field row shows, or the item an item row shows.
    /// \param index An index in either column.
    /// \return The field's number, from 0 in the order the rows show them,
    ///         or the item's index in its list; -1 for any other row, and
    ///         for the row that counts the items of a long list not shown.
    ///         getProperty() gives a field or item row's property row.
    /// \since 2.5
    int fieldOf(const QModelIndex &index) const;

    /// \brief The view's state, for restoreState(), as
    /// QHeaderView::saveState() keeps a header's.
    ///
    /// A versioned binary blob (QDataStream, big-endian) of the header's
    /// section sizes, the value display, the row order, the filter
    /// options, whether the view keeps places, and the collapsed class and
    /// group rows, by their objects' class names and group paths, not by
    /// position. Not the objects shown, the filter text or the commit
    /// policy.
    /// \return The state.
    /// \since 2.5
    QByteArray saveState() const;
    /// \brief Restores a state that saveState() gave.
    ///
    /// The collapsed classes and groups apply to what is shown now and to
    /// what is shown later: a class or group collapsed in the state starts
    /// collapsed whenever one of its class is shown, until the user
    /// expands it.
    /// \param state A state of saveState().
    /// \return False, changing nothing, for a state that is empty,
    ///         truncated, of another kind or a newer version, followed by
    ///         more bytes, or otherwise malformed.
    /// \since 2.5
    bool restoreState(const QByteArray &state);

    /// \brief Sets what the idle Value cells show; editors see the value as
    /// it is either way.
    /// \param display The display; RawValues until set.
    /// \since 1.1
    void setValueDisplay(ValueDisplay display);
    /// \return The display set by setValueDisplay().
    /// \since 1.1
    ValueDisplay valueDisplay() const;

    /// \brief Puts every write the view makes on an undo stack.
    ///
    /// Each write becomes one command, named after the row's label; the
    /// writes of one open editor, from editingStarted() to
    /// editingFinished(), become one. Undo and redo write the value back
    /// through the object's property system and are announced like any
    /// write. A command whose object is gone does nothing.
    /// \param stack The stack, borrowed; null pushes nothing (the default).
    /// \since 2.1
    void setUndoStack(QUndoStack *stack);
    /// \return The stack set by setUndoStack(); null once it was destroyed.
    /// \since 2.1
    QUndoStack *undoStack() const;

    /// \brief Whether resetValue() can put a row's property back.
    /// \param index A Name or Value cell of the view's model.
    /// \return True for a writable property row whose property has a RESET
    ///         function or a "__Default_<name>" annotation; false for class
    ///         rows, read-only rows and invalid or foreign indexes.
    /// \since 2.1
    bool canResetValue(const QModelIndex &index) const;
    /// \brief Puts a row's property back to its default.
    ///
    /// An editor open on the row closes first, without committing. The
    /// property's RESET function is used when it has one, else its
    /// "__Default_<name>" is written; the write is announced, and undone, as
    /// any other.
    /// \param index A Name or Value cell of the view's model.
    /// \return True when the property was reset, also to the value it held;
    ///         false when it could not be.
    /// \since 2.1
    bool resetValue(const QModelIndex &index);
    /// \brief Whether a row's value differs from its default.
    ///
    /// Under ReadableValues, the label of such a row is drawn bold.
    /// \param index A Name or Value cell of the view's model.
    /// \return True when the property has a "__Default_<name>" and its value
    ///         differs from it, converted to the value's type; a RESET
    ///         function alone gives nothing to compare with.
    /// \since 2.1
    bool isValueModified(const QModelIndex &index) const;

    /// \brief Sets the actions of the menu that a right-click on a property
    /// row, or the context-menu key, opens; class rows and the empty space
    /// open one only with the view's own actions, ExpandCollapse or
    /// SortAction.
    ///
    /// With CopyValue or PasteValue, Copy and Paste on the current row do
    /// the same while no editor is open; with CopyValue, read-only rows can
    /// be made current, so that their values can be copied, and still open
    /// no editor. A text that does not convert to the value's type is not
    /// pasted: nothing is written or announced.
    /// \param actions The actions; NoContextActions until set.
    /// \since 2.1
    void setContextActions(ContextActions actions);
    /// \return The actions set by setContextActions().
    /// \since 2.1
    ContextActions contextActions() const;

    /// \brief Keeps the user's place when setObject() shows other objects.
    ///
    /// Class rows collapsed when setObject() is called stay collapsed for
    /// every object of the same class (by class name) shown until the next
    /// setObject(), addObject() included; the row of the same property name
    /// becomes current, if the new objects have one; the vertical scroll
    /// position stays as far as the new rows allow.
    /// \param keep True to keep the place; false until set.
    /// \since 2.1
    void setKeepsPlace(bool keep);
    /// \return The setting of setKeepsPlace().
    /// \since 2.1
    bool keepsPlace() const;

    /// \brief Sets how the view looks; ClassicLook restores the palette,
    /// spans and fonts it had, and leaves the column widths as they are.
    /// \param look The look; ClassicLook until set.
    /// \since 2.1
    void setLook(Look look);
    /// \return The look set by setLook().
    /// \since 2.1
    Look look() const;

    /// \return The shown objects, in the order setObject() and addObject()
    ///         gave them; destroyed ones are left out.
    /// \since 2.1
    QObjectList objects() const;

    /// \brief Sets how several objects are shown, and shows the objects
    /// again in that layout.
    ///
    /// Under SharedProperties, addObject() adds an object once only, and a
    /// destroyed object leaves the set at once; with one object left, the
    /// view shows it as StackedObjects does. A shared row is a row of the
    /// first object: getProperty() gives it, and its propertyObject() is
    /// that object. Where the objects hold different values, its Value cell
    /// shows no text under RawValues and "—" under ReadableValues, a check
    /// box is partially checked, editors open on the first object's value,
    /// and the tooltip lists the first ten different values. A shared row
    /// is read-only when any object's property is. A write through it goes
    /// to every object in turn, with propertyValueChanged() for each one
    /// changed and one propertyChanged() at the end; a host that changes
    /// the objects from one of these signals ends the write there.
    /// \param layout The layout; StackedObjects until set.
    /// \since 2.2
    void setObjectLayout(ObjectLayout layout);
    /// \return The layout set by setObjectLayout().
    /// \since 2.2
    ObjectLayout objectLayout() const;

    /// \brief Sets the editor that rows without an edit-type annotation
    /// get; editors opened from now on follow it.
    ///
    /// Each editor writes the type it edits; rows with an annotation keep
    /// the editor of their edit type.
    /// \param editor The default editor; LineEditForAll until set.
    /// \since 2.2
    void setDefaultEditor(DefaultEditor editor);
    /// \return The default editor set by setDefaultEditor().
    /// \since 2.2
    DefaultEditor defaultEditor() const;

    /// \brief Gives the rows of an edit type the host's own editor.
    ///
    /// A row of \a editType gets \a creator's widget, with the row's editor
    /// hints applied. Its value is loaded into the creator's
    /// valuePropertyName(), and committed through the model, as any edit,
    /// on Enter, Tab and focus out, and on the editor's editFinished()
    /// signal when it has one, commit first. Under ReadableValues such rows
    /// show their value's readable text.
    /// \param editType A code from CProperty::UserEditType up; lower codes
    ///        are refused with a warning.
    /// \param creator The creator, which the view takes; null removes the
    ///        edit type's creator. A replaced, removed or refused creator is
    ///        deleted at once.
    /// \since 2.2
    void setEditorCreator(int editType, QItemEditorCreatorBase *creator);
    /// \param editType An edit type.
    /// \return The creator of \a editType's editors; null for none. The
    ///         view keeps it.
    /// \since 2.2
    QItemEditorCreatorBase *editorCreator(int editType) const;

    /// \brief Draws a small reset button at the right end of the Value cell
    /// of each row that isValueModified() and canResetValue().
    ///
    /// The button follows the style and the palette and tells "Reset to
    /// <default>" as its tooltip; a click, or Ctrl+Backspace on the current
    /// row, calls resetValue(), one undo step.
    /// \param show Whether the buttons are drawn; false until set.
    /// \since 2.4
    void setShowsResetButtons(bool show);
    /// \return The setting of setShowsResetButtons().
    /// \since 2.4
    bool showsResetButtons() const;

    // Brings in Qt's edit(index) slot beside the reimplementation below.
    using QTreeView::edit;

    // The drag handlers are public: hosts that forward drags call them.
    /// \brief Welcomes every drag.
    /// \reimp{QAbstractItemView::dragEnterEvent()}
    void dragEnterEvent(QDragEnterEvent *event) override;
    /// \brief Makes the row under the pointer current, after committing the
    /// open editor.
    /// \reimp{QTreeView::dragMoveEvent()}
    void dragMoveEvent(QDragMoveEvent *event) override;
    /// \brief Lets the drag leave.
    /// \reimp{QAbstractItemView::dragLeaveEvent()}
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    /// \brief Writes a dropped point text into a point-string row.
    ///
    /// Text dropped on a block's row whose label contains
    /// pointStringKeyWord() becomes that property's value, and
    /// sendConnectPrompt() tells the host how the drop went.
    /// \reimp{QAbstractItemView::dropEvent()}
    void dropEvent(QDropEvent *event) override;
    /// \brief Type-ahead over the labels of the shown rows, class, group and
    /// property rows alike, whichever column is current, after the open
    /// editor was committed and closed.
    ///
    /// As in Qt's views, what is typed within
    /// QApplication::keyboardInputInterval() adds up, the same key again
    /// steps through the rows it starts, and the search wraps at the end;
    /// the column the user is in stays current.
    /// \reimp{QTreeView::keyboardSearch()}
    /// \since 1.1
    void keyboardSearch(const QString &search) override;
    /// \brief Qt's reset of the view; screen readers learn that the shown
    /// rows may have changed.
    /// \reimp{QTreeView::reset()}
    /// \since 2.5
    void reset() override;

Q_SIGNALS:
    /// \brief A prompt for the host's status line after a text drop on a row.
    ///
    /// Kind 1 with "点被拖到属性为“<label>”中" once the point was written; kind
    /// 0 with a request to drop on a point-string row when the label lacks
    /// the key word. Drops that write nothing for another reason stay silent.
    /// \param text The prompt, translated.
    /// \param kind 1 for a written point, 0 for a request.
    void sendConnectPrompt(QString text, int kind);
    /// Emitted after every change of a shown property made through the view.
    void propertyChanged();
    /// \brief A write changed what a shown object holds.
    ///
    /// Emitted once for every such write, through any path: an editor, a
    /// drop, or a host calling CProperty::setValue(); right after the write
    /// and before propertyChanged() for the same write. Writes that leave
    /// the value as it was emit nothing.
    /// \param object The object written to.
    /// \param name The property's name, as the object knows it.
    /// \param oldValue What the object held before the write.
    /// \param newValue What it holds after the write, read back from it.
    /// \since 1.1
    void propertyValueChanged(QObject *object, const QString &name, const QVariant &oldValue,
                              const QVariant &newValue);
    /// \brief An editor opened on a Value cell, whichever cell was clicked.
    /// \param valueIndex The Value cell.
    /// \since 2.1
    void editingStarted(const QModelIndex &valueIndex);
    /// \brief The editor of editingStarted() closed, committed or not.
    /// \param valueIndex The Value cell; invalid when its row is gone.
    /// \since 2.1
    void editingFinished(const QModelIndex &valueIndex);
    /// \brief The menu of a right-click is about to show, with the library's
    /// actions in it; hosts add theirs.
    ///
    /// Each of the library's actions holds its ContextAction as its data().
    /// \param menu The menu, which the view owns and deletes once closed.
    /// \param index The cell clicked.
    /// \since 2.1
    void contextMenuAboutToShow(QMenu *menu, const QModelIndex &index);
    /// \brief An edit ended on a value that was not written: text that its
    /// line edit's validator or the property's type does not take, or a
    /// value the object ignored, holding what it held before.
    ///
    /// Emitted once, when the editor closes; Escape emits nothing, and
    /// neither does a value the object clamps.
    /// \param object The object edited; the first one of objects edited
    ///        together.
    /// \param name The property's name, as the object knows it.
    /// \param attempted The text or value that was not written.
    /// \since 2.2
    void valueRejected(QObject *object, const QString &name, const QVariant &attempted);

public Q_SLOTS:
    /// \brief Hands a custom-window request to the block of the current row,
    /// through CBlock::showCustomWindow().
    ///
    /// Rows of other objects ignore it.
    /// \param upstr The request, "name@@value".
    void slotCustomWindow(QString upstr);

protected:
    /// \brief Qt's handling of a new current row, after the editor of the
    /// previous row was committed and closed.
    ///
    /// A host may rebuild the rows when told of the commit; Qt 6 would then
    /// go on with indexes of rows that are gone.
    /// \reimp{QTreeView::currentChanged()}
    /// \since 1.1
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    /// \brief Qt's closing of an editor; Tab and Shift+Tab go on to the next
    /// or previous value that can be edited, across class rows.
    /// \reimp{QAbstractItemView::closeEditor()}
    /// \since 1.1
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    /// \brief Qt's opening of an editor; editingStarted() tells of it.
    /// \reimp{QAbstractItemView::edit()}
    /// \since 2.1
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    /// \brief The menu of setContextActions() on a property row; Qt's
    /// handling otherwise.
    /// \reimp{QAbstractScrollArea::contextMenuEvent()}
    /// \since 2.1
    void contextMenuEvent(QContextMenuEvent *event) override;
    /// \brief Copy and Paste of setContextActions() on the current row,
    /// Shift+F10 for the row menu, and Enter, which opens the current row's
    /// editor as F2 does or presses its drawn "Set" button as Space does;
    /// Qt's handling of every other key.
    /// \reimp{QTreeView::keyPressEvent()}
    /// \since 2.1
    void keyPressEvent(QKeyEvent *event) override;
    /// \brief Under PaletteLook, class rows follow a change of the palette.
    /// \reimp{QWidget::changeEvent()}
    /// \since 2.1
    void changeEvent(QEvent *event) override;
    /// \brief Qt's handling; notes the keys an editor passed on, so that an
    /// Enter that ended an edit opens no other.
    /// \reimp{QAbstractItemView::viewportEvent()}
    /// \since 2.5
    bool viewportEvent(QEvent *event) override;
    /// \brief Qt's handling; screen readers learn that the shown rows may
    /// have changed.
    /// \reimp{QTreeView::updateGeometries()}
    /// \since 2.5
    void updateGeometries() override;

private:
    void expandClassRows();
    CPropertyModel *ownModel() const;
    void commitOpenEditor();
    void applyFilter();
    QModelIndex editableValueBeside(const QModelIndex &from, bool forward) const;
    bool showRow(int row, const QModelIndex &parent, bool show);

    CPropertyModel *m_propertyModel;
    CVariantDelegate *m_variantDelegate;
    // Everything else the view keeps, so that it can grow without changing
    // the class's layout.
    const std::unique_ptr<CPropertyTreeViewPrivate> d;

    friend struct CPropertyTreeViewPrivate;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CPropertyTreeView::ContextActions)
Q_DECLARE_OPERATORS_FOR_FLAGS(CPropertyTreeView::FilterOptions)

#endif // CPROPERTYTREEVIEW_H
