#ifndef ROWFILTER_H
#define ROWFILTER_H

#include "FilterText.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVector>

// Which property rows the model's filter leaves out, and in which order the
// rows are shown: its text, the order, and for each class row whose rows it
// leaves out some of, or shows in another order, the row numbers among the
// class row's rows of those it shows, in the order they are shown. A pass
// works out what the text and the order make of the rows now; the model
// announces the change and then takes it.
class RowFilter
{
public:
    // For each class row that loses rows or is reordered, the row numbers
    // of those shown, in their order.
    using ShownRows = QHash<const QObject *, QVector<int>>;
    struct Pass
    {
        ShownRows shown;
        // The case-folded text the pass was made for.
        QString folded;
    };

    // The text as given, untrimmed; rows are matched with it trimmed.
    const QString &text() const { return m_text; }
    void setText(const QString &text);

    // Whether a pass could change anything: there is a text or an order,
    // or rows are left out or reordered.
    bool hasWork() const { return !m_trimmed.isEmpty() || m_alphabetical || !m_shown.isEmpty(); }
    // Whether the rows of each class row are shown in alphabetical order
    // (RowOrdering) rather than in their own.
    bool isAlphabetical() const { return m_alphabetical; }
    void setAlphabetical(bool alphabetical) { m_alphabetical = alphabetical; }
    // What the text leaves out of the rows below the class rows of `tree`
    // now, and the order of the others: a row shows when its label or
    // property name contains the text, ignoring case, and every row of a
    // class row whose own label does.
    Pass pass(const CProperty &tree);
    // Whether `pass` leaves out the rows left out now.
    bool leavesOutAsNow(const Pass &pass) const { return pass.shown == m_shown; }
    // The rows `pass` worked out are the rows left out from now on.
    void take(Pass pass);
    // As take(), for a pass that left out the rows left out already.
    void settle(const Pass &pass) { m_filteredFor = pass.folded; }

    // The row numbers among the rows of `classRow` of those shown, in the
    // order they are shown; null when the filter leaves none out.
    const QVector<int> *shownRowsOf(const QObject *classRow) const
    {
        if (m_shown.isEmpty())
            return nullptr;
        const auto found = m_shown.constFind(classRow);
        return found != m_shown.constEnd() ? &*found : nullptr;
    }
    // The shown row of row `row` of `classRow`: `row` itself where the
    // filter leaves the class row's rows as they are; -1 for a row left out.
    int shownRowOf(const QObject *classRow, int row) const
    {
        if (m_shownAt.isEmpty())
            return row;
        const auto found = m_shownAt.constFind(classRow);
        return found == m_shownAt.constEnd() ? row : found->value(row, -1);
    }
    bool leavesOutRows() const { return !m_shown.isEmpty(); }

    // The rows changed: what was read of them, and their order, is worked
    // out again.
    void rowsChanged();
    // The model was emptied.
    void clear();

private:
    QString m_text;
    QString m_trimmed;
    // Built on the first pass after the rows changed, and kept when the
    // filter is cleared: finding them again would read every row.
    FilterText m_texts;
    // The case-folded text the rows left out were worked out for; empty
    // when the rows changed since.
    QString m_filteredFor;
    ShownRows m_shown;
    // For each class row of `m_shown`, the shown row of each of its rows.
    ShownRows m_shownAt;
    bool m_alphabetical = false;
    // The alphabetical order of each class row's rows, once sorted.
    ShownRows m_sorted;

    const QVector<int> &sortedRowsOf(const CProperty *classRow);
    QVector<int> matchingRows(const CProperty *classRow, const QString &folded, bool narrows);
};

#endif // ROWFILTER_H
