#include "EditorRegistry.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "CVariantDelegatePrivate.h"
#include "CompoundFields.h"
#include "EditorEntry.h"
#include "EditorKind.h"
#include "PropertyAnnotations.h"
#include "ReadableValue.h"
#include "TypedText.h"
#include "ValueTypes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QItemEditorFactory>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <limits>
#include <memory>

namespace {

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

// The row's own hints, or else the object's, which outlive the row.
QString hintsOf(const CProperty &row)
{
    const QString own = row.editorHints();
    if (!own.isEmpty())
        return own;
    return CPropertyPrivate::annotationTextOf(row, PropertyAnnotations::EditorHintsPrefix);
}

// The editor's property that Qt's standard loading and commit use.
QByteArray valuePropertyName(const QWidget *editor, const QModelIndex &cell, const QItemEditorFactory *factory)
{
    const QByteArray name = editor->metaObject()->userProperty().name();
    if (!name.isEmpty() || !factory)
        return name;
    return factory->valuePropertyName(cell.data(Qt::EditRole).userType());
}

// Writes `value` through the model, and notes in the editor's session when
// the object ignored it; an invalid value is none the editor holds. Host
// code told of the write may delete the row or the editor.
// `attempted` is what the row was asked to take, when that is not `value`.
void commitNoting(EditSession *session, CProperty *row, QAbstractItemModel *model, const QModelIndex &cell,
                  const QVariant &value, const QVariant &attempted = QVariant())
{
    if (!value.isValid())
        return;
    const QPointer<EditSession> sessionAlive(session);
    const QPointer<CProperty> rowAlive(row);
    CPropertyPrivate::of(*row).lastWrite = CPropertyPrivate::LastWrite::None;
    model->setData(cell, value, Qt::EditRole);
    if (sessionAlive && rowAlive)
        sessionAlive->noteWrite(*rowAlive, attempted.isValid() ? attempted : value);
}

// Writes `value` into the field `cell` shows: the whole value with the
// field changed, which is what a refusal reports.
void commitField(EditSession *session, QAbstractItemModel *model, const QModelIndex &cell, const QVariant &value)
{
    CProperty *propertyRow = CPropertyModel::propertyRowAt(cell);
    if (!propertyRow)
        return;
    const QVariant attempted = CompoundFields::withField(propertyRow->value(), CPropertyModel::fieldAt(cell), value);
    commitNoting(session, propertyRow, model, cell, value, attempted);
}

bool hasDelegation(const EditorKind *kind, EditorKind::Delegation delegation)
{
    return kind && kind->delegation == delegation;
}

// The row's unit, pattern and hints, applied as the row's own editors get
// them; signals are blocked so that nothing reaches the row's live writes.
void prepare(QWidget *editor, const CVariantDelegate &delegate, const CProperty &row)
{
    if (editor) {
        const QSignalBlocker blocker(editor);
        applyUnit(editor, row);
        applyValidator(editor, row);
    }
    CVariantDelegatePrivate::applyEditorHints(delegate, editor, hintsOf(row));
}

// Begins the edit of a built editor: the cell paints only its background
// under an editor, which may not paint one of its own.
// A screen reader names an open editor by its row, and describes it as the
// row's Name cell; a name or description the editor has stays.
void nameByRow(QWidget *editor, const QModelIndex &cell)
{
    const QModelIndex name = cell.sibling(cell.row(), 0);
    if (editor->accessibleName().isEmpty())
        editor->setAccessibleName(name.data(Qt::AccessibleTextRole).toString());
    if (editor->accessibleDescription().isEmpty())
        editor->setAccessibleDescription(name.data(Qt::AccessibleDescriptionRole).toString());
}

QWidget *begin(const EditorEntry::Edit &edit, QWidget *editor, EditSession::Origin origin)
{
    if (!editor)
        return nullptr;
    editor->setAutoFillBackground(true);
    nameByRow(editor, edit.cell);
    origin.valueProperty = valuePropertyName(editor, edit.cell, edit.delegate.itemEditorFactory());
    origin.mixed = CPropertyPrivate::isMixed(edit.row);
    EditSession::begin(editor, origin);
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        markRefusedText(lineEdit, &edit.row);
    markRefusedKeys(editor);
    return editor;
}

// Qt's standard editor of the value's type, from the delegate's factory.
class StandardEntry final : public EditorEntry
{
public:
    QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &option,
                    EditSession::Origin origin) const override
    {
        origin.entry = this;
        origin.kind = nullptr;
        QWidget *editor = edit.delegate.QItemDelegate::createEditor(parent, option, edit.cell);
        prepare(editor, edit.delegate, edit.row);
        return begin(edit, editor, origin);
    }
    void load(const Edit &edit, QWidget *editor, const EditSession::Origin &, const QVariant &) const override
    {
        edit.delegate.QItemDelegate::setEditorData(editor, edit.cell);
    }
    void commit(const Edit &edit, QWidget *editor, QAbstractItemModel *model, EditSession *,
                const EditSession::Origin &) const override
    {
        edit.delegate.QItemDelegate::setModelData(editor, model, edit.cell);
    }
};

const StandardEntry standardEntry;

// One field of a compound value: Qt's standard editor of the field's type,
// over the field's range, or a font combo box for a font's family; written
// as the whole value with the field changed, live or when the edit ends as
// the commit policy says.
class FieldEntry final : public EditorEntry
{
public:
    QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &option,
                    EditSession::Origin origin) const override
    {
        origin.entry = this;
        origin.kind = nullptr;
        if (isFamily(edit.cell))
            return begin(edit, familyEditor(edit, parent), origin);
        if (isItem(edit.cell))
            return begin(edit, itemEditor(edit, parent, origin), origin);
        QWidget *editor = edit.delegate.QItemDelegate::createEditor(parent, option, edit.cell);
        const CProperty *propertyRow = CPropertyModel::propertyRowAt(edit.cell);
        if (propertyRow) {
            const CompoundFields::Range range
                = CompoundFields::rangeOf(propertyRow->value(), CPropertyModel::fieldAt(edit.cell));
            if (auto *spinBox = qobject_cast<QSpinBox *>(editor)) {
                spinBox->setRange(int(range.minimum), int(range.maximum));
                writesLive(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), edit.cell, origin);
            }
            if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor)) {
                spinBox->setDecimals(range.decimals);
                spinBox->setRange(range.minimum, range.maximum);
                writesLive(spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), edit.cell, origin);
            }
        }
        return begin(edit, editor, origin);
    }
    void load(const Edit &edit, QWidget *editor, const EditSession::Origin &origin,
              const QVariant &value) const override
    {
        if (auto *family = qobject_cast<QFontComboBox *>(editor))
            family->setCurrentFont(QFont(edit.cell.data(Qt::EditRole).toString()));
        else
            standardEntry.load(edit, editor, origin, value);
    }
    void commit(const Edit &edit, QWidget *editor, QAbstractItemModel *model, EditSession *session,
                const EditSession::Origin &origin) const override
    {
        auto *family = qobject_cast<QFontComboBox *>(editor);
        QVariant value = family ? QVariant(family->currentFont().family())
                                : editor->property(origin.valueProperty.constData());
        const auto *lineEdit = qobject_cast<const QLineEdit *>(editor);
        if (lineEdit && isItem(edit.cell) && !itemOfText(edit.cell, lineEdit->text(), &value)) {
            if (session)
                session->refuse(lineEdit->text());
            return;
        }
        commitField(session, model, edit.cell, value);
    }

private:
    static bool isItem(const QModelIndex &cell)
    {
        const CProperty *propertyRow = CPropertyModel::propertyRowAt(cell);
        return propertyRow && CompoundFields::isList(propertyRow->value());
    }
    // An item of a number or a Bool keeps its type, and text that is none
    // is no item.
    static bool itemOfText(const QModelIndex &cell, const QString &text, QVariant *item)
    {
        const int type = cell.data(Qt::EditRole).userType();
        if (!ValueTypes::isNumberOrBool(type)) {
            *item = text;
            return true;
        }
        return TypedText::convert(text, type, item);
    }
    // The editor the view's default editor gives a row of the item's type:
    // under editors by value type spin boxes for ints and doubles and a
    // check box for a Bool, else a line edit that keeps the item's type.
    static QWidget *itemEditor(const Edit &edit, QWidget *parent, const EditSession::Origin &origin)
    {
        const bool byType = CVariantDelegatePrivate::of(edit.delegate).editors.editorsByValueType;
        switch (byType ? edit.cell.data(Qt::EditRole).userType() : int(QMetaType::QString)) {
        case QMetaType::Int: {
            auto *spinBox = new QSpinBox(parent);
            spinBox->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            writesLive(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), edit.cell, origin);
            return spinBox;
        }
        case QMetaType::Double: {
            auto *spinBox = new QDoubleSpinBox(parent);
            spinBox->setDecimals(3);
            spinBox->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
            writesLive(spinBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), edit.cell, origin);
            return spinBox;
        }
        case QMetaType::Bool: {
            auto *checkBox = new QCheckBox(parent);
            writesLive(checkBox, &QCheckBox::toggled, edit.cell, origin);
            return checkBox;
        }
        default: {
            auto *lineEdit = new QLineEdit(parent);
            EditorKind::frameAsInCell(lineEdit);
            writesLive(lineEdit, &QLineEdit::textChanged, edit.cell, origin);
            return lineEdit;
        }
        }
    }
    static bool isFamily(const QModelIndex &cell)
    {
        const CProperty *propertyRow = CPropertyModel::propertyRowAt(cell);
        return propertyRow && propertyRow->value().userType() == QMetaType::QFont && CPropertyModel::fieldAt(cell) == 0;
    }
    // A choice of family ends the edit, as other combo boxes do: the commit
    // and the close go through the delegate, as Enter would.
    static QWidget *familyEditor(const Edit &edit, QWidget *parent)
    {
        auto *family = new QFontComboBox(parent);
        const QPointer<CVariantDelegate> delegate(const_cast<CVariantDelegate *>(&edit.delegate));
        QObject::connect(family, &QFontComboBox::currentFontChanged, family, [delegate, family] {
            const QPointer<QFontComboBox> open(family);
            if (delegate)
                Q_EMIT delegate->commitData(family);
            if (open && delegate)
                Q_EMIT delegate->closeEditor(family);
        });
        return family;
    }

    // Under the live commit policy each new value the user enters is
    // written as it comes. The write reaches hosts, which may take the
    // editor or the cell away.
    template <typename SpinBox, typename Signal>
    static void writesLive(SpinBox *editor, Signal changed, const QModelIndex &cell, const EditSession::Origin &origin)
    {
        if (origin.commitsOnFinish)
            return;
        const QPersistentModelIndex target(cell);
        QObject::connect(editor, changed, editor, [editor, target](auto value) {
            EditSession *session = EditSession::of(editor);
            if (!session || !target.isValid() || !session->takeInput())
                return;
            QVariant written = value;
            const bool typed = qobject_cast<QLineEdit *>(editor) && isItem(target);
            if (typed && !itemOfText(target, written.toString(), &written)) {
                session->refuse(value);
                return;
            }
            commitField(session, const_cast<QAbstractItemModel *>(target.model()), target, written);
        });
    }
};

const FieldEntry fieldEntry;

// An editor of one of the library's kinds (EditorKind): built by the row,
// through its virtual functions that subclasses may override, for the row's
// own edit type; the subclasses below build the others themselves.
class KindEntry : public EditorEntry
{
public:
    QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &option,
                    EditSession::Origin origin) const override
    {
        return finish(edit, edit.row.createEditor(parent, option), parent, option, origin);
    }
    void load(const Edit &edit, QWidget *editor, const EditSession::Origin &origin,
              const QVariant &value) const override
    {
        if (!hasDelegation(origin.kind, EditorKind::WritesLive) || !edit.row.setEditorData(editor, value))
            standardEntry.load(edit, editor, origin, value);
    }
    // The rows' own editors that write live have written already, and a
    // push button's checked state is no value of the property.
    bool commitsWhenEditEnds(const EditSession::Origin &origin) const override
    {
        if (hasDelegation(origin.kind, EditorKind::WritesLive))
            return origin.commitsOnFinish;
        return !hasDelegation(origin.kind, EditorKind::RequestsCustomWindow);
    }
    void commit(const Edit &edit, QWidget *editor, QAbstractItemModel *model, EditSession *session,
                const EditSession::Origin &origin) const override
    {
        const EditorKind *kind = origin.kind;
        if (hasDelegation(kind, EditorKind::WritesLive) || hasDelegation(kind, EditorKind::CommitsChoice)) {
            // Invalid while the editor holds none, such as a number half typed.
            const QVariant value = kind->isEditorOf(editor) ? kind->committedValue(edit.row, editor) : QVariant();
            commitNoting(session, &edit.row, model, edit.cell, value);
            return;
        }
        if (kind && kind->commitsText(edit.row)) {
            const QVariant text = edit.row.editorData(editor);
            if (text.isValid()) {
                commitNoting(session, &edit.row, model, edit.cell, text);
                return;
            }
        }
        standardEntry.commit(edit, editor, model, session, origin);
    }
    bool standsOnSetButton(const EditSession::Origin &origin) const override
    {
        return hasDelegation(origin.kind, EditorKind::RequestsCustomWindow);
    }

protected:
    // Connects the built `editor` as its kind asks; a push-button row that
    // builds none gets Qt's standard editor.
    QWidget *finish(const Edit &edit, QWidget *editor, QWidget *parent, const QStyleOptionViewItem &option,
                    EditSession::Origin origin) const
    {
        origin.entry = this;
        const bool requestsWindow = hasDelegation(origin.kind, EditorKind::RequestsCustomWindow);
        if (!editor && requestsWindow)
            return standardEntry.create(edit, parent, option, origin);
        if (editor && requestsWindow)
            CVariantDelegatePrivate::connectPushButton(edit.delegate, editor, edit.cell);
        else if (editor && origin.commitsOnFinish)
            CVariantDelegatePrivate::commitOnFinish(edit.delegate, editor, *origin.kind, &edit.row);
        else if (editor && origin.kind && origin.kind->endsOnChoice)
            CVariantDelegatePrivate::commitOnChoice(edit.delegate, editor, *origin.kind);
        prepare(editor, edit.delegate, edit.row);
        return begin(edit, editor, origin);
    }
};

const KindEntry rowKindEntry;

// A kind the delegate builds itself, and loads, rather than the row.
class BuiltKindEntry : public KindEntry
{
public:
    void load(const Edit &edit, QWidget *editor, const EditSession::Origin &origin,
              const QVariant &value) const override
    {
        if (origin.kind->isEditorOf(editor))
            origin.kind->load(editor, value);
        else
            KindEntry::load(edit, editor, origin, value);
    }
};

// The kind the type of the value chose, other than the row's own, with the
// row's range.
class ValueTypeEntry final : public BuiltKindEntry
{
public:
    QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &option,
                    EditSession::Origin origin) const override
    {
        QWidget *editor = origin.kind->create(CPropertyPrivate::editorContext(edit.row, parent));
        return finish(edit, editor, parent, option, origin);
    }
};

const ValueTypeEntry valueTypeEntry;

// The combo box of a declared enum's keys: a choice ends the edit, whose
// commit writes the chosen key's value.
class EnumKeysEntry final : public BuiltKindEntry
{
public:
    QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &,
                    EditSession::Origin origin) const override
    {
        origin.entry = this;
        QWidget *editor = origin.kind->create({&edit.row, parent, 0, 0});
        CVariantDelegatePrivate::commitOnChoice(edit.delegate, editor, *origin.kind);
        return begin(edit, editor, origin);
    }
};

const EnumKeysEntry enumKeysEntry;

// The editor of the host's creator for the row's edit type: loaded and
// committed through the property the creator names; its editFinished()
// signal, when it has one, ends the edit, commit first.
class HostEntry final : public EditorEntry
{
public:
    QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &,
                    EditSession::Origin origin) const override
    {
        const QItemEditorCreatorBase *creator
            = CVariantDelegatePrivate::of(edit.delegate).editors.hostEditorOf(edit.row.editType());
        QWidget *editor = creator ? creator->createWidget(parent) : nullptr;
        if (!editor)
            return nullptr;
        editor->setAutoFillBackground(true);
        CVariantDelegatePrivate::endOnEditFinished(edit.delegate, editor);
        CVariantDelegatePrivate::applyEditorHints(edit.delegate, editor, hintsOf(edit.row));
        nameByRow(editor, edit.cell);
        EditSession::begin(editor, origin);
        return editor;
    }
    void load(const Edit &, QWidget *editor, const EditSession::Origin &origin,
              const QVariant &value) const override
    {
        editor->setProperty(origin.valueProperty.constData(), value);
    }
    void commit(const Edit &edit, QWidget *editor, QAbstractItemModel *model, EditSession *session,
                const EditSession::Origin &origin) const override
    {
        commitNoting(session, &edit.row, model, edit.cell, editor->property(origin.valueProperty.constData()));
    }
};

const HostEntry hostEntry;

// Whether the standard editor of `type` is Qt's line edit, or none: a host
// that registered an editor of its own for a compound type, with the
// delegate's factory or Qt's default one, keeps it.
bool standardEditorIsLineEdit(const QItemEditorFactory *factory, int type)
{
    const QItemEditorFactory *inEffect = factory ? factory : QItemEditorFactory::defaultFactory();
    const std::unique_ptr<QWidget> probe(inEffect->createEditor(type, nullptr));
    return !probe || qobject_cast<QLineEdit *>(probe.get());
}

} // namespace

EditSession::Origin EditorRegistry::originOf(const QModelIndex &cell, const CProperty &row,
                                             const QItemEditorFactory *factory) const
{
    EditSession::Origin origin;
    origin.commitsOnFinish = commitsOnFinish;
    if (CPropertyModel::fieldAt(cell) >= 0) {
        origin.entry = &fieldEntry;
        return origin;
    }
    const int editType = row.editType();
    if (const QItemEditorCreatorBase *creator = hostEditorOf(editType)) {
        origin.entry = &hostEntry;
        origin.valueProperty = creator->valuePropertyName();
        return origin;
    }
    if (CPropertyModel::valueCellAt(cell) == ReadableValue::EnumKeysCell) {
        origin.entry = &enumKeysEntry;
        origin.kind = EditorKind::enumKeys();
        return origin;
    }
    const EditorKind *own = EditorKind::of(editType);
    if (editorsByValueType && !EditorKind::annotatedEditType(row)) {
        const EditorKind *byType = EditorKind::byValueType(row);
        const int type = row.value().userType();
        if (byType && TypedText::isCompound(type) && !standardEditorIsLineEdit(factory, type))
            byType = nullptr;
        if (byType != own) {
            origin.entry = byType ? static_cast<const EditorEntry *>(&valueTypeEntry) : &standardEntry;
            origin.kind = byType;
            return origin;
        }
    }
    origin.entry = own ? static_cast<const EditorEntry *>(&rowKindEntry) : &standardEntry;
    origin.kind = own;
    return origin;
}

QItemEditorCreatorBase *EditorRegistry::hostEditorOf(int editType) const
{
    const auto found = hostEditors.find(editType);
    return found == hostEditors.end() ? nullptr : found->second.get();
}
