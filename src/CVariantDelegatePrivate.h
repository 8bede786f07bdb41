#ifndef CVARIANTDELEGATEPRIVATE_H
#define CVARIANTDELEGATEPRIVATE_H

#include "CVariantDelegate.h"

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QItemEditorCreatorBase>

#include <functional>
#include <map>
#include <memory>

// What the delegate keeps beyond its signal mapper and timer; kept out of
// the exported class so that it may grow without changing its layout.
struct CVariantDelegatePrivate
{
    static CVariantDelegatePrivate &of(CVariantDelegate &delegate) { return *delegate.d; }
    static const CVariantDelegatePrivate &of(const CVariantDelegate &delegate) { return *delegate.d; }

    // The host's creator of the editors of the row's edit type, or of
    // `editType`; null when there is none.
    const QItemEditorCreatorBase *hostEditorOf(const CProperty &row) const;
    const QItemEditorCreatorBase *hostEditorOf(int editType) const;
    // Builds the host's editor of `creator` for `row`, with the row's hints
    // applied; it is loaded and committed through the property the creator
    // names, and its editFinished() signal, when it has one, ends the edit,
    // commit first.
    static QWidget *createHostEditor(const CVariantDelegate &delegate, const QItemEditorCreatorBase &creator,
                                     QWidget *parent, CProperty *row);

    // Paints the cell of a push-button row, its "Set" button at its right
    // end.
    static void paintWithSetButton(const CVariantDelegate &delegate, QPainter *painter,
                                   const QStyleOptionViewItem &option, const QModelIndex &index);

    // Whether the rows' own editors opened from now on write once, when the
    // edit ends, rather than at every change: the view's commit policy.
    bool commitsOnFinish = false;
    // Whether rows without an edit-type annotation get an editor by the
    // type of their value rather than a line edit.
    bool editorsByValueType = false;
    // The host's editors, by their edit type, from CProperty::UserEditType
    // up; owned.
    std::map<int, std::unique_ptr<QItemEditorCreatorBase>> hostEditors;
    // The cell whose reset button the last click hit: that click opens no
    // editor.
    QPersistentModelIndex resetClicked;
    // Resets the value of a cell whose reset button was clicked: the view's
    // reset, set by the view that made the delegate.
    std::function<void(const QModelIndex &)> resetsValue;

    // Whether the Value cell `index` draws a reset button now.
    static bool drawsResetButton(const QModelIndex &index);
    // Whether the click on `index` hit its reset button, once.
    bool takesResetClick(const QModelIndex &index)
    {
        const bool hit = resetClicked.isValid() && resetClicked == index.siblingAtColumn(1);
        resetClicked = QPersistentModelIndex();
        return hit;
    }
};

#endif // CVARIANTDELEGATEPRIVATE_H
