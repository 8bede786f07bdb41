#ifndef DYNAMICPROPERTIES_H
#define DYNAMICPROPERTIES_H

#include <QtCore/QByteArray>
#include <QtCore/QVariant>

#include <functional>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// All of an object's dynamic properties at once. Qt finds a dynamic
// property by comparing its name with every name before it, so reading
// each of many in turn costs the square of their number. Where the library
// runs on the Qt it was built with, and was built with Qt's private
// headers, the object's own list of names and values is read in one pass;
// anywhere else each value is read by its name.
namespace DynamicProperties {

// Calls `take` with each dynamic property of `object`, in the object's
// order; `take` must not change the object's properties.
void forEach(const QObject *object, const std::function<void(const QByteArray &name, const QVariant &value)> &take);
// Whether forEach() reads in one pass here.
bool readsInOnePass();

} // namespace DynamicProperties

#endif // DYNAMICPROPERTIES_H
