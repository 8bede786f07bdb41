#ifndef OBJECTCACHE_H
#define OBJECTCACHE_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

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
    // Whether `object` is watched and has lost none of its dynamic
    // properties since: every name it had then, or got since, it has.
    static bool hasLostNoName(const QObject *object);
    // Counts the dynamic property events of watched objects, their moves
    // to other threads and the ends of watches. While it stands still,
    // every watched object keeps the names it had: a row that saw its name
    // through hasLostNoName() at one count still has it at the same count.
    // It never stands still while a watched object is on another thread,
    // whose events are not seen.
    static quint64 nameEvents() { return s_awayEntries > 0 ? ++s_nameEvents : s_nameEvents; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QObject> object;
        int watchers = 0;
        // Whether a dynamic property went since the object was watched, and
        // the names of the events since this was last looked at.
        bool lostName = false;
        QVector<QByteArray> namesToLookFor;
        // The kinds of annotation, one bit each, that a name has had since
        // the entry was made: a name without one costs a single lookup.
        QHash<QString, quint8> annotatedNames;
        QHash<QPair<int, QString>, QVariant> annotations;
        QHash<QByteArray, QVariant> values;
        // Whether the object is on another thread, or was when last looked
        // at: nothing is kept of it, nor its events seen.
        bool away = false;
    };

    ObjectCache() = default;
    static Entry *entryOf(const QObject *object);
    static void index(Entry &entry);
    static void forget(Entry &entry);
    static void follow(Entry &entry);
    static void markAway(Entry &entry);
    static void comeBack(Entry &entry);
    static void changed(Entry &entry, const QByteArray &name);

    QHash<const QObject *, Entry> m_entries;
    // Kept across instances: a row may outlive the cache that counted for it.
    static quint64 s_nameEvents;
    static int s_awayEntries;
};

#endif // OBJECTCACHE_H
