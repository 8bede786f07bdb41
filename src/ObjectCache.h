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
#include <functional>
#include <iterator>
#include <optional>

// What rows read of the objects that a model shows, read once rather than
// on every paint: which annotations each object carries, their values, the
// values of its dynamic properties and their names. An object's dynamic
// properties only change through setProperty(), which sends the object a
// QEvent::DynamicPropertyChange at once; the cache's filter watching those
// events keeps every entry exact, name by name. Declared properties are
// never kept: their READ function may compute them, and a MEMBER one
// changes without a word. Each model owns one; its rows reach it through
// their bookkeeping, and a row without a model reads directly.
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

    ObjectCache() = default;

    // The model shows `object` from now on; each call is paired with one of
    // unwatch().
    void watch(QObject *object);
    void unwatch(const QObject *object);
    // Forgets what was read of `object`, for a host that says it changed.
    void readAgain(const QObject *object);

    // What PropertyAnnotations::read() and text() give, through `cache`
    // when there is one.
    static QVariant annotation(ObjectCache *cache, const QObject *object, const char *prefix, const QString &name);
    static QString annotationText(ObjectCache *cache, const QObject *object, const char *prefix,
                                  const QString &name);
    // The value of `name`, a dynamic property of `object`.
    static QVariant dynamicValue(ObjectCache *cache, const QObject *object, const QByteArray &name);
    // Whether `object` has the dynamic property `name`, which it had while
    // the cache watched it, from the names the cache saw go; none when
    // there is no cache, or it keeps no entry of the object here, or cannot
    // tell.
    static std::optional<bool> hasDynamicName(ObjectCache *cache, const QObject *object, const QByteArray &name);
    // Reads every annotation of `prefix`, a kind kept, that `object`
    // carries, at once: a pass over all rows asks for each.
    static void readAll(ObjectCache *cache, const QObject *object, const char *prefix);
    // Reads the values of all of `object`'s dynamic properties at once,
    // for a pass over all rows; the next value read that misses makes room
    // again.
    static void readAllValues(ObjectCache *cache, const QObject *object);
    // Whether `object` may carry an annotation of `prefix`, a kind kept:
    // false only when the cache watches it and it never had one.
    static bool mayCarry(ObjectCache *cache, const QObject *object, const char *prefix);

    // Changes whenever an object comes or goes, moves to another thread or
    // back, or is read again; each change of a dynamic property, which the
    // listener hears of, leaves it. 0 without a cache.
    static quint64 generation(const ObjectCache *cache) { return cache ? cache->m_generation : 0; }
    // Whether the cache sees every change of `object`'s dynamic
    // properties: it watches it, on this thread.
    static bool follows(ObjectCache *cache, const QObject *object);

    // Told of every dynamic property of a watched object that changed,
    // after the cache took the change in.
    using ChangeListener = std::function<void(QObject *object, const QByteArray &name)>;
    void setChangeListener(ChangeListener listener) { m_changeListener = std::move(listener); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QObject> object;
        int watchers = 0;
        // The names the object had while watched and has no more, as of
        // the last look; the names of the events since, which may have come
        // or gone, are looked for when a name is asked for. Rows are made
        // for names the object has, so a name not gone is there.
        QSet<QByteArray> goneNames;
        QSet<QByteArray> namesToLookFor;
        // Whether names may have gone unseen, on another thread: the object
        // is searched from then on.
        bool namesUnsure = false;
        // The kinds of annotation that a name has had since the entry was
        // made: a name without one costs a single lookup.
        QHash<QString, AnnotationKinds> annotatedNames;
        // Every kind of annotation the object has had since then.
        AnnotationKinds kindsSeen;
        // The kinds whose every annotation was read at once since the
        // entry was last forgotten.
        AnnotationKinds kindsRead;
        QHash<QPair<int, QString>, QVariant> annotations;
        QHash<QByteArray, QVariant> values;
        // Whether the object is on another thread, or was when last looked
        // at: nothing is kept of it, nor its events seen.
        bool away = false;
    };

    Entry *entryOf(const QObject *object);
    static void index(Entry &entry);
    static void lookForNames(Entry &entry);
    static void forget(Entry &entry);
    void follow(Entry &entry);
    static void markAway(Entry &entry);
    void comeBack(Entry &entry);
    static void changed(Entry &entry, const QByteArray &name);

    void forgetLastFound();

    QHash<const QObject *, Entry> m_entries;
    ChangeListener m_changeListener;
    quint64 m_generation = 1;
    // The entry entryOf() found last, until entries are added or removed.
    const QObject *m_lastObject = nullptr;
    Entry *m_lastEntry = nullptr;
};

#endif // OBJECTCACHE_H
