#include "CVariantDelegate.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "CVariantDelegatePrivate.h"
#include "CustomWindowRequest.h"
#include "EditSession.h"
#include "EditorEntry.h"
#include "EditorHints.h"
#include "EditorKind.h"
#include "EventPosition.h"
#include "ReadableValue.h"
#include "RowDefault.h"
#include "SignatureConnection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>

namespace {

bool hasSignal(const QWidget *widget, const char *signature)
{
    return widget->metaObject()->indexOfSignal(signature) != -1;
}

// A button `width` wide at the cell's trailing end: its right end, its left
// end in a right-to-left layout.
QRect atTrailingEnd(const QStyleOptionViewItem &option, int width)
{
    const QRect leftToRight(option.rect.right() - width + 1, option.rect.top(), width, option.rect.height());
    return QStyle::visualRect(option.direction, option.rect, leftToRight);
}

// The part of the cell before `button`, which stands at its trailing end.
QRect before(const QStyleOptionViewItem &option, const QRect &button)
{
    QRect rest = option.rect;
    if (option.direction == Qt::RightToLeft)
        rest.setLeft(button.right() + 1);
    else
        rest.setRight(button.left() - 1);
    return rest;
}

// Where a reset button is drawn: a square at the cell's trailing end.
QRect resetButtonRect(const QStyleOptionViewItem &option)
{
    return atTrailingEnd(option, qMin(option.rect.height(), option.rect.width()));
}

// The cell beside its reset button, when it draws one.
QStyleOptionViewItem besideResetButton(const QStyleOptionViewItem &option, bool button)
{
    QStyleOptionViewItem beside(option);
    if (button)
        beside.rect = before(option, resetButtonRect(option));
    return beside;
}

void drawResetButton(QPainter *painter, const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton reset;
    reset.rect = resetButtonRect(option);
    reset.state = (option.state & QStyle::State_Enabled) | QStyle::State_Raised;
    reset.palette = option.palette;
    reset.fontMetrics = option.fontMetrics;
    reset.icon = style->standardIcon(QStyle::SP_BrowserReload, nullptr, option.widget);
    reset.iconSize = QSize(reset.rect.height() / 2, reset.rect.height() / 2);
    if (reset.icon.isNull())
        reset.text = QString(QChar(0x21BA));
    style->drawControl(QStyle::CE_PushButton, &reset, painter, option.widget);
}

// Where a push-button row's "Set" button is drawn: at the cell's trailing end.
QRect setButtonRect(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin);
    const int width = qMin(option.rect.width(), option.fontMetrics.horizontalAdvance(QStringLiteral("Set")) + 2 * margin);
    return atTrailingEnd(option, width);
}

// A tooltip's text as Qt's delegates write it: numbers and dates in the
// locale's form, ten significant digits for doubles.
QString toolTipText(const QVariant &value, const QLocale &locale)
{
    return ReadableValue::localeText(value, locale, QLocale::LongFormat, 10);
}

// What a reset button tells: the default it puts back.
QString resetToolTip(const QModelIndex &index)
{
    const CProperty *row = CPropertyModel::itemAt(index);
    const QVariant fallback = row ? RowDefault::defaultOf(CPropertyPrivate::cacheOf(*row), row->propertyObject(),
                                                          row->name(), row->value())
                                  : QVariant();
    //: Tooltip of a row's reset button: the default it puts back.
    return QCoreApplication::translate("CPropertyTreeView", "重置为 %1").arg(fallback.toString());
}

// Qt takes a tooltip for rich text when it looks like markup, which would
// hide what a host or a user wrote and could load images.
QString asPlainText(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

// A key or click that may change what an editor holds; the keys that end an
// edit do not.
bool isValueInput(const QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return true;
    }
}

} // namespace

CVariantDelegate::CVariantDelegate(QObject *parent)
    : QItemDelegate(parent)
    , d(std::make_unique<CVariantDelegatePrivate>())
{
    m_signalMapper = new QSignalMapper(this);
    // Commit before close: an editor that reports editFinished() keeps what
    // the user entered. Qt 6's mapper maps objects, not widgets, so the
    // editor comes back as an object; each signal has a connection of its
    // own, so that a host that deletes the delegate on the commit stops the
    // close.
    connect(m_signalMapper, &QSignalMapper::mappedObject, this,
            [this](QObject *editor) { Q_EMIT commitData(qobject_cast<QWidget *>(editor)); });
    connect(m_signalMapper, &QSignalMapper::mappedObject, this,
            [this](QObject *editor) { Q_EMIT closeEditor(qobject_cast<QWidget *>(editor)); });
    m_timer = new QTimer(this);
    SignatureConnection::connect(m_timer, SIGNAL(timeout()), this, SLOT(setTime()));
}

CVariantDelegate::~CVariantDelegate()
{
    delete m_signalMapper;
    delete m_timer;
}

QSize CVariantDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(0, 5);
}

void CVariantDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const bool setButton = CPropertyModel::valueCellAt(index) == ReadableValue::SetButtonCell;
    if (view && !setButton && index.column() == 1 && view->indexWidget(index)) {
        drawBackground(painter, option, index);
        return;
    }
    const bool resetButton = d->drawsResetButton(index);
    if (resetButton) {
        drawBackground(painter, option, index);
        drawResetButton(painter, option);
    }
    const QStyleOptionViewItem cell = besideResetButton(option, resetButton);
    if (!setButton) {
        QItemDelegate::paint(painter, cell, index);
        return;
    }
    CVariantDelegatePrivate::paintWithSetButton(*this, painter, cell, index);
}

// Qt would lay such a text out as a right-to-left paragraph, which moves a
// unit or a sign to the other side of its number.
void CVariantDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                   const QString &text) const
{
    if (option.direction != Qt::RightToLeft || text.isRightToLeft()) {
        QItemDelegate::drawDisplay(painter, option, rect, text);
        return;
    }
    QStyleOptionViewItem leftToRight(option);
    leftToRight.direction = Qt::LeftToRight;
    leftToRight.displayAlignment
        = QStyle::visualAlignment(Qt::RightToLeft, option.displayAlignment) | Qt::AlignAbsolute;
    QItemDelegate::drawDisplay(painter, leftToRight, rect, text);
}

void CVariantDelegatePrivate::paintWithSetButton(const CVariantDelegate &delegate, QPainter *painter,
                                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QRect button = setButtonRect(option);
    QStyleOptionViewItem value(option);
    value.rect = before(option, button);
    delegate.QItemDelegate::paint(painter, value, index);
    QStyleOptionButton set;
    set.rect = button;
    set.text = QStringLiteral("Set");
    set.state = option.state & QStyle::State_Enabled;
    set.fontMetrics = option.fontMetrics;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &set, painter, option.widget);
}

void CVariantDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    const EditSession *session = EditSession::of(editor);
    const bool button = session && session->origin().entry->standsOnSetButton(session->origin());
    if (button && CPropertyModel::valueCellAt(index) == ReadableValue::SetButtonCell)
        editor->setGeometry(setButtonRect(besideResetButton(option, d->drawsResetButton(index))));
    else
        QItemDelegate::updateEditorGeometry(editor, option, index);
}

bool CVariantDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress)
        d->resetClicked = QPersistentModelIndex();
    const bool resetButton = d->drawsResetButton(index);
    const bool onResetButton = resetButton && (event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && resetButtonRect(option).contains(eventPosition(static_cast<QMouseEvent *>(event)));
    if (onResetButton) {
        d->resetClicked = index;
        if (d->resetsValue)
            d->resetsValue(index);
        return true;
    }
    const QStyleOptionViewItem cell = besideResetButton(option, resetButton);
    if (CPropertyModel::valueCellAt(index) == ReadableValue::SetButtonCell
        && CVariantDelegatePrivate::pressesSetButton(event, setButtonRect(cell))) {
        Q_EMIT signalCustomWindow(CustomWindowRequest::text(index));
        return true;
    }
    return QItemDelegate::editorEvent(event, model, option, index);
}

bool CVariantDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QItemDelegate::helpEvent(event, view, option, index);
    const bool onResetButton = d->drawsResetButton(index) && resetButtonRect(option).contains(event->pos());
    const QString text = onResetButton ? resetToolTip(index) : toolTipText(index.data(Qt::ToolTipRole), option.locale);
    QToolTip::showText(event->globalPos(), asPlainText(text), view->viewport(), view->visualRect(index));
    event->setAccepted(!text.isEmpty());
    return event->isAccepted();
}

// A left click on the drawn button, or the keys that press a focused push
// button.
bool CVariantDelegatePrivate::pressesSetButton(const QEvent *event, const QRect &button)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        return mouse->button() == Qt::LeftButton && button.contains(eventPosition(mouse));
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool CVariantDelegatePrivate::drawsResetButton(const QModelIndex &index)
{
    return CPropertyModel::itemAt(index) && index.data(CPropertyModel::ResetButtonRole).toBool();
}

bool CVariantDelegate::eventFilter(QObject *object, QEvent *event)
{
    // An editor being destroyed gives up the focus: Qt would commit and
    // close it, half destroyed. The view lets it go once it is.
    EditSession *session = EditSession::of(object);
    if (session && session->isEditorGoing())
        return true;
    if (session && isValueInput(event))
        session->touch();
    auto *lineEdit = qobject_cast<QLineEdit *>(object);
    if (lineEdit && event->type() == QEvent::KeyPress && session && !lineEdit->hasAcceptableInput()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            Q_EMIT closeEditor(lineEdit, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
            return true;
        }
    }
    return QItemDelegate::eventFilter(object, event);
}

// The registry chooses the entry that builds the editor; the edit's
// session keeps it, and loading and commit ask it.
QWidget *CVariantDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // Indexes that are not rows of a property model get Qt's own handling.
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row)
        return QItemDelegate::createEditor(parent, option, index);
    const EditSession::Origin origin = d->editors.originOf(index, *row, itemEditorFactory());
    return origin.entry->create({*this, *row, index}, parent, option, origin);
}

void CVariantDelegatePrivate::endOnEditFinished(const CVariantDelegate &delegate, QWidget *editor)
{
    if (hasSignal(editor, "editFinished()")) {
        SignatureConnection::connect(editor, SIGNAL(editFinished()), delegate.m_signalMapper, SLOT(map()));
        delegate.m_signalMapper->setMapping(editor, static_cast<QObject *>(editor));
    }
}

void CVariantDelegate::connectPushButton(QWidget *editor, const QModelIndex &index) const
{
    CustomWindowRequest *request = nullptr;
    if (hasSignal(editor, "clicked()")) {
        request = new CustomWindowRequest(editor, m_signalMapper, index);
        SignatureConnection::connect(editor, SIGNAL(clicked()), request, SLOT(update()));
        SignatureConnection::connect(editor, SIGNAL(clicked()), m_signalMapper, SLOT(map()));
        SignatureConnection::connect(m_signalMapper, SIGNAL(mappedString(QString)), this,
                                     SLOT(eidtorText(QString)), Qt::UniqueConnection);
    }
    // The request follows the value before the mapper sends it.
    if (request && hasSignal(editor, "editFinished()"))
        SignatureConnection::connect(editor, SIGNAL(editFinished()), request, SLOT(update()));
    CVariantDelegatePrivate::endOnEditFinished(*this, editor);
}

// The row's editor writes nothing as it goes; the edit's commit writes.
// A check box or combo box choice ends the edit: commit, then close, as
// for an editor that reports editFinished().
void CVariantDelegate::commitOnFinish(QWidget *editor, const EditorKind &kind, CProperty *row) const
{
    QObject::disconnect(editor, nullptr, row, nullptr);
    commitOnChoice(editor, kind);
}

// The editor's choice ends the edit: commit, then close.
void CVariantDelegate::commitOnChoice(QWidget *editor, const EditorKind &kind) const
{
    if (kind.finishingSignal) {
        SignatureConnection::connect(editor, kind.finishingSignal, m_signalMapper, SLOT(map()));
        m_signalMapper->setMapping(editor, static_cast<QObject *>(editor));
    }
}

void CVariantDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    EditSession *session = EditSession::of(editor);
    // The view loads an open editor whenever its cell is announced; the
    // announcement of what the editor itself wrote leaves it as it is.
    if (session && session->isWriting())
        return;
    const EditSession::Origin origin = session ? session->origin() : d->editors.originOf(index, *row, itemEditorFactory());
    // Loading never writes: a refresh reloads open editors, and one the row
    // built under another edit type would hand the loaded value to the
    // row's live writes. Nor may it commit, close or open a window.
    m_signalMapper->blockSignals(true);
    editor->blockSignals(true);
    origin.entry->load({*this, *row, index}, editor, origin, index.model()->data(index, Qt::EditRole));
    // No value of the objects is theirs all: text opens empty. Loading
    // through the row unblocks the editor's signals.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor); lineEdit && CPropertyPrivate::isMixed(*row)) {
        const QSignalBlocker blocker(lineEdit);
        lineEdit->clear();
        lineEdit->setPlaceholderText(QString(QChar(0x2014)));
    }
    editor->blockSignals(false);
    m_signalMapper->blockSignals(false);
    if (session)
        session->loaded();
}

// An edit in which the user entered nothing writes nothing, also where the
// editor cannot show the value as it is: rounded, clamped, or as text.
void CVariantDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Text that a validator or input mask does not accept is never written.
    const auto *lineEdit = qobject_cast<const QLineEdit *>(editor);
    if (lineEdit && !lineEdit->hasAcceptableInput())
        return;
    EditSession *session = EditSession::of(editor);
    if (session && session->isEditorGoing())
        return;
    const EditSession::Origin origin = session ? session->origin() : d->editors.originOf(index, *row, itemEditorFactory());
    if (!origin.entry->commitsWhenEditEnds(origin) || (session && !session->takeInput()))
        return;
    origin.entry->commit({*this, *row, index}, editor, model, session, origin);
}

// Signals are blocked so that no assignment reaches the row's live writes.
void CVariantDelegate::applyEditorHints(QWidget *editor, const QString &hints) const
{
    if (!editor || hints.isEmpty())
        return;
    const QVector<EditorHints::Assignment> assignments = EditorHints::parse(hints);
    editor->blockSignals(true);
    for (const EditorHints::Assignment &assignment : assignments) {
        const QByteArray name = assignment.name.toUtf8();
        editor->setProperty(name.constData(), assignment.value);
    }
    editor->blockSignals(false);
}

void CVariantDelegate::eidtorText(QString str)
{
    Q_EMIT signalCustomWindow(str);
}

void CVariantDelegate::setTime()
{
    m_timer->stop();
}
