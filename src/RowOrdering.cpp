/*
 * Sorts indexes rather than rows, so each entry of the result names the row to show at that
 * position.
 */
#include "RowOrdering.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <numeric>

QVector<int> RowOrdering::alphabetical(const QVector<Row> &rows, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    // A key per row: sorting compares each row many times.
    QVector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const Row &row : rows)
        keys.append(collator.sortKey(row.label));
    QVector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int left, int right) {
        const int byLabel = keys.at(left).compare(keys.at(right));
        if (byLabel != 0)
            return byLabel < 0;
        const int byName = QString::compare(rows.at(left).name, rows.at(right).name);
        // Equal labels and names fall back to the original index, since std::sort alone does not
        // keep equal elements in their order.
        return byName != 0 ? byName < 0 : left < right;
    });
    return order;
}
