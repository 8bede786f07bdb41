#ifndef EMPTYFILTERNOTE_H
#define EMPTYFILTERNOTE_H

#include <QtWidgets/QLabel>

class CPropertyTreeView;

// Says in the view's empty viewport that its filter leaves no row, where a
// blank view would look broken: "No property matches “x”", in the
// placeholder colour. It shows only then, and lets clicks through.
class EmptyFilterNote : public QLabel
{
public:
    explicit EmptyFilterNote(CPropertyTreeView *view);

    // Shows the note for the view as it is now, or hides it when rows are
    // shown, no object is, or no filter is set.
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString textFor() const;

    CPropertyTreeView *const m_view;
};

#endif // EMPTYFILTERNOTE_H
