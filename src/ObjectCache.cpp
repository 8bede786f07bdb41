#include "ObjectCache.h"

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

// The kept kind of annotation `name` is, and where the annotated name
// begins; -1 for a name of no kept kind.
int kindOfName(const QByteArray &name, int *annotatedFrom)
{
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

ObjectCache *instance = nullptr;

} // namespace

void ObjectCache::watch(QObject *object)
{
    if (!instance)
        instance = new ObjectCache;
    if (declaresAnnotations(object->metaObject()))
        return;
    Entry &entry = instance->m_entries[object];
    if (entry.object != object) {
        // A destroyed object's address may be another's now.
        entry = Entry();
        entry.object = object;
        if (object->thread() == instance->thread())
            follow(entry);
        else
            markAway(entry);
    }
    ++entry.watchers;
}

void ObjectCache::unwatch(const QObject *object)
{
    if (!instance)
        return;
    const auto found = instance->m_entries.find(object);
    if (found != instance->m_entries.end() && --found->watchers <= 0) {
        if (!found->away && found->object)
            found->object->removeEventFilter(instance);
        instance->m_entries.erase(found);
    }
    if (instance->m_entries.isEmpty()) {
        delete instance;
        instance = nullptr;
    }
}

// One pass over the names; annotation values are read when first asked
// for, since each read searches all names.
void ObjectCache::index(Entry &entry)
{
    const QList<QByteArray> names = entry.object->dynamicPropertyNames();
    entry.names = QSet<QByteArray>(names.cbegin(), names.cend());
    entry.namesToLookFor.clear();
    entry.readsNamesAgain = false;
    for (const QByteArray &name : names) {
        int annotatedFrom = 0;
        const int kind = kindOfName(name, &annotatedFrom);
        if (kind >= 0)
            entry.annotatedNames[QString::fromUtf8(name.mid(annotatedFrom))].set(size_t(kind));
    }
}

void ObjectCache::readAgain(const QObject *object)
{
    if (Entry *entry = entryOf(object)) {
        forget(*entry);
        index(*entry);
    }
}

// Drops what was read of the object's annotations and values.
void ObjectCache::forget(Entry &entry)
{
    entry.names.clear();
    entry.namesToLookFor.clear();
    entry.annotatedNames.clear();
    entry.annotations.clear();
    entry.values.clear();
}

// Reads the object's annotations, and sees its events from now on.
void ObjectCache::follow(Entry &entry)
{
    index(entry);
    entry.object->installEventFilter(instance);
}

// The object is on another thread: what was kept of it may change there
// unseen, and its events no longer come here.
void ObjectCache::markAway(Entry &entry)
{
    entry.away = true;
    forget(entry);
}

// Back on this thread: read afresh.
void ObjectCache::comeBack(Entry &entry)
{
    entry.away = false;
    follow(entry);
}

ObjectCache::Entry *ObjectCache::entryOf(const QObject *object)
{
    if (!instance || !object || QThread::currentThread() != instance->thread())
        return nullptr;
    const auto found = instance->m_entries.find(object);
    if (found == instance->m_entries.end() || found->object != object)
        return nullptr;
    // A child moves with its parent without an event of its own.
    const bool here = object->thread() == instance->thread();
    if (!here && !found->away)
        markAway(*found);
    else if (here && found->away)
        comeBack(*found);
    return here ? &*found : nullptr;
}

QVariant ObjectCache::annotation(const QObject *object, const char *prefix, const QString &name)
{
    Entry *entry = entryOf(object);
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

QString ObjectCache::annotationText(const QObject *object, const char *prefix, const QString &name)
{
    return annotation(object, prefix, name).toString();
}

QVariant ObjectCache::dynamicValue(const QObject *object, const QByteArray &name)
{
    Entry *entry = entryOf(object);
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
std::optional<bool> ObjectCache::hasDynamicName(const QObject *object, const QByteArray &name)
{
    Entry *entry = entryOf(object);
    if (!entry)
        return std::nullopt;
    lookForNames(*entry);
    return entry->names.contains(name);
}

void ObjectCache::lookForNames(Entry &entry)
{
    if (entry.readsNamesAgain) {
        const QList<QByteArray> names = entry.object->dynamicPropertyNames();
        entry.names = QSet<QByteArray>(names.cbegin(), names.cend());
    } else if (!entry.namesToLookFor.isEmpty()) {
        const QList<QByteArray> names = entry.object->dynamicPropertyNames();
        for (const QByteArray &name : qAsConst(entry.namesToLookFor)) {
            if (names.contains(name))
                entry.names.insert(name);
            else
                entry.names.remove(name);
        }
    }
    entry.namesToLookFor.clear();
    entry.readsNamesAgain = false;
}

// Only what the event names changes; everything else stays as it was.
void ObjectCache::changed(Entry &entry, const QByteArray &name)
{
    // Past a few names at once, reading them all again costs less than
    // searching for each.
    constexpr int mostNamesToLookFor = 64;
    if (!entry.readsNamesAgain && (entry.namesToLookFor.isEmpty() || entry.namesToLookFor.constLast() != name)) {
        entry.namesToLookFor.append(name);
        entry.readsNamesAgain = entry.namesToLookFor.size() > mostNamesToLookFor;
        if (entry.readsNamesAgain)
            entry.namesToLookFor.clear();
    }
    int annotatedFrom = 0;
    const int kind = kindOfName(name, &annotatedFrom);
    if (kind < 0) {
        entry.values.remove(name);
        return;
    }
    const QString annotated = QString::fromUtf8(name.mid(annotatedFrom));
    entry.annotatedNames[annotated].set(size_t(kind));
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
        markAway(*found);
        watched->removeEventFilter(this);
    } else {
        changed(*found, static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName());
    }
    return QObject::eventFilter(watched, event);
}
