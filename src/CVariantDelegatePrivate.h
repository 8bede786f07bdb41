#ifndef CVARIANTDELEGATEPRIVATE_H
#define CVARIANTDELEGATEPRIVATE_H

#include "CVariantDelegate.h"

// What the delegate keeps beyond its signal mapper and timer; kept out of
// the exported class so that it may grow without changing its layout.
struct CVariantDelegatePrivate
{
    static CVariantDelegatePrivate &of(CVariantDelegate &delegate) { return *delegate.d; }

    // The style options a cell is drawn and measured with.
    QStyleOptionViewItem optionFor(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // Whether the rows' own editors opened from now on write once, when the
    // edit ends, rather than at every change: the view's commit policy.
    bool commitsOnFinish = false;
    // Whether the labels of rows whose value differs from their default are
    // drawn bold: under readable values.
    bool marksModifiedLabels = false;
    // Whether class rows' labels are drawn bold: under the palette look.
    bool boldClassLabels = false;
    // Whether rows without an edit-type annotation get an editor by the
    // type of their value rather than a line edit.
    bool editorsByValueType = false;
};

#endif // CVARIANTDELEGATEPRIVATE_H
