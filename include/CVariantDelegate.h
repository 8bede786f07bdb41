#ifndef CVARIANTDELEGATE_H
#define CVARIANTDELEGATE_H

#include "PropertyTreeViewGlobal.h"

#include <QtWidgets/QItemDelegate>

#include <memory>

QT_BEGIN_NAMESPACE
class QSignalMapper;
class QTimer;
QT_END_NAMESPACE

class CProperty;
struct CVariantDelegatePrivate;
struct EditorKind;

/// \brief The item delegate of the property view.
///
/// Rows edited with one of their own editors (CProperty::createEditor()) get
/// it, with the row's editor hints applied; every other row gets Qt's
/// standard editor. A click on a push-button editor is turned into a
/// custom-window request "name@@value". The view creates and owns its
/// delegate; see CPropertyTreeView::getQVariantDelegate().
///
/// \since 1.0
class PROPERTYTREEVIEW_EXPORT CVariantDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    /// \brief Creates the delegate.
    /// \param parent The delegate's Qt parent, which owns it.
    explicit CVariantDelegate(QObject *parent = nullptr);
    /// Destroys the delegate and its signal mapper and timer.
    ~CVariantDelegate() override;

    /// \brief Qt's size hint, five pixels taller.
    /// \reimp{QItemDelegate::sizeHint()}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /// \brief Builds the row's own editor, or Qt's standard one, with the
    /// row's editor hints applied; none for a combo-box row without
    /// "_ComboBoxItem_<name>".
    /// \reimp{QItemDelegate::createEditor()}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    /// \brief Loads the row's value into the editor without writing anything
    /// back.
    /// \reimp{QItemDelegate::setEditorData()}
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    /// \brief Commits the editor's value.
    ///
    /// Line edits, spin boxes and check boxes have written every change
    /// already; a combo box writes its current text, and other editors
    /// commit the Qt way.
    /// \reimp{QItemDelegate::setModelData()}
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    /// \brief Qt's painting of a cell; under readable values a push-button
    /// row's value gets a "Set" button at its trailing end (the right end,
    /// the left one in a right-to-left layout). Under an open editor only
    /// the cell's background is painted.
    /// \reimp{QItemDelegate::paint()}
    /// \since 1.1
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /// \brief Qt's placing of an editor over its cell; the push button of a
    /// row that draws a "Set" button stands where that is drawn, beside the
    /// value's text.
    /// \reimp{QItemDelegate::updateEditorGeometry()}
    /// \since 2.4
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    /// \brief Qt's handling of input in a cell; a click on a drawn "Set"
    /// button asks for the custom window at once.
    /// \reimp{QItemDelegate::editorEvent()}
    /// \since 1.1
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    /// \brief Qt's tooltips, shown as plain text: markup in a description or
    /// a value is shown as it is written.
    /// \reimp{QAbstractItemDelegate::helpEvent()}
    /// \since 2.0
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

Q_SIGNALS:
    /// \brief The push button of a row was clicked.
    /// \param request The custom-window request, "name@@value".
    void signalCustomWindow(QString request);

private Q_SLOTS:
    void eidtorText(QString str);
    void setTime();

protected:
    /// \brief Qt's handling of an editor's events; Tab and Shift+Tab also
    /// leave a line edit whose validator does not accept its text, which
    /// Qt would keep open: it closes, writing nothing.
    /// \reimp{QItemDelegate::eventFilter()}
    /// \since 2.2
    bool eventFilter(QObject *object, QEvent *event) override;
    /// \brief Qt's drawing of a cell's text; in a right-to-left layout a
    /// text that reads left to right, such as a number with its unit, keeps
    /// its reading order ("100 ms", not "ms 100") at the cell's leading
    /// edge, and is elided at its own end.
    /// \reimp{QItemDelegate::drawDisplay()}
    /// \since 2.5
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;

private:
    void applyEditorHints(QWidget *editor, const QString &hints) const;
    void connectPushButton(QWidget *editor, const QModelIndex &index) const;
    void commitOnFinish(QWidget *editor, const EditorKind &kind, CProperty *row) const;
    void commitOnChoice(QWidget *editor, const EditorKind &kind) const;

    QSignalMapper *m_signalMapper;
    QTimer *m_timer;
    // Everything else the delegate keeps, so that it can grow without
    // changing the class's layout.
    const std::unique_ptr<CVariantDelegatePrivate> d;

    friend struct CVariantDelegatePrivate;
};

#endif // CVARIANTDELEGATE_H
