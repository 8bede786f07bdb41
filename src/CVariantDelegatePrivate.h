#ifndef CVARIANTDELEGATEPRIVATE_H
#define CVARIANTDELEGATEPRIVATE_H

#include "CVariantDelegate.h"
#include "EditorRegistry.h"

#include <QtCore/QPersistentModelIndex>

#include <functional>

// What the delegate keeps beyond its signal mapper and timer; kept out of
// the exported class so that it may grow without changing its layout.
struct CVariantDelegatePrivate
{
    static CVariantDelegatePrivate &of(CVariantDelegate &delegate) { return *delegate.d; }
    static const CVariantDelegatePrivate &of(const CVariantDelegate &delegate) { return *delegate.d; }

    // The delegate's own steps that the entries of its registry take.
    static void connectPushButton(const CVariantDelegate &delegate, QWidget *editor, const QModelIndex &cell)
    {
        delegate.connectPushButton(editor, cell);
    }
    static void commitOnFinish(const CVariantDelegate &delegate, QWidget *editor, const EditorKind &kind,
                               CProperty *row)
    {
        delegate.commitOnFinish(editor, kind, row);
    }
    static void commitOnChoice(const CVariantDelegate &delegate, QWidget *editor, const EditorKind &kind)
    {
        delegate.commitOnChoice(editor, kind);
    }
    static void applyEditorHints(const CVariantDelegate &delegate, QWidget *editor, const QString &hints)
    {
        delegate.applyEditorHints(editor, hints);
    }
    // An editFinished() signal of `editor`, when it has one, ends the edit,
    // commit first.
    static void endOnEditFinished(const CVariantDelegate &delegate, QWidget *editor);

    // Paints the cell of a push-button row, its "Set" button at its right
    // end.
    static void paintWithSetButton(const CVariantDelegate &delegate, QPainter *painter,
                                   const QStyleOptionViewItem &option, const QModelIndex &index);

    // The editors the delegate offers, and the settings that choose them.
    EditorRegistry editors;
    // The cell whose reset button the last click hit: that click opens no
    // editor.
    QPersistentModelIndex resetClicked;
    // Resets the value of a cell whose reset button was clicked: the view's
    // reset, set by the view that made the delegate.
    std::function<void(const QModelIndex &)> resetsValue;

    // Whether the Value cell `index` draws a reset button now.
    static bool drawsResetButton(const QModelIndex &index);
    static bool pressesSetButton(const QEvent *event, const QRect &button);
    // Whether the click on `index` hit its reset button, once.
    bool takesResetClick(const QModelIndex &index)
    {
        const bool hit = resetClicked.isValid() && resetClicked == index.siblingAtColumn(1);
        resetClicked = QPersistentModelIndex();
        return hit;
    }
};

#endif // CVARIANTDELEGATEPRIVATE_H
