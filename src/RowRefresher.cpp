#include "RowRefresher.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "CPropertyPrivate.h"
#include "HostBlock.h"
#include "PropertyAnnotations.h"

#include <QtCore/QSet>

#include <algorithm>
#include <iterator>

namespace {

using namespace PropertyAnnotations;

// The prefixes are ASCII, which UTF-8 keeps byte for byte, so a name's
// bytes can be tested as they are.
bool isPortShowName(const QByteArray &name)
{
    return hasPrefix(name, InPortShowNamePrefix) || hasPrefix(name, OutPortShowNamePrefix);
}

// Rows address their property by the UTF-8 bytes of their name, so a name
// that does not survive the round trip through UTF-8 could not be read back.
// ASCII, the common case, always does.
bool isAddressable(const QByteArray &name)
{
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](char byte) { return uchar(byte) < 0x80; });
    return ascii || QString::fromUtf8(name).toUtf8() == name;
}

// Whether a dynamic property of `object` gets a row.
class ShownName
{
public:
    explicit ShownName(QObject *object)
        : m_hidePortShowNames(HostBlock::hidesPortShowNames(object))
    {
    }

    bool operator()(const QByteArray &name) const
    {
        // Every reserved and port prefix begins with "_".
        if (name.startsWith('_') && (isReservedName(name) || !stillShown(name)))
            return false;
        return isAddressable(name);
    }

    bool hidesPortShowNames() const { return m_hidePortShowNames; }

    // For a name that was shown before: only the block's port show-name
    // switch can hide it now, and only then are its bytes read.
    bool stillShown(const QByteArray &shownBefore) const
    {
        return !m_hidePortShowNames || !isPortShowName(shownBefore);
    }

private:
    const bool m_hidePortShowNames;
};

// Adjacent gone rows: `count` of the class row's rows from `first`, as
// they were before the refresh.
struct GoneRun
{
    int first;
    int count;
};

QVector<GoneRun> goneRuns(const QVector<CProperty *> &rows, const QHash<QByteArray, CProperty *> &gone)
{
    QSet<const QObject *> goneRows;
    goneRows.reserve(gone.size());
    for (const CProperty *row : gone)
        goneRows.insert(row);
    QVector<GoneRun> runs;
    for (int i = 0; i < rows.size(); ++i) {
        if (!goneRows.contains(rows.at(i)))
            continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().count == i)
            ++runs.last().count;
        else
            runs.append({i, 1});
    }
    return runs;
}

// Moving a child to the back of its parent's list takes Qt two reparentings
// and their child events: about as long as its search for a child to take
// takes to step over this many children.
constexpr qint64 childrenSteppedPerMove = 128;

// Qt searches a parent's children from the front for every child taken
// out, so taking the runs out where they are steps over all rows before
// each gone row. Taking every child from the front instead, which Qt finds
// at once, costs a move to the back for each row kept.
bool cheaperFromFront(const QVector<GoneRun> &runs, int rowCount)
{
    qint64 stepsInPlace = 0;
    int removed = 0;
    for (const GoneRun &run : runs) {
        stepsInPlace += qint64(run.count) * (run.first - removed);
        removed += run.count;
    }
    return stepsInPlace > (rowCount - removed) * childrenSteppedPerMove;
}

} // namespace

// A refresh that changes the rows of a class row, listed while it runs.
// Hosts may destroy the model, and with it the refresher, or the class row
// from any signal the refresh sends, so it watches both.
struct RowRefresher::Running
{
    Running(RowRefresher &owner, CProperty *refreshed)
        : refresher(owner)
        , model(&owner.m_model)
        , classRow(refreshed)
    {
        owner.m_running.append(this);
    }

    ~Running()
    {
        if (model)
            refresher.m_running.removeOne(this);
    }

    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

    bool stillThere() const { return model && classRow && model->isInTree(classRow); }

    RowRefresher &refresher;
    const QPointer<CPropertyModel> model;
    const QPointer<CProperty> classRow;
    // A host asked for the class row to be refreshed meanwhile.
    bool askedAgain = false;
};

QList<QByteArray> RowRefresher::shownDynamicNames(QObject *object)
{
    const ShownName shown(object);
    const QList<QByteArray> names = object->dynamicPropertyNames();
    QList<QByteArray> showable;
    std::copy_if(names.cbegin(), names.cend(), std::back_inserter(showable), shown);
    return showable;
}

RowRefresher::RowRefresher(CPropertyModel &model)
    : m_model(model)
{
}

RowRefresher::~RowRefresher() = default;

void RowRefresher::clear()
{
    m_firstClassRows.clear();
}

void RowRefresher::objectAdded(QObject *object, CProperty *classRow)
{
    if (!firstClassRowOf(object))
        m_firstClassRows.insert(object, {object, classRow});
}

// Called for a class row that has no dynamic rows yet, right after its
// declared rows were made.
QList<QByteArray> RowRefresher::shownNames(CProperty *classRow, QObject *object)
{
    if (ShownObject *record = recordOf(classRow, object)) {
        record->namesInLine = object->dynamicPropertyNames();
        record->portShowNamesHiddenInLine = HostBlock::hidesPortShowNames(object);
    }
    return shownDynamicNames(object);
}

void RowRefresher::update(QObject *object, const QModelIndex &parent)
{
    if (!object)
        return;
    // The object's first class row is found even when it has no rows yet;
    // a search below `parent` finds a row that shows the object.
    CProperty *found = nullptr;
    CProperty *classRow = nullptr;
    if (parent.isValid()) {
        found = m_model.itemFor(parent)->findPropertyObject(object);
        classRow = found ? static_cast<CProperty *>(found->parent()) : nullptr;
    } else {
        classRow = firstClassRowOf(object);
        found = classRow && CPropertyPrivate::rowCountOf(*classRow) > 0 ? CPropertyPrivate::rowsOf(*classRow)->at(0)
                                                                        : nullptr;
    }
    if (classRow)
        refreshClassRow(classRow, object, found);
}

// Announces `announced`, a row of the object if it has any, and brings the
// dynamic rows of `classRow` in line with the object.
void RowRefresher::refreshClassRow(CProperty *classRow, QObject *object, CProperty *announced)
{
    if (refreshLater(classRow))
        return;
    if (announced) {
        // A host watching the model may rebuild it, or destroy the object.
        const QPointer<QObject> stillThere(object);
        const QPointer<CPropertyModel> alive(&m_model);
        Q_EMIT m_model.dataChanged(m_model.indexOf(announced, 0), m_model.indexOf(announced, 1));
        if (!alive || !m_model.isInTree(classRow) || !stillThere)
            return;
    }

    const QList<QByteArray> names = object->dynamicPropertyNames();
    const ShownName shown(object);
    // Qt hands out the object's own list, shared, until a name comes or goes.
    if (ShownObject *record = recordOf(classRow, object)) {
        if (names.isSharedWith(record->namesInLine) && shown.hidesPortShowNames() == record->portShowNamesHiddenInLine)
            return;
        record->namesInLine = names;
        record->portShowNamesHiddenInLine = shown.hidesPortShowNames();
    }

    // Dynamic rows were made in the order of the object's names, which
    // keeps its order when properties go and adds new ones at the end: most
    // rows match the shown names in turn. Only the others are looked up
    // among the names left over; those not found have lost their property,
    // or had their port show names switched off, and go. A row's bytes are
    // still shared with the object's name when the property stayed, so
    // matching it needs no reading of names.
    const QVector<CProperty *> rows = CPropertyPrivate::rowsInOrder(*classRow);
    int next = 0;
    QHash<QByteArray, CProperty *> unmatched;
    for (CProperty *row : rows) {
        if (!CPropertyPrivate::of(*row).isDynamicRow)
            continue;
        const QByteArray &name = CPropertyPrivate::of(*row).propertyName;
        while (next < names.size() && !names.at(next).isSharedWith(name) && !shown(names.at(next)))
            ++next;
        const bool matches = next < names.size()
            && (names.at(next).isSharedWith(name) ? shown.stillShown(name) : names.at(next) == name);
        if (matches)
            ++next;
        else
            unmatched.insert(name, row);
    }
    QList<QByteArray> added;
    for (int i = next; i < names.size(); ++i) {
        if (shown(names.at(i)) && !unmatched.remove(names.at(i)))
            added.append(names.at(i));
    }
    changeRows(classRow, object, rows, unmatched, added);
}

// A host may ask for a refresh of a class row from a signal sent while the
// row is being refreshed, when its rows are half changed: that refresh is
// made once the running one is done.
bool RowRefresher::refreshLater(const CProperty *classRow)
{
    Running *refresh = running(classRow);
    if (refresh)
        refresh->askedAgain = true;
    return refresh;
}

// Takes the `gone` rows of `rows`, the class row's rows as they were,
// out of the tree, then appends rows for the `added` names, and at last
// makes the refresh a host asked for meanwhile.
void RowRefresher::changeRows(CProperty *classRow, QObject *object, const QVector<CProperty *> &rows,
                                const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added)
{
    if (gone.isEmpty() && added.isEmpty())
        return;
    const QPointer<QObject> shown(object);
    if (changeRowsOnce(classRow, shown, rows, gone, added) && shown) {
        const RowList *left = CPropertyPrivate::rowsOf(*classRow);
        refreshClassRow(classRow, object, left && !left->isEmpty() ? left->at(0) : nullptr);
    }
}

// True when a refresh of the class row was asked for on the way and the
// model and the class row are still there.
bool RowRefresher::changeRowsOnce(CProperty *classRow, const QPointer<QObject> &object,
                                  const QVector<CProperty *> &rows,
                                    const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added)
{
    Running refresh(*this, classRow);
    if (!gone.isEmpty())
        takeOutRows(refresh, rows, gone);
    if (refresh.stillThere() && object)
        m_model.appendDynamicRows(classRow, object, added);
    return refresh.stillThere() && refresh.askedAgain;
}

// Takes the `gone` rows of `rows`, the class row's rows as they were, out
// of the tree, announcing each run of adjacent gone rows once, at the row
// it has by then. Where Qt's searches for the children taken would walk
// far, all of the class row's children are taken from the front of its
// list of children instead: the gone ones are retired there, the others
// moved to its back. Rows are added at the end only, so that list is in
// row order.
void RowRefresher::takeOutRows(Running &refresh, const QVector<CProperty *> &rows,
                                 const QHash<QByteArray, CProperty *> &gone)
{
    const QVector<GoneRun> runs = goneRuns(rows, gone);
    const bool fromFront = cheaperFromFront(runs, rows.size());
    int removed = 0;
    int passed = 0;
    for (const GoneRun &run : runs) {
        if (fromFront)
            moveToBack(refresh, run.first - passed);
        if (!takeOutRun(refresh, run.first - removed, run.count))
            return;
        removed += run.count;
        passed = run.first + run.count;
    }
    if (fromFront)
        moveToBack(refresh, rows.size() - passed);
}

// Retires the rows from `first` up to `last`, now at `row` and after, as
// one announced removal. A host that empties or deletes the model on the way
// takes the class row out with it; its removal is then not ended, since that
// would name the class row.
bool RowRefresher::takeOutRun(Running &refresh, int row, int count)
{
    return m_model.takeOutRun(refresh.classRow, row, count, [&refresh] { return refresh.stillThere(); });
}

// Moves `count` children from the front of the class row's list of
// children to its back, in turn; Qt finds a child at the front at once.
// Their rows stay where they are.
void RowRefresher::moveToBack(Running &refresh, int count)
{
    for (int i = 0; i < count; ++i) {
        QObject *row = refresh.classRow->children().first();
        row->setParent(nullptr);
        row->setParent(refresh.classRow);
    }
}

QObject *RowRefresher::objectOf(const CProperty *classRow) const
{
    for (const ShownObject &shown : m_firstClassRows) {
        if (shown.classRow == classRow)
            return shown.object;
    }
    return nullptr;
}

CProperty *RowRefresher::firstClassRowOf(const QObject *object) const
{
    const auto shown = m_firstClassRows.constFind(object);
    if (shown == m_firstClassRows.constEnd() || shown->object != object)
        return nullptr;
    return shown->classRow;
}

RowRefresher::ShownObject *RowRefresher::recordOf(const CProperty *classRow, const QObject *object)
{
    const auto shown = m_firstClassRows.find(object);
    if (shown == m_firstClassRows.end() || shown->object != object || shown->classRow != classRow)
        return nullptr;
    return &*shown;
}

RowRefresher::Running *RowRefresher::running(const QObject *classRow) const
{
    for (Running *refresh : m_running) {
        if (refresh->classRow == classRow)
            return refresh;
    }
    return nullptr;
}
