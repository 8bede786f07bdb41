#include "PropertyUndoCommand.h"

#include "CPropertyTreeView.h"
#include "CPropertyTreeViewPrivate.h"
#include "PropertyRowOwner.h"
#include "VariantComparison.h"

#include <QtCore/QCoreApplication>

PropertyUndoCommand::PropertyUndoCommand(CPropertyTreeView *view, const PropertyWrite &write, const QString &label,
                                         int session)
    : m_view(view)
    , m_object(write.object)
    , m_name(write.name)
    , m_oldValue(write.oldValue)
    , m_newValue(write.newValue)
    , m_session(session)
{
    //: The name of an undo step that changed the row of this label.
    setText(QCoreApplication::translate("CPropertyTreeView", "更改 %1").arg(label));
}

void PropertyUndoCommand::undo()
{
    write(m_oldValue);
}

// The first redo comes with the push, after the write it records.
void PropertyUndoCommand::redo()
{
    if (m_written) {
        m_written = false;
        return;
    }
    write(m_newValue);
}

// Hosts' own commands keep other ids.
int PropertyUndoCommand::id() const
{
    return 0x50545631;
}

bool PropertyUndoCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const PropertyUndoCommand *>(other);
    if (!next || m_session < 0 || next->m_session != m_session || next->m_view != m_view
        || next->m_object != m_object || next->m_name != m_name)
        return false;
    m_newValue = next->m_newValue;
    // An edit that came back to where it began is no step.
    setObsolete(isSameValue(m_newValue, m_oldValue));
    return true;
}

void PropertyUndoCommand::write(const QVariant &value)
{
    if (!m_object) {
        setObsolete(true);
        return;
    }
    CPropertyTreeViewPrivate::writeBack(m_view, m_object, m_name, value);
}
