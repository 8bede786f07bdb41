#include "CPropertyModel.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "HostBlock.h"
#include "PropertyAnnotations.h"
#include "ReadableValue.h"
#include "VariantComparison.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <iterator>

namespace {

using namespace PropertyAnnotations;

CProperty *childItem(const QObject *parent, int row)
{
    // Every child of an item is a CProperty: the model is the only one that
    // creates children under items.
    return static_cast<CProperty *>(parent->children().at(row));
}

// The prefixes are ASCII, which UTF-8 keeps byte for byte, so a name's
// bytes can be tested as they are.
bool isPortShowName(const QByteArray &name)
{
    return hasPrefix(name, InPortShowNamePrefix) || hasPrefix(name, OutPortShowNamePrefix);
}

// Text is laid out in full whenever a cell is measured or painted: a host
// value of megabytes would freeze the view, so a value whose text is long,
// of whatever type, is shown as its text cut short. Editors still get the
// whole value.
QVariant shortened(const QVariant &value)
{
    constexpr int longestShownText = 1000;
    const QChar ellipsis(0x2026);
    if (value.userType() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() > longestShownText)
            return QString(QString::fromUtf8(bytes.left(longestShownText)) + ellipsis);
        return value;
    }
    // A number's text is never long; it is not made to find out.
    if (isNumericType(value.userType()))
        return value;
    const QString text = value.toString();
    if (text.size() > longestShownText)
        return QString(text.left(longestShownText) + ellipsis);
    return value;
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

// The object's dynamic properties that get rows, in the object's order.
QList<QByteArray> showableDynamicNames(QObject *object)
{
    const ShownName shown(object);
    const QList<QByteArray> names = object->dynamicPropertyNames();
    QList<QByteArray> showable;
    std::copy_if(names.cbegin(), names.cend(), std::back_inserter(showable), shown);
    return showable;
}

// Adjacent gone rows: `count` of the class row's children from `first`, as
// they were before the refresh.
struct GoneRun
{
    int first;
    int count;
};

QVector<GoneRun> goneRuns(const QObjectList &rows, const QHash<QByteArray, CProperty *> &gone)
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

// A refresh that changes the rows of a class row, listed in the model
// while it runs. Hosts may destroy the model or the class row from any
// signal the refresh sends, so it watches both.
struct CPropertyModel::RunningRefresh
{
    RunningRefresh(CPropertyModel *owner, CProperty *refreshed)
        : model(owner)
        , classRow(refreshed)
    {
        owner->m_refreshing.append(this);
    }

    ~RunningRefresh()
    {
        if (model)
            model->m_refreshing.removeOne(this);
    }

    RunningRefresh(const RunningRefresh &) = delete;
    RunningRefresh &operator=(const RunningRefresh &) = delete;

    bool stillThere() const { return model && classRow && model->isInTree(classRow); }

    const QPointer<CPropertyModel> model;
    const QPointer<CProperty> classRow;
    // While gone rows are taken from the front of the class row's
    // children, the rows kept so far wait at the back, in row order.
    int rowsAtBack = 0;
    // A host asked for the class row to be refreshed meanwhile.
    bool askedAgain = false;
};

// Rows taken out of the tree wait here until control returns to the event
// loop. Qt may still hold plain indexes of them in calls under way, such as
// setCurrentIndex() going on after the commit on which a host rebuilt the
// rows, and make persistent indexes of them; those are invalidated before
// the rows are freed. Held by the model, so that rows never outlive it.
class CPropertyModel::RetiredRows : public QObject
{
public:
    explicit RetiredRows(CPropertyModel *model)
        : QObject(model)
        , m_model(model)
    {
        deleteLater();
    }

    // Runs before the rows, its children, are freed. The model is gone when
    // it is being destroyed itself, and so are its persistent indexes.
    ~RetiredRows() override
    {
        if (m_model)
            m_model->forgetIndexesInto(this);
    }

private:
    const QPointer<CPropertyModel> m_model;
};

CPropertyModel::CPropertyModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_rootItem(new CProperty(QStringLiteral("Root"), nullptr, this))
{
}

CPropertyModel::~CPropertyModel() = default;

CProperty *CPropertyModel::itemAt(const QModelIndex &index)
{
    if (!index.isValid() || !qobject_cast<const CPropertyModel *>(index.model()))
        return nullptr;
    return static_cast<CProperty *>(index.internalPointer());
}

// Property rows are the children of class rows, which are the children of
// the root: a row is in the tree when one of its two nearest ancestors is
// the root.
bool CPropertyModel::isInTree(const CProperty *item) const
{
    const QObject *parent = item->parent();
    return item == m_rootItem || parent == m_rootItem || (parent && parent->parent() == m_rootItem);
}

void CPropertyModel::retire(CProperty *row)
{
    if (!m_retiredRows)
        m_retiredRows = new RetiredRows(this);
    row->setParent(m_retiredRows);
}

void CPropertyModel::forgetIndexesInto(const QObject *retired)
{
    const QModelIndexList kept = persistentIndexList();
    for (const QModelIndex &index : kept) {
        const QObject *ancestor = itemFor(index);
        while (qobject_cast<const CProperty *>(ancestor))
            ancestor = ancestor->parent();
        if (ancestor == retired)
            changePersistentIndex(index, QModelIndex());
    }
}

CProperty *CPropertyModel::itemFor(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CProperty *>(index.internalPointer()) : m_rootItem;
}

QModelIndex CPropertyModel::indexOf(CProperty *item, int column) const
{
    if (item == m_rootItem)
        return {};
    return createIndex(rowOf(item), column, item);
}

// Class rows are only ever appended, and all go at once, so each keeps the
// row it was added at; the view asks for it whenever it needs a row's
// parent. Other rows are looked up among their siblings.
int CPropertyModel::rowOf(const CProperty *item) const
{
    const QObjectList &siblings = item->parent()->children();
    const int added = CPropertyPrivate::of(*item).classRow;
    if (added >= 0 && added < siblings.size() && siblings.at(added) == item)
        return added;
    return rowAtPosition(item->parent(), siblings.indexOf(const_cast<CProperty *>(item)));
}

// Where row `row` of `parent` is among its children: at its row, except
// while a refresh takes gone rows from the front of a class row's
// children, when the rows it has passed wait at the back.
int CPropertyModel::childPosition(const QObject *parent, int row) const
{
    const RunningRefresh *refresh = runningRefresh(parent);
    if (!refresh || refresh->rowsAtBack == 0)
        return row;
    const int atBack = refresh->rowsAtBack;
    const int atFront = parent->children().size() - atBack;
    return row < atBack ? atFront + row : row - atBack;
}

int CPropertyModel::rowAtPosition(const QObject *parent, int position) const
{
    const RunningRefresh *refresh = runningRefresh(parent);
    if (!refresh || refresh->rowsAtBack == 0)
        return position;
    const int atBack = refresh->rowsAtBack;
    const int atFront = parent->children().size() - atBack;
    return position < atFront ? position + atBack : position - atFront;
}

CPropertyModel::RunningRefresh *CPropertyModel::runningRefresh(const QObject *classRow) const
{
    for (RunningRefresh *refresh : m_refreshing) {
        if (refresh->classRow == classRow)
            return refresh;
    }
    return nullptr;
}

// Indexes of retired rows, which Qt may still hold, lead nowhere.
QModelIndex CPropertyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > 1 || parent.column() > 0)
        return {};
    const CProperty *parentItem = itemFor(parent);
    if (row >= parentItem->children().size() || !isInTree(parentItem))
        return {};
    return createIndex(row, column, childItem(parentItem, childPosition(parentItem, row)));
}

QModelIndex CPropertyModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const CProperty *item = itemFor(index);
    QObject *parentItem = item->parent();
    if (parentItem == m_rootItem || !isInTree(item))
        return {};
    return indexOf(static_cast<CProperty *>(parentItem), 0);
}

int CPropertyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const CProperty *item = itemFor(parent);
    return isInTree(item) ? item->children().size() : 0;
}

int CPropertyModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 2;
}

QVariant CPropertyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CProperty *item = itemFor(index);
    if (!isInTree(item))
        return {};
    switch (role) {
    case Qt::ToolTipRole:
        if (index.column() == 0) {
            const QString description = text(item->propertyObject(), DescriptionPrefix, item->name());
            if (!description.isEmpty())
                return description;
        }
        return shortened(index.column() == 0 ? QVariant(item->objectName()) : item->value(role));
    case Qt::CheckStateRole:
        if (showsCheckBox(item, index.column()))
            return ReadableValue::checkState(*item);
        return {};
    case Qt::DisplayRole:
        if (showsCheckBox(item, index.column()))
            return QString();
        if (showsReadably(item, index.column()))
            return shortened(ReadableValue::text(*item));
        return shortened(index.column() == 0 ? QVariant(item->objectName()) : item->value(role));
    case Qt::DecorationRole:
        if (showsReadably(item, index.column()))
            return ReadableValue::decoration(*item);
        Q_FALLTHROUGH();
    case Qt::EditRole:
        if (index.column() == 0)
            return item->objectName();
        return item->value(role);
    case ValueCellRole:
        return valueCell(item, index.column());
    case Qt::BackgroundRole:
        if (item->isRoot())
            return QApplication::palette("QTreeView").color(QPalette::Active, QPalette::Button);
        return {};
    default:
        return {};
    }
}

bool CPropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole && role != Qt::CheckStateRole))
        return false;
    CProperty *item = itemFor(index);
    if (!isInTree(item))
        return false;
    if (role == Qt::CheckStateRole) {
        // A click on a drawn check box writes what the check-box editor would.
        if (!showsCheckBox(item, index.column()))
            return false;
        return setData(index, ReadableValue::checkBoxWrite(*item, Qt::CheckState(value.toInt())), Qt::EditRole);
    }
    // Qt commits the open editor of a row that a refresh is removing. The
    // row takes nothing then, and says so: a host told of a change would
    // change the rows while they are being removed.
    if (index.column() == 1 && (m_removingRows || CPropertyPrivate::hasLostProperty(*item)))
        return false;
    // A host slot reached through propertyChanged() may rebuild the model
    // before setValue() returns; the persistent index tells whether the
    // cell, and where it is, still exists. A write that changed nothing, or
    // a Name cell, still announces the cell it was given.
    const QPersistentModelIndex cell(index);
    const quint64 shownBefore = m_shownWrites;
    if (index.column() == 1)
        item->setValue(value);
    if (cell.isValid() && m_shownWrites == shownBefore)
        Q_EMIT dataChanged(cell, cell);
    return true;
}

QVariant CPropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return QStringLiteral("Name");
    case 1:
        return QStringLiteral("Value");
    case 2:
        return QStringLiteral("IN");
    case 3:
        return QStringLiteral("OUT");
    default:
        return {};
    }
}

Qt::ItemFlags CPropertyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const CProperty *item = itemFor(index);
    if (!isInTree(item))
        return Qt::NoItemFlags;
    if (item->isRoot())
        return Qt::ItemIsEnabled;
    if (item->isReadOnly())
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return showsCheckBox(item, index.column()) ? editable | Qt::ItemIsUserCheckable : editable;
}

bool CPropertyModel::showsReadably(const CProperty *item, int column) const
{
    return m_readableValues && column == 1 && !item->isRoot();
}

int CPropertyModel::valueCell(const CProperty *item, int column) const
{
    return showsReadably(item, column) ? ReadableValue::cellOf(*item) : ReadableValue::TextCell;
}

bool CPropertyModel::showsCheckBox(const CProperty *item, int column) const
{
    return valueCell(item, column) == ReadableValue::CheckBoxCell;
}

int CPropertyModel::valueCellAt(const QModelIndex &index)
{
    return itemAt(index) ? index.data(ValueCellRole).toInt() : ReadableValue::TextCell;
}

QModelIndex CPropertyModel::buddy(const QModelIndex &index) const
{
    if (index.isValid() && index.column() == 0)
        return createIndex(index.row(), 1, index.internalPointer());
    return index;
}

void CPropertyModel::clear()
{
    const int rows = rowCount();
    if (rows > 0)
        beginRemoveRows(QModelIndex(), 0, rows - 1);
    retire(m_rootItem);
    m_firstClassRows.clear();
    m_rootItem = new CProperty(QStringLiteral("Root"), nullptr, this);
    if (rows > 0)
        endRemoveRows();
}

void CPropertyModel::addItem(QObject *object)
{
    if (!object)
        return;
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    const QMetaObject *metaObject = object->metaObject();
    CProperty *classRow = new CProperty(HostBlock::classLabel(object), nullptr, m_rootItem);
    CPropertyPrivate::of(*classRow).classRow = row;
    if (!firstClassRowOf(object))
        m_firstClassRows.insert(object, {object, classRow});
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (property.isUser())
            new CProperty(QString::fromUtf8(property.name()), object, classRow);
    }
    // A host watching the model may rebuild it, or destroy the object.
    const QPointer<QObject> stillThere(object);
    const QPointer<CPropertyModel> alive(this);
    endInsertRows();
    if (alive && isInTree(classRow) && stillThere)
        addDynamicProperties(classRow, object);
}

void CPropertyModel::updateItem(QObject *object, const QModelIndex &parent)
{
    if (!object)
        return;
    // The object's first class row is found even when it has no rows yet;
    // a search below `parent` finds a row that shows the object.
    CProperty *found = nullptr;
    CProperty *classRow = nullptr;
    if (parent.isValid()) {
        found = itemFor(parent)->findPropertyObject(object);
        classRow = found ? static_cast<CProperty *>(found->parent()) : nullptr;
    } else {
        classRow = firstClassRowOf(object);
        found = classRow && !classRow->children().isEmpty()
            ? static_cast<CProperty *>(classRow->children().first()) : nullptr;
    }
    if (classRow)
        refreshClassRow(classRow, object, found);
}

// Announces `announced`, a row of the object if it has any, and brings the
// dynamic rows of `classRow` in line with the object.
void CPropertyModel::refreshClassRow(CProperty *classRow, QObject *object, CProperty *announced)
{
    if (refreshLater(classRow))
        return;
    if (announced) {
        // A host watching the model may rebuild it, or destroy the object.
        const QPointer<QObject> stillThere(object);
        const QPointer<CPropertyModel> alive(this);
        Q_EMIT dataChanged(indexOf(announced, 0), indexOf(announced, 1));
        if (!alive || !isInTree(classRow) || !stillThere)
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
    const QObjectList rows = classRow->children();
    int next = 0;
    QHash<QByteArray, CProperty *> unmatched;
    for (QObject *child : rows) {
        auto *row = static_cast<CProperty *>(child);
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
bool CPropertyModel::refreshLater(const CProperty *classRow)
{
    RunningRefresh *running = runningRefresh(classRow);
    if (running)
        running->askedAgain = true;
    return running;
}

// Takes the `gone` rows of `rows`, the class row's children as they were,
// out of the tree, then appends rows for the `added` names, and at last
// makes the refresh a host asked for meanwhile.
void CPropertyModel::changeRows(CProperty *classRow, QObject *object, const QObjectList &rows,
                                const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added)
{
    if (gone.isEmpty() && added.isEmpty())
        return;
    const QPointer<QObject> shown(object);
    if (changeRowsOnce(classRow, shown, rows, gone, added) && shown) {
        const QObjectList &left = classRow->children();
        refreshClassRow(classRow, object, left.isEmpty() ? nullptr : static_cast<CProperty *>(left.first()));
    }
}

// True when a refresh of the class row was asked for on the way and the
// model and the class row are still there.
bool CPropertyModel::changeRowsOnce(CProperty *classRow, const QPointer<QObject> &object, const QObjectList &rows,
                                    const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added)
{
    RunningRefresh refresh(this, classRow);
    if (!gone.isEmpty())
        takeOutRows(refresh, rows, gone);
    if (refresh.stillThere() && object)
        appendDynamicRows(classRow, object, added);
    return refresh.stillThere() && refresh.askedAgain;
}

// Takes the `gone` rows of `rows`, the class row's children as they were,
// out of the tree, announcing each run of adjacent gone rows once, at the
// row it has by then. Where Qt's searches for the children taken would walk
// far, all children are taken from the front instead: the gone ones are
// retired there, the others moved to the back, which leaves them in row
// order.
void CPropertyModel::takeOutRows(RunningRefresh &refresh, const QObjectList &rows,
                                 const QHash<QByteArray, CProperty *> &gone)
{
    const QVector<GoneRun> runs = goneRuns(rows, gone);
    const bool fromFront = cheaperFromFront(runs, rows.size());
    int removed = 0;
    int passed = 0;
    for (const GoneRun &run : runs) {
        if (fromFront)
            moveToBack(refresh, run.first - passed);
        const auto first = rows.cbegin() + run.first;
        if (!takeOutRun(refresh, run.first - removed, first, first + run.count))
            return;
        removed += run.count;
        passed = run.first + run.count;
    }
    if (fromFront)
        moveToBack(refresh, rows.size() - passed);
    refresh.rowsAtBack = 0;
}

// Retires the rows from `first` up to `last`, now at `row` and after, as
// one announced removal. A host that empties or deletes the model on the way
// takes the class row out with it; its removal is then not ended, since that
// would name the class row.
bool CPropertyModel::takeOutRun(RunningRefresh &refresh, int row, QObjectList::const_iterator first,
                                QObjectList::const_iterator last)
{
    m_removingRows = true;
    beginRemoveRows(indexOf(refresh.classRow, 0), row, row + int(last - first) - 1);
    for (auto it = first; it != last && refresh.stillThere(); ++it)
        retire(static_cast<CProperty *>(*it));
    if (!refresh.model)
        return false;
    m_removingRows = false;
    if (!refresh.stillThere())
        return false;
    endRemoveRows();
    return refresh.stillThere();
}

// Moves `count` children from the front of the class row to the back, in
// turn; Qt finds a child at the front at once.
void CPropertyModel::moveToBack(RunningRefresh &refresh, int count)
{
    for (int i = 0; i < count; ++i) {
        QObject *row = refresh.classRow->children().first();
        row->setParent(nullptr);
        row->setParent(refresh.classRow);
        ++refresh.rowsAtBack;
    }
}

// The first class row added for `object`, rows or none, since the last
// clear(); null when the object is not shown.
CProperty *CPropertyModel::firstClassRowOf(const QObject *object) const
{
    const auto shown = m_firstClassRows.constFind(object);
    if (shown == m_firstClassRows.constEnd() || shown->object != object)
        return nullptr;
    return shown->classRow;
}

// Called for a class row that has no dynamic rows yet, right after its
// declared rows were made.
void CPropertyModel::addDynamicProperties(CProperty *classRow, QObject *object)
{
    if (ShownObject *record = recordOf(classRow, object)) {
        record->namesInLine = object->dynamicPropertyNames();
        record->portShowNamesHiddenInLine = HostBlock::hidesPortShowNames(object);
    }
    appendDynamicRows(classRow, object, showableDynamicNames(object));
}

CPropertyModel::ShownObject *CPropertyModel::recordOf(const CProperty *classRow, const QObject *object)
{
    const auto shown = m_firstClassRows.find(object);
    if (shown == m_firstClassRows.end() || shown->object != object || shown->classRow != classRow)
        return nullptr;
    return &*shown;
}

void CPropertyModel::appendDynamicRows(CProperty *classRow, QObject *object, const QList<QByteArray> &names)
{
    if (names.isEmpty())
        return;
    const int first = classRow->children().size();
    // `names` follow each other in the object's list: each row learns where
    // its name is there, its first place to look for it.
    const QList<QByteArray> all = object->dynamicPropertyNames();
    int position = 0;
    beginInsertRows(indexOf(classRow, 0), first, first + names.size() - 1);
    for (const QByteArray &name : qAsConst(names)) {
        while (position < all.size() && !all.at(position).isSharedWith(name) && all.at(position) != name)
            ++position;
        CProperty *row = new CProperty(QString::fromUtf8(name), object, classRow);
        CPropertyPrivate &bookkeeping = CPropertyPrivate::of(*row);
        bookkeeping.sharePropertyName(name);
        bookkeeping.dynamicNameHint = position;
        row->setProperty(DynamicRowMarker, true);
    }
    endInsertRows();
}

void CPropertyModel::slotPropertyChanged()
{
    Q_EMIT propertyChanged();
}

void CPropertyModel::setReadableValues(bool readable)
{
    m_readableValues = readable;
}

void CPropertyModel::rowValueChanged(const PropertyWrite &write)
{
    Q_EMIT propertyValueChanged(write.object, write.name, write.oldValue, write.newValue);
}

void CPropertyModel::rowWriteEnded()
{
    slotPropertyChanged();
}

void CPropertyModel::rowValueShown(CProperty *row)
{
    if (!isInTree(row))
        return;
    ++m_shownWrites;
    const QModelIndex cell = indexOf(row, 1);
    Q_EMIT dataChanged(cell, cell);
}
