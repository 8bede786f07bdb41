#ifndef OBJECTCACHE_H
#define OBJECTCACHE_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include "PropertyAnnotations.h"

#include <bitset>
#include <iterator>
#include <optional>

// What rows read of the objects that models show, read once rather than on
// every paint: which annotations each object carries, their values, and
// the values of its dynamic properties. An object's dynamic properties only
// change through setProperty(), which sends the object a
// QEvent::DynamicPropertyChange at once; one filter watching those events
// keeps every entry exact, name by name. Declared properties are never
// kept: their READ function may compute them, and a MEMBER one changes
// without a word.
//
// GUI thread only. An object on another thread, or one that declares
// properties named like annotations, is read directly every time; one that
// comes back from another thread is read afresh, as nothing that happened
// to it there was seen.
class ObjectCache : public QObject
{
public:
    // One bit for each kind of annotation, in the order of their table.
    using AnnotationKinds = std::bitset<std::size(PropertyAnnotations::AnnotationKinds)>;

    // A model shows `object` from now on; each call is paired with one of
    // unwatch().
    static void watch(QObject *object);
    static void unwatch(const QObject *object);
    // Forgets what was read of `object`, for a host that says it changed.
    static void readAgain(const QObject *object);

    // What PropertyAnnotations::read() and text() give.
    static QVariant annotation(const QObject *object, const char *prefix, const QString &name);
    static QString annotationText(const QObject *object, const char *prefix, const QString &name);
    // The value of `name`, a dynamic property of `object`.
    static QVariant dynamicValue(const QObject *object, const QByteArray &name);
    // Whether `object` has the dynamic property `name`, from the names the
    // entry keeps; none when the object is not watched here, or away.
    static std::optional<bool> hasDynamicName(const QObject *object, const QByteArray &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QObject> object;
        int watchers = 0;
        // The object's dynamic property names, as of the last look; the
        // names of the events since, which may have come or gone, are looked
        // for when a name is asked for, and all names are read again when
        // too many came at once.
        QSet<QByteArray> names;
        QVector<QByteArray> namesToLookFor;
        bool readsNamesAgain = false;
        // The kinds of annotation that a name has had since the entry was
        // made: a name without one costs a single lookup.
        QHash<QString, AnnotationKinds> annotatedNames;
        QHash<QPair<int, QString>, QVariant> annotations;
        QHash<QByteArray, QVariant> values;
        // Whether the object is on another thread, or was when last looked
        // at: nothing is kept of it, nor its events seen.
        bool away = false;
    };

    ObjectCache() = default;
    static Entry *entryOf(const QObject *object);
    static void index(Entry &entry);
    static void lookForNames(Entry &entry);
    static void forget(Entry &entry);
    static void follow(Entry &entry);
    static void markAway(Entry &entry);
    static void comeBack(Entry &entry);
    static void changed(Entry &entry, const QByteArray &name);

    QHash<const QObject *, Entry> m_entries;
};

#endif // OBJECTCACHE_H
