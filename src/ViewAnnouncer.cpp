/*
 * Emits the view's own signals for a write, leaving out the value signal when its object is gone.
 */
#include "ViewAnnouncer.h"

#include "CPropertyTreeView.h"

ViewAnnouncer::ViewAnnouncer(CPropertyTreeView &view)
    : m_view(&view)
{
}

void ViewAnnouncer::rowValueChanged(const PropertyWrite &write)
{
    if (m_view && write.object)
        Q_EMIT m_view->propertyValueChanged(write.object, write.name, write.oldValue, write.newValue);
}

void ViewAnnouncer::rowWriteEnded()
{
    if (m_view)
        Q_EMIT m_view->propertyChanged();
}
