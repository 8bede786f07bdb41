#ifndef EVENTPOSITION_H
#define EVENTPOSITION_H

#include <QtCore/QPoint>
#include <QtCore/QtGlobal>

// Where a mouse or drag event is, in the receiver's coordinates; Qt 6 gives
// it as a QPointF through position(), Qt 5 as a QPoint through pos().
template <typename Event>
QPoint eventPosition(const Event *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

#endif // EVENTPOSITION_H
