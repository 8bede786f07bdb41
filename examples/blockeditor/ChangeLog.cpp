/*
 * Appends one formatted entry for each property change to a read-only text box.
 */
#include "ChangeLog.h"

#include <QtCore/QTime>
#include <QtCore/QVariant>

namespace {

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
    // Past 500 paragraphs the oldest are dropped from the top, so a long session cannot grow the
    // log without bound.
    setMaximumBlockCount(500);
    setPlaceholderText(tr("Changes made in the property view appear here."));
}

void ChangeLog::record(QObject *object, const QString &name, const QVariant &oldValue, const QVariant &newValue)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    // The single arg() call fills all the places at once, so a "%1" inside a value is kept as
    // text.
    appendPlainText(tr("%1  %2  %3: \"%4\" → \"%5\"")
                        .arg(time, blockName(object), name, oldValue.toString(), newValue.toString()));
}
