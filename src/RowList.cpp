/*
 * Keeps rows in a vector with at most one gap, and translates between slots and row numbers around
 * it. takeRun() widens the gap, while append() and insert() close it first. Moves only lower
 * m_movedFrom; numberOf() renumbers when it meets a slot at or past that mark.
 */
#include "RowList.h"

#include "CPropertyPrivate.h"

int RowList::numberOf(const CProperty &row) const
{
    if (CPropertyPrivate::of(row).slot >= m_movedFrom)
        noteSlots();
    const int slot = CPropertyPrivate::of(row).slot;
    Q_ASSERT(slot >= 0 && slot < m_slots.size() && m_slots.at(slot) == &row);
    return slot < m_gapAt ? slot : slot - m_gapSize;
}

void RowList::noteSlots() const
{
    const int gapEnd = m_gapAt + m_gapSize;
    // Slots before m_movedFrom are still right, so the pass starts there and jumps over the gap,
    // whose entries are stale.
    for (int slot = m_movedFrom; slot < m_slots.size(); ++slot) {
        if (slot >= m_gapAt && slot < gapEnd)
            slot = gapEnd;
        if (slot < m_slots.size())
            CPropertyPrivate::of(*m_slots.at(slot)).slot = slot;
    }
    m_movedFrom = std::numeric_limits<int>::max();
}

void RowList::moveGapTo(int row)
{
    Q_ASSERT(row >= 0 && row <= size());
    if (m_gapSize == 0 || row == m_gapAt) {
        m_gapAt = row;
        return;
    }
    // Must come before the loops, which change m_gapAt: the lower end of the moved range is
    // needed.
    moved(qMin(row, m_gapAt));
    for (; m_gapAt < row; ++m_gapAt)
        m_slots[m_gapAt] = m_slots.at(m_gapAt + m_gapSize);
    while (m_gapAt > row) {
        --m_gapAt;
        m_slots[m_gapAt + m_gapSize] = m_slots.at(m_gapAt);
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
    CPropertyPrivate::of(*row).slot = at;
    moved(at);
}

QVector<CProperty *> RowList::takeRun(int first, int count)
{
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= size());
    moveGapTo(first);
    // With ten rows, takeRun(2, 3) leaves a gap at slots 2 to 4; takeRun(4, 1) then shifts slots 5
    // and 6 down to 2 and 3 and takes slot 7.
    const int begin = m_gapAt + m_gapSize;
    const QVector<CProperty *> taken = m_slots.mid(begin, count);
    for (CProperty *row : taken)
        CPropertyPrivate::of(*row).slot = -1;
    m_gapSize += count;
    if (m_gapAt + m_gapSize == m_slots.size())
        closeGap();
    return taken;
}
