/*
 * Answers the font, background, foreground and reset button questions from the stored display
 * settings and the row's own state. An empty QVariant means no override, leaving the choice to the
 * view.
 */
#include "RowPresentation.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "RowDefault.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

RowPresentation::RowPresentation()
{
    m_bold.setBold(true);
}

void RowPresentation::setClassRowBands(bool bands, const QBrush &background, const QBrush &foreground)
{
    m_bands = bands;
    // Dropping the brushes with the bands lets background() and foreground() decide by brush style
    // alone, without reading m_bands.
    m_classRowBackground = bands ? background : QBrush();
    m_classRowForeground = bands ? foreground : QBrush();
}

// Labels are bold on class rows drawn as bands and, under readable values,
// on rows that differ from their default; group rows' are bold under
// either.
QVariant RowPresentation::font(const CProperty &row, int column) const
{
    if (column != 0)
        return {};
    bool bold = m_readableValues && RowDefault::isModified(row);
    // Group rows are tested first, so their rule replaces whatever the modified test gave.
    if (CPropertyPrivate::isGroupRow(row))
        bold = m_bands || m_readableValues;
    else if (row.isRoot())
        bold = m_bands;
    return bold ? QVariant(m_bold) : QVariant();
}

QVariant RowPresentation::background(const CProperty &row) const
{
    if (!row.isRoot())
        return {};
    if (m_classRowBackground.style() != Qt::NoBrush)
        return m_classRowBackground;
    // Without a band brush, class rows take the tree view palette's active button colour, even in
    // an inactive window.
    return QApplication::palette("QTreeView").color(QPalette::Active, QPalette::Button);
}

QVariant RowPresentation::foreground(const CProperty &row) const
{
    if (row.isRoot() && m_classRowForeground.style() != Qt::NoBrush)
        return m_classRowForeground;
    return {};
}

bool RowPresentation::drawsResetButton(const CProperty &row, bool editable) const
{
    // The setting for showing buttons is not read here, so a true result does not mean buttons are
    // switched on.
    return editable && !row.isRoot() && RowDefault::canReset(row) && RowDefault::isModified(row);
}
