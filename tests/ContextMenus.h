#ifndef CONTEXTMENUS_H
#define CONTEXTMENUS_H

#include "CPropertyTreeView.h"

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <functional>

// Right-clicks `index` of `view`, or the empty space below the rows for an
// invalid one, runs `inMenu` on the menu the view opens, then closes it;
// false when no menu opened.
inline bool rightClick(CPropertyTreeView &view, const QModelIndex &index,
                       const std::function<void(QMenu *)> &inMenu = {})
{
    bool opened = false;
    const QMetaObject::Connection connection = QObject::connect(
        &view, &CPropertyTreeView::contextMenuAboutToShow, &view, [&](QMenu *menu, const QModelIndex &at) {
            opened = true;
            QCOMPARE(at, index);
            QTimer::singleShot(0, menu, [menu, inMenu] {
                if (inMenu)
                    inMenu(menu);
                menu->close();
            });
        });
    const QPoint position = index.isValid() ? view.visualRect(index).center()
                                            : QPoint(5, view.viewport()->height() - 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, view.viewport()->mapToGlobal(position));
    QApplication::sendEvent(view.viewport(), &event);
    QObject::disconnect(connection);
    return opened;
}

#endif // CONTEXTMENUS_H
