#ifndef CPROPERTYTREEVIEW_H
#define CPROPERTYTREEVIEW_H

#include "PropertyTreeViewGlobal.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTreeView>

class CProperty;
class CPropertyModel;
class CVariantDelegate;

// A tree view that shows the properties of host objects, one class row per
// object with a "Name"/"Value" row per user property and dynamic property,
// and writes edits straight back to the objects. The view borrows the
// objects: the rows of a destroyed object stay, empty, until others are shown.
// Labels and prompts are tr() texts of the contexts "CProperty" and
// "CPropertyTreeView"; install a translator before showing objects.
class PROPERTYTREEVIEW_EXPORT CPropertyTreeView : public QTreeView
{
    Q_OBJECT

public:
    // An empty view with its own model and delegate; it accepts drops, and a
    // click on a row opens the row's editor.
    explicit CPropertyTreeView(QWidget *parent = nullptr);
    ~CPropertyTreeView() override;

    // Shows exactly `object`; null empties the view.
    void setObject(QObject *object);
    // Shows `object` below the objects already shown.
    void addObject(QObject *object);
    // Refreshes the rows of a shown object after its dynamic properties
    // changed behind the view's back.
    void updateObject(QObject *object);
    // The row under `point` (viewport coordinates), or null.
    CProperty *getProperty(QPoint &point);
    // The view's item delegate, the same for the view's whole life; null
    // once a host deleted it.
    CVariantDelegate *getQVariantDelegate();

    // Point drops from the host's point browser: every drag is welcome, the
    // row under the pointer becomes current, and text dropped on a block's
    // row whose label contains "测点串" becomes that property's value.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Qt's type-ahead search, after the open editor was committed and closed.
    void keyboardSearch(const QString &search) override;

    // The row under `point` (viewport coordinates), or null; takes the
    // position of an event as it is, getProperty(event->pos()).
    CProperty *getProperty(const QPoint &point) const;
    // The row of an index of the view's model, in either column; null for
    // the invalid index and for indexes of any other model.
    CProperty *getProperty(const QModelIndex &index) const;
    // The key word, translated, that makes a row whose label contains it
    // take point drops: "测点串" untranslated. Hosts label such rows with it.
    static QString pointStringKeyWord();

Q_SIGNALS:
    // A prompt for the host's status line after a text drop on a row: kind 1
    // with "点被拖到属性为“<label>”中" once the point was written, kind 0
    // with a request to drop on a point-string row when the label lacks the
    // key word. Drops that write nothing for another reason stay silent.
    void sendConnectPrompt(QString, int);
    // Emitted after every change of a shown property made through the view.
    void propertyChanged();

public Q_SLOTS:
    // Hands a custom-window request "name@@value" to the block of the current
    // row, through CBlock::showCustomWindow(); rows of other objects ignore it.
    void slotCustomWindow(QString upstr);

private:
    void expandClassRows();
    CPropertyModel *ownModel() const;
    void commitOpenEditor();

    CPropertyModel *m_propertyModel;
    CVariantDelegate *m_variantDelegate;
    // Set when a class row was collapsed: the next addObject() expands all.
    bool m_mayHaveCollapsedClassRows = false;
    // A host may delete the model or the delegate; these tell whether they
    // are still there.
    QPointer<CPropertyModel> m_liveModel;
    QPointer<CVariantDelegate> m_liveDelegate;
};

#endif // CPROPERTYTREEVIEW_H
