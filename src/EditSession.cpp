/*
 * Tells what the user entered in an open editor from what the editor merely showed, and records
 * whether the row took it. A session is a child of its editor and dies with it. Its shown value is
 * set when it begins and again as input is taken; a write then passes through takeInput(), the
 * row's setValue() and noteWrite(), whose outcome refusedInput() reports. Destroyed editors are
 * remembered by address in a short list shared by the sessions.
 */
#include "EditSession.h"

#include "CProperty.h"
#include "EditorKind.h"
#include "CPropertyPrivate.h"
#include "TypedText.h"
#include "VariantComparison.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <utility>

namespace {

// The constructor makes the editor the session's parent, so the cast holds as long as the session
// is not given another parent.
QWidget *widgetOf(const EditSession *session)
{
    return static_cast<QWidget *>(session->parent());
}

// The editors destroyed last; a queued close comes at the next turn of the
// event loop, so a few are enough.
QVector<const QWidget *> &destroyedEditors()
{
    static QVector<const QWidget *> destroyed;
    return destroyed;
}

} // namespace

EditSession::EditSession(QWidget *editor, const Origin &origin)
    : QObject(editor)
    , m_origin(origin)
    , m_ownEditor(origin.kind && origin.kind->isEditorOf(editor))
    , m_editorClass(editor->metaObject())
    , m_editor(editor)
{
    // A new editor may be allocated at the address of a destroyed one; without this, isDestroyed()
    // would report the living editor as gone.
    destroyedEditors().removeAll(editor);
}

// Runs while the editor is destroyed, which deletes its children.
EditSession::~EditSession()
{
    constexpr int mostRemembered = 16;
    QVector<const QWidget *> &destroyed = destroyedEditors();
    // Drops the oldest address once 16 are held, so the list stays bounded.
    if (destroyed.size() >= mostRemembered)
        destroyed.removeFirst();
    destroyed.append(m_editor);
}

bool EditSession::isDestroyed(const QWidget *editor)
{
    return destroyedEditors().contains(editor);
}

bool EditSession::isEditorGoing() const
{
    // metaObject() is virtual: once the destructor of the editor's own class has run, it answers
    // for a base class and differs from the one noted at the start.
    return widgetOf(this)->metaObject() != m_editorClass;
}

EditSession *EditSession::begin(QWidget *editor, const Origin &origin)
{
    auto *session = new EditSession(editor, origin);
    // Notes the opening value as shown, so that ending the edit untouched writes nothing.
    session->loaded();
    return session;
}

EditSession *EditSession::of(const QObject *editor)
{
    // Looks at direct children alone, so the session of an editor nested deeper is not mistaken
    // for this one's.
    return editor ? editor->findChild<EditSession *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void EditSession::writeInput(const QObject *editor, CProperty &row, const QVariant &value)
{
    EditSession *const session = of(editor);
    if (session && !session->takeInput())
        return;
    // The host may delete the editor while it is told of the write.
    const QPointer<EditSession> alive(session);
    const QPointer<CProperty> rowAlive(&row);
    // Cleared first, so that noteWrite() judges this write and not the outcome of an earlier one.
    CPropertyPrivate::of(row).lastWrite = CPropertyPrivate::LastWrite::None;
    // Set before the write, because the row may announce the change while setValue() still runs.
    if (session)
        session->m_writing = true;
    row.setValue(value);
    // Null both when the editor was deleted during the write and when it had no session from the
    // start; neither has anything to note.
    if (!alive)
        return;
    alive->m_writing = false;
    if (rowAlive)
        alive->noteWrite(*rowAlive, value);
    else
        alive->refuse(QVariant());
}

void EditSession::noteWrite(const CProperty &row, const QVariant &attempted)
{
    const bool taken = CPropertyPrivate::of(row).lastWrite == CPropertyPrivate::LastWrite::Taken;
    refuse(taken ? QVariant() : attempted);
    // Keeps the editor's value rather than the attempted one, since refusedInput() later compares
    // it with what the editor holds.
    m_taken = taken ? editorValue() : QVariant();
}

QVariant EditSession::refusedInput(const CProperty &row) const
{
    if (m_refused.isValid())
        return m_refused;
    // Text the row took, which a host may retype the row under, is refused
    // no more.
    const auto *lineEdit = qobject_cast<const QLineEdit *>(widgetOf(this));
    const bool taken = m_taken.isValid() && isSameValue(editorValue(), m_taken);
    QVariant value;
    if (lineEdit && !taken && !TypedText::lineEditValue(lineEdit, row, lineEdit->text(), &value))
        return lineEdit->text();
    return {};
}

void EditSession::loaded()
{
    m_shown = editorValue();
}

bool EditSession::takeInput()
{
    const QVariant value = editorValue();
    // The mark is used up by this call, even if the value changed as well; without mixed values it
    // is not read or cleared.
    const bool touched = m_origin.mixed && std::exchange(m_touched, false);
    // With 5 shown for mixed values, a key press followed by confirming 5 is input; for equal
    // values the same 5 is not.
    if (isSameValue(value, m_shown) && !touched)
        return false;
    m_shown = value;
    return true;
}

QVariant EditSession::editorValue() const
{
    const QWidget *editor = widgetOf(this);
    // The kind's reader casts without a check, so it is used only for an editor whose class was
    // verified in the constructor.
    if (m_ownEditor)
        return m_origin.kind->read(editor);
    return m_origin.valueProperty.isEmpty() ? QVariant() : editor->property(m_origin.valueProperty.constData());
}
