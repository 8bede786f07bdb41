#ifndef VALUENOTIFICATIONS_H
#define VALUENOTIFICATIONS_H

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <functional>

// The NOTIFY signals of the declared properties of the objects a model
// shows, followed while the model's filter depends on values: declared
// properties change without an event.
class ValueNotifications : public QObject
{
    Q_OBJECT

public:
    using Listener = std::function<void(QObject *object)>;
    void setListener(Listener listener) { m_listener = std::move(listener); }

    // `object` is shown, until clear().
    void add(QObject *object);
    void clear();
    // Whether the signals are followed.
    void setActive(bool active);

private Q_SLOTS:
    void notified();

private:
    void connectTo(QObject *object, bool connects);

    Listener m_listener;
    QVector<QPointer<QObject>> m_objects;
    bool m_active = false;
};

#endif // VALUENOTIFICATIONS_H
