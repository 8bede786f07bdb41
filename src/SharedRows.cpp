#include "SharedRows.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "EditorKind.h"
#include "ObjectCache.h"
#include "PropertyAnnotations.h"
#include "RowRefresher.h"
#include "VariantComparison.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaProperty>

#include <algorithm>

namespace {

QString setLabel(int objects)
{
    //: The label of the class row of objects edited together.
    return QCoreApplication::translate("CPropertyTreeView", "%n 个对象", nullptr, objects);
}

int editTypeOf(ObjectCache *cache, const QObject *object, const QByteArray &name)
{
    return EditorKind::annotatedEditType(cache, object, QString::fromUtf8(name)).value_or(CProperty::LineEdit);
}

const QByteArray &nameOf(const CProperty *row)
{
    return CPropertyPrivate::of(*row).propertyName;
}

} // namespace

// A pass of a refresh. Hosts may destroy the model, and the refresher with
// it, or empty it from any signal the pass sends, and may change the set
// meanwhile; that change is made by another pass once this one is done.
struct SharedRows::Refreshing
{
    explicit Refreshing(SharedRows &owner)
        : rows(owner)
        , model(&owner.m_model)
        , classRow(owner.m_classRow)
    {
    }

    // Whether the pass may go on: the class row is still shown, and nothing
    // asked for another pass.
    bool goesOn() const { return stillThere() && !rows.m_askedAgain; }
    bool stillThere() const { return model && classRow && classRow == rows.m_classRow && model->isInTree(classRow); }
    QModelIndex classIndex() const { return model->indexOf(classRow, 0); }

    SharedRows &rows;
    const QPointer<CPropertyModel> model;
    const QPointer<CProperty> classRow;
};

SharedRows::SharedRows(CPropertyModel &model)
    : m_model(model)
{
}

SharedRows::~SharedRows() = default;

// Declared user properties first, in the class's order, then the dynamic
// properties that get rows, in the object's: the rows the object would
// show on its own.
QVector<SharedRows::ShownRow> SharedRows::shownRowsOf(QObject *object) const
{
    QVector<ShownRow> rows;
    ObjectCache *cache = m_model.objectCache();
    const QMetaObject *metaObject = object->metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (!property.isUser())
            continue;
        const QByteArray name(property.name());
        rows.append({name, property.read(object).userType(), editTypeOf(cache, object, name), !property.isWritable(),
                     false});
    }
    const QList<QByteArray> dynamicNames = RowRefresher::shownDynamicNames(object);
    for (const QByteArray &name : dynamicNames)
        rows.append({name, object->property(name.constData()).userType(), editTypeOf(cache, object, name), false, true});
    return rows;
}

int SharedRows::indexOf(const QObject *object) const
{
    return m_memberAt.value(object, -1);
}

bool SharedRows::contains(const QObject *object) const
{
    return object && indexOf(object) >= 0;
}

// `object` joins the set, with the rows it would show.
void SharedRows::join(QObject *object)
{
    m_memberAt.insert(object, int(m_members.size()));
    m_members.append({object, object, shownRowsOf(object)});
    count(m_members.last(), 1);
}

void SharedRows::readAgain(Member &member)
{
    count(member, -1);
    member.rows = shownRowsOf(member.object);
    count(member, 1);
}

void SharedRows::count(const Member &member, int step)
{
    for (const ShownRow &row : member.rows) {
        const RowKey key{row.name, row.userType, row.editType};
        auto tally = m_tallies.find(key);
        if (tally == m_tallies.end())
            tally = m_tallies.insert(key, {});
        tally->objects += step;
        tally->readOnly += row.readOnly ? step : 0;
        if (tally->objects == 0)
            m_tallies.erase(tally);
    }
}

// The first object's rows that every object shows, leaving out push
// buttons: a block's own edit window belongs to one block. Notes which of
// them some object cannot write.
QVector<SharedRows::ShownRow> SharedRows::sharedRows()
{
    QVector<ShownRow> shared;
    m_readOnlyNames.clear();
    if (m_members.isEmpty())
        return shared;
    const int everyObject = m_members.size();
    for (const ShownRow &row : qAsConst(m_members.first().rows)) {
        const Tally tally = m_tallies.value({row.name, row.userType, row.editType});
        if (tally.objects != everyObject || row.editType == CProperty::PushButton)
            continue;
        shared.append(row);
        if (tally.readOnly > 0)
            m_readOnlyNames.insert(row.name);
    }
    return shared;
}

void SharedRows::show(const QObjectList &objects)
{
    clear();
    for (QObject *object : objects) {
        if (object && !contains(object))
            join(object);
    }
    const QVector<ShownRow> shared = sharedRows();
    m_classRow = m_model.appendClassRow(setLabel(m_members.size()), [this, &shared](CProperty &classRow) {
        for (const ShownRow &shown : shared)
            makeRow(shown, classRow, -1);
    });
}

void SharedRows::add(QObject *object)
{
    if (!object || !m_classRow || contains(object))
        return;
    readWrittenAgain();
    join(object);
    ++m_version;
    refresh();
}

void SharedRows::update(QObject *object)
{
    const int member = indexOf(object);
    if (member < 0 || !m_members.at(member).object)
        return;
    forgetFacts();
    readWrittenAgain();
    readAgain(m_members[member]);
    refresh();
}

void SharedRows::valuesWritten()
{
    m_writtenSinceRead = true;
}

// What is known of the rows of the property goes; an annotation may be of
// any row.
void SharedRows::propertyChanged(const QObject *object, const QByteArray &name)
{
    if (!contains(object))
        return;
    if (name.startsWith('_'))
        m_facts.clear();
    else
        m_facts.remove(name);
}

// A write through a shared row may have changed the type of the value on
// every object, which a row of one object read again would then no longer
// share with the others: all are read again first, once after any writes.
void SharedRows::readWrittenAgain()
{
    if (!m_writtenSinceRead)
        return;
    m_writtenSinceRead = false;
    for (Member &member : m_members) {
        if (member.object)
            readAgain(member);
    }
}

void SharedRows::remove(const QObject *gone)
{
    const int member = indexOf(gone);
    if (member < 0)
        return;
    readWrittenAgain();
    count(m_members.at(member), -1);
    m_members.remove(member);
    m_memberAt.remove(gone);
    for (int later = member; later < m_members.size(); ++later)
        m_memberAt[m_members.at(later).key] = later;
    ++m_version;
    refresh();
}

void SharedRows::clear()
{
    m_writtenSinceRead = false;
    m_members.clear();
    m_memberAt.clear();
    m_tallies.clear();
    m_readOnlyNames.clear();
    m_classRow = nullptr;
    ++m_version;
}

bool SharedRows::isSharedRow(const CProperty *row) const
{
    return m_classRow && row->parent() == m_classRow;
}

QVector<QPointer<QObject>> SharedRows::objects() const
{
    QVector<QPointer<QObject>> objects;
    objects.reserve(m_members.size());
    for (const Member &member : m_members)
        objects.append(member.object);
    return objects;
}

bool SharedRows::isReadOnly(const CProperty &row) const
{
    return m_readOnlyNames.contains(CPropertyPrivate::of(row).propertyName);
}

bool SharedRows::isMixed(const CProperty &row) const
{
    return remembered(row, Mixed, [this, &row] {
        const QVariant first = row.value();
        const QByteArray &name = CPropertyPrivate::of(row).propertyName;
        return std::any_of(m_members.cbegin() + qMin(1, int(m_members.size())), m_members.cend(),
                           [&](const Member &member) {
                               return member.object && !isSameValue(first, member.object->property(name.constData()));
                           });
    });
}

// Values of declared properties are read afresh: their READ function may
// compute them, and a MEMBER one changes without a word. Annotations are
// dynamic properties, whose every change the cache sees.
bool SharedRows::remembered(const CProperty &row, Fact fact, const std::function<bool()> &find) const
{
    const CPropertyPrivate &bookkeeping = CPropertyPrivate::of(row);
    const bool readsValues = fact != AnyDefault;
    if ((readsValues && !bookkeeping.isDynamicRow) || !keepsFacts(CPropertyPrivate::cacheOf(row)))
        return find();
    const QByteArray &name = bookkeeping.propertyName;
    Facts &facts = m_facts[name];
    if (!facts.checked) {
        facts.checked = true;
        // Objects of other classes may declare what the first one has as a
        // dynamic property.
        facts.keepable = std::none_of(m_members.cbegin(), m_members.cend(), [&name](const Member &member) {
            return member.object && member.object->metaObject()->indexOfProperty(name.constData()) >= 0;
        });
    }
    if (readsValues && !facts.keepable)
        return find();
    if (facts.known & fact)
        return facts.holding & fact;
    const bool holds = find();
    facts.known |= fact;
    facts.holding = holds ? (facts.holding | fact) : (facts.holding & ~fact);
    return holds;
}

// Forgets the facts known once anything they were found from may have
// changed.
bool SharedRows::keepsFacts(ObjectCache *cache) const
{
    const quint64 generation = ObjectCache::generation(cache);
    if (generation == m_factsGeneration && m_version == m_factsVersion)
        return m_cacheFollowsAll;
    m_facts.clear();
    m_cacheFollowsAll = cache && std::all_of(m_members.cbegin(), m_members.cend(), [cache](const Member &member) {
        return member.object && ObjectCache::follows(cache, member.object);
    });
    // Finding whether the cache follows every object may have changed the
    // generation.
    m_factsGeneration = ObjectCache::generation(cache);
    m_factsVersion = m_version;
    return m_cacheFollowsAll;
}

bool SharedRows::anyObject(const std::function<bool(QObject *object)> &holds) const
{
    return std::any_of(m_members.cbegin(), m_members.cend(),
                       [&holds](const Member &member) { return member.object && holds(member.object); });
}

void SharedRows::makeRow(const ShownRow &shown, CProperty &classRow, int at) const
{
    CProperty *row = CPropertyPrivate::makeRow(QString::fromUtf8(shown.name), m_members.first().object, classRow, at);
    CPropertyPrivate::of(*row).isDynamicRow = shown.dynamic;
}

// A change of the set asked for while a pass runs is made by a pass of its
// own once the running one is done, also when the host showed other
// objects meanwhile.
void SharedRows::refresh()
{
    if (m_refreshing) {
        m_askedAgain = true;
        return;
    }
    const QPointer<CPropertyModel> alive(&m_model);
    m_refreshing = true;
    do {
        m_askedAgain = false;
        Refreshing refreshing(*this);
        if (refreshing.stillThere())
            refreshOnce(refreshing);
        if (!alive)
            return;
    } while (m_askedAgain);
    m_refreshing = false;
}

// Brings the rows in line with what the objects share now: the class row's
// label, rows that are no longer shared out, new shared rows in, and every
// row's values read again.
void SharedRows::refreshOnce(Refreshing &refreshing)
{
    if (m_members.isEmpty() || !m_members.first().object)
        return;
    const QVector<ShownRow> wanted = sharedRows();
    if (!relabel(refreshing) || !takeOutUnshared(refreshing, wanted) || !putInMissing(refreshing, wanted))
        return;
    const int rows = m_model.rowCount(refreshing.classIndex());
    if (rows > 0) {
        const QModelIndex parent = refreshing.classIndex();
        Q_EMIT m_model.dataChanged(m_model.index(0, 0, parent), m_model.index(rows - 1, 1, parent));
    }
}

bool SharedRows::relabel(Refreshing &refreshing)
{
    const QString label = setLabel(m_members.size());
    if (refreshing.classRow->objectName() == label)
        return true;
    refreshing.classRow->setObjectName(label);
    const QModelIndex classRow = refreshing.classIndex();
    Q_EMIT m_model.dataChanged(classRow, classRow.sibling(classRow.row(), 1));
    return refreshing.goesOn();
}

// Rows of another first object, one that has left the set, all go; so do
// all rows when the shared ones are in another order than the rows kept.
bool SharedRows::takeOutUnshared(Refreshing &refreshing, const QVector<ShownRow> &wanted)
{
    QVector<CProperty *> rows = CPropertyPrivate::rowsInOrder(*refreshing.classRow);
    if (!rows.isEmpty() && rows.first()->propertyObject() != m_members.first().object)
        return takeOut(refreshing, 0, rows.size());
    QSet<QByteArray> wantedNames;
    for (const ShownRow &shown : wanted)
        wantedNames.insert(shown.name);
    for (int row = rows.size(); row-- > 0;) {
        if (wantedNames.contains(nameOf(rows.at(row))))
            continue;
        int first = row;
        while (first > 0 && !wantedNames.contains(nameOf(rows.at(first - 1))))
            --first;
        if (!takeOut(refreshing, first, row - first + 1))
            return false;
        row = first;
    }
    rows = CPropertyPrivate::rowsInOrder(*refreshing.classRow);
    int next = 0;
    for (const CProperty *row : qAsConst(rows)) {
        while (next < wanted.size() && wanted.at(next).name != nameOf(row))
            ++next;
        if (next == wanted.size())
            return takeOut(refreshing, 0, rows.size());
        ++next;
    }
    return true;
}

// Takes `count` rows from `first` on out of the tree as one announced
// removal. A host that empties or deletes the model on the way takes the
// class row out with it; the removal is then not ended, since that would
// name the class row.
bool SharedRows::takeOut(Refreshing &refreshing, int first, int count)
{
    if (count == 0)
        return true;
    return m_model.takeOutRun(refreshing.classRow, first, count, [&refreshing] { return refreshing.stillThere(); })
        && refreshing.goesOn();
}

bool SharedRows::putInMissing(Refreshing &refreshing, const QVector<ShownRow> &wanted)
{
    int row = 0;
    for (int next = 0; next < wanted.size();) {
        const RowList *rows = CPropertyPrivate::rowsOf(*refreshing.classRow);
        const int count = rows ? rows->size() : 0;
        if (row < count && nameOf(rows->at(row)) == wanted.at(next).name) {
            ++row;
            ++next;
            continue;
        }
        int end = next + 1;
        while (end < wanted.size() && (row >= count || nameOf(rows->at(row)) != wanted.at(end).name))
            ++end;
        if (!putIn(refreshing, row, wanted.mid(next, end - next)))
            return false;
        row += end - next;
        next = end;
    }
    return true;
}

// Inserts rows for `rows` at row `at`.
bool SharedRows::putIn(Refreshing &refreshing, int at, const QVector<ShownRow> &rows)
{
    const QPointer<QObject> first = m_members.first().object;
    if (!first)
        return false;
    CProperty *classRow = refreshing.classRow;
    const bool putIn = m_model.putInRun(
        classRow, at, rows.size(), [&refreshing, &first] { return refreshing.stillThere() && first; },
        [this, classRow, at, &rows](int row) { makeRow(rows.at(row - at), *classRow, row); });
    return putIn && refreshing.goesOn();
}
