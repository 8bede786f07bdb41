#include "CPropertyModel.h"

#include "CBlock.h"
#include "CProperty.h"
#include "PropertyAnnotations.h"

#include <QtCore/QMetaProperty>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

namespace {

using namespace PropertyAnnotations;

CProperty *childItem(const QObject *parent, int row)
{
    // Every child of an item is a CProperty: the model is the only one that
    // creates children under items.
    return static_cast<CProperty *>(parent->children().at(row));
}

// Names under which the library never shows a row. The prefixes are ASCII,
// which UTF-8 keeps byte for byte, so the name's bytes can be tested as
// they are.
template <int Size>
bool hasPrefix(const QByteArray &name, const char (&prefix)[Size])
{
    return name.size() >= Size - 1 && std::memcmp(name.constData(), prefix, Size - 1) == 0;
}

bool isReservedName(const QByteArray &name)
{
    return hasPrefix(name, ValueEditTypePrefix) || hasPrefix(name, ComboBoxItemPrefix)
        || hasPrefix(name, LevelInTreePrefix) || hasPrefix(name, ReservedPrefix);
}

bool isPortShowName(const QByteArray &name)
{
    return hasPrefix(name, InPortShowNamePrefix) || hasPrefix(name, OutPortShowNamePrefix);
}

// Text is laid out in full whenever a cell is measured or painted: a host
// value of megabytes would freeze the view, so shown text is cut short.
// Editors still get the whole value.
QVariant shortened(const QVariant &value)
{
    constexpr int longestShownText = 1000;
    const QChar ellipsis(0x2026);
    if (value.type() == QVariant::String) {
        const QString text = value.toString();
        if (text.size() > longestShownText)
            return QString(text.left(longestShownText) + ellipsis);
    } else if (value.type() == QVariant::ByteArray) {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() > longestShownText)
            return QString(QString::fromUtf8(bytes.left(longestShownText)) + ellipsis);
    }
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
    {
        auto *block = qobject_cast<CBlock *>(object);
        m_hidePortShowNames = block && !block->getPortShowNameFunctionEnable();
    }

    bool operator()(const QByteArray &name) const
    {
        // Every reserved and port prefix begins with "_".
        if (name.startsWith('_') && (isReservedName(name) || !stillShown(name)))
            return false;
        return isAddressable(name);
    }

    // For a name that was shown before: only the block's port show-name
    // switch can hide it now, and only then are its bytes read.
    bool stillShown(const QByteArray &shownBefore) const
    {
        return !m_hidePortShowNames || !isPortShowName(shownBefore);
    }

private:
    bool m_hidePortShowNames = false;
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

} // namespace

CPropertyModel::CPropertyModel(QObject *parent)
    : QAbstractItemModel(parent)
    , rootItem(new CProperty(QStringLiteral("Root"), nullptr, this))
{
}

CPropertyModel::~CPropertyModel() = default;

CProperty *CPropertyModel::itemAt(const QModelIndex &index)
{
    if (!index.isValid() || !qobject_cast<const CPropertyModel *>(index.model()))
        return nullptr;
    return static_cast<CProperty *>(index.internalPointer());
}

CProperty *CPropertyModel::itemFor(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CProperty *>(index.internalPointer()) : rootItem;
}

QModelIndex CPropertyModel::indexOf(CProperty *item, int column) const
{
    if (item == rootItem)
        return {};
    return createIndex(rowOf(item), column, item);
}

// Class rows are only ever appended, and all go at once, so each keeps the
// row it was added at; the view asks for it whenever it needs a row's
// parent. Other rows are looked up among their siblings.
int CPropertyModel::rowOf(const CProperty *item) const
{
    const QObjectList &siblings = item->parent()->children();
    const int added = item->m_classRow;
    if (added >= 0 && added < siblings.size() && siblings.at(added) == item)
        return added;
    return siblings.indexOf(const_cast<CProperty *>(item));
}

QModelIndex CPropertyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > 1 || parent.column() > 0)
        return {};
    const CProperty *parentItem = itemFor(parent);
    if (row >= parentItem->children().size())
        return {};
    return createIndex(row, column, childItem(parentItem, row));
}

QModelIndex CPropertyModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    auto *parentItem = qobject_cast<CProperty *>(itemFor(index)->parent());
    if (!parentItem || parentItem == rootItem)
        return {};
    return indexOf(parentItem, 0);
}

int CPropertyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return itemFor(parent)->children().size();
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
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return shortened(index.column() == 0 ? QVariant(item->objectName()) : item->value(role));
    case Qt::DecorationRole:
    case Qt::EditRole:
        if (index.column() == 0)
            return item->objectName();
        return item->value(role);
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
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // A host slot reached through propertyChanged() may rebuild the model
    // before setValue() returns; the persistent index tells whether the
    // cell, and where it is, still exists.
    CProperty *item = itemFor(index);
    // Qt commits the open editor of a row that a refresh is removing; the
    // row takes nothing then, and says so.
    if (index.column() == 1 && item->hasLostProperty())
        return false;
    const QPersistentModelIndex cell(index);
    if (index.column() == 1)
        item->setValue(value);
    if (cell.isValid())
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
    if (item->isRoot())
        return Qt::ItemIsEnabled;
    if (item->isReadOnly())
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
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
    delete rootItem;
    firstClassRows.clear();
    rootItem = new CProperty(QStringLiteral("Root"), nullptr, this);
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
    auto *block = qobject_cast<CBlock *>(object);
    const QString label = block ? block->getShowName() : QString::fromUtf8(metaObject->className());
    CProperty *classRow = new CProperty(label, nullptr, rootItem);
    classRow->m_classRow = row;
    if (!firstClassRowOf(object))
        firstClassRows.insert(object, {object, classRow});
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (property.isUser())
            new CProperty(QString::fromUtf8(property.name()), object, classRow);
    }
    // A host watching the model may rebuild it, or destroy the object.
    const QPointer<CProperty> stillShown(classRow);
    const QPointer<QObject> stillThere(object);
    endInsertRows();
    if (stillShown && stillThere)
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
    if (!classRow)
        return;
    if (found) {
        // A host watching the model may rebuild it, or destroy the object.
        const QPointer<CProperty> stillShown(classRow);
        const QPointer<QObject> stillThere(object);
        Q_EMIT dataChanged(indexOf(found, 0), indexOf(found, 1));
        if (!stillShown || !stillThere)
            return;
    }

    const QList<QByteArray> names = object->dynamicPropertyNames();
    const ShownName shown(object);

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
        if (!isDynamicRow(row))
            continue;
        const QByteArray &name = row->propertyName();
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
    if (!unmatched.isEmpty())
        deleteRows(classRow, rows, unmatched);
    appendDynamicRows(classRow, object, added);
}

// Deletes the `gone` rows of `rows`, the class row's children as they were,
// one announced removal each at its current position.
void CPropertyModel::deleteRows(CProperty *classRow, const QObjectList &rows,
                                const QHash<QByteArray, CProperty *> &gone)
{
    const QModelIndex classIndex = indexOf(classRow, 0);
    int removed = 0;
    for (int i = 0; i < rows.size(); ++i) {
        auto *row = static_cast<CProperty *>(rows.at(i));
        if (!isDynamicRow(row) || gone.value(row->propertyName()) != row)
            continue;
        const int position = i - removed;
        beginRemoveRows(classIndex, position, position);
        ++removed;
        delete row;
        endRemoveRows();
    }
}

// The first class row added for `object`, rows or none, since the last
// clear(); null when the object is not shown.
CProperty *CPropertyModel::firstClassRowOf(const QObject *object) const
{
    const auto shown = firstClassRows.constFind(object);
    if (shown == firstClassRows.constEnd() || shown->object != object)
        return nullptr;
    return shown->classRow;
}

void CPropertyModel::announceValueChanged(const QModelIndex &index)
{
    if (index.isValid())
        Q_EMIT dataChanged(index.sibling(index.row(), 0), index.sibling(index.row(), 1));
}

// Called for a class row that has no dynamic rows yet, right after its
// declared rows were made.
void CPropertyModel::addDynamicProperties(CProperty *classRow, QObject *object)
{
    appendDynamicRows(classRow, object, showableDynamicNames(object));
}

void CPropertyModel::appendDynamicRows(CProperty *classRow, QObject *object, const QList<QByteArray> &names)
{
    if (names.isEmpty())
        return;
    const int first = classRow->children().size();
    beginInsertRows(indexOf(classRow, 0), first, first + names.size() - 1);
    for (const QByteArray &name : qAsConst(names)) {
        CProperty *row = new CProperty(QString::fromUtf8(name), object, classRow);
        // The same bytes, shared with the object's own list: less memory,
        // and refreshes compare them without reading them.
        row->m_propertyName = name;
        row->setProperty(DynamicRowMarker, true);
    }
    endInsertRows();
}

bool CPropertyModel::isDynamicRow(const CProperty *row)
{
    return row->m_isDynamicRow;
}

void CPropertyModel::slotPropertyChanged()
{
    Q_EMIT propertyChanged();
}
