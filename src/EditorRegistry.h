#ifndef EDITORREGISTRY_H
#define EDITORREGISTRY_H

#include "EditSession.h"

#include <QtWidgets/QItemEditorCreatorBase>

#include <map>
#include <memory>

QT_BEGIN_NAMESPACE
class QItemEditorFactory;
class QModelIndex;
QT_END_NAMESPACE

class CProperty;

// Every editor the delegate offers, and the editing settings that choose
// among them. The entries, in the order a row is matched against them:
// the host's creator of the row's edit type; the combo box of a declared
// enum's keys; under editors by value type, the kind of the value's type;
// the row's own kind of its edit type, built and loaded by the row's
// virtual functions; Qt's standard editor.
class EditorRegistry
{
public:
    // How an edit of `cell`, a cell of `row`, begins now: its entry, and the
    // settings it keeps while the editor is open. `factory` is the
    // delegate's item editor factory; null for Qt's default one.
    EditSession::Origin originOf(const QModelIndex &cell, const CProperty &row,
                                 const QItemEditorFactory *factory) const;

    // The host's creator of the editors of `editType`; null when there is
    // none.
    QItemEditorCreatorBase *hostEditorOf(int editType) const;

    // Whether the rows' own editors opened from now on write once, when the
    // edit ends, rather than at every change: the view's commit policy.
    bool commitsOnFinish = false;
    // Whether rows without an edit-type annotation get an editor by the
    // type of their value rather than a line edit.
    bool editorsByValueType = false;
    // The host's editors, by their edit type, from CProperty::UserEditType
    // up; owned.
    std::map<int, std::unique_ptr<QItemEditorCreatorBase>> hostEditors;
};

#endif // EDITORREGISTRY_H
