#include "CProperty.h"

#include "CBlock.h"

#include <QtCore/QMetaProperty>

namespace {

const char InPortShowNamePrefix[] = "_InPortShowName_";
const char OutPortShowNamePrefix[] = "_OutPortShowName_";
const char ShowNameProperty[] = "_ShowName";
const char ValueEditTypePrefix[] = "_ValueEditType_";

} // namespace

CProperty::CProperty(const QString &name, QObject *propertyObject, QObject *parent)
    : QObject(parent)
    , m_propertyObject(propertyObject)
    , m_minimum(-2147483647.0)
    , m_maximum(2147483647.0)
    , m_name(name)
    , m_isRoot(propertyObject == nullptr)
{
    setObjectName(initShowName());
}

CProperty::~CProperty() = default;

QString CProperty::initShowName() const
{
    const auto portLabel = [this](const QLatin1String &prefix) -> QString {
        QString port = m_name;
        port.remove(QString(prefix));
        return tr("端口") + port + tr("显示名称");
    };
    const QLatin1String inPort(InPortShowNamePrefix);
    const QLatin1String outPort(OutPortShowNamePrefix);
    if (m_name.startsWith(inPort))
        return portLabel(inPort);
    if (m_name.startsWith(outPort))
        return portLabel(outPort);
    if (m_name == QLatin1String(ShowNameProperty))
        return tr("图元显示名称");
    if (auto *block = qobject_cast<CBlock *>(m_propertyObject.data()))
        return block->getPropertyShowName(m_name);
    return m_name;
}

QByteArray CProperty::propertyName() const
{
    return m_name.toUtf8();
}

QVariant CProperty::annotation(const char *prefix) const
{
    if (!m_propertyObject)
        return {};
    return m_propertyObject->property(QByteArray(prefix + propertyName()).constData());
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
    if (this->value(Qt::UserRole) == value)
        return;
    // A push button's default commit hands over its checked state, which is
    // not a value of the property.
    const bool isButtonState = value.type() == QVariant::Bool && editType() == PushButton;
    if (m_propertyObject && !isButtonState)
        m_propertyObject->setProperty(propertyName().constData(), value);
    Q_EMIT propertyChanged();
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

QWidget *CProperty::createEditor(QWidget *parent, const QStyleOptionViewItem &option)
{
    Q_UNUSED(parent)
    Q_UNUSED(option)
    return nullptr;
}

QVariant CProperty::editorData(QWidget *editor)
{
    Q_UNUSED(editor)
    return {};
}

bool CProperty::setEditorData(QWidget *editor, const QVariant &data)
{
    Q_UNUSED(editor)
    Q_UNUSED(data)
    return false;
}

int CProperty::editType() const
{
    return annotation(ValueEditTypePrefix).toInt();
}

bool CProperty::isReadOnly() const
{
    if (!m_propertyObject)
        return true;
    const QByteArray name = propertyName();
    // A name is declared or dynamic, never both; the declared lookup is the
    // cheaper one.
    const QMetaObject *metaObject = m_propertyObject->metaObject();
    const int index = metaObject->indexOfProperty(name.constData());
    if (index >= 0)
        return !metaObject->property(index).isWritable();
    return !m_propertyObject->dynamicPropertyNames().contains(name);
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
