/*
 * Passes the sender of a followed NOTIFY signal to the listener while following is on. Objects are
 * collected either way; setActive() connects or disconnects those still alive.
 */
#include "ValueNotifications.h"

#include <QtCore/QMetaProperty>

void ValueNotifications::add(QObject *object)
{
    m_objects.append(object);
    if (m_active)
        connectTo(object, true);
}

void ValueNotifications::clear()
{
    // Must come before the list is emptied, since it walks the list to disconnect.
    setActive(false);
    m_objects.clear();
}

void ValueNotifications::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    for (const QPointer<QObject> &object : qAsConst(m_objects)) {
        if (object)
            connectTo(object, active);
    }
}

void ValueNotifications::connectTo(QObject *object, bool connects)
{
    if (!connects) {
        disconnect(object, nullptr, this, nullptr);
        return;
    }
    static const int slot = staticMetaObject.indexOfSlot("notified()");
    const QMetaObject *metaObject = object->metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        // Unique, so that properties sharing one signal cause one call per emission.
        if (property.isUser() && property.hasNotifySignal())
            QMetaObject::connect(object, property.notifySignalIndex(), this, slot, Qt::UniqueConnection);
    }
}

void ValueNotifications::notified()
{
    if (m_listener && sender())
        m_listener(sender());
}
