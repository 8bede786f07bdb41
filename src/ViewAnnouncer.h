#ifndef VIEWANNOUNCER_H
#define VIEWANNOUNCER_H

#include "PropertyRowOwner.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class CPropertyTreeView;

// Announces a write that no model of the view announces, once the host
// deleted the view's model: the view's own signals tell its hosts, in the
// order the model's would.
class ViewAnnouncer final : public QObject, public PropertyRowOwner
{
    Q_OBJECT

public:
    explicit ViewAnnouncer(CPropertyTreeView &view);

    void rowValueChanged(const PropertyWrite &write) override;
    void rowWriteEnded() override;
    void rowValueShown(CProperty *) override {}
    const SharedObjects *sharedRowsOf(const CProperty &) const override { return nullptr; }
    ObjectCache *objectCache() override { return nullptr; }

private:
    // A host told of the write may delete the view.
    const QPointer<CPropertyTreeView> m_view;
};

#endif // VIEWANNOUNCER_H
