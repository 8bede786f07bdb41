/*
 * Lays a label over a tree view's viewport and fills it when the filter has hidden every top-level
 * row. follow() works out the text from the view's filter, model and hidden rows, and empty text
 * hides the label. Apart from that, an event filter on the viewport keeps the label's size and
 * colours in step.
 */
#include "EmptyFilterNote.h"

#include "CPropertyTreeView.h"

#include <QtCore/QEvent>
#include <QtWidgets/QStyle>

EmptyFilterNote::EmptyFilterNote(CPropertyTreeView *view)
    : QLabel(view->viewport())
    , m_view(view)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this);
    setContentsMargins(margin, margin, margin, margin);
    hide();
    view->viewport()->installEventFilter(this);
}

QString EmptyFilterNote::textFor() const
{
    const QString filter = m_view->filterText().trimmed();
    const QAbstractItemModel *shown = m_view->model();
    if (filter.isEmpty() || !shown || shown->rowCount() == 0)
        return {};
    // One visible class row is enough to suppress the note, so follow() has to run after the
    // filter has hidden its rows.
    for (int classRow = 0; classRow < shown->rowCount(); ++classRow) {
        if (!m_view->isRowHidden(classRow, QModelIndex()))
            return {};
    }
    //: Shown in the empty view when the filter leaves no row.
    return CPropertyTreeView::tr("没有属性匹配“%1”").arg(filter);
}

void EmptyFilterNote::follow()
{
    const QString note = textFor();
    setText(note);
    setVisible(!note.isEmpty());
}

// The note covers the viewport, and takes its palette's placeholder colour.
bool EmptyFilterNote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::PaletteChange
                                || event->type() == QEvent::Polish)) {
        // No layout manages the label, so it must be resized by hand.
        setGeometry(parentWidget()->rect());
        QPalette colours = parentWidget()->palette();
        colours.setColor(QPalette::WindowText, colours.color(QPalette::PlaceholderText));
        setPalette(colours);
    }
    return false;
}
