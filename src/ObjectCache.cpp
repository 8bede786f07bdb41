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

// The annotations rows read; the bit of each is its place here.
const char *const kinds[] = {ValueEditTypePrefix, ComboBoxItemPrefix, DescriptionPrefix, UnitPrefix,
                             DefaultPrefix,       EditorHintsPrefix,  ValidatorPrefix};
constexpr int kindCount = int(std::size(kinds));
static_assert(kindCount <= 8, "one bit a kind");

// Callers pass the constants themselves, so the address mostly tells.
int kindOfPrefix(const char *prefix)
{
    for (int kind = 0; kind < kindCount; ++kind) {
        if (kinds[kind] == prefix || std::strcmp(kinds[kind], prefix) == 0)
            return kind;
    }
    return -1;
}

// The kind of annotation `name` is, and where the annotated name begins.
int kindOfName(const QByteArray &name, int *annotatedFrom)
{
    for (int kind = 0; kind < kindCount; ++kind) {
        const int length = int(std::strlen(kinds[kind]));
        if (name.size() >= length && std::memcmp(name.constData(), kinds[kind], size_t(length)) == 0) {
            *annotatedFrom = length;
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

quint64 ObjectCache::s_nameEvents = 1;
int ObjectCache::s_awayEntries = 0;

void ObjectCache::watch(QObject *object)
{
    if (!instance)
        instance = new ObjectCache;
    if (declaresAnnotations(object->metaObject()))
        return;
    Entry &entry = instance->m_entries[object];
    if (entry.object != object) {
        // A destroyed object's address may be another's now.
        if (entry.away)
            --s_awayEntries;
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
        ++s_nameEvents;
        if (found->away)
            --s_awayEntries;
        else if (found->object)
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
    for (const QByteArray &name : names) {
        int annotatedFrom = 0;
        const int kind = kindOfName(name, &annotatedFrom);
        if (kind >= 0)
            entry.annotatedNames[QString::fromUtf8(name.mid(annotatedFrom))] |= quint8(1u << kind);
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
    ++s_awayEntries;
    forget(entry);
}

// Back on this thread: read afresh, and any name it had may have gone
// meanwhile.
void ObjectCache::comeBack(Entry &entry)
{
    entry.away = false;
    --s_awayEntries;
    ++s_nameEvents;
    entry.lostName = true;
    entry.namesToLookFor.clear();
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
    if (!(entry->annotatedNames.value(name) & (1u << kind)))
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
bool ObjectCache::hasLostNoName(const QObject *object)
{
    Entry *entry = entryOf(object);
    if (!entry)
        return false;
    if (!entry->lostName && !entry->namesToLookFor.isEmpty()) {
        const QList<QByteArray> names = entry->object->dynamicPropertyNames();
        entry->lostName = std::any_of(entry->namesToLookFor.cbegin(), entry->namesToLookFor.cend(),
                                      [&names](const QByteArray &name) { return !names.contains(name); });
        entry->namesToLookFor.clear();
    }
    return !entry->lostName;
}

// Only what the event names changes; everything else stays as it was.
void ObjectCache::changed(Entry &entry, const QByteArray &name)
{
    // Past a few names at once, searching for them all costs more than
    // looking for each row's name as rows are laid out.
    constexpr int mostNamesToLookFor = 64;
    if (!entry.lostName && (entry.namesToLookFor.isEmpty() || entry.namesToLookFor.constLast() != name)) {
        entry.namesToLookFor.append(name);
        entry.lostName = entry.namesToLookFor.size() > mostNamesToLookFor;
        if (entry.lostName)
            entry.namesToLookFor.clear();
    }
    int annotatedFrom = 0;
    const int kind = kindOfName(name, &annotatedFrom);
    if (kind < 0) {
        entry.values.remove(name);
        return;
    }
    const QString annotated = QString::fromUtf8(name.mid(annotatedFrom));
    entry.annotatedNames[annotated] |= quint8(1u << kind);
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
    ++s_nameEvents;
    if (type == QEvent::ThreadChange) {
        markAway(*found);
        watched->removeEventFilter(this);
    } else {
        changed(*found, static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName());
    }
    return QObject::eventFilter(watched, event);
}
