#include "RowFilter.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "RowOrdering.h"

#include <algorithm>

void RowFilter::setText(const QString &text)
{
    m_text = text;
    m_trimmed = text.trimmed();
}

namespace {

bool isInTheirOwnOrder(const QVector<int> &rows)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row) != row)
            return false;
    }
    return true;
}

// The rows of `order` that are among `kept`, ascending row numbers of
// `rowCount` rows, in the order of `order`.
QVector<int> inOrder(const QVector<int> &order, const QVector<int> &kept, int rowCount)
{
    QVector<bool> isKept(rowCount, false);
    for (const int row : kept)
        isKept[row] = true;
    QVector<int> rows;
    rows.reserve(kept.size());
    for (const int row : order) {
        if (isKept.at(row))
            rows.append(row);
    }
    return rows;
}

} // namespace

RowFilter::Pass RowFilter::pass(const CProperty &tree)
{
    Pass pass;
    pass.folded = m_trimmed.toCaseFolded();
    const bool narrows = !m_filteredFor.isEmpty() && pass.folded.contains(m_filteredFor);
    for (int number = 0; number < CPropertyPrivate::rowCountOf(tree); ++number) {
        const CProperty *classRow = CPropertyPrivate::rowsOf(tree)->at(number);
        const bool showsAll = m_trimmed.isEmpty() || classRow->objectName().contains(m_trimmed, Qt::CaseInsensitive);
        if (showsAll && !m_alphabetical)
            continue;
        const int rowCount = CPropertyPrivate::rowCountOf(*classRow);
        QVector<int> shown = showsAll ? QVector<int>() : matchingRows(classRow, pass.folded, narrows);
        if (m_alphabetical)
            shown = showsAll ? sortedRowsOf(classRow) : inOrder(sortedRowsOf(classRow), shown, rowCount);
        if (shown.size() < rowCount || !isInTheirOwnOrder(shown))
            pass.shown.insert(classRow, shown);
    }
    return pass;
}

// A longer text matches only rows the shorter one did: typing searches
// fewer rows with every key.
QVector<int> RowFilter::matchingRows(const CProperty *classRow, const QString &folded, bool narrows)
{
    const QVector<int> *shownBefore = narrows ? shownRowsOf(classRow) : nullptr;
    if (!shownBefore || !m_alphabetical)
        return m_texts.matchingRows(classRow, folded, shownBefore);
    QVector<int> among = *shownBefore;
    std::sort(among.begin(), among.end());
    return m_texts.matchingRows(classRow, folded, &among);
}

const QVector<int> &RowFilter::sortedRowsOf(const CProperty *classRow)
{
    auto sorted = m_sorted.find(classRow);
    if (sorted != m_sorted.end())
        return *sorted;
    QVector<RowOrdering::Row> rows;
    const int rowCount = CPropertyPrivate::rowCountOf(*classRow);
    rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        const CProperty &shown = *CPropertyPrivate::rowsOf(*classRow)->at(row);
        rows.append({shown.objectName(), CPropertyPrivate::nameOf(shown)});
    }
    return *m_sorted.insert(classRow, RowOrdering::alphabetical(rows));
}

void RowFilter::take(Pass pass)
{
    m_shown.swap(pass.shown);
    m_filteredFor = pass.folded;
    m_shownAt.clear();
    for (auto shown = m_shown.cbegin(); shown != m_shown.cend(); ++shown) {
        const auto *classRow = static_cast<const CProperty *>(shown.key());
        QVector<int> &at = m_shownAt[shown.key()];
        at.fill(-1, CPropertyPrivate::rowCountOf(*classRow));
        for (int row = 0; row < shown->size(); ++row)
            at[shown->at(row)] = row;
    }
}

void RowFilter::rowsChanged()
{
    m_texts.clear();
    m_sorted.clear();
    m_filteredFor.clear();
}

void RowFilter::clear()
{
    m_shown.clear();
    m_shownAt.clear();
    rowsChanged();
}
