#ifndef NOTIFYINGBLOCK_H
#define NOTIFYINGBLOCK_H

#include "TestBlock.h"

#include <QtCore/QVariant>

// A block whose declared user property announces every change through its
// NOTIFY signal, as properties bound elsewhere in a host do. It holds any
// value, so that every editor can write to it.
class NotifyingBlock : public TestBlock
{
    Q_OBJECT
    Q_PROPERTY(QVariant watched READ watched WRITE setWatched NOTIFY watchedChanged USER true)

public:
    using TestBlock::TestBlock;

    QVariant watched() const { return m_watched; }
    void setWatched(const QVariant &watched)
    {
        if (watched == m_watched)
            return;
        m_watched = watched;
        Q_EMIT watchedChanged();
    }

Q_SIGNALS:
    void watchedChanged();

private:
    QVariant m_watched;
};

#endif // NOTIFYINGBLOCK_H
