#include "RowList.h"

#include "CPropertyPrivate.h"

void RowList::place(int slot, CProperty *row)
{
    m_slots[slot] = row;
    CPropertyPrivate::of(*row).slot = slot;
}

void RowList::moveGapTo(int row)
{
    Q_ASSERT(row >= 0 && row <= size());
    for (; m_gapAt < row; ++m_gapAt)
        place(m_gapAt, m_slots.at(m_gapAt + m_gapSize));
    while (m_gapAt > row) {
        --m_gapAt;
        place(m_gapAt + m_gapSize, m_slots.at(m_gapAt));
    }
}

void RowList::closeGap()
{
    if (m_gapSize == 0)
        return;
    moveGapTo(size());
    m_slots.resize(m_gapAt);
    m_gapSize = 0;
}

void RowList::append(CProperty *row)
{
    closeGap();
    m_slots.append(row);
    m_gapAt = int(m_slots.size());
    CPropertyPrivate::of(*row).slot = m_gapAt - 1;
}

void RowList::insert(int at, CProperty *row)
{
    Q_ASSERT(at >= 0 && at <= size());
    closeGap();
    m_slots.insert(at, row);
    m_gapAt = int(m_slots.size());
    for (int slot = at; slot < m_gapAt; ++slot)
        CPropertyPrivate::of(*m_slots.at(slot)).slot = slot;
}

QVector<CProperty *> RowList::takeRun(int first, int count)
{
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= size());
    moveGapTo(first);
    QVector<CProperty *> taken;
    taken.reserve(count);
    for (int slot = m_gapAt + m_gapSize; slot < m_gapAt + m_gapSize + count; ++slot) {
        taken.append(m_slots.at(slot));
        CPropertyPrivate::of(*m_slots.at(slot)).slot = -1;
    }
    m_gapSize += count;
    if (m_gapAt + m_gapSize == m_slots.size())
        closeGap();
    return taken;
}
