#ifndef NAMECOLUMNFIT_H
#define NAMECOLUMNFIT_H

#include <QtCore/QObject>

class CPropertyTreeView;

// The width of the view's Name column: it fits the labels, indentation
// included, but never takes more than half the viewport, where longer
// labels are elided. It is fitted when the view first shows rows and when
// its look changes. Once the user drags it, or the host sets it, that
// width is kept.
class NameColumnFit : public QObject
{
public:
    explicit NameColumnFit(CPropertyTreeView *view);

    // Fits the column to the rows shown, the first time there are any.
    void fitFirstRows();
    // Fits it to the rows shown now.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int labelsWidth() const;
    void apply();

    CPropertyTreeView *const m_view;
    // Compared with, never followed: the viewport sends events as the view
    // is destroyed, when the view can no longer tell which it is.
    const QObject *const m_viewport;
    // What the labels take; 0 until fitted.
    int m_labelsWidth = 0;
    bool m_kept = false;
    bool m_applying = false;
};

#endif // NAMECOLUMNFIT_H
