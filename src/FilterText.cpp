#include "FilterText.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"

#include <algorithm>

namespace {

const QChar rowEnd(0);

} // namespace

FilterText::Text FilterText::textOf(const QObject *classRow)
{
    Text text;
    const QObjectList &rows = classRow->children();
    text.ends.reserve(rows.size());
    for (const QObject *child : rows) {
        const auto *row = static_cast<const CProperty *>(child);
        text.folded += row->name().toCaseFolded();
        if (!CPropertyPrivate::of(*row).labelIsName)
            text.folded += rowEnd + row->objectName().toCaseFolded();
        text.ends.append(text.folded.size());
        text.folded += rowEnd;
    }
    return text;
}

// A text with a null could match across rows; no label holds one.
QVector<int> FilterText::matchingRows(const QObject *classRow, const QString &folded)
{
    if (folded.contains(rowEnd))
        return {};
    Text &text = m_texts[classRow];
    if (text.ends.size() != classRow->children().size())
        text = textOf(classRow);
    QVector<int> rows;
    for (int from = text.folded.indexOf(folded); from >= 0; from = text.folded.indexOf(folded, from)) {
        const int row = int(std::upper_bound(text.ends.cbegin(), text.ends.cend(), from) - text.ends.cbegin());
        rows.append(row);
        from = text.ends.at(row) + 1;
    }
    return rows;
}
