#ifndef VIEWFIXTURE_H
#define VIEWFIXTURE_H

#include "CPropertyTreeView.h"

#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDragMoveEvent>
#include <QtGui/QDropEvent>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

// A shown property view of the size the tests draw in, with Qt's model
// tester checking every change of its model.
class ViewFixture
{
public:
    // False when the window could not be shown.
    bool createView()
    {
        view = std::make_unique<CPropertyTreeView>();
        testModel();
        view->resize(480, 640);
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }

    // Checks the model the view has now, if any: a host may delete the
    // view's model, and Qt then leaves the view without one.
    void testModel()
    {
        if (QAbstractItemModel *model = view->model())
            tester = std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        else
            tester.reset();
    }

    void destroyView()
    {
        tester.reset();
        view.reset();
    }

    std::unique_ptr<CPropertyTreeView> view;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Drags `data` into `view` at `position`. The toolkit delivers moves and
// drops to a view only after the drag entered it.
inline void enterDrag(CPropertyTreeView &view, const QPoint &position, const QMimeData &data)
{
    QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
}

// Drags `data` into `view` and moves it to `position`.
inline void dragOver(CPropertyTreeView &view, const QPoint &position, const QMimeData &data)
{
    enterDrag(view, position, data);
    QDragMoveEvent move(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
}

// Drags `data` into `view` and drops it at `position`; true when the view
// accepted the drop.
inline bool dropOnto(CPropertyTreeView &view, const QPoint &position, const QMimeData &data)
{
    enterDrag(view, position, data);
    QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    return drop.isAccepted();
}

#endif // VIEWFIXTURE_H
