#ifndef PROPERTYANNOTATIONS_H
#define PROPERTYANNOTATIONS_H

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

// The reserved dynamic-property names through which host objects steer how
// their rows are labelled, filtered and edited.
namespace PropertyAnnotations {

inline constexpr char ValueEditTypePrefix[] = "_ValueEditType_";
inline constexpr char ComboBoxItemPrefix[] = "_ComboBoxItem_";
inline constexpr char InPortShowNamePrefix[] = "_InPortShowName_";
inline constexpr char OutPortShowNamePrefix[] = "_OutPortShowName_";
inline constexpr char LevelInTreePrefix[] = "_LevelInTree";
inline constexpr char ReservedPrefix[] = "__";
inline constexpr char ShowName[] = "_ShowName";
// Set by the model on the rows of dynamic properties.
inline constexpr char DynamicRowMarker[] = "__Dynamic";

// The annotation `prefix` + `name` on `object`; invalid when absent.
inline QVariant read(const QObject *object, const char *prefix, const QString &name)
{
    if (!object)
        return {};
    const QByteArray annotation = QByteArray(prefix) + name.toUtf8();
    return object->property(annotation.constData());
}

} // namespace PropertyAnnotations

#endif // PROPERTYANNOTATIONS_H
