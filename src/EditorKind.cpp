/*
 * Chooses an in-place editor for a property row and supplies the functions that build, load and
 * read it. A kind is found by its edit type number in a fixed table or by the type of the row's
 * value; the kinds for enum keys, colours and fonts stand outside that table and are reached by
 * value type, or through enumKeys(). Several editors write as they change, some through
 * EditSession::writeInput(), while others leave the value to be fetched through committedValue().
 * The matching of combo items and check states is shared with callers that have no editor open.
 */
#include "EditorKind.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "ColorFontEditor.h"
#include "EditSession.h"
#include "EnumValue.h"
#include "ObjectCache.h"
#include "PropertyAnnotations.h"
#include "ReadableValue.h"
#include "SignatureConnection.h"
#include "TypedText.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyle>

#include <cmath>
#include <limits>

namespace {

QVariant comboItems(const CProperty &row)
{
    return CPropertyPrivate::annotationOf(row, PropertyAnnotations::ComboBoxItemPrefix);
}

// The combo entry a row opens on: the last item that starts with the current
// value, a dash appended to values shorter than three characters so that 1
// picks "1-..." rather than "10-...".
int matchingComboItem(const QStringList &items, QString key)
{
    // With the items "1-Low" and "10-High", the value 1 is searched as "1-" and finds the first
    // alone. A value of three or more characters, such as 100, is searched as it is.
    if (key.size() < 3)
        key += QLatin1Char('-');
    int match = -1;
    for (int i = 0; i < items.size(); ++i) {
        // The loop does not stop at a match, so a later item that also starts with the key
        // replaces an earlier one.
        if (items.at(i).startsWith(key))
            match = i;
    }
    return match;
}

// The item of `items` a combo box opens on for `value`; null for none.
QString itemMatching(const QVariant &items, const QVariant &value)
{
    // An invalid variant means the row has no items annotation; the null text returned is the same
    // as for a value no item matches.
    if (!items.isValid())
        return {};
    const QStringList texts = items.toStringList();
    const int match = matchingComboItem(texts, value.toString());
    return match == -1 ? QString() : texts.at(match);
}

// Ints are check-state numbers; a Bool means checked or not. Numbers
// beyond the three states show checked, as QCheckBox would show them.
Qt::CheckState checkState(const QVariant &data)
{
    // Bools are handled apart because true converts to 1, the number of the partly checked state.
    if (data.userType() == QMetaType::Bool)
        return data.toBool() ? Qt::Checked : Qt::Unchecked;
    // 0, 1 and 2 name the three states and 7 shows checked. Data that does not convert to a number
    // reads as 0, so it shows unchecked.
    switch (data.toInt()) {
    case Qt::Unchecked:
        return Qt::Unchecked;
    case Qt::PartiallyChecked:
        return Qt::PartiallyChecked;
    default:
        return Qt::Checked;
    }
}

// A check box writes its check-state number, except to a Bool property,
// which must stay a Bool for the host that saves it.
QVariant checkBoxValue(const CProperty &row, int state)
{
    // For a Bool, the partly checked state counts as true.
    if (row.value().userType() == QMetaType::Bool)
        return state != Qt::Unchecked;
    return state;
}

void setRange(QWidget *spinBox, const EditorKind::Context &context)
{
    // Setting the limits by property name lets one function serve both QSpinBox and
    // QDoubleSpinBox, which share no typed setter for them.
    spinBox->setProperty("minimum", context.minimum);
    spinBox->setProperty("maximum", context.maximum);
}

QWidget *createLineEdit(const EditorKind::Context &context)
{
    auto *lineEdit = new QLineEdit(context.parent);
    // Done before the editor is handed out, so it opens with the frame the style wants inside a
    // cell.
    EditorKind::frameAsInCell(lineEdit);
    SignatureConnection::connect(lineEdit, SIGNAL(textChanged(QString)), context.row, SLOT(setValue(QString)));
    return lineEdit;
}

QWidget *createSpinBox(const EditorKind::Context &context)
{
    auto *spinBox = new QSpinBox(context.parent);
    // The range is set before the signal is connected: a range of 5 to 10 moves the box's initial
    // 0 to 5, and that change must not be written to the row.
    setRange(spinBox, context);
    SignatureConnection::connect(spinBox, SIGNAL(valueChanged(int)), context.row, SLOT(setValue(int)));
    return spinBox;
}

QWidget *createDoubleSpinBox(const EditorKind::Context &context)
{
    auto *spinBox = new QDoubleSpinBox(context.parent);
    setRange(spinBox, context);
    // The default of two decimals would round a loaded 0.126 to 0.13. This too comes before the
    // connection, as it may change the box's value.
    spinBox->setDecimals(3);
    SignatureConnection::connect(spinBox, SIGNAL(valueChanged(double)), context.row, SLOT(setValue(double)));
    return spinBox;
}

QWidget *createComboBox(const EditorKind::Context &context)
{
    const QVariant items = comboItems(*context.row);
    // Checked before the box is made, so a row without items gets null and no widget is left
    // behind in the parent.
    if (!items.isValid())
        return nullptr;
    auto *comboBox = new QComboBox(context.parent);
    const QStringList texts = items.toStringList();
    comboBox->addItems(texts);
    // The opening item is picked before the signal is connected, so opening the editor writes
    // nothing. If no item matches, the box stays on its first item, which Qt selects when items
    // are added to an empty box.
    const int match = matchingComboItem(texts, context.row->value().toString());
    if (match != -1)
        comboBox->setCurrentIndex(match);
    // The item's text, as Qt 5's currentIndexChanged(QString), which Qt 6
    // no longer has, gave it: at every change of the index, also to an item
    // of the same text.
    CProperty *row = context.row;
    // The row is the connection's context object, so the connection ends when the row is destroyed
    // and the captured pointer is not used after that.
    QObject::connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), row, [row, comboBox](int index) {
        EditSession::writeInput(comboBox, *row, QVariant(comboBox->itemText(index)));
    });
    return comboBox;
}

QWidget *createCheckBox(const EditorKind::Context &context)
{
    auto *checkBox = new QCheckBox(context.parent);
    CProperty *row = context.row;
    // The state goes through checkBoxValue(), which a direct connection to a slot taking an int
    // would skip; a Bool property would then be given a number.
    QObject::connect(checkBox, &QCheckBox::stateChanged, row, [row, checkBox](int state) {
        EditSession::writeInput(checkBox, *row, checkBoxValue(*row, state));
    });
    return checkBox;
}

QWidget *createPushButton(const EditorKind::Context &context)
{
    // No signal is connected here. The kind's loading function replaces this text with the
    // value's.
    return new QPushButton(QStringLiteral("Set"), context.parent);
}

// The view's standard loading picks the combo entry that equals the value.
void loadNothing(QWidget *, const QVariant &)
{
}

QWidget *createKeysBox(const EditorKind::Context &context)
{
    // An invalid enumerator has no keys and leaves the box empty. Each item carries its key's
    // number as data, which loadKey() searches and the kind's reader returns.
    const QMetaEnum keys = ReadableValue::enumerator(*context.row);
    auto *comboBox = new QComboBox(context.parent);
    for (int i = 0; i < keys.keyCount(); ++i)
        comboBox->addItem(QString::fromLatin1(keys.key(i)), keys.value(i));
    return comboBox;
}

// The item of the key whose value the property holds; none for a number of
// no key.
void loadKey(QWidget *editor, const QVariant &data)
{
    auto *comboBox = static_cast<QComboBox *>(editor);
    int key = 0;
    // Both failures end at -1, which selects no item: data that gives no number, and a number that
    // findData() does not find. The reader then returns an invalid value.
    comboBox->setCurrentIndex(EnumValue::number(QMetaEnum(), data, &key) ? comboBox->findData(key) : -1);
}

// The smallest int only fills the edit type, as of() searches the table below and this kind is not
// in it. activated(int) is sent for a choice by the user, even of the item already current, and
// not when loadKey() sets the index.
const EditorKind keysKind{std::numeric_limits<int>::min(), &QComboBox::staticMetaObject, createKeysBox, loadKey,
                          [](const QWidget *editor) { return static_cast<const QComboBox *>(editor)->currentData(); },
                          EditorKind::CommitsChoice, nullptr, SIGNAL(activated(int))};

// Invalid while the text is no value of the type the property keeps.
QVariant lineEditWritten(const CProperty &row, const QWidget *editor)
{
    // The kind's plain reader returns the raw text instead, so a session still notices typing that
    // is no value yet; this function gives the typed value to write.
    const auto *lineEdit = static_cast<const QLineEdit *>(editor);
    QVariant value;
    return TypedText::lineEditValue(lineEdit, row, lineEdit->text(), &value) ? value : QVariant();
}

QVariant checkBoxWritten(const CProperty &row, const QWidget *editor)
{
    // The plain reader gives the state's number, which is right for comparing; the row is needed
    // here to turn it into a Bool where the property is one.
    return checkBoxValue(row, static_cast<const QCheckBox *>(editor)->checkState());
}

// The type is a template argument because a kind stores a plain function pointer, whose context
// parameter is not used to carry it.
template <int Type>
QWidget *createColorFontEditor(const EditorKind::Context &context)
{
    auto *editor = new ColorFontEditor(Type, context.parent);
    CProperty *row = context.row;
    // Connected through the session, so a value equal to the one last shown is not written again
    // unless the session counts it as input.
    QObject::connect(editor, &ColorFontEditor::valueChanged, row,
                     [row, editor](const QVariant &value) { EditSession::writeInput(editor, *row, value); });
    return editor;
}

void loadColorFont(QWidget *editor, const QVariant &data)
{
    // The cast is unchecked, so the caller must pass an editor that isEditorOf() accepts.
    static_cast<ColorFontEditor *>(editor)->setValue(data);
}

QVariant readColorFont(const QWidget *editor)
{
    return static_cast<const ColorFontEditor *>(editor)->value();
}

// A dialog's choice ends the edit under either commit policy.
EditorKind colorFontKind(QWidget *(*create)(const EditorKind::Context &))
{
    // ColorFontEditor sends chosen() after valueChanged(), so the choice has been passed to the
    // row before the edit is asked to end.
    return {std::numeric_limits<int>::min(), &ColorFontEditor::staticMetaObject, create, loadColorFont, readColorFont,
            EditorKind::WritesLive, nullptr, SIGNAL(chosen()), true};
}

// Both kinds share one editor class, so isEditorOf() cannot tell a colour editor from a font
// editor; the type given at creation does.
const EditorKind colorKind = colorFontKind(createColorFontEditor<QMetaType::QColor>);
const EditorKind fontKind = colorFontKind(createColorFontEditor<QMetaType::QFont>);

// of() returns the first entry with a matching edit type, so each type should stand here once. In
// an entry, the loading and reading functions cast to the class named beside them, and the three
// must be changed together.
const EditorKind kinds[] = {
    {CProperty::LineEdit, &QLineEdit::staticMetaObject, createLineEdit,
     [](QWidget *editor, const QVariant &data) {
         // Setting the text sends textChanged(), which is connected to the row, so callers load
         // with the editor's signals blocked.
         static_cast<QLineEdit *>(editor)->setText(TypedText::editText(data));
     },
     [](const QWidget *editor) -> QVariant { return static_cast<const QLineEdit *>(editor)->text(); },
     EditorKind::WritesLive, lineEditWritten, nullptr},
    {CProperty::SpinBox, &QSpinBox::staticMetaObject, createSpinBox,
     [](QWidget *editor, const QVariant &data) { static_cast<QSpinBox *>(editor)->setValue(data.toInt()); },
     [](const QWidget *editor) -> QVariant { return static_cast<const QSpinBox *>(editor)->value(); },
     EditorKind::WritesLive, nullptr, nullptr},
    {CProperty::DoubleSpinBox, &QDoubleSpinBox::staticMetaObject, createDoubleSpinBox,
     [](QWidget *editor, const QVariant &data) {
         static_cast<QDoubleSpinBox *>(editor)->setValue(data.toDouble());
     },
     [](const QWidget *editor) -> QVariant { return static_cast<const QDoubleSpinBox *>(editor)->value(); },
     EditorKind::WritesLive, nullptr, nullptr},
    {CProperty::ComboBox, &QComboBox::staticMetaObject, createComboBox, loadNothing,
     [](const QWidget *editor) -> QVariant { return static_cast<const QComboBox *>(editor)->currentText(); },
     EditorKind::CommitsText, nullptr, SIGNAL(currentIndexChanged(int))},
    {CProperty::CheckBox, &QCheckBox::staticMetaObject, createCheckBox,
     [](QWidget *editor, const QVariant &data) {
         // Loading the partly checked state also makes the box tristate, as QCheckBox does by
         // itself; a user's clicks then pass through all three states.
         static_cast<QCheckBox *>(editor)->setCheckState(checkState(data));
     },
     [](const QWidget *editor) -> QVariant { return int(static_cast<const QCheckBox *>(editor)->checkState()); },
     EditorKind::WritesLive, checkBoxWritten, SIGNAL(stateChanged(int))},
    {CProperty::PushButton, &QPushButton::staticMetaObject, createPushButton,
     [](QWidget *editor, const QVariant &data) { static_cast<QPushButton *>(editor)->setText(data.toString()); },
     [](const QWidget *editor) -> QVariant { return static_cast<const QPushButton *>(editor)->text(); },
     EditorKind::RequestsCustomWindow, nullptr, nullptr},
};

} // namespace

void EditorKind::frameAsInCell(QLineEdit *lineEdit)
{
    // The hint is asked of the line edit's own style, which may differ from the application's.
    lineEdit->setFrame(lineEdit->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, lineEdit));
}

const EditorKind *EditorKind::of(int editType)
{
    for (const EditorKind &kind : kinds) {
        if (kind.editType == editType)
            return &kind;
    }
    return nullptr;
}

// Annotations are host data of any type: only values that are integers, or
// convert to one without leaving the int range, select an edit type.
std::optional<int> EditorKind::annotatedEditType(ObjectCache *cache, const QObject *object, const QString &name)
{
    const QVariant annotation = ObjectCache::annotation(cache, object, PropertyAnnotations::ValueEditTypePrefix, name);
    // A missing annotation gives no value, while an unusable one gives 0, so a caller's value_or()
    // replaces the first and not the second.
    return annotation.isValid() ? std::optional<int>(editTypeOf(annotation)) : std::nullopt;
}

std::optional<int> EditorKind::annotatedEditType(const CProperty &row)
{
    return annotatedEditType(CPropertyPrivate::cacheOf(row), row.propertyObject(), row.name());
}

int EditorKind::editTypeOf(const QVariant &annotation)
{
    // Floating-point data is tested before it is converted, since infinity, NaN or 1e12 has no int
    // to round to. 2.6 selects edit type 3, and 1e12 gives 0.
    if (annotation.userType() == QMetaType::Double || annotation.userType() == QMetaType::Float) {
        const double number = annotation.toDouble();
        const bool fits = std::isfinite(number) && number >= std::numeric_limits<int>::min()
            && number <= std::numeric_limits<int>::max();
        return fits ? qRound(number) : 0;
    }
    bool converted = false;
    // Read as 64 bits so that 4294967297 is seen to be out of range and gives 0 instead of
    // wrapping to 1. The text "3" converts to 3, and a text that is no number gives 0.
    const qlonglong number = annotation.toLongLong(&converted);
    const bool fits = converted && number >= std::numeric_limits<int>::min()
        && number <= std::numeric_limits<int>::max();
    return fits ? int(number) : 0;
}

const EditorKind *EditorKind::enumKeys()
{
    return &keysKind;
}

const EditorKind *EditorKind::byValueType(const CProperty &row)
{
    // Asked before the value's type, because an enum property whose value is an int would
    // otherwise get a spin box. Flags go on to the switch, as a box of single keys cannot show a
    // combination of them.
    const QMetaEnum keys = ReadableValue::enumerator(row);
    if (keys.isValid() && !keys.isFlag())
        return &keysKind;
    switch (row.value().userType()) {
    case QMetaType::Int:
        return of(CProperty::SpinBox);
    case QMetaType::Double:
        return of(CProperty::DoubleSpinBox);
    case QMetaType::Bool:
        return of(CProperty::CheckBox);
    case QMetaType::QColor:
        return &colorKind;
    case QMetaType::QFont:
        return &fontKind;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    // QSpinBox holds an int, so 3000000000 would not fit in it; these wider integers are edited as
    // text.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return of(CProperty::LineEdit);
    default:
        // Compound values are typed as text too. Null tells the caller that no kind here suits the
        // value.
        return TypedText::isCompound(row.value().userType()) ? of(CProperty::LineEdit) : nullptr;
    }
}

QString EditorKind::openingComboItem(const CProperty &row)
{
    // Uses the same matching as createComboBox(), but gives a null text where the box would stay
    // on its first item.
    return itemMatching(comboItems(row), row.value());
}

QString EditorKind::comboItemFor(ObjectCache *cache, const QObject *object, const QString &name,
                                const QVariant &value)
{
    using namespace PropertyAnnotations;
    // A property without an edit type annotation counts as a line edit and returns here, before
    // its items are looked up.
    if (annotatedEditType(cache, object, name).value_or(CProperty::LineEdit) != CProperty::ComboBox)
        return {};
    return itemMatching(ObjectCache::annotation(cache, object, ComboBoxItemPrefix, name), value);
}

Qt::CheckState EditorKind::checkStateOf(const CProperty &row)
{
    return checkState(row.value());
}

QVariant EditorKind::checkBoxWrite(const CProperty &row, Qt::CheckState state)
{
    return checkBoxValue(row, state);
}

bool EditorKind::isEditorOf(const QWidget *editor) const
{
    // Subclasses of the kind's editor class are accepted as well, and a null editor is not.
    return editor && editor->metaObject()->inherits(editorClass);
}

QVariant EditorKind::committedValue(const CProperty &row, const QWidget *editor) const
{
    // Kinds whose written value depends on the row supply their own function; for the others, what
    // the editor reads is what gets written.
    return written ? written(row, editor) : read(editor);
}

bool EditorKind::commitsText(const CProperty &row) const
{
    // The items are asked for as well, since createComboBox() builds no box for a row without
    // them.
    return delegation == CommitsText && comboItems(row).isValid();
}
