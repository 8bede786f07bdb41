#ifndef EDITORENTRY_H
#define EDITORENTRY_H

#include "EditSession.h"

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
class QModelIndex;
class QStyleOptionViewItem;
class QVariant;
class QWidget;
QT_END_NAMESPACE

class CProperty;
class CVariantDelegate;

// One way of editing a value in place: how its editor is built, loaded and
// committed. The delegate chooses the entry of a row once, as the edit
// begins (EditorRegistry), and the edit's session keeps it, so that the
// edit ends by the rules it began under.
class EditorEntry
{
public:
    // The edit of `row`, shown in `cell`, by `delegate`.
    struct Edit
    {
        const CVariantDelegate &delegate;
        CProperty &row;
        const QModelIndex &cell;
    };

    virtual ~EditorEntry() = default;

    // Builds the editor of the edit and begins its session under `origin`;
    // null when the row cannot be edited in place.
    virtual QWidget *create(const Edit &edit, QWidget *parent, const QStyleOptionViewItem &option,
                            EditSession::Origin origin) const = 0;
    // Shows `value` in `editor`; the caller keeps the editor's signals
    // blocked.
    virtual void load(const Edit &edit, QWidget *editor, const EditSession::Origin &origin,
                      const QVariant &value) const = 0;
    // Whether the end of the edit writes what the editor holds.
    virtual bool commitsWhenEditEnds(const EditSession::Origin &origin) const
    {
        Q_UNUSED(origin)
        return true;
    }
    // Writes what `editor` holds through `model`, once the user entered it.
    virtual void commit(const Edit &edit, QWidget *editor, QAbstractItemModel *model, EditSession *session,
                        const EditSession::Origin &origin) const = 0;
    // Whether the editor stands where the cell draws its "Set" button.
    virtual bool standsOnSetButton(const EditSession::Origin &origin) const
    {
        Q_UNUSED(origin)
        return false;
    }
};

#endif // EDITORENTRY_H
