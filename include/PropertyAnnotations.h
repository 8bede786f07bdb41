#ifndef PROPERTYANNOTATIONS_H
#define PROPERTYANNOTATIONS_H

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstring>
#include <string>
#include <type_traits>

/// \file PropertyAnnotations.h
/// \brief The reserved names through which host objects steer their rows.

/// \brief The reserved dynamic-property names through which host objects
/// steer how their rows are labelled, filtered and edited, and helpers that
/// set them.
///
/// Hosts that set annotations by hand spell them as here: the spellings are
/// part of the library's interface.
///
/// \since 1.1
namespace PropertyAnnotations {

/// "_ValueEditType_<name>": the row's edit type, a CProperty::ValueEditType.
inline constexpr char ValueEditTypePrefix[] = "_ValueEditType_";
/// "_ComboBoxItem_<name>": the items of a combo-box row, a QStringList.
inline constexpr char ComboBoxItemPrefix[] = "_ComboBoxItem_";
/// "_InPortShowName_<port>": the show name of an input port.
inline constexpr char InPortShowNamePrefix[] = "_InPortShowName_";
/// "_OutPortShowName_<port>": the show name of an output port.
inline constexpr char OutPortShowNamePrefix[] = "_OutPortShowName_";
/// Names beginning with "_LevelInTree" never get rows; they are free for the host.
inline constexpr char LevelInTreePrefix[] = "_LevelInTree";
/// Names beginning with "__" never get rows; they are free for the host.
inline constexpr char ReservedPrefix[] = "__";
/// "_ShowName": the element's show name, which gets a row of its own label.
inline constexpr char ShowName[] = "_ShowName";
/// "__Dynamic": the marker of the rows of dynamic properties, which
/// CProperty::property() reads as true on them and as invalid on others.
inline constexpr char DynamicRowMarker[] = "__Dynamic";
/// "__Description_<name>": a text that explains the property, shown as the
/// tooltip of its row's Name cell. \since 1.1
inline constexpr char DescriptionPrefix[] = "__Description_";
/// "__Unit_<name>": the property's unit, which follows readable values and
/// is the suffix of its spin boxes. \since 1.1
inline constexpr char UnitPrefix[] = "__Unit_";
/// "__Default_<name>": the property's default value, to which the view's
/// reset puts it back and against which it tells a modified value.
/// \since 2.1
inline constexpr char DefaultPrefix[] = "__Default_";
/// "__EditorHints_<name>": editor hints, as CProperty::setEditorHints()
/// takes them, for the row's editors while the row holds none of its own.
/// \since 2.2
inline constexpr char EditorHintsPrefix[] = "__EditorHints_";
/// "__Validator_<name>": a regular expression that the whole text of the
/// row's line edits must match before it is written. \since 2.2
inline constexpr char ValidatorPrefix[] = "__Validator_";
/// "__Group_<name>": the group of the property's row, a QString; a "/"
/// nests groups ("Limits/Alarm"). Spaces around each part do not count,
/// and a text with an empty part puts the row in no group. \since 2.5
inline constexpr char GroupPrefix[] = "__Group_";
/// "__GroupOrder": on the object, the top-level groups that come first, in
/// this order, a QStringList; the other groups follow in the order their
/// first rows have. \since 2.5
inline constexpr char GroupOrder[] = "__GroupOrder";

/// \brief A kind of reserved name: the prefix that makes it, whether names
/// with it get no row, and whether the view keeps what it read of such
/// annotations between paints, as the object's events keep it exact.
/// \since 2.4
struct AnnotationKind
{
    /// \brief A kind of the prefix \a kindPrefix.
    /// \param kindPrefix One of the prefixes above.
    /// \param isReserved Whether names with the prefix get no row.
    /// \param isCached Whether the view keeps what it read of them.
    constexpr AnnotationKind(const char *kindPrefix, bool isReserved, bool isCached)
        : prefix(kindPrefix)
        , length(int(std::char_traits<char>::length(kindPrefix)))
        , reserved(isReserved)
        , cached(isCached)
    {
    }

    /// The prefix.
    const char *prefix;
    /// The prefix's length, in bytes.
    int length;
    /// Whether names with the prefix never get rows.
    bool reserved;
    /// Whether the view keeps what it read of annotations of this kind.
    bool cached;
};

/// \brief Every prefix the view gives a meaning to, once.
/// \since 2.4
inline constexpr AnnotationKind AnnotationKinds[] = {
    {ValueEditTypePrefix, true, true},    {ComboBoxItemPrefix, true, true},     {InPortShowNamePrefix, false, false},
    {OutPortShowNamePrefix, false, false}, {LevelInTreePrefix, true, false},    {DescriptionPrefix, true, true},
    {UnitPrefix, true, true},              {DefaultPrefix, true, true},         {EditorHintsPrefix, true, true},
    {ValidatorPrefix, true, true},         {GroupPrefix, true, true},           {GroupOrder, true, true},
    {ReservedPrefix, true, false}};

/// \brief Whether \a name begins with \a prefix.
///
/// The prefix's length is known at compile time: refreshes test every name
/// of an object.
/// \tparam Size The size of \a prefix, its terminating null included.
/// \param name A dynamic property's name.
/// \param prefix One of the prefixes above.
/// \return True when \a name begins with \a prefix.
template <int Size>
bool hasPrefix(const QByteArray &name, const char (&prefix)[Size])
{
    return name.size() >= Size - 1 && std::memcmp(name.constData(), prefix, Size - 1) == 0;
}

/// \brief Whether a dynamic property never gets a row.
/// \param name The property's name.
/// \return True for annotations and for the names free for the host.
inline bool isReservedName(const QByteArray &name)
{
    for (const AnnotationKind &kind : AnnotationKinds) {
        if (kind.reserved && name.size() >= kind.length
            && std::memcmp(name.constData(), kind.prefix, size_t(kind.length)) == 0)
            return true;
    }
    return false;
}

/// \brief Reads an annotation.
/// \param object The annotated object; may be null.
/// \param prefix The annotation's prefix, such as ValueEditTypePrefix.
/// \param name The annotated property's name.
/// \return The value of \a prefix + \a name on \a object; invalid when
///         absent.
inline QVariant read(const QObject *object, const char *prefix, const QString &name)
{
    if (!object)
        return {};
    const QByteArray annotation = QByteArray(prefix) + name.toUtf8();
    return object->property(annotation.constData());
}

/// \brief Sets an annotation.
/// \param object The object to annotate.
/// \param prefix The annotation's prefix, such as ValueEditTypePrefix.
/// \param property The annotated property's name, in UTF-8.
/// \param value The annotation's value; an invalid value removes it.
inline void write(QObject *object, const char *prefix, const char *property, const QVariant &value)
{
    object->setProperty(QByteArray(prefix + QByteArray(property)).constData(), value);
}

/// \brief Gives the row of a property an edit type.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param editType The edit-type code; any code that is not a
///        CProperty::ValueEditType, such as 5, gives Qt's standard editor
///        for the value's type.
inline void setEditType(QObject *object, const char *property, int editType)
{
    write(object, ValueEditTypePrefix, property, editType);
}

/// \brief Gives the row of a property the editor \a editType.
///
/// Takes the editor as a CProperty::ValueEditType, or as a host's own enum
/// of edit types from CProperty::UserEditType up, without this header
/// depending on the row's class.
/// \tparam EditType The enum of \a editType.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param editType The editor.
template <typename EditType, typename = std::enable_if_t<std::is_enum<EditType>::value>>
inline void setEditType(QObject *object, const char *property, EditType editType)
{
    setEditType(object, property, int(editType));
}

/// \brief Sets the items that the combo box of a property's row offers.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param items The items; the row opens on the last one that starts with
///        the value.
inline void setComboItems(QObject *object, const char *property, const QStringList &items)
{
    write(object, ComboBoxItemPrefix, property, items);
}

/// \brief Sets the text that explains a property.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param description The text; empty removes it.
/// \since 1.1
inline void setDescription(QObject *object, const char *property, const QString &description)
{
    write(object, DescriptionPrefix, property, description.isEmpty() ? QVariant() : QVariant(description));
}

/// \brief Sets a property's unit, such as "m3/h".
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param unit The unit; empty removes it.
/// \since 1.1
inline void setUnit(QObject *object, const char *property, const QString &unit)
{
    write(object, UnitPrefix, property, unit.isEmpty() ? QVariant() : QVariant(unit));
}

/// \brief Sets a property's default value.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param value The default; an invalid value removes it.
/// \since 2.1
inline void setDefault(QObject *object, const char *property, const QVariant &value)
{
    write(object, DefaultPrefix, property, value);
}

/// \brief Sets the editor hints of a property's row on the object, where
/// they outlive every rebuild of the rows.
///
/// They apply while the row holds no hints of its own: hints set with
/// CProperty::setEditorHints() replace them, and are not merged with them.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param hints A text of "name=value;" assignments of editor properties;
///        empty removes them.
/// \since 2.2
inline void setEditorHints(QObject *object, const char *property, const QString &hints)
{
    write(object, EditorHintsPrefix, property, hints.isEmpty() ? QVariant() : QVariant(hints));
}

/// \brief Sets the range of a property's spin boxes, in its editor hints
/// on the object, keeping their other assignments.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param minimum The smallest value.
/// \param maximum The largest value.
/// \since 2.2
inline void setRange(QObject *object, const char *property, double minimum, double maximum)
{
    const QVariant hints = object->property(QByteArray(EditorHintsPrefix + QByteArray(property)).constData());
    QStringList kept;
    const QStringList assignments = hints.toString().split(QLatin1Char(';'));
    for (const QString &assignment : assignments) {
        const QString name = assignment.section(QLatin1Char('='), 0, 0).trimmed();
        if (!assignment.trimmed().isEmpty() && name != QLatin1String("minimum") && name != QLatin1String("maximum"))
            kept << assignment.trimmed();
    }
    const auto number = [](double value) { return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest); };
    kept << QLatin1String("minimum=") + number(minimum) << QLatin1String("maximum=") + number(maximum);
    setEditorHints(object, property, kept.join(QLatin1String("; ")) + QLatin1Char(';'));
}

/// \brief Sets the pattern that the text of a property's line edits must
/// match, as a whole, to be written.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param pattern A QRegularExpression pattern; empty removes it.
/// \since 2.2
inline void setValidator(QObject *object, const char *property, const QString &pattern)
{
    write(object, ValidatorPrefix, property, pattern.isEmpty() ? QVariant() : QVariant(pattern));
}

/// \brief Puts the row of a property into a group.
/// \param object The object to annotate.
/// \param property The property's name, in UTF-8.
/// \param group The group's text, "/" between nested groups; empty
///        removes it.
/// \since 2.5
inline void setGroup(QObject *object, const char *property, const QString &group)
{
    write(object, GroupPrefix, property, group.isEmpty() ? QVariant() : QVariant(group));
}

/// \brief Sets which top-level groups of an object come first.
/// \param object The object to annotate.
/// \param groups The groups' texts, in their order; empty removes it.
/// \since 2.5
inline void setGroupOrder(QObject *object, const QStringList &groups)
{
    object->setProperty(GroupOrder, groups.isEmpty() ? QVariant() : QVariant(groups));
}

/// \brief The text of an annotation, such as a description or a unit.
/// \param object The annotated object; may be null.
/// \param prefix The annotation's prefix.
/// \param name The annotated property's name.
/// \return The text; empty when absent.
/// \since 1.1
inline QString text(const QObject *object, const char *prefix, const QString &name)
{
    return read(object, prefix, name).toString();
}

} // namespace PropertyAnnotations

#endif // PROPERTYANNOTATIONS_H
