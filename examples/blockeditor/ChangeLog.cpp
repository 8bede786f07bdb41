#include "ChangeLog.h"

#include "PropertyAnnotations.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QTime>

namespace {

// Annotations steer the view; they are not settings of the block.
bool isAnnotation(const QByteArray &name)
{
    return PropertyAnnotations::isReservedName(name);
}

QString blockName(const QObject *block)
{
    return block->objectName().isEmpty() ? QString::fromUtf8(block->metaObject()->className())
                                         : block->objectName();
}

} // namespace

ChangeLog::ChangeLog(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setMaximumBlockCount(500);
    setPlaceholderText(tr("Changes made in the property view appear here."));
}

void ChangeLog::watch(const QList<QObject *> &blocks)
{
    m_blocks.clear();
    m_seen.clear();
    for (QObject *block : blocks) {
        m_blocks << block;
        m_seen << valuesOf(block);
    }
}

ChangeLog::Values ChangeLog::valuesOf(const QObject *block)
{
    Values values;
    const QMetaObject *metaObject = block->metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (property.isUser())
            values.insert(property.name(), property.read(block));
    }
    for (const QByteArray &name : block->dynamicPropertyNames()) {
        if (!isAnnotation(name))
            values.insert(name, block->property(name.constData()));
    }
    return values;
}

void ChangeLog::recordChanges()
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    for (int i = 0; i < m_blocks.size(); ++i) {
        if (!m_blocks.at(i))
            continue;
        const Values now = valuesOf(m_blocks.at(i));
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            const QVariant before = m_seen.at(i).value(it.key());
            if (before == it.value())
                continue;
            appendPlainText(tr("%1  %2  %3: \"%4\" → \"%5\"")
                                .arg(time, blockName(m_blocks.at(i)), QString::fromUtf8(it.key()),
                                     before.toString(), it.value().toString()));
        }
        m_seen[i] = now;
    }
}
