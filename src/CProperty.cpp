#include "CProperty.h"

#include "CBlock.h"
#include "PropertyAnnotations.h"
#include "PropertyRowOwner.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaProperty>

#include <cmath>
#include <limits>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

// The combo entry a row opens on: the last item that starts with the current
// value, a dash appended to values shorter than three characters so that 1
// picks "1-..." rather than "10-...".
int matchingComboItem(const QStringList &items, QString key)
{
    if (key.size() < 3)
        key += QLatin1Char('-');
    int match = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).startsWith(key))
            match = i;
    }
    return match;
}

// Loads an editor with its own signals blocked, so that loading never
// writes back to the property.
template <typename Load>
void loadSilently(QWidget *editor, Load load)
{
    editor->blockSignals(true);
    load();
    editor->blockSignals(false);
}

} // namespace

CProperty::CProperty(const QString &name, QObject *propertyObject, QObject *parent)
    : QObject(parent)
    , m_propertyObject(propertyObject)
    , m_minimum(-2147483647.0)
    , m_maximum(2147483647.0)
    , m_name(name)
    , m_isRoot(propertyObject == nullptr)
    , m_propertyName(name.toUtf8())
{
    setObjectName(initShowName());
}

CProperty::~CProperty() = default;

bool CProperty::event(QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == PropertyAnnotations::DynamicRowMarker)
        m_isDynamicRow = property(PropertyAnnotations::DynamicRowMarker).toBool();
    return QObject::event(event);
}

QString CProperty::initShowName() const
{
    const auto portLabel = [this](const QLatin1String &prefix) -> QString {
        QString port = m_name;
        port.remove(QString(prefix));
        //: A port's row label is this, the port name, then the label's end.
        return tr("端口") + port + tr("显示名称");
    };
    const QLatin1String inPort(PropertyAnnotations::InPortShowNamePrefix);
    const QLatin1String outPort(PropertyAnnotations::OutPortShowNamePrefix);
    if (m_name.startsWith(inPort))
        return portLabel(inPort);
    if (m_name.startsWith(outPort))
        return portLabel(outPort);
    if (m_name == QLatin1String(PropertyAnnotations::ShowName))
        //: Row label of the element's show name, the _ShowName property.
        return tr("图元显示名称");
    if (auto *block = qobject_cast<CBlock *>(m_propertyObject.data()))
        return block->getPropertyShowName(m_name);
    return m_name;
}

const QByteArray &CProperty::propertyName() const
{
    return m_propertyName;
}

QVariant CProperty::value(int role) const
{
    Q_UNUSED(role)
    if (!m_propertyObject)
        return {};
    return m_propertyObject->property(propertyName().constData());
}

void CProperty::setValue(const QVariant &value)
{
    if (hasLostProperty())
        return;
    if (this->value(Qt::UserRole) == value)
        return;
    // A push button's default commit hands over its checked state, which is
    // not a value of the property.
    const bool isButtonState = value.type() == QVariant::Bool && editType() == PushButton;
    // The write reaches host code, the property's NOTIFY signal or an event
    // filter on dynamic property changes, that may rebuild the view and
    // delete this row; the owner is found before that can happen.
    QObject *ownerObject = nullptr;
    PropertyRowOwner *owner = findOwner(&ownerObject);
    const QPointer<QObject> ownerAlive(ownerObject);
    const QPointer<CProperty> alive(this);
    if (m_propertyObject && !isButtonState)
        m_propertyObject->setProperty(propertyName().constData(), value);
    announceChange(ownerAlive ? owner : nullptr, alive);
}

// The row's object, or its dynamic property, is gone: there is nothing to
// change, and a write would put a removed property back.
bool CProperty::hasLostProperty() const
{
    if (m_isRoot)
        return false;
    return !m_propertyObject || (m_isDynamicRow && !isDynamicPropertyName(propertyName()));
}

// The nearest ancestor that is not a row owns the tree; `object` is set to
// it, so that the caller can tell whether it still exists.
PropertyRowOwner *CProperty::findOwner(QObject **object) const
{
    QObject *ancestor = parent();
    while (qobject_cast<CProperty *>(ancestor))
        ancestor = ancestor->parent();
    *object = ancestor;
    return dynamic_cast<PropertyRowOwner *>(ancestor);
}

// The owner relays every row's change to the view. It is told first, as a
// connection made when the row was built would be; the rows reach it
// through their ancestors because a connection per row would cost each
// row more memory than the row itself. The host may have deleted the row
// or the owner by now, so neither is reached through the other; a deleted
// row emits nothing.
void CProperty::announceChange(PropertyRowOwner *owner, const QPointer<CProperty> &row)
{
    if (owner)
        owner->rowValueChanged();
    if (row)
        Q_EMIT row->propertyChanged();
}

void CProperty::setValue(double value)
{
    setValue(QVariant(value));
}

void CProperty::setValue(int value)
{
    setValue(QVariant(value));
}

void CProperty::setValue(QString value)
{
    setValue(QVariant(value));
}

void CProperty::setEditorHints(const QString &hints)
{
    m_editorHints = hints;
}

QString CProperty::editorHints() const
{
    return m_editorHints;
}

// Every editor is connected to the row last, once it is fully set up, so
// that building it writes nothing to the object.
QWidget *CProperty::createEditor(QWidget *parent, const QStyleOptionViewItem &option)
{
    Q_UNUSED(option)
    switch (editType()) {
    case LineEdit: {
        auto *lineEdit = new QLineEdit(parent);
        connect(lineEdit, SIGNAL(textChanged(QString)), this, SLOT(setValue(QString)));
        return lineEdit;
    }
    case SpinBox: {
        auto *spinBox = new QSpinBox(parent);
        spinBox->setProperty("minimum", m_minimum);
        spinBox->setProperty("maximum", m_maximum);
        connect(spinBox, SIGNAL(valueChanged(int)), this, SLOT(setValue(int)));
        return spinBox;
    }
    case DoubleSpinBox: {
        auto *spinBox = new QDoubleSpinBox(parent);
        spinBox->setProperty("minimum", m_minimum);
        spinBox->setProperty("maximum", m_maximum);
        spinBox->setProperty("decimals", 3);
        connect(spinBox, SIGNAL(valueChanged(double)), this, SLOT(setValue(double)));
        return spinBox;
    }
    case ComboBox:
        return createComboBox(parent);
    case CheckBox: {
        auto *checkBox = new QCheckBox(parent);
        connect(checkBox, &QCheckBox::stateChanged, this,
                [this](int state) { setValue(checkBoxValue(state)); });
        return checkBox;
    }
    case PushButton:
        return new QPushButton(QStringLiteral("Set"), parent);
    default:
        return nullptr;
    }
}

QWidget *CProperty::createComboBox(QWidget *parent)
{
    const QVariant items = annotation(PropertyAnnotations::ComboBoxItemPrefix);
    if (!items.isValid())
        return nullptr;
    auto *comboBox = new QComboBox(parent);
    const QStringList texts = items.toStringList();
    comboBox->addItems(texts);
    const int match = matchingComboItem(texts, value().toString());
    if (match != -1)
        comboBox->setCurrentIndex(match);
    connect(comboBox, SIGNAL(currentIndexChanged(QString)), this, SLOT(setValue(QString)));
    return comboBox;
}

// The editor operations check the editor's class: the host may retype the
// row while its editor is open, and a mismatched editor counts as none.
QVariant CProperty::editorData(QWidget *editor)
{
    switch (editType()) {
    case LineEdit:
        if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
            return lineEdit->text();
        break;
    case SpinBox:
        if (auto *spinBox = qobject_cast<QSpinBox *>(editor))
            return spinBox->value();
        break;
    case DoubleSpinBox:
        if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor))
            return spinBox->value();
        break;
    case ComboBox:
        if (auto *comboBox = qobject_cast<QComboBox *>(editor))
            return comboBox->currentText();
        break;
    case CheckBox:
        if (auto *checkBox = qobject_cast<QCheckBox *>(editor))
            return int(checkBox->checkState());
        break;
    case PushButton:
        if (auto *button = qobject_cast<QPushButton *>(editor))
            return button->text();
        break;
    default:
        break;
    }
    return {};
}

bool CProperty::setEditorData(QWidget *editor, const QVariant &data)
{
    switch (editType()) {
    case LineEdit:
        if (auto *lineEdit = qobject_cast<QLineEdit *>(editor)) {
            loadSilently(lineEdit, [&] { lineEdit->setText(data.toString()); });
            return true;
        }
        break;
    case SpinBox:
        if (auto *spinBox = qobject_cast<QSpinBox *>(editor)) {
            loadSilently(spinBox, [&] { spinBox->setValue(data.toInt()); });
            return true;
        }
        break;
    case DoubleSpinBox:
        if (auto *spinBox = qobject_cast<QDoubleSpinBox *>(editor)) {
            loadSilently(spinBox, [&] { spinBox->setValue(data.toDouble()); });
            return true;
        }
        break;
    case ComboBox:
        // The view's standard loading picks the entry that equals the value.
        if (auto *comboBox = qobject_cast<QComboBox *>(editor)) {
            loadSilently(comboBox, [] {});
            return true;
        }
        break;
    case CheckBox:
        if (auto *checkBox = qobject_cast<QCheckBox *>(editor)) {
            loadSilently(checkBox, [&] { checkBox->setCheckState(checkState(data)); });
            return true;
        }
        break;
    case PushButton:
        if (auto *button = qobject_cast<QPushButton *>(editor)) {
            loadSilently(button, [&] { button->setText(data.toString()); });
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// Ints are check-state numbers; a Bool means checked or not. Numbers
// beyond the three states show checked, as QCheckBox would show them.
Qt::CheckState CProperty::checkState(const QVariant &data)
{
    if (data.type() == QVariant::Bool)
        return data.toBool() ? Qt::Checked : Qt::Unchecked;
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
QVariant CProperty::checkBoxValue(int state) const
{
    if (value().type() == QVariant::Bool)
        return state != Qt::Unchecked;
    return state;
}

QVariant CProperty::annotation(const char *prefix) const
{
    return PropertyAnnotations::read(m_propertyObject.data(), prefix, m_name);
}

// Annotations are host data of any type: only values that are integers, or
// convert to one without leaving the int range, select an edit type.
int CProperty::editType() const
{
    const QVariant code = annotation(PropertyAnnotations::ValueEditTypePrefix);
    if (code.type() == QVariant::Double || code.userType() == QMetaType::Float) {
        const double number = code.toDouble();
        const bool fits = std::isfinite(number) && number >= std::numeric_limits<int>::min()
            && number <= std::numeric_limits<int>::max();
        return fits ? qRound(number) : 0;
    }
    bool converted = false;
    const qlonglong number = code.toLongLong(&converted);
    const bool fits = converted && number >= std::numeric_limits<int>::min()
        && number <= std::numeric_limits<int>::max();
    return fits ? int(number) : 0;
}

bool CProperty::isReadOnly() const
{
    if (!m_propertyObject)
        return true;
    const QByteArray &name = propertyName();
    // A name is declared or dynamic, never both; the declared lookup is the
    // cheaper one.
    const QMetaObject *metaObject = m_propertyObject->metaObject();
    const int index = metaObject->indexOfProperty(name.constData());
    if (index >= 0)
        return !metaObject->property(index).isWritable();
    return !isDynamicPropertyName(name);
}

// The view asks every row for its flags when it lays out the tree, so this
// must not search all of an object's names each time. The search starts
// where this row's name was found last, else right after the name found
// last for any row: the view asks rows in order, and their names follow
// each other. Only where to look is remembered, never the answer.
bool CProperty::isDynamicPropertyName(const QByteArray &name) const
{
    static int lastFound = 0;
    const QList<QByteArray> names = m_propertyObject->dynamicPropertyNames();
    const int count = names.size();
    if (m_dynamicNameHint < count && names.at(m_dynamicNameHint) == name)
        return true;
    for (int step = 1; step <= count; ++step) {
        const int position = (lastFound + step) % count;
        if (names.at(position) == name) {
            m_dynamicNameHint = lastFound = position;
            return true;
        }
    }
    return false;
}

bool CProperty::isRoot() const
{
    return m_isRoot;
}

QString CProperty::name() const
{
    return m_name;
}

QObject *CProperty::propertyObject() const
{
    return m_propertyObject.data();
}

CProperty *CProperty::findPropertyObject(QObject *object)
{
    if (m_propertyObject.data() == object)
        return this;
    for (QObject *child : children()) {
        if (CProperty *found = static_cast<CProperty *>(child)->findPropertyObject(object))
            return found;
    }
    return nullptr;
}
