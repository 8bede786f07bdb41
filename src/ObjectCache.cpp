#include "ObjectCache.h"

#include "DynamicProperties.h"
#include "PropertyAnnotations.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaProperty>
#include <QtCore/QThread>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using namespace PropertyAnnotations;

constexpr int kindCount = int(std::size(AnnotationKinds));

// The kept kind of `prefix`; -1 for one that is read directly. Callers pass
// the constants themselves, so the address mostly tells.
int kindOfPrefix(const char *prefix)
{
    for (int kind = 0; kind < kindCount; ++kind) {
        const AnnotationKind &known = AnnotationKinds[kind];
        if (known.prefix == prefix || std::strcmp(known.prefix, prefix) == 0)
            return known.cached ? kind : -1;
    }
    return -1;
}

constexpr bool everyPrefixBeginsWith(char first)
{
    for (const AnnotationKind &kind : AnnotationKinds) {
        if (kind.prefix[0] != first)
            return false;
    }
    return true;
}
static_assert(everyPrefixBeginsWith('_'), "a name that does not begin with '_' is of no kind");

// The kept kind of annotation `name` is, and where the annotated name
// begins; -1 for a name of no kept kind. Most names are the host's, which
// the first byte tells.
int kindOfName(const QByteArray &name, int *annotatedFrom)
{
    if (name.isEmpty() || name.at(0) != '_')
        return -1;
    for (int kind = 0; kind < kindCount; ++kind) {
        const AnnotationKind &known = AnnotationKinds[kind];
        if (known.cached && name.size() >= known.length
            && std::memcmp(name.constData(), known.prefix, size_t(known.length)) == 0) {
            *annotatedFrom = known.length;
            return kind;
        }
    }
    return -1;
}

// A declared property named like an annotation changes without an event.
bool declaresAnnotations(const QMetaObject *metaObject)
{
    int annotatedFrom = 0;
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        if (kindOfName(QByteArray(metaObject->property(i).name()), &annotatedFrom) >= 0)
            return true;
    }
    return false;
}

// Values are kept for the rows painted lately; beyond this many, the
// entry starts afresh rather than grow with every row ever painted.
constexpr int mostValuesKept = 512;

} // namespace

void ObjectCache::watch(QObject *object)
{
    ++m_generation;
    if (declaresAnnotations(object->metaObject()))
        return;
    // Adding an entry may move the others.
    forgetLastFound();
    Entry &entry = m_entries[object];
    if (entry.object != object) {
        // A destroyed object's address may be another's now.
        entry = Entry();
        entry.object = object;
        if (object->thread() == thread())
            follow(entry);
        else
            markAway(entry);
    }
    ++entry.watchers;
}

void ObjectCache::unwatch(const QObject *object)
{
    ++m_generation;
    const auto found = m_entries.find(object);
    if (found != m_entries.end() && --found->watchers <= 0) {
        if (!found->away && found->object)
            found->object->removeEventFilter(this);
        forgetLastFound();
        m_entries.erase(found);
    }
}

// One pass over the names; annotation values are read when first asked
// for, since each read searches all names.
void ObjectCache::index(Entry &entry)
{
    const QList<QByteArray> names = entry.object->dynamicPropertyNames();
    for (const QByteArray &name : names) {
        int annotatedFrom = 0;
        const int kind = kindOfName(name, &annotatedFrom);
        if (kind >= 0) {
            entry.annotatedNames[QString::fromUtf8(name.mid(annotatedFrom))].set(size_t(kind));
            entry.kindsSeen.set(size_t(kind));
        }
    }
}

void ObjectCache::readAgain(const QObject *object)
{
    ++m_generation;
    if (Entry *entry = entryOf(object)) {
        forget(*entry);
        index(*entry);
    }
}

// Drops what was read of the object's annotations and values.
void ObjectCache::forget(Entry &entry)
{
    entry.kindsRead.reset();
    entry.annotatedNames.clear();
    entry.annotations.clear();
    entry.values.clear();
}

// Reads the object's annotations, and sees its events from now on.
void ObjectCache::follow(Entry &entry)
{
    index(entry);
    entry.object->installEventFilter(this);
}

// The object is on another thread: what was kept of it may change there
// unseen, and its events no longer come here.
void ObjectCache::markAway(Entry &entry)
{
    entry.away = true;
    entry.namesUnsure = true;
    entry.goneNames.clear();
    entry.namesToLookFor.clear();
    forget(entry);
}

// Back on this thread: read afresh.
void ObjectCache::comeBack(Entry &entry)
{
    entry.away = false;
    follow(entry);
}

// Views ask for the rows of one object after another: the entry found last
// is looked at first.
ObjectCache::Entry *ObjectCache::entryOf(const QObject *object)
{
    if (!object || QThread::currentThread() != thread())
        return nullptr;
    Entry *entry = object == m_lastObject ? m_lastEntry : nullptr;
    if (!entry) {
        const auto found = m_entries.find(object);
        if (found == m_entries.end())
            return nullptr;
        entry = &*found;
        m_lastObject = object;
        m_lastEntry = entry;
    }
    if (entry->object != object)
        return nullptr;
    // A child moves with its parent without an event of its own.
    const bool here = object->thread() == thread();
    if (!here && !entry->away) {
        ++m_generation;
        markAway(*entry);
    } else if (here && entry->away) {
        ++m_generation;
        comeBack(*entry);
    }
    return here ? entry : nullptr;
}

bool ObjectCache::follows(ObjectCache *cache, const QObject *object)
{
    return cache && cache->entryOf(object);
}

void ObjectCache::forgetLastFound()
{
    m_lastObject = nullptr;
    m_lastEntry = nullptr;
}

QVariant ObjectCache::annotation(ObjectCache *cache, const QObject *object, const char *prefix, const QString &name)
{
    Entry *entry = cache ? cache->entryOf(object) : nullptr;
    const int kind = entry ? kindOfPrefix(prefix) : -1;
    if (kind < 0)
        return PropertyAnnotations::read(object, prefix, name);
    const auto annotated = entry->annotatedNames.constFind(name);
    if (annotated == entry->annotatedNames.constEnd() || !annotated->test(size_t(kind)))
        return {};
    const QPair<int, QString> key(kind, name);
    const auto kept = entry->annotations.constFind(key);
    if (kept != entry->annotations.constEnd())
        return *kept;
    const QVariant value = PropertyAnnotations::read(object, prefix, name);
    entry->annotations.insert(key, value);
    return value;
}

QString ObjectCache::annotationText(ObjectCache *cache, const QObject *object, const char *prefix,
                                    const QString &name)
{
    return annotation(cache, object, prefix, name).toString();
}

QVariant ObjectCache::dynamicValue(ObjectCache *cache, const QObject *object, const QByteArray &name)
{
    Entry *entry = cache ? cache->entryOf(object) : nullptr;
    if (!entry)
        return object ? object->property(name.constData()) : QVariant();
    const auto kept = entry->values.constFind(name);
    if (kept != entry->values.constEnd())
        return *kept;
    const QVariant value = object->property(name.constData());
    if (entry->values.size() >= mostValuesKept)
        entry->values.clear();
    entry->values.insert(name, value);
    return value;
}

// The names of the events since the last look are looked for once, rather
// than on every event: a host that streams values into one property pays
// one search a paint, not one a write.
std::optional<bool> ObjectCache::hasDynamicName(ObjectCache *cache, const QObject *object, const QByteArray &name)
{
    Entry *entry = cache ? cache->entryOf(object) : nullptr;
    if (!entry || entry->namesUnsure)
        return std::nullopt;
    lookForNames(*entry);
    return entry->goneNames.isEmpty() || !entry->goneNames.contains(name);
}

void ObjectCache::readAll(ObjectCache *cache, const QObject *object, const char *prefix)
{
    Entry *entry = cache ? cache->entryOf(object) : nullptr;
    const int kind = entry ? kindOfPrefix(prefix) : -1;
    if (kind < 0 || entry->kindsRead.test(size_t(kind)) || !entry->kindsSeen.test(size_t(kind)))
        return;
    entry->kindsRead.set(size_t(kind));
    DynamicProperties::forEach(object, [entry, kind](const QByteArray &name, const QVariant &value) {
        int annotatedFrom = 0;
        if (kindOfName(name, &annotatedFrom) == kind)
            entry->annotations.insert(qMakePair(kind, QString::fromUtf8(name.mid(annotatedFrom))), value);
    });
}

void ObjectCache::readAllValues(ObjectCache *cache, const QObject *object)
{
    Entry *entry = cache ? cache->entryOf(object) : nullptr;
    if (!entry)
        return;
    DynamicProperties::forEach(object, [entry](const QByteArray &name, const QVariant &value) {
        int annotatedFrom = 0;
        if (kindOfName(name, &annotatedFrom) < 0)
            entry->values.insert(name, value);
    });
}

bool ObjectCache::mayCarry(ObjectCache *cache, const QObject *object, const char *prefix)
{
    Entry *entry = cache ? cache->entryOf(object) : nullptr;
    const int kind = entry ? kindOfPrefix(prefix) : -1;
    return kind < 0 || entry->kindsSeen.test(size_t(kind));
}

void ObjectCache::lookForNames(Entry &entry)
{
    if (entry.namesToLookFor.isEmpty())
        return;
    const QList<QByteArray> names = entry.object->dynamicPropertyNames();
    // Past a few names, one pass over the object's names, crossing off
    // those still there, costs less than a search for each.
    constexpr int mostSearched = 8;
    if (entry.namesToLookFor.size() <= mostSearched) {
        for (const QByteArray &name : qAsConst(entry.namesToLookFor)) {
            if (names.contains(name))
                entry.goneNames.remove(name);
            else
                entry.goneNames.insert(name);
        }
        entry.namesToLookFor.clear();
        return;
    }
    for (const QByteArray &name : names) {
        if (entry.namesToLookFor.remove(name)) {
            entry.goneNames.remove(name);
            if (entry.namesToLookFor.isEmpty())
                return;
        }
    }
    // The names not crossed off are gone.
    for (const QByteArray &name : qAsConst(entry.namesToLookFor))
        entry.goneNames.insert(name);
    entry.namesToLookFor.clear();
}

// Only what the event names changes; everything else stays as it was.
void ObjectCache::changed(Entry &entry, const QByteArray &name)
{
    if (!entry.namesUnsure)
        entry.namesToLookFor.insert(name);
    int annotatedFrom = 0;
    const int kind = kindOfName(name, &annotatedFrom);
    if (kind < 0) {
        entry.values.remove(name);
        return;
    }
    const QString annotated = QString::fromUtf8(name.mid(annotatedFrom));
    entry.annotatedNames[annotated].set(size_t(kind));
    entry.kindsSeen.set(size_t(kind));
    entry.annotations.remove(qMakePair(kind, annotated));
}

bool ObjectCache::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ThreadChange && type != QEvent::DynamicPropertyChange)
        return QObject::eventFilter(watched, event);
    const auto found = m_entries.find(watched);
    if (found == m_entries.end() || found->object != watched || found->away)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ThreadChange) {
        ++m_generation;
        markAway(*found);
        watched->removeEventFilter(this);
        return QObject::eventFilter(watched, event);
    }
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName();
    changed(*found, name);
    if (m_changeListener)
        m_changeListener(watched, name);
    return QObject::eventFilter(watched, event);
}
