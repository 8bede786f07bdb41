#include "CVariantDelegate.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "CVariantDelegatePrivate.h"
#include "CustomWindowRequest.h"
#include "EditSession.h"
#include "EditorHints.h"
#include "EditorKind.h"
#include "EventPosition.h"
#include "PropertyAnnotations.h"
#include "ReadableValue.h"
#include "RowDefault.h"
#include "SharedObjects.h"
#include "SignatureConnection.h"
#include "TypedText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QItemEditorFactory>
#include <QtWidgets/QStyle>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolTip>

namespace {

bool hasSignal(const QWidget *widget, const char *signature)
{
    return widget->metaObject()->indexOfSignal(signature) != -1;
}

// A row's unit follows the number in its spin boxes, after a space, which
// editor hints cannot give; hints, applied after, may still change it.
void applyUnit(QWidget *editor, const CProperty &row)
{
    if (!qobject_cast<QSpinBox *>(editor) && !qobject_cast<QDoubleSpinBox *>(editor))
        return;
    const QString unit = CPropertyPrivate::annotationTextOf(row, PropertyAnnotations::UnitPrefix);
    if (!unit.isEmpty())
        editor->setProperty("suffix", QString(QLatin1Char(' ') + unit));
}

// A line edit of a row with a pattern takes text that can still match it,
// and writes only text that does.
void applyValidator(QWidget *editor, const CProperty &row)
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    const QString pattern = CPropertyPrivate::annotationTextOf(row, PropertyAnnotations::ValidatorPrefix);
    if (!lineEdit || pattern.isEmpty())
        return;
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    if (!expression.isValid()) {
        qWarning("CVariantDelegate: the pattern of %s is no regular expression: %s", qPrintable(row.name()),
                 qPrintable(expression.errorString()));
        return;
    }
    lineEdit->setValidator(new QRegularExpressionValidator(expression, lineEdit));
}

QString formatRefusal()
{
    //: Tooltip of a line edit whose text does not match the row's pattern.
    return QCoreApplication::translate("CPropertyTreeView", "文本不符合要求的格式");
}

// Why the row would not take `text` from `lineEdit`; empty when it would.
QString refusalOf(const QLineEdit *lineEdit, const CProperty *row, const QString &text)
{
    if (!lineEdit->hasAcceptableInput())
        return formatRefusal();
    QVariant value;
    if (row && !TypedText::lineEditValue(lineEdit, *row, text, &value))
        //: Tooltip of a line edit whose text is no number or Bool of the row's type.
        return QCoreApplication::translate("CPropertyTreeView", "文本不是此属性类型的值");
    return {};
}

// While a line edit holds text that its row would not take, the text is
// drawn in an error colour and the tooltip says why; both go back once the
// text fits.
void markRefusedText(QLineEdit *lineEdit, CProperty *row)
{
    const QPointer<CProperty> watched(row);
    const QPalette normal = lineEdit->palette();
    const QString normalTip = lineEdit->toolTip();
    QObject::connect(lineEdit, &QLineEdit::textChanged, lineEdit,
                     [lineEdit, watched, normal, normalTip](const QString &text) {
                         const QString why = refusalOf(lineEdit, watched, text);
                         QPalette shown = normal;
                         if (!why.isEmpty())
                             shown.setColor(QPalette::Text, QColor(Qt::red));
                         lineEdit->setPalette(shown);
                         lineEdit->setToolTip(why.isEmpty() ? normalTip : why);
                     });
}

// Why a key typed into `editor` was refused.
QString keyRefusalOf(const QWidget *editor)
{
    QString minimum;
    QString maximum;
    if (const auto *spinBox = qobject_cast<const QSpinBox *>(editor)) {
        minimum = spinBox->locale().toString(spinBox->minimum());
        maximum = spinBox->locale().toString(spinBox->maximum());
    } else if (const auto *spinBox = qobject_cast<const QDoubleSpinBox *>(editor)) {
        minimum = spinBox->textFromValue(spinBox->minimum());
        maximum = spinBox->textFromValue(spinBox->maximum());
    } else {
        return formatRefusal();
    }
    //: Tooltip of a spin box that refused a key: the value would leave its range.
    return QCoreApplication::translate("CPropertyTreeView", "在 %1 和 %2 之间").arg(minimum, maximum);
}

// A key that the editor's validator or range refuses marks the editor for
// a moment, as refused text is marked, with the reason; the edit goes on.
void markRefusedKeys(QWidget *editor)
{
    auto *typed = qobject_cast<QLineEdit *>(editor);
    if (!typed)
        typed = editor->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    if (!typed)
        return;
    QObject::connect(typed, &QLineEdit::inputRejected, editor, [editor] {
        constexpr int markedForMs = 1500;
        const QPalette before = editor->palette();
        const QString tipBefore = editor->toolTip();
        QPalette marked = before;
        marked.setColor(QPalette::Text, QColor(Qt::red));
        editor->setPalette(marked);
        editor->setToolTip(keyRefusalOf(editor));
        const QString tip = editor->toolTip();
        // Unless something marked it otherwise meanwhile.
        QTimer::singleShot(markedForMs, editor, [editor, before, tipBefore, marked, tip] {
            if (editor->palette() == marked && editor->toolTip() == tip) {
                editor->setPalette(before);
                editor->setToolTip(tipBefore);
            }
        });
    });
}

// Where a reset button is drawn: a square at the cell's right end.
QRect resetButtonRect(const QStyleOptionViewItem &option)
{
    const int side = qMin(option.rect.height(), option.rect.width());
    return QRect(option.rect.right() - side + 1, option.rect.top(), side, option.rect.height());
}

// The cell beside its reset button, when it draws one.
QStyleOptionViewItem besideResetButton(const QStyleOptionViewItem &option, bool button)
{
    QStyleOptionViewItem beside(option);
    if (button)
        beside.rect.setRight(resetButtonRect(option).left() - 1);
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

// Where a push-button row's "Set" button is drawn: at the cell's right end.
QRect setButtonRect(const QStyleOptionViewItem &option)
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin);
    const int width = qMin(option.rect.width(), option.fontMetrics.horizontalAdvance(QStringLiteral("Set")) + 2 * margin);
    return QRect(option.rect.right() - width + 1, option.rect.top(), width, option.rect.height());
}

// A tooltip's text as Qt's delegates write it: numbers and dates in the
// locale's form, ten significant digits for doubles.
QString toolTipText(const QVariant &value, const QLocale &locale)
{
    switch (value.userType()) {
    case QMetaType::Float:
        return locale.toString(value.toFloat());
    case QMetaType::Double:
        return locale.toString(value.toDouble(), 'g', 10);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return locale.toString(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return locale.toString(value.toULongLong());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::LongFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::LongFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::LongFormat);
    default:
        return value.toString();
    }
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

// Whether `row` shows objects edited together that hold different values.
bool isMixed(const CProperty &row)
{
    const SharedObjects *shared = CPropertyPrivate::sharedRowsOf(row);
    return shared && shared->isMixed(row);
}

bool hasDelegation(const EditorKind *kind, EditorKind::Delegation delegation)
{
    return kind && kind->delegation == delegation;
}

// The row's own hints, or else the object's, which outlive the row.
QString hintsOf(const CProperty &row)
{
    const QString own = row.editorHints();
    if (!own.isEmpty())
        return own;
    return CPropertyPrivate::annotationTextOf(row, PropertyAnnotations::EditorHintsPrefix);
}

bool hasEditTypeAnnotation(const CProperty &row)
{
    return EditorKind::annotatedEditType(row).has_value();
}

// How an edit of `index` begins now: the view's settings may change while
// the editor is open, and the edit keeps them.
EditSession::Origin originOf(const QModelIndex &index, const CProperty &row, const CVariantDelegatePrivate &d)
{
    if (CPropertyModel::valueCellAt(index) == ReadableValue::EnumKeysCell)
        return {EditorKind::enumKeys(), d.commitsOnFinish, {}};
    if (d.editorsByValueType && !hasEditTypeAnnotation(row)) {
        const EditorKind *kind = EditorKind::byValueType(row);
        return {kind, d.commitsOnFinish, {}, kind != EditorKind::of(row.editType())};
    }
    return {EditorKind::of(row.editType()), d.commitsOnFinish, {}};
}

// Whether the delegate builds and loads the editor itself; the row builds
// and loads the editors of its own edit type, through functions that
// subclasses may override.
bool isBuiltByDelegate(const EditSession::Origin &origin)
{
    return origin.kind && (origin.byValueType || origin.kind->delegation == EditorKind::CommitsChoice);
}

// The editor's property that Qt's standard loading and commit use.
QByteArray valuePropertyName(const QWidget *editor, const QModelIndex &index, const QItemEditorFactory *factory)
{
    const QByteArray name = editor->metaObject()->userProperty().name();
    if (!name.isEmpty() || !factory)
        return name;
    return factory->valuePropertyName(index.data(Qt::EditRole).userType());
}

// Writes `value` through the model, and notes in the editor's session when
// the object ignored it; an invalid value is none the editor holds. Host
// code told of the write may delete the row or the editor.
void commitNoting(EditSession *session, CProperty *row, QAbstractItemModel *model, const QModelIndex &index,
                  const QVariant &value)
{
    if (!value.isValid())
        return;
    const QPointer<EditSession> sessionAlive(session);
    const QPointer<CProperty> rowAlive(row);
    CPropertyPrivate::of(*row).lastWrite = CPropertyPrivate::LastWrite::None;
    model->setData(index, value, Qt::EditRole);
    if (sessionAlive && rowAlive)
        sessionAlive->noteWrite(*rowAlive, value);
}

// Whether the end of an edit that began under `origin` writes: the rows'
// own editors that write live have written already, and a push button's
// checked state is no value of the property.
bool commitsWhenEditEnds(const EditSession::Origin &origin)
{
    if (hasDelegation(origin.kind, EditorKind::WritesLive))
        return origin.commitsOnFinish;
    return !hasDelegation(origin.kind, EditorKind::RequestsCustomWindow);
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

void CVariantDelegatePrivate::paintWithSetButton(const CVariantDelegate &delegate, QPainter *painter,
                                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QRect button = setButtonRect(option);
    QStyleOptionViewItem value(option);
    value.rect.setRight(button.left() - 1);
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
    const bool button = session && hasDelegation(session->origin().kind, EditorKind::RequestsCustomWindow);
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
    if (event->type() == QEvent::MouseButtonRelease && CPropertyModel::valueCellAt(index) == ReadableValue::SetButtonCell) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && setButtonRect(cell).contains(eventPosition(mouse))) {
            Q_EMIT signalCustomWindow(CustomWindowRequest::text(index));
            return true;
        }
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

QWidget *CVariantDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // Indexes that are not rows of a property model get Qt's own handling.
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row)
        return QItemDelegate::createEditor(parent, option, index);
    EditSession::Origin origin = originOf(index, *row, *d);
    if (const QItemEditorCreatorBase *creator = d->hostEditorOf(*row))
        return CVariantDelegatePrivate::createHostEditor(*this, *creator, parent, row);
    QWidget *editor = nullptr;
    if (hasDelegation(origin.kind, EditorKind::CommitsChoice)) {
        editor = origin.kind->create({row, parent, 0, 0});
        commitOnChoice(editor, *origin.kind);
    } else {
        if (isBuiltByDelegate(origin))
            editor = origin.kind->create(CPropertyPrivate::editorContext(*row, parent));
        else if (origin.kind)
            editor = row->createEditor(parent, option);
        const bool requestsWindow = hasDelegation(origin.kind, EditorKind::RequestsCustomWindow);
        if (editor && requestsWindow)
            connectPushButton(editor, index);
        else if (editor && origin.commitsOnFinish)
            commitOnFinish(editor, *origin.kind, row);
        if (!editor && (!origin.kind || requestsWindow)) {
            origin.kind = nullptr;
            editor = QItemDelegate::createEditor(parent, option, index);
        }
        if (editor) {
            const QSignalBlocker blocker(editor);
            applyUnit(editor, *row);
            applyValidator(editor, *row);
        }
        applyEditorHints(editor, hintsOf(*row));
    }
    if (editor) {
        // The cell paints only its background under an editor, which may
        // not paint one of its own.
        editor->setAutoFillBackground(true);
        origin.valueProperty = valuePropertyName(editor, index, itemEditorFactory());
        origin.mixed = isMixed(*row);
        EditSession::begin(editor, origin);
        if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
            markRefusedText(lineEdit, row);
        markRefusedKeys(editor);
    }
    return editor;
}

QWidget *CVariantDelegatePrivate::createHostEditor(const CVariantDelegate &delegate,
                                                   const QItemEditorCreatorBase &creator, QWidget *parent,
                                                   CProperty *row)
{
    QWidget *editor = creator.createWidget(parent);
    if (!editor)
        return nullptr;
    editor->setAutoFillBackground(true);
    if (hasSignal(editor, "editFinished()")) {
        SignatureConnection::connect(editor, SIGNAL(editFinished()), delegate.m_signalMapper, SLOT(map()));
        delegate.m_signalMapper->setMapping(editor, static_cast<QObject *>(editor));
    }
    delegate.applyEditorHints(editor, hintsOf(*row));
    EditSession::begin(editor, {nullptr, delegate.d->commitsOnFinish, creator.valuePropertyName(), false, true});
    return editor;
}

const QItemEditorCreatorBase *CVariantDelegatePrivate::hostEditorOf(const CProperty &row) const
{
    return hostEditorOf(row.editType());
}

const QItemEditorCreatorBase *CVariantDelegatePrivate::hostEditorOf(int editType) const
{
    const auto found = hostEditors.find(editType);
    return found == hostEditors.end() ? nullptr : found->second.get();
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
    if (hasSignal(editor, "editFinished()")) {
        if (request)
            SignatureConnection::connect(editor, SIGNAL(editFinished()), request, SLOT(update()));
        SignatureConnection::connect(editor, SIGNAL(editFinished()), m_signalMapper, SLOT(map()));
        m_signalMapper->setMapping(editor, static_cast<QObject *>(editor));
    }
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
    const EditSession::Origin origin = session ? session->origin() : originOf(index, *row, *d);
    // Loading never writes: a refresh reloads open editors, and one the row
    // built under another edit type would hand the loaded value to the
    // row's live writes. Nor may it commit, close or open a window.
    m_signalMapper->blockSignals(true);
    editor->blockSignals(true);
    const QVariant value = index.model()->data(index, Qt::EditRole);
    if (origin.hostEditor)
        editor->setProperty(origin.valueProperty.constData(), value);
    else if (isBuiltByDelegate(origin) && origin.kind->isEditorOf(editor))
        origin.kind->load(editor, value);
    else if (!hasDelegation(origin.kind, EditorKind::WritesLive) || !row->setEditorData(editor, value))
        QItemDelegate::setEditorData(editor, index);
    // No value of the objects is theirs all: text opens empty. Loading
    // through the row unblocks the editor's signals.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor); lineEdit && isMixed(*row)) {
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
    const EditSession::Origin origin = session ? session->origin() : originOf(index, *row, *d);
    if (!commitsWhenEditEnds(origin) || (session && !session->takeInput()))
        return;
    const EditorKind *kind = origin.kind;
    if (hasDelegation(kind, EditorKind::WritesLive) || hasDelegation(kind, EditorKind::CommitsChoice)) {
        // Invalid while the editor holds none, such as a number half typed.
        const QVariant value = kind->isEditorOf(editor) ? kind->committedValue(*row, editor) : QVariant();
        commitNoting(session, row, model, index, value);
        return;
    }
    if (kind && kind->commitsText(*row)) {
        const QVariant text = row->editorData(editor);
        if (text.isValid()) {
            commitNoting(session, row, model, index, text);
            return;
        }
    }
    if (origin.hostEditor) {
        commitNoting(session, row, model, index, editor->property(origin.valueProperty.constData()));
        return;
    }
    QItemDelegate::setModelData(editor, model, index);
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
