#ifndef ROWLIST_H
#define ROWLIST_H

#include <QtCore/QVector>

#include <limits>

class CProperty;

// The rows below one row of the tree, in row order; their Qt parent owns
// them, whose list of children may be in another order. Each row notes its
// slot, so that its row number is an index, not a search. Runs taken out
// one after another, down the rows as a refresh takes them, leave a gap
// that moves with them rather than moving all rows behind each run: every
// row moves once. Rows that moved note their new slots when a number is
// next asked for, in one pass, rather than as they move: a refresh of many
// rows would otherwise reach every one of them, far apart in memory.
class RowList
{
public:
    int size() const { return int(m_slots.size()) - m_gapSize; }
    bool isEmpty() const { return size() == 0; }
    CProperty *at(int row) const { return m_slots.at(row < m_gapAt ? row : row + m_gapSize); }
    // The row number of `row`, one of the rows.
    int numberOf(const CProperty &row) const;

    void append(CProperty *row);
    // Puts `row` in at row `at`; the rows from there on move down.
    void insert(int at, CProperty *row);
    // Takes the `count` rows from row `first` on out, in row order; they
    // keep no slot.
    QVector<CProperty *> takeRun(int first, int count);

    // Every row, in row order.
    QVector<CProperty *> inOrder() const { return m_slots.mid(0, m_gapAt) + m_slots.mid(m_gapAt + m_gapSize); }

private:
    void moveGapTo(int row);
    void closeGap();
    void moved(int fromSlot) { m_movedFrom = qMin(m_movedFrom, fromSlot); }
    void noteSlots() const;

    QVector<CProperty *> m_slots;
    // Slots from `m_gapAt` on, `m_gapSize` of them, hold no row.
    int m_gapAt = 0;
    int m_gapSize = 0;
    // The rows from this slot on may have moved since they noted theirs.
    mutable int m_movedFrom = std::numeric_limits<int>::max();
};

#endif // ROWLIST_H
