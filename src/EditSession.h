#ifndef EDITSESSION_H
#define EDITSESSION_H

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QVariant>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class CProperty;
class EditorEntry;
struct EditorKind;

// What an open editor was built for, kept on the editor: the edit ends by
// the rules it began under, whatever the view's settings are by then, and
// writes only what the user entered. Input is a value of the editor other
// than the one it showed for the property last, when it was loaded or when
// it last wrote; a value set on the editor by code counts, the shown text
// typed again does not.
class EditSession : public QObject
{
    Q_OBJECT

public:
    // How the editor was built: the registry's entry that built it and
    // commits it, the kind that entry builds (null for Qt's standard editor
    // and the host's), and whether it writes once, when the edit ends.
    // `valueProperty` is the editor's property that Qt's standard commit,
    // and the host's editors, read.
    struct Origin
    {
        const EditorEntry *entry = nullptr;
        const EditorKind *kind = nullptr;
        bool commitsOnFinish = false;
        QByteArray valueProperty;
        // Whether the editor opened on objects edited together that held
        // different values: what it showed is no value of theirs.
        bool mixed = false;
    };

    // Starts the session of `editor`, which owns it.
    static EditSession *begin(QWidget *editor, const Origin &origin);
    // Whether `editor` is one with a session that was destroyed since, and
    // no editor was made at its address again. Qt queues the commit and
    // close that Enter asks for with a plain pointer, which a host editor
    // destroyed meanwhile leaves dangling: it is compared, never followed.
    static bool isDestroyed(const QWidget *editor);
    // The session of `editor`; null for editors the delegate did not build.
    static EditSession *of(const QObject *editor);
    // Writes `value`, the change `editor` signals now, into `row` when it
    // is input, which the editor then takes as what it shows. Editors
    // without a session always write.
    static void writeInput(const QObject *editor, CProperty &row, const QVariant &value);

    const Origin &origin() const { return m_origin; }
    // Whether the editor is being destroyed: its own class is gone, and
    // what it shows with it. The focus it gives up then commits nothing.
    bool isEditorGoing() const;
    // Whether the editor is of the class of the edit type it was built for.
    bool isOwnEditor() const { return m_ownEditor; }
    // The editor now shows the property's value.
    void loaded();
    // Whether the user entered a value since the editor last showed the
    // property's; if so, it is taken as shown. On mixed values, a value the
    // user confirmed after a key, a step or a choice is input too.
    bool takeInput();
    // The user pressed a key or clicked in the editor.
    void touch() { m_touched = true; }
    // Whether the editor's own input is being written and announced: the
    // announcement must not load the editor again, which would throw away
    // what the user is typing, the cursor and the editor's undo steps.
    bool isWriting() const { return m_writing; }

    // The user's last input was not written, as `attempted`: text the
    // editor or the property's type does not take, or a value the object
    // ignored; an invalid value clears it.
    void refuse(const QVariant &attempted) { m_refused = attempted; }
    // What the edit would end on without writing: the last input refused,
    // or the line edit's text when the row would not take it; invalid when
    // nothing is refused.
    QVariant refusedInput(const CProperty &row) const;
    // Notes the write of `attempted` that `row` just made, or was asked to
    // make and did not: refused when it wrote nothing, or every object kept
    // what it held, which was not `attempted`. A setter that clamps takes a
    // value.
    void noteWrite(const CProperty &row, const QVariant &attempted);

    ~EditSession() override;

private:
    EditSession(QWidget *editor, const Origin &origin);
    QVariant editorValue() const;

    const Origin m_origin;
    const bool m_ownEditor;
    const QMetaObject *const m_editorClass;
    const QWidget *const m_editor;
    QVariant m_shown;
    QVariant m_refused;
    // What the editor held when its last write was taken.
    QVariant m_taken;
    bool m_writing = false;
    bool m_touched = false;
};

#endif // EDITSESSION_H
