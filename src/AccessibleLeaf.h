#ifndef ACCESSIBLELEAF_H
#define ACCESSIBLELEAF_H

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractItemView>

// What the cells of a view's interface share: no object and no children of
// their own, and the view's interface above them.
class AccessibleLeaf : public QAccessibleInterface
{
public:
    explicit AccessibleLeaf(QAbstractItemView *view)
        : m_view(view)
    {
    }

    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

protected:
    QAbstractItemView *itemView() const { return m_view; }

private:
    QPointer<QAbstractItemView> m_view;
};

#endif // ACCESSIBLELEAF_H
