#ifndef PROPERTYANNOTATIONS_H
#define PROPERTYANNOTATIONS_H

#include "CProperty.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstring>

// The reserved dynamic-property names through which host objects steer how
// their rows are labelled, filtered and edited, and helpers that set them.
// Hosts that set annotations by hand spell them as here: the spellings are
// part of the library's interface.
namespace PropertyAnnotations {

// "_ValueEditType_<name>": the row's edit type, a CProperty::ValueEditType.
inline constexpr char ValueEditTypePrefix[] = "_ValueEditType_";
// "_ComboBoxItem_<name>": the items of a combo-box row, a QStringList.
inline constexpr char ComboBoxItemPrefix[] = "_ComboBoxItem_";
// "_InPortShowName_<port>" and "_OutPortShowName_<port>": a port's show name.
inline constexpr char InPortShowNamePrefix[] = "_InPortShowName_";
inline constexpr char OutPortShowNamePrefix[] = "_OutPortShowName_";
// Names beginning with these never get rows; they are free for the host.
inline constexpr char LevelInTreePrefix[] = "_LevelInTree";
inline constexpr char ReservedPrefix[] = "__";
// The element's show name.
inline constexpr char ShowName[] = "_ShowName";
// Set by the model on the rows of dynamic properties.
inline constexpr char DynamicRowMarker[] = "__Dynamic";

// Whether `name` begins with `prefix`, the prefix's length known at compile
// time: refreshes test every name of an object.
template <int Size>
bool hasPrefix(const QByteArray &name, const char (&prefix)[Size])
{
    return name.size() >= Size - 1 && std::memcmp(name.constData(), prefix, Size - 1) == 0;
}

// Whether a dynamic property of this name never gets a row.
inline bool isReservedName(const QByteArray &name)
{
    return hasPrefix(name, ValueEditTypePrefix) || hasPrefix(name, ComboBoxItemPrefix)
        || hasPrefix(name, LevelInTreePrefix) || hasPrefix(name, ReservedPrefix);
}

// The annotation `prefix` + `name` on `object`; invalid when absent.
inline QVariant read(const QObject *object, const char *prefix, const QString &name)
{
    if (!object)
        return {};
    const QByteArray annotation = QByteArray(prefix) + name.toUtf8();
    return object->property(annotation.constData());
}

// Sets the annotation `prefix` + `property` (its UTF-8 name) on `object`;
// an invalid value removes it.
inline void write(QObject *object, const char *prefix, const char *property, const QVariant &value)
{
    object->setProperty(QByteArray(prefix + QByteArray(property)).constData(), value);
}

// Gives the row of `property` the editor `editType`; any code that is not a
// CProperty::ValueEditType, such as 5, gives Qt's standard editor for the
// value's type.
inline void setEditType(QObject *object, const char *property, int editType)
{
    write(object, ValueEditTypePrefix, property, editType);
}

inline void setEditType(QObject *object, const char *property, CProperty::ValueEditType editType)
{
    setEditType(object, property, int(editType));
}

// The items that the combo box of `property`'s row offers.
inline void setComboItems(QObject *object, const char *property, const QStringList &items)
{
    write(object, ComboBoxItemPrefix, property, items);
}

} // namespace PropertyAnnotations

#endif // PROPERTYANNOTATIONS_H
