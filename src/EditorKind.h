#ifndef EDITORKIND_H
#define EDITORKIND_H

#include <QtCore/QVariant>

#include <optional>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QMetaObject;
class QWidget;
QT_END_NAMESPACE

class CProperty;
class ObjectCache;

// What a row of one edit type gets: the editor it builds, how that editor
// is loaded and read, and what the delegate does with it. Edit types
// without an entry get Qt's standard editor.
struct EditorKind
{
    // What the delegate does with an editor of this kind.
    enum Delegation {
        // The editor writes every change through the row as it happens;
        // a commit writes nothing more.
        WritesLive,
        // A commit writes the editor's text once more, through the model,
        // when the row has its item list.
        CommitsText,
        // A click asks the shown object for its custom window; the row
        // gets Qt's standard editor when it builds none.
        RequestsCustomWindow,
        // A choice ends the edit, whose commit writes the chosen item's
        // value; it writes nothing as the user goes.
        CommitsChoice
    };

    // What an editor is built from.
    struct Context
    {
        CProperty *row;
        QWidget *parent;
        double minimum;
        double maximum;
    };

    // Gives `lineEdit`, an editor in a cell, the frame Qt's item delegates
    // give theirs: the one the style asks for, none in most styles.
    static void frameAsInCell(QLineEdit *lineEdit);
    // The kind of `editType`; null for edit types with Qt's standard editor.
    static const EditorKind *of(int editType);
    // The edit type an "_ValueEditType_<name>" annotation's value selects;
    // LineEdit for a value that is no integer in the int range.
    static int editTypeOf(const QVariant &annotation);
    // The edit type that property `name` of `object` is annotated with,
    // read through `cache` when there is one; none without an annotation.
    // Every reader of the annotation asks here.
    static std::optional<int> annotatedEditType(ObjectCache *cache, const QObject *object, const QString &name);
    // The same for the property of `row`, through the row's cache.
    static std::optional<int> annotatedEditType(const CProperty &row);
    // The combo box of a declared enum's keys, each with its value, for a
    // row of such a property without an edit type, under readable values.
    static const EditorKind *enumKeys();
    // The kind a row without an edit-type annotation gets by the type of its
    // value: spin boxes for ints and doubles, a check box for a Bool, the
    // keys of a declared enum, a line edit for text, for the numbers a spin
    // box cannot hold and for points, sizes, rects and lists of text, a line
    // edit with a dialog button for colors and fonts; null, Qt's standard
    // editor, for the others.
    static const EditorKind *byValueType(const CProperty &row);
    // The item the combo box of `row` opens on; null when the row has no
    // items or none matches its value.
    static QString openingComboItem(const CProperty &row);
    // The item the combo box of property `name` of `object` opens on for
    // `value`; null when the property is no combo row, has no items, or
    // none matches.
    static QString comboItemFor(ObjectCache *cache, const QObject *object, const QString &name,
                                const QVariant &value);
    // The state a check box of `row` shows for its value, and the value it
    // writes for a state.
    static Qt::CheckState checkStateOf(const CProperty &row);
    static QVariant checkBoxWrite(const CProperty &row, Qt::CheckState state);

    // Whether `editor` is of this kind's class. The host may retype a row
    // while its editor is open, and an editor of another class counts as
    // none.
    bool isEditorOf(const QWidget *editor) const;
    // Whether a commit of `row`'s editor writes the editor's text.
    bool commitsText(const CProperty &row) const;
    // What a commit of `editor`, of this kind, writes to `row` when the edit
    // ends rather than as it goes.
    QVariant committedValue(const CProperty &row, const QWidget *editor) const;

    int editType;
    const QMetaObject *editorClass;
    // The editor, connected to the row last so that building it writes
    // nothing; null when the row cannot be edited in place.
    QWidget *(*create)(const Context &context);
    // Loads `data`; the caller keeps the editor's signals blocked.
    void (*load)(QWidget *editor, const QVariant &data);
    QVariant (*read)(const QWidget *editor);
    Delegation delegation;
    // The value a commit writes when the editor does not write live; null
    // when that is what the editor shows.
    QVariant (*written)(const CProperty &row, const QWidget *editor);
    // The editor's signal, as SIGNAL() spells it, after which an edit that
    // commits when it ends has ended; null when the edit goes on.
    const char *finishingSignal;
    // Whether that signal ends the edit under either commit policy: a
    // choice made in a dialog.
    bool endsOnChoice = false;
};

#endif // EDITORKIND_H
