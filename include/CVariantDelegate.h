#ifndef CVARIANTDELEGATE_H
#define CVARIANTDELEGATE_H

#include "PropertyTreeViewGlobal.h"

#include <QtWidgets/QItemDelegate>

QT_BEGIN_NAMESPACE
class QSignalMapper;
class QTimer;
QT_END_NAMESPACE

class CProperty;

// The item delegate of the property view. Rows edited with one of their own
// editors get it, with the row's editor hints applied; every other row gets
// Qt's standard editor. A click on a push-button editor is turned into a
// custom-window request "name@@value".
class PROPERTYTREEVIEW_EXPORT CVariantDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CVariantDelegate(QObject *parent = nullptr);
    ~CVariantDelegate() override;

    // Qt's size, five pixels taller.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The row's own editor or Qt's standard one, with the row's editor hints
    // applied; null for a combo-box row without "_ComboBoxItem_<name>".
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Loads the row's value into the editor without writing anything back.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // Line edits, spin boxes and check boxes have written every change
    // already; a combo box writes its current text, other editors commit
    // the Qt way.
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

Q_SIGNALS:
    // The push button of a row was clicked; the argument is "name@@value".
    void signalCustomWindow(QString);

private Q_SLOTS:
    void eidtorText(QString str);
    void setTime();

private:
    void applyEditorHints(QWidget *editor, const QString &hints) const;
    void connectPushButton(QWidget *editor, const QModelIndex &index) const;

    QSignalMapper *m_signalMapper;
    QTimer *m_timer;
};

#endif // CVARIANTDELEGATE_H
