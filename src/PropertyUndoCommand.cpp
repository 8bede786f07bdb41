#include "PropertyUndoCommand.h"

#include "CPropertyTreeView.h"
#include "CPropertyTreeViewPrivate.h"
#include "PropertyRowOwner.h"
#include "VariantComparison.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

PropertyUndoCommand::PropertyUndoCommand(CPropertyTreeView *view, const PropertyWrite &write, const QString &label,
                                         int session)
    : m_view(view)
    , m_name(write.name)
    , m_changes{{write.object, write.oldValue, write.newValue}}
    , m_session(session)
    , m_edit(write.edit)
{
    //: The name of an undo step that changed the row of this label.
    setText(QCoreApplication::translate("CPropertyTreeView", "更改 %1").arg(label));
}

void PropertyUndoCommand::undo()
{
    write(&Change::oldValue);
}

// The first redo comes with the push, after the write it records.
void PropertyUndoCommand::redo()
{
    if (m_written) {
        m_written = false;
        return;
    }
    write(&Change::newValue);
}

// Hosts' own commands keep other ids.
int PropertyUndoCommand::id() const
{
    return 0x50545631;
}

bool PropertyUndoCommand::changes(const QObject *object) const
{
    return std::any_of(m_changes.cbegin(), m_changes.cend(),
                       [object](const Change &change) { return change.object == object; });
}

// The writes of one shared write merge, and so do those of one editor on
// its row: of its object, or of the objects edited together.
bool PropertyUndoCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = dynamic_cast<const PropertyUndoCommand *>(other);
    if (!next || next->m_view != m_view || next->m_name != m_name)
        return false;
    const Change &change = next->m_changes.first();
    const bool sameEdit = m_edit != 0 && next->m_edit == m_edit;
    const bool sameEditor = m_session >= 0 && next->m_session == m_session
        && (next->m_edit != 0 || changes(change.object));
    if (!sameEdit && !sameEditor)
        return false;
    const auto known = std::find_if(m_changes.begin(), m_changes.end(),
                                    [&change](const Change &mine) { return mine.object == change.object; });
    if (known == m_changes.end())
        m_changes.append(change);
    else
        known->newValue = change.newValue;
    m_edit = next->m_edit;
    // An edit that came back to where it began is no step.
    setObsolete(std::all_of(m_changes.cbegin(), m_changes.cend(),
                            [](const Change &mine) { return isSameValue(mine.newValue, mine.oldValue); }));
    return true;
}

void PropertyUndoCommand::write(QVariant Change::*value)
{
    QVector<CPropertyTreeViewPrivate::ObjectValue> values;
    for (const Change &change : qAsConst(m_changes)) {
        if (change.object)
            values.append({change.object, change.*value});
    }
    if (values.isEmpty()) {
        setObsolete(true);
        return;
    }
    CPropertyTreeViewPrivate::writeBack(m_view, m_name, values);
}
