#include "FilterText.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"

#include <QtCore/QStringView>

#include <algorithm>

namespace {

const QChar rowEnd(0);

} // namespace

FilterText::Text FilterText::joined(const CProperty *classRow, bool foldEachPart)
{
    Text text;
    const int count = CPropertyPrivate::rowCountOf(*classRow);
    text.ends.reserve(count);
    text.folded.reserve(count * 16);
    const auto append = [&text, foldEachPart](const QString &part) {
        text.folded += foldEachPart ? part.toCaseFolded() : part;
    };
    for (int number = 0; number < count; ++number) {
        const CProperty &row = *CPropertyPrivate::rowsOf(*classRow)->at(number);
        append(CPropertyPrivate::nameOf(row));
        if (!CPropertyPrivate::of(row).labelIsName) {
            text.folded += rowEnd;
            append(row.objectName());
        }
        text.ends.append(text.folded.size());
        text.folded += rowEnd;
    }
    return text;
}

// Names are mostly ASCII, which folds in place at a fraction of the cost
// of Qt's folding; any other text is folded by Qt as well, and should that
// ever change a length, part by part.
FilterText::Text FilterText::textOf(const CProperty *classRow)
{
    Text text = joined(classRow, false);
    bool ascii = true;
    for (QChar &c : text.folded) {
        const ushort code = c.unicode();
        if (code >= 0x80) {
            ascii = false;
            break;
        }
        if (code >= ushort('A') && code <= ushort('Z'))
            c = QChar(ushort(code + ('a' - 'A')));
    }
    if (ascii)
        return text;
    const int length = text.folded.size();
    text.folded = std::move(text.folded).toCaseFolded();
    return text.folded.size() == length ? text : joined(classRow, true);
}

// A text with a null could match across rows; no label holds one.
QVector<int> FilterText::matchingRows(const CProperty *classRow, const QString &folded, const QVector<int> *among)
{
    if (folded.contains(rowEnd))
        return {};
    Text &text = m_texts[classRow];
    if (text.ends.size() != CPropertyPrivate::rowCountOf(*classRow))
        text = textOf(classRow);
    QVector<int> rows;
    // Row by row pays only for a few rows; one pass over the text finds the
    // same ones.
    if (among && among->size() * 4 < text.ends.size()) {
        const QStringView all(text.folded);
        for (int row : *among) {
            const int start = row == 0 ? 0 : text.ends.at(row - 1) + 1;
            if (all.mid(start, text.ends.at(row) - start).indexOf(folded) >= 0)
                rows.append(row);
        }
        return rows;
    }
    for (int from = text.folded.indexOf(folded); from >= 0; from = text.folded.indexOf(folded, from)) {
        const int row = int(std::upper_bound(text.ends.cbegin(), text.ends.cend(), from) - text.ends.cbegin());
        rows.append(row);
        from = text.ends.at(row) + 1;
    }
    return rows;
}
