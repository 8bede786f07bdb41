#include "NameColumnFit.h"

#include "CPropertyTreeView.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>

#include <functional>

NameColumnFit::NameColumnFit(CPropertyTreeView *view)
    : QObject(view)
    , m_view(view)
    , m_viewport(view->viewport())
{
    view->viewport()->installEventFilter(this);
    // A width the view did not set is the user's, or the host's.
    connect(view->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0 && !m_applying)
            m_kept = true;
    });
}

void NameColumnFit::fitFirstRows()
{
    if (m_labelsWidth == 0)
        fit();
}

void NameColumnFit::fit()
{
    if (m_kept)
        return;
    m_labelsWidth = labelsWidth();
    apply();
}

// Labels may be drawn bold: class rows under the palette look, modified
// values under readable ones. Qt's own fitting would count every label
// twice, as a text and as the decoration the model gives Name cells. Past
// the first many rows, a longer label is elided rather than measured. Rows
// in groups are one indentation deeper for each group.
int NameColumnFit::labelsWidth() const
{
    constexpr int mostMeasured = 1000;
    const QAbstractItemModel *shown = m_view->model();
    if (!shown)
        return 0;
    QFont bold = m_view->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int step = m_view->indentation();
    int widest = 0;
    int measured = 0;
    const std::function<void(const QModelIndex &, int)> measure = [&](const QModelIndex &parent, int indent) {
        for (int row = 0; row < shown->rowCount(parent) && measured < mostMeasured; ++row, ++measured) {
            const QModelIndex name = shown->index(row, 0, parent);
            widest = qMax(widest, indent + metrics.horizontalAdvance(name.data().toString()));
            if (shown->hasChildren(name))
                measure(name, indent + step);
        }
    };
    for (int classRow = 0; classRow < shown->rowCount() && measured < mostMeasured; ++classRow)
        measure(shown->index(classRow, 0), step * (m_view->rootIsDecorated() ? 2 : 1));
    if (measured == 0)
        return 0;
    const QStyle *style = m_view->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    return widest + margins;
}

void NameColumnFit::apply()
{
    const int half = m_view->viewport()->width() / 2;
    if (m_labelsWidth == 0 || half <= 0)
        return;
    m_applying = true;
    m_view->header()->resizeSection(0, qMin(m_labelsWidth, half));
    m_applying = false;
}

// Half of a wider or narrower viewport.
bool NameColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize && !m_kept)
        apply();
    return false;
}
