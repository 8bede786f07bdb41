#ifndef CPROPERTYTREEVIEWPRIVATE_H
#define CPROPERTYTREEVIEWPRIVATE_H

#include "CPropertyTreeView.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

class CPropertyModel;

// The view's state beyond the model and delegate it is built with, kept out
// of the exported class so that it may grow without changing its layout.
struct CPropertyTreeViewPrivate
{
    // Set when a class row was collapsed: the next addObject() expands all.
    bool mayHaveCollapsedClassRows = false;
    // A host may delete the model or the delegate; these tell whether they
    // are still there.
    QPointer<CPropertyModel> liveModel;
    QPointer<CVariantDelegate> liveDelegate;
    CPropertyTreeView::CommitPolicy commitPolicy = CPropertyTreeView::CommitLive;
    QString filterText;
    // Whether the filter hides rows now: showing them all again costs a pass.
    bool filterHidesRows = false;
    CPropertyTreeView::ValueDisplay valueDisplay = CPropertyTreeView::RawValues;
};

#endif // CPROPERTYTREEVIEWPRIVATE_H
