// Qt's private data is laid out as Qt's own build sees it, with every
// deprecated member in place.
#if PROPERTYTREEVIEW_QT_PRIVATE
#undef QT_DISABLE_DEPRECATED_BEFORE
#endif

#include "DynamicProperties.h"

#include <QtCore/QObject>
#include <QtCore/QtGlobal>

#include <cstring>

#if PROPERTYTREEVIEW_QT_PRIVATE
#include <QtCore/private/qobject_p.h>
#endif

namespace DynamicProperties {

#if PROPERTYTREEVIEW_QT_PRIVATE
namespace {

// The object's own lists, where the layout read here is Qt's: a shared
// copy of the names is alike byte for byte with the object's list, which
// is known before anything is followed. Null elsewhere.
const QObjectPrivate::ExtraData *ownListsOf(const QObject *object, const QList<QByteArray> &names)
{
    const auto *extra = QObjectPrivate::get(const_cast<QObject *>(object))->extraData;
    if (!extra || std::memcmp(&extra->propertyNames, &names, sizeof names) != 0
        || extra->propertyValues.size() != names.size())
        return nullptr;
    return extra;
}

} // namespace
#endif

// Qt's private data may change in any release: it is read only on the
// release whose headers the library was built with, and once an object
// showed it laid out as expected.
bool readsInOnePass()
{
#if PROPERTYTREEVIEW_QT_PRIVATE
    static const bool reads = [] {
        if (std::strcmp(qVersion(), QT_VERSION_STR) != 0)
            return false;
        QObject probe;
        probe.setProperty("probe", 1);
        return ownListsOf(&probe, probe.dynamicPropertyNames()) != nullptr;
    }();
    return reads;
#else
    return false;
#endif
}

void forEach(const QObject *object, const std::function<void(const QByteArray &name, const QVariant &value)> &take)
{
    if (!object)
        return;
    // A shared copy of the object's own list.
    const QList<QByteArray> names = object->dynamicPropertyNames();
#if PROPERTYTREEVIEW_QT_PRIVATE
    if (readsInOnePass() && !names.isEmpty()) {
        if (const auto *extra = ownListsOf(object, names)) {
            for (int i = 0; i < int(names.size()); ++i)
                take(names.at(i), extra->propertyValues.at(i));
            return;
        }
    }
#endif
    for (const QByteArray &name : names)
        take(name, object->property(name.constData()));
}

} // namespace DynamicProperties
