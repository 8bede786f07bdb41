/*
 * Keeps what the property view needs to show a demo block: row labels in a hash, port names in two
 * lists, and annotations as dynamic properties on the block itself. Subclass constructors fill
 * these through the protected helpers, and the public getters answer from the stored members. Port
 * rows take two steps: setPorts stores and annotates the names, then groupPorts works from the
 * stored lists.
 */
#include "DemoBlock.h"

#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"

DemoBlock::DemoBlock(const QString &instanceName, QObject *parent)
    : CBlock(parent)
    , m_instanceName(instanceName)
{
    setObjectName(instanceName);
}

QString DemoBlock::pointStringLabel(const QString &qualifier)
{
    const QString keyWord = CPropertyTreeView::pointStringKeyWord();
    if (qualifier.isEmpty())
        return keyWord;
    return keyWord + QStringLiteral(" (") + qualifier + QLatin1Char(')');
}

QString DemoBlock::instanceName() const
{
    return m_instanceName;
}

QStringList DemoBlock::getInPortNames()
{
    return m_inputs;
}

QString DemoBlock::getShowName()
{
    // The virtual metaObject() makes a subclass that has Q_OBJECT show its own class name rather
    // than DemoBlock.
    return m_instanceName + QStringLiteral(" (") + QString::fromUtf8(metaObject()->className()) + QLatin1Char(')');
}

QString DemoBlock::getPropertyShowName(QString name)
{
    // A property without a label shows under its own name.
    return m_labels.value(name, name);
}

QStringList DemoBlock::getOutPortNames()
{
    return m_outputs;
}

void DemoBlock::addSetting(const char *name, const QVariant &value, const QString &label,
                           int editType, const QStringList &items, const QString &hints)
{
    setProperty(name, value);
    describe(name, label, editType, hints);
    if (!items.isEmpty())
        PropertyAnnotations::setComboItems(this, name, items);
}

void DemoBlock::describe(const char *name, const QString &label, int editType, const QString &hints)
{
    const QString key = QString::fromUtf8(name);
    m_labels.insert(key, label);
    // On the block, where every rebuild of the rows finds them.
    if (!hints.isEmpty())
        PropertyAnnotations::setEditorHints(this, name, hints);
    // A negative type leaves no annotation behind; 0 is stored like any other code.
    if (editType >= 0)
        PropertyAnnotations::setEditType(this, name, editType);
}

void DemoBlock::setPorts(const QStringList &inputs, const QStringList &outputs)
{
    m_inputs = inputs;
    m_outputs = outputs;
    for (const QString &port : inputs)
        annotate(PropertyAnnotations::InPortShowNamePrefix, port.toUtf8(), port);
    for (const QString &port : outputs)
        annotate(PropertyAnnotations::OutPortShowNamePrefix, port.toUtf8(), port);
}

// Call it after setPorts: until then both lists are empty and nothing is grouped. The key must be
// built just as annotate() builds it, prefix and then UTF-8 port name, or the group lands on a
// different property.
void DemoBlock::groupPorts(const QString &group)
{
    for (const QString &port : qAsConst(m_inputs))
        PropertyAnnotations::setGroup(this, QByteArray(PropertyAnnotations::InPortShowNamePrefix + port.toUtf8()).constData(), group);
    for (const QString &port : qAsConst(m_outputs))
        PropertyAnnotations::setGroup(this, QByteArray(PropertyAnnotations::OutPortShowNamePrefix + port.toUtf8()).constData(), group);
}

void DemoBlock::annotate(const char *prefix, const QByteArray &name, const QVariant &value)
{
    // The named array keeps the joined bytes alive while setProperty reads them.
    const QByteArray property = prefix + name;
    setProperty(property.constData(), value);
}
