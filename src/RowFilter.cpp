#include "RowFilter.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"

void RowFilter::setText(const QString &text)
{
    m_text = text;
    m_trimmed = text.trimmed();
}

// A longer text matches only rows the shorter one did: typing searches
// fewer rows with every key.
RowFilter::Pass RowFilter::pass(const CProperty &tree)
{
    Pass pass;
    pass.folded = m_trimmed.toCaseFolded();
    const bool narrows = !m_filteredFor.isEmpty() && pass.folded.contains(m_filteredFor);
    for (int number = 0; number < CPropertyPrivate::rowCountOf(tree); ++number) {
        const CProperty *classRow = CPropertyPrivate::rowsOf(tree)->at(number);
        if (m_trimmed.isEmpty() || classRow->objectName().contains(m_trimmed, Qt::CaseInsensitive))
            continue;
        QVector<int> shown = m_texts.matchingRows(classRow, pass.folded, narrows ? shownRowsOf(classRow) : nullptr);
        if (shown.size() < CPropertyPrivate::rowCountOf(*classRow))
            pass.shown.insert(classRow, shown);
    }
    return pass;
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
    m_filteredFor.clear();
}

void RowFilter::clear()
{
    m_shown.clear();
    m_shownAt.clear();
    rowsChanged();
}
