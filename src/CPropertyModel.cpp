#include "CPropertyModel.h"

#include "AccessibleText.h"
#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "CompoundFields.h"
#include "HostBlock.h"
#include "ObjectCache.h"
#include "PropertyAnnotations.h"
#include "ReadableValue.h"
#include "RowDefault.h"
#include "RowRefresher.h"
#include "VariantComparison.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

using namespace PropertyAnnotations;

CProperty *childItem(const CProperty *parent, int row)
{
    return CPropertyPrivate::rowsOf(*parent)->at(row);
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

// The text Qt's item delegate draws for `display`, a DisplayRole value.
QString drawnText(const QVariant &display)
{
    return ReadableValue::localeText(display, QLocale(), QLocale::ShortFormat, 15);
}

void markRetired(QObject *row)
{
    CPropertyPrivate::of(*static_cast<CProperty *>(row)).retired = true;
    const QObjectList &rows = row->children();
    for (QObject *child : rows)
        markRetired(child);
}

} // namespace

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
    , m_refresher(*this)
    , m_shared(*this)
{
    // Groups are read again once control returns to the event loop, for
    // all the annotations a host changed meanwhile.
    m_cache.setChangeListener([this](QObject *object, const QByteArray &name) {
        m_shared.propertyChanged(object, name);
        fieldsUnsureOf(object);
        if (name.startsWith("__Group"))
            regroupLater();
        else
            recheckLater(object);
    });
    m_filter.setRowTests({[this](const CProperty &row) { return shownValueText(row); }, &RowDefault::isModified,
                          [this](const CProperty &classRow) { readAllOf(classRow); }});
    m_valueNotifications.setListener([this](QObject *object) { recheckLater(object); });
}

CPropertyModel::~CPropertyModel()
{
    unwatchAll();
}

void CPropertyModel::watch(QObject *object)
{
    if (!object)
        return;
    m_cache.watch(object);
    m_watched.append(object);
    m_valueNotifications.add(object);
    if (ObjectCache::mayCarry(&m_cache, object, GroupPrefix))
        m_filter.mayHaveGroups();
}

void CPropertyModel::regroupLater()
{
    m_filter.mayHaveGroups();
    m_regroupPending = true;
    lookAgainLater();
}

void CPropertyModel::recheckLater(QObject *object)
{
    if (!m_filter.readsValues() || !object)
        return;
    if (!m_recheckedObjects.contains(object))
        m_recheckedObjects.append(object);
    lookAgainLater();
}

// A host that changes many values or annotations at once pays one look
// for all of them.
void CPropertyModel::lookAgainLater()
{
    if (m_lookAgainPending)
        return;
    m_lookAgainPending = true;
    QMetaObject::invokeMethod(this, [this] { lookAgain(); }, Qt::QueuedConnection);
}

void CPropertyModel::lookAgain()
{
    m_lookAgainPending = false;
    const QVector<QPointer<QObject>> changed = std::exchange(m_recheckedObjects, {});
    if (m_changingRows > 0)
        return;
    if (std::exchange(m_regroupPending, false)) {
        m_filter.groupsChanged();
        applyFilter();
        return;
    }
    if (m_filter.readsValues() && showsOtherwise(changed))
        applyFilter();
}

// Only the rows of the objects that changed are read again.
bool CPropertyModel::showsOtherwise(const QVector<QPointer<QObject>> &changed)
{
    for (int classRow = 0; classRow < CPropertyPrivate::rowCountOf(*m_rootItem); ++classRow) {
        const CProperty *item = childItem(m_rootItem, classRow);
        const bool isChanged = std::any_of(changed.cbegin(), changed.cend(), [this, item, classRow](const QPointer<QObject> &object) {
            return object && (m_shared.classRow() == item ? m_shared.contains(object) : objectOfClassRow(classRow) == object);
        });
        if (isChanged && m_filter.wouldReshape(item))
            return true;
    }
    return false;
}

void CPropertyModel::setFilterOptions(int options)
{
    if (options == m_filter.options())
        return;
    m_filter.setOptions(options);
    followValues();
    if (m_changingRows == 0)
        applyFilter();
}

void CPropertyModel::followValues()
{
    m_valueNotifications.setActive(m_filter.readsValues());
}

void CPropertyModel::refilterValues()
{
    if (m_filter.readsValues() && m_changingRows == 0)
        applyFilter();
}

void CPropertyModel::keepShown(const QModelIndex &cell)
{
    const CProperty *row = cell.isValid() && cell.model() == this ? itemFor(cell) : nullptr;
    if (row == m_filter.keptRow())
        return;
    m_filter.keepShown(row);
    // The row may go once its editor closed.
    if (!row)
        refilterValues();
}

void CPropertyModel::unwatchAll()
{
    for (const QObject *object : qAsConst(m_watched))
        m_cache.unwatch(object);
    m_watched.clear();
    m_valueNotifications.clear();
}

CProperty *CPropertyModel::itemAt(const QModelIndex &index)
{
    if (!index.isValid() || !qobject_cast<const CPropertyModel *>(index.model()))
        return nullptr;
    return static_cast<CProperty *>(index.internalPointer());
}

// Views ask for every row they lay out: the answer is kept with the row,
// which is cheaper to reach than its parent.
bool CPropertyModel::isInTree(const CProperty *item) const
{
    return !CPropertyPrivate::of(*item).retired;
}

void CPropertyModel::retire(CProperty *row)
{
    if (!m_retiredRows)
        m_retiredRows = new RetiredRows(this);
    using RowKind = CPropertyPrivate::RowKind;
    const RowKind kind = CPropertyPrivate::of(*row).kind;
    if (kind == RowKind::Class) {
        m_fieldsUnsure.remove(row);
        retireAll(m_filter.forget(row));
        for (CProperty *propertyRow : CPropertyPrivate::rowsInOrder(*row))
            retireFieldsOf(propertyRow);
    } else if (kind == RowKind::Property) {
        retireFieldsOf(row);
    }
    markRetired(row);
    row->setParent(m_retiredRows);
}

void CPropertyModel::retireFieldsOf(CProperty *row)
{
    if (m_fieldRows.isEmpty())
        return;
    if (CProperty *handle = m_fieldRows.take(row))
        retire(handle);
}

void CPropertyModel::retireAll(const QVector<CProperty *> &rows)
{
    for (CProperty *row : rows)
        retire(row);
}

bool CPropertyModel::takeOutRun(CProperty *parentRow, int first, int count, const std::function<bool()> &stillThere)
{
    const QPointer<CPropertyModel> alive(this);
    m_removingRows = true;
    beginRemoveRows(indexOf(parentRow, 0), first, first + count - 1);
    if (alive && stillThere()) {
        CPropertyPrivate &parent = CPropertyPrivate::of(*parentRow);
        const QVector<CProperty *> taken = parent.rows->takeRun(first, count);
        for (auto row = taken.cbegin(); row != taken.cend() && stillThere(); ++row)
            retire(*row);
    }
    if (!alive)
        return false;
    m_removingRows = false;
    if (!stillThere())
        return false;
    endRemoveRows();
    return stillThere();
}

bool CPropertyModel::putInRun(CProperty *parentRow, int at, int count, const std::function<bool()> &stillThere,
                              const std::function<void(int)> &make)
{
    beginInsertRows(indexOf(parentRow, 0), at, at + count - 1);
    if (!stillThere())
        return false;
    for (int row = at; row < at + count; ++row)
        make(row);
    endInsertRows();
    return true;
}

CProperty *CPropertyModel::appendClassRow(const QString &label, const std::function<void(CProperty &)> &fill)
{
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    CProperty *classRow = CPropertyPrivate::makeRow(label, nullptr, *m_rootItem);
    fill(*classRow);
    endInsertRows();
    return classRow;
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
    const int row = rowOf(item);
    return row >= 0 ? createIndex(row, column, item) : QModelIndex();
}

CPropertyModel::ShownNode CPropertyModel::nodeOf(const CProperty *item) const
{
    switch (CPropertyPrivate::of(*item).kind) {
    case CPropertyPrivate::RowKind::Class:
        return {item, m_filter.shapeOf(item), 0};
    case CPropertyPrivate::RowKind::Group:
        if (const RowFilter::GroupPlace *place = m_filter.placeOfGroup(item))
            return {place->classRow, m_filter.shapeOf(place->classRow), place->node};
        return {};
    default:
        return {};
    }
}

// A row's number among its parent's rows, or among those shown below its
// class row or group.
int CPropertyModel::rowOf(const CProperty *item) const
{
    const CPropertyPrivate &bookkeeping = CPropertyPrivate::of(*item);
    // Field rows share their handle, which is no row of its own.
    if (bookkeeping.kind == CPropertyPrivate::RowKind::Field)
        return -1;
    if (bookkeeping.kind == CPropertyPrivate::RowKind::Group) {
        const ShownNode shown = nodeOf(item);
        if (!shown.shape)
            return -1;
        const RowFilter::Node &node = shown.shape->nodes.at(shown.node);
        return shown.shape->rowCountOf(*shown.classRow, node.parent) + node.number;
    }
    // A row taken out of the tree has no number.
    if (bookkeeping.slot < 0)
        return -1;
    const auto *parentItem = static_cast<const CProperty *>(item->parent());
    const int row = CPropertyPrivate::rowNumberOf(*item, *parentItem);
    const RowFilter::Shape *shape = bookkeeping.kind == CPropertyPrivate::RowKind::Property
        ? m_filter.shapeOf(parentItem) : nullptr;
    return shape && !shape->lifted ? shape->places.at(row).row : row;
}

// Indexes of retired rows, which Qt may still hold, lead nowhere.
QModelIndex CPropertyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > 1 || parent.column() > 0)
        return {};
    const CProperty *parentItem = itemFor(parent);
    if (!isInTree(parentItem))
        return {};
    // Views ask for every row they lay out: one lookup each.
    const ShownNode shown = nodeOf(parentItem);
    if (shown.shape) {
        if (row >= shown.shape->shownCountOf(*shown.classRow, shown.node))
            return {};
        return createIndex(row, column, shown.shape->shownAt(*shown.classRow, shown.node, row));
    }
    if (CPropertyPrivate::of(*parentItem).kind == CPropertyPrivate::RowKind::Property) {
        const FieldRows::Fields *fields = fieldsBelow(parentItem);
        return fields && row < fields->count ? createIndex(row, column, fields->handle) : QModelIndex();
    }
    if (row >= CPropertyPrivate::rowCountOf(*parentItem))
        return {};
    return createIndex(row, column, childItem(parentItem, row));
}

QModelIndex CPropertyModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const CProperty *item = itemFor(index);
    if (!isInTree(item))
        return {};
    using RowKind = CPropertyPrivate::RowKind;
    const RowKind kind = CPropertyPrivate::of(*item).kind;
    if (kind == RowKind::Field) {
        CProperty *propertyRow = m_fieldRows.propertyRowOf(item);
        return propertyRow ? indexOf(propertyRow, 0) : QModelIndex();
    }
    if (kind == RowKind::Group) {
        const ShownNode shown = nodeOf(item);
        if (!shown.shape)
            return {};
        const int parentNode = shown.shape->nodes.at(shown.node).parent;
        auto *parentRow = parentNode > 0 ? shown.shape->groupRows.at(parentNode) : shown.classRow;
        return indexOf(const_cast<CProperty *>(parentRow), 0);
    }
    auto *parentItem = static_cast<CProperty *>(item->parent());
    if (parentItem == m_rootItem)
        return {};
    const RowFilter::Shape *shape = kind == RowKind::Property ? m_filter.shapeOf(parentItem) : nullptr;
    if (shape && !shape->lifted) {
        const int node = shape->places.at(CPropertyPrivate::rowNumberOf(*item, *parentItem)).node;
        if (node > 0)
            return indexOf(shape->groupRows.at(node), 0);
    }
    return indexOf(parentItem, 0);
}

int CPropertyModel::rowCountOf(const CProperty *item) const
{
    const ShownNode shown = nodeOf(item);
    if (shown.shape)
        return shown.shape->shownCountOf(*shown.classRow, shown.node);
    if (CPropertyPrivate::of(*item).kind == CPropertyPrivate::RowKind::Property) {
        const FieldRows::Fields *fields = fieldsBelow(item);
        return fields ? fields->count : 0;
    }
    return CPropertyPrivate::rowCountOf(*item);
}

const FieldRows::Fields *CPropertyModel::fieldsBelow(const CProperty *item) const
{
    if (const FieldRows::Fields *made = m_fieldRows.fieldsOf(item))
        return made;
    if (!m_compoundFields || CPropertyPrivate::of(*item).kind != CPropertyPrivate::RowKind::Property)
        return nullptr;
    // An empty list has rows too, none yet: the items it gets come as an
    // insertion, whoever asked before.
    const bool fields = showsFields(item);
    const QVariant whole = item->value();
    const int rows = fields ? CompoundFields::rowsOf(whole) : 0;
    const bool list = CompoundFields::isList(whole);
    if (rows == 0 && !list)
        return nullptr;
    return &m_fieldRows.make(const_cast<CProperty *>(item), rows, list);
}

bool CPropertyModel::showsFields(const CProperty *item) const
{
    using Fields = CPropertyPrivate::Fields;
    const CPropertyPrivate &bookkeeping = CPropertyPrivate::of(*item);
    if (!m_compoundFields || bookkeeping.kind != CPropertyPrivate::RowKind::Property)
        return false;
    if (!bookkeeping.isDynamicRow)
        return CompoundFields::rowsOf(item->value()) > 0;
    const auto *classRow = static_cast<const CProperty *>(item->parent());
    if (bookkeeping.fields == Fields::Unknown || m_fieldsUnsure.contains(classRow))
        learnFieldsOf(*classRow);
    return bookkeeping.fields == Fields::Some;
}

// The rows' reads then find their values in the cache.
void CPropertyModel::learnFieldsOf(const CProperty &classRow) const
{
    m_fieldsUnsure.remove(&classRow);
    const RowList *rows = CPropertyPrivate::rowsOf(classRow);
    if (!rows || rows->size() == 0)
        return;
    ObjectCache::readAllValues(&m_cache, rows->at(0)->propertyObject());
    for (int row = 0; row < rows->size(); ++row) {
        CProperty *shown = rows->at(row);
        CPropertyPrivate::of(*shown).fields
            = CompoundFields::rowsOf(shown->value()) > 0 ? CPropertyPrivate::Fields::Some : CPropertyPrivate::Fields::None;
    }
}

void CPropertyModel::fieldsUnsureOf(const QObject *object)
{
    if (!m_compoundFields)
        return;
    const CProperty *classRow = m_shared.contains(object) ? m_shared.classRow() : m_refresher.firstClassRowOf(object);
    if (classRow)
        m_fieldsUnsure.insert(classRow);
}

// Removing one row's fields reaches hosts, which may change the rows.
bool CPropertyModel::dropAllFields()
{
    const QPointer<CPropertyModel> alive(this);
    const QList<const CProperty *> rows = m_fieldRows.propertyRows();
    for (const CProperty *row : rows) {
        if (!alive || !dropFieldsOf(const_cast<CProperty *>(row)))
            return false;
    }
    return true;
}

bool CPropertyModel::dropFieldsOf(CProperty *row)
{
    const FieldRows::Fields *shown = m_fieldRows.fieldsOf(row);
    if (!shown)
        return true;
    const QModelIndex parent = isInTree(row) ? indexOf(row, 0) : QModelIndex();
    if (!parent.isValid() || shown->count == 0) {
        retireFieldsOf(row);
        return true;
    }
    const QPointer<CPropertyModel> alive(this);
    beginRemoveRows(parent, 0, shown->count - 1);
    if (!alive)
        return false;
    retireFieldsOf(row);
    endRemoveRows();
    return alive;
}

// After a host's refresh, which may have changed any value.
void CPropertyModel::refitFields()
{
    const QPointer<CPropertyModel> alive(this);
    const QList<const CProperty *> rows = m_fieldRows.propertyRows();
    for (const CProperty *row : rows) {
        if (!alive || !refitFieldsOf(const_cast<CProperty *>(row)))
            return;
    }
}

// A value of another type, or a list of another size, keeps the rows it
// shares with the one before: the rest come or go at the end. False when a
// host told of a change deleted the model.
bool CPropertyModel::refitFieldsOf(CProperty *row)
{
    const QVariant whole = isInTree(row) ? row->value() : QVariant();
    const int rows = CompoundFields::rowsOf(whole);
    const bool list = CompoundFields::isList(whole);
    const FieldRows::Fields *fields = m_fieldRows.fieldsOf(row);
    if (!fields)
        return announceNewFields(row, list, rows);
    if (rows == 0 && !list)
        return dropFieldsOf(row);
    const bool retyped = fields->items != list;
    m_fieldRows.setItems(row, list);
    return resizeRows(row, rows, retyped);
}

// Rows of a value that had none, such as a list that was empty, come as
// an insertion: views that were shown none learn of them.
bool CPropertyModel::announceNewFields(CProperty *row, bool list, int rows)
{
    CPropertyPrivate::of(*row).fields = rows > 0 ? CPropertyPrivate::Fields::Some : CPropertyPrivate::Fields::None;
    const QModelIndex parent = rows > 0 && isInTree(row) ? indexOf(row, 0) : QModelIndex();
    if (!parent.isValid())
        return true;
    // None until the insertion is under way, also to whoever asks while it
    // is announced.
    m_fieldRows.make(row, 0, list);
    const QPointer<CPropertyModel> alive(this);
    beginInsertRows(parent, 0, rows - 1);
    m_fieldRows.resize(row, rows);
    endInsertRows();
    return alive;
}

// Every row may show another field or item, and the last one may count the
// items not shown: all are announced once the count changed, or `retyped`.
bool CPropertyModel::resizeRows(CProperty *row, int rows, bool retyped)
{
    const QPointer<CPropertyModel> alive(this);
    const QModelIndex parent = indexOf(row, 0);
    const int before = m_fieldRows.fieldsOf(row)->count;
    if (!parent.isValid() || (before == rows && !retyped))
        return true;
    if (rows > before) {
        beginInsertRows(parent, before, rows - 1);
        m_fieldRows.resize(row, rows);
        endInsertRows();
    } else if (rows < before) {
        beginRemoveRows(parent, rows, before - 1);
        if (!alive)
            return false;
        m_fieldRows.resize(row, rows);
        endRemoveRows();
    }
    if (!alive)
        return false;
    const FieldRows::Fields *fields = isInTree(row) ? m_fieldRows.fieldsOf(row) : nullptr;
    if (fields && fields->count > 0) {
        const QModelIndex shown = indexOf(row, 0);
        Q_EMIT dataChanged(index(0, 0, shown), index(fields->count - 1, 1, shown));
    }
    return alive;
}

void CPropertyModel::setCompoundFields(bool fields)
{
    if (fields == m_compoundFields)
        return;
    const QPointer<CPropertyModel> alive(this);
    // Off first: what asks for rows while they go is shown none.
    m_compoundFields = fields;
    if (!fields && !dropAllFields())
        return;
    // Values may have changed type while nobody looked.
    for (int classRow = 0; fields && classRow < CPropertyPrivate::rowCountOf(*m_rootItem); ++classRow)
        m_fieldsUnsure.insert(childItem(m_rootItem, classRow));
    // Views ask again which rows have rows below them.
    Q_EMIT layoutAboutToBeChanged();
    if (alive)
        Q_EMIT layoutChanged();
}

int CPropertyModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const CProperty *item = itemFor(parent);
    return isInTree(item) ? rowCountOf(item) : 0;
}

// Views ask every row they lay out; a property row never has any.
bool CPropertyModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    const CProperty *item = itemFor(parent);
    if (CPropertyPrivate::of(*item).kind == CPropertyPrivate::RowKind::Field)
        return false;
    if (!parent.isValid() || item->isRoot())
        return rowCount(parent) > 0;
    if (!isInTree(item))
        return false;
    const FieldRows::Fields *fields = m_fieldRows.fieldsOf(item);
    return fields ? fields->count > 0 : showsFields(item);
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
    if (CPropertyPrivate::of(*item).kind == CPropertyPrivate::RowKind::Field)
        return fieldData(index, role);
    switch (role) {
    case Qt::ToolTipRole:
        if (m_shared.isSharedRow(item) && index.column() == 1)
            return mixedValuesTip(*item);
        // The whole label, which the Name column may elide, then the
        // description below it.
        if (index.column() == 0) {
            const QString description = CPropertyPrivate::annotationTextOf(*item, DescriptionPrefix);
            if (!description.isEmpty())
                return QString(item->objectName() + QLatin1Char('\n') + description);
        }
        return shortened(index.column() == 0 ? QVariant(item->objectName()) : item->value(role));
    case Qt::CheckStateRole:
        if (showsCheckBox(item, index.column()))
            return showsMixed(item, index.column()) ? Qt::PartiallyChecked : ReadableValue::checkState(*item);
        return {};
    case Qt::DisplayRole:
        return displayed(item, index.column());
    case Qt::DecorationRole:
        if (showsReadably(item, index.column()))
            return showsMixed(item, index.column()) ? QVariant() : ReadableValue::decoration(*item);
        Q_FALLTHROUGH();
    case Qt::EditRole:
        if (index.column() == 0)
            return item->objectName();
        return item->value(role);
    case Qt::AccessibleTextRole:
        return accessibleText(*item, index.column());
    case Qt::AccessibleDescriptionRole:
        return accessibleDescription(index, *item);
    case ValueCellRole:
        return valueCell(item, index.column());
    case ResetButtonRole:
        // Paints ask for every Value cell: the flags are read only when
        // buttons are shown.
        return index.column() == 1 && m_presentation.showsResetButtons()
            && m_presentation.drawsResetButton(*item, flags(index) & Qt::ItemIsEditable);
    case Qt::FontRole:
        return m_presentation.font(*item, index.column());
    case Qt::BackgroundRole:
        return m_presentation.background(*item);
    case Qt::ForegroundRole:
        return m_presentation.foreground(*item);
    default:
        return {};
    }
}

// A field's label, and its value in the property row's whole value; a field
// whose objects, edited together, hold different values is shown mixed.
QVariant CPropertyModel::fieldData(const QModelIndex &index, int role) const
{
    const CProperty *propertyRow = m_fieldRows.propertyRowOf(itemFor(index));
    if (!propertyRow)
        return {};
    const CProperty &row = *propertyRow;
    const int field = index.row();
    const int column = index.column();
    const QVariant whole = row.value();
    const bool shown = column == 1 && !CompoundFields::isMoreRow(whole, field);
    const QVariant value = shown ? CompoundFields::fieldOf(whole, field) : QVariant();
    // A font's styles are check boxes drawn in the cell; a list's Bools are
    // edited as any of its items.
    const bool checkBox = value.userType() == QMetaType::Bool && !CompoundFields::isList(whole);
    if (role == ValueCellRole)
        return checkBox ? ReadableValue::CheckBoxCell : ReadableValue::TextCell;
    if (role == Qt::CheckStateRole)
        return checkBox ? QVariant(value.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    if (column == 0)
        return CompoundFields::rowLabelOf(whole, field);
    if (checkBox && role == Qt::DisplayRole)
        return QString();
    if (m_shared.isSharedRow(&row) && role != Qt::EditRole) {
        const QByteArray &name = CPropertyPrivate::of(row).propertyName;
        const QVector<QPointer<QObject>> objects = m_shared.objects();
        for (const QPointer<QObject> &object : objects) {
            if (object && CompoundFields::fieldOf(object->property(name.constData()), field) != value)
                return m_presentation.readableValues() ? QString(QChar(0x2014)) : QString();
        }
    }
    return value;
}

// One field changes on every object written to, each keeping its other
// fields: one write of the whole values through the property row.
bool CPropertyModel::setFieldData(const QModelIndex &index, const QVariant &value)
{
    CProperty *row = m_fieldRows.propertyRowOf(itemFor(index));
    if (!row || index.column() != 1 || m_removingRows || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QByteArray name = CPropertyPrivate::of(*row).propertyName;
    const int field = index.row();
    const QPointer<CProperty> alive(row);
    const ValueWrite::Outcome outcome = ValueWrite::throughRow(
        *row, ValueWrite::Mode::Put, [&name, field, &value](const QObject *object) -> std::optional<QVariant> {
            return CompoundFields::withField(object->property(name.constData()), field, value);
        });
    // As a write of the whole value notes it, for the editor that made it.
    if (alive)
        CPropertyPrivate::of(*row).lastWrite
            = outcome.ignored() ? CPropertyPrivate::LastWrite::Ignored : CPropertyPrivate::LastWrite::Taken;
    return true;
}

// What a screen reader reads for a cell: what it shows, in words where it
// shows no text.
QString CPropertyModel::accessibleText(const CProperty &item, int column) const
{
    if (column == 0 || item.isRoot())
        return column == 0 ? item.objectName() : QString();
    if (showsCheckBox(&item, column))
        return AccessibleText::checkState(showsMixed(&item, column) ? Qt::PartiallyChecked
                                                                    : ReadableValue::checkState(item));
    if (showsMixed(&item, column))
        return AccessibleText::mixed();
    const QString shown = shownValueText(item);
    return valueCell(&item, column) == ReadableValue::SetButtonCell ? AccessibleText::withSetButton(shown) : shown;
}

QString CPropertyModel::accessibleDescription(const QModelIndex &index, const CProperty &item) const
{
    if (item.isRoot())
        return index.column() == 0 ? AccessibleText::rowsDescription(rowCountOf(&item)) : QString();
    const QString description = CPropertyPrivate::annotationTextOf(item, DescriptionPrefix);
    if (index.column() == 0)
        return description;
    return AccessibleText::valueDescription(description, RowDefault::isModified(item),
                                            !(flags(index) & Qt::ItemIsEditable));
}

QVariant CPropertyModel::displayed(const CProperty *item, int column) const
{
    if (showsCheckBox(item, column))
        return QString();
    if (showsMixed(item, column))
        return m_presentation.readableValues() ? QString(QChar(0x2014)) : QString();
    if (showsReadably(item, column))
        return shortened(ReadableValue::text(*item));
    return shortened(column == 0 ? QVariant(item->objectName()) : item->value());
}

void CPropertyModel::readAllOf(const CProperty &classRow)
{
    const RowList *rows = CPropertyPrivate::rowsOf(classRow);
    if (!rows || rows->size() == 0)
        return;
    const QVector<QPointer<QObject>> objects
        = m_shared.isSharedRow(rows->at(0)) ? m_shared.objects() : QVector<QPointer<QObject>>{rows->at(0)->propertyObject()};
    for (const QPointer<QObject> &object : objects) {
        ObjectCache::readAllValues(&m_cache, object);
        ObjectCache::readAll(&m_cache, object, DefaultPrefix);
        ObjectCache::readAll(&m_cache, object, UnitPrefix);
    }
}

QString CPropertyModel::shownValueText(const CProperty &row) const
{
    return drawnText(displayed(&row, 1));
}

bool CPropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole && role != Qt::CheckStateRole))
        return false;
    CProperty *item = itemFor(index);
    if (!isInTree(item))
        return false;
    if (CPropertyPrivate::of(*item).kind == CPropertyPrivate::RowKind::Field)
        return setFieldData(index, role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value);
    if (role == Qt::CheckStateRole) {
        // A click on a drawn check box writes what the check-box editor would.
        if (!showsCheckBox(item, index.column()))
            return false;
        return setData(index, ReadableValue::checkBoxWrite(*item, Qt::CheckState(value.toInt())), Qt::EditRole);
    }
    // Qt commits the open editor of a row that a refresh is removing. The
    // row takes nothing then, and says so: a host told of a change would
    // change the rows while they are being removed. Nor does a row take a
    // value that its flags refuse.
    if (index.column() == 1 && (m_removingRows || !(flags(index) & Qt::ItemIsEditable)))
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
    if (CPropertyPrivate::of(*item).kind == CPropertyPrivate::RowKind::Field) {
        // A field can be edited where its property's value can; views lay
        // out its row without asking for rows below it, or reading it.
        const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        CProperty *propertyRow = index.column() == 1 ? m_fieldRows.propertyRowOf(item) : nullptr;
        if (!propertyRow)
            return shown;
        const int field = index.row();
        const QVariant whole = propertyRow->value();
        const bool editable = CompoundFields::rowsOf(whole) > field && !CompoundFields::isMoreRow(whole, field)
            && (flags(indexOf(propertyRow, 1)) & Qt::ItemIsEditable);
        if (!editable)
            return shown;
        const bool checkBox = CompoundFields::fieldOf(whole, field).userType() == QMetaType::Bool
            && !CompoundFields::isList(whole);
        return checkBox ? shown | Qt::ItemIsEditable | Qt::ItemIsUserCheckable : shown | Qt::ItemIsEditable;
    }
    if (item->isRoot())
        return CPropertyPrivate::isGroupRow(*item) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    if (item->isReadOnly() || (m_shared.isSharedRow(item) && m_shared.isReadOnly(*item))) {
        const Qt::ItemFlags readOnly = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
        return m_readOnlyRowsEnabled ? readOnly | Qt::ItemIsEnabled : readOnly;
    }
    const Qt::ItemFlags editable = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return showsCheckBox(item, index.column()) ? editable | Qt::ItemIsUserCheckable : editable;
}

bool CPropertyModel::showsReadably(const CProperty *item, int column) const
{
    return m_presentation.readableValues() && column == 1 && !item->isRoot();
}

// A Bool of a host's editor is no drawn check box: the host edits it.
int CPropertyModel::valueCell(const CProperty *item, int column) const
{
    if (!showsReadably(item, column))
        return ReadableValue::TextCell;
    const int cell = ReadableValue::cellOf(*item);
    if (cell == ReadableValue::CheckBoxCell && m_presentation.isHostEditType(item->editType()))
        return ReadableValue::TextCell;
    return cell;
}

bool CPropertyModel::showsCheckBox(const CProperty *item, int column) const
{
    return valueCell(item, column) == ReadableValue::CheckBoxCell;
}

bool CPropertyModel::showsMixed(const CProperty *item, int column) const
{
    return column == 1 && m_shared.isSharedRow(item) && m_shared.isMixed(*item);
}

// The first objects' values, one a line with the object's label and the
// unit, so that users see which holds what.
QVariant CPropertyModel::mixedValuesTip(const CProperty &item) const
{
    constexpr int mostListed = 10;
    const QByteArray &name = CPropertyPrivate::of(item).propertyName;
    const QVector<QPointer<QObject>> objects = m_shared.objects();
    QStringList lines;
    for (const QPointer<QObject> &object : objects) {
        if (!object)
            continue;
        if (lines.size() == mostListed) {
            lines.append(QString(QChar(0x2026)));
            break;
        }
        QString value = shortened(object->property(name.constData())).toString();
        const QString unit = ObjectCache::annotationText(&m_cache, object, UnitPrefix, item.name());
        if (!unit.isEmpty())
            value += QLatin1Char(' ') + unit;
        lines.append(HostBlock::classLabel(object) + QStringLiteral(": ") + value);
    }
    return lines.join(QLatin1Char('\n'));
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
    ++m_treeChanges;
    const int rows = rowCount();
    if (rows > 0)
        beginRemoveRows(QModelIndex(), 0, rows - 1);
    retire(m_rootItem);
    retireAll(m_filter.clear());
    retireAll(m_fieldRows.takeAll());
    unwatchAll();
    m_refresher.clear();
    m_shared.clear();
    m_rootItem = new CProperty(QStringLiteral("Root"), nullptr, this);
    if (rows > 0)
        endRemoveRows();
}

void CPropertyModel::addItem(QObject *object)
{
    if (!object)
        return;
    watch(object);
    ++m_treeChanges;
    // A host watching the model may rebuild it, or destroy the object.
    const QPointer<QObject> stillThere(object);
    const QPointer<CPropertyModel> alive(this);
    CProperty *classRow = appendClassRow(HostBlock::classLabel(object), [this, object](CProperty &added) {
        m_refresher.objectAdded(object, &added);
        const QMetaObject *metaObject = object->metaObject();
        for (int i = 0; i < metaObject->propertyCount(); ++i) {
            const QMetaProperty property = metaObject->property(i);
            if (property.isUser())
                CPropertyPrivate::makeRow(QString::fromUtf8(property.name()), object, added);
        }
    });
    if (alive && isInTree(classRow) && stillThere)
        appendDynamicRows(classRow, object, m_refresher.shownNames(classRow, object));
    if (alive && m_changingRows == 0)
        applyFilter();
}

template <typename Change>
void CPropertyModel::changeRows(Change change)
{
    const QPointer<CPropertyModel> alive(this);
    // A filter set meanwhile, by a host told of the changes, waits for them.
    ++m_changingRows;
    ++m_treeChanges;
    if (liftFilter())
        change();
    if (!alive)
        return;
    if (--m_changingRows == 0)
        applyFilter();
    if (alive)
        checkTree();
}

// The shape every change leaves the tree in: class rows below the root,
// property rows without rows of their own below them, each row in its
// parent's rows at its row number and a child of its parent, none taken
// out of the tree; each class row's shown rows its own, each shown once,
// in the order they are shown there, and its group rows leading back to
// it.
void CPropertyModel::checkTree() const
{
#ifndef QT_NO_DEBUG
    using RowKind = CPropertyPrivate::RowKind;
    const auto checkRows = [this](const CProperty &parent, RowKind kind) {
        const int count = CPropertyPrivate::rowCountOf(parent);
        Q_ASSERT(count == parent.children().size());
        for (int row = 0; row < count; ++row) {
            const CProperty *child = childItem(&parent, row);
            Q_ASSERT(child->parent() == &parent && CPropertyPrivate::rowNumberOf(*child, parent) == row);
            Q_ASSERT(CPropertyPrivate::of(*child).kind == kind && isInTree(child));
        }
    };
    checkRows(*m_rootItem, RowKind::Class);
    for (int classRow = 0; classRow < CPropertyPrivate::rowCountOf(*m_rootItem); ++classRow) {
        const CProperty *item = childItem(m_rootItem, classRow);
        checkRows(*item, RowKind::Property);
        for (int row = 0; row < CPropertyPrivate::rowCountOf(*item); ++row)
            Q_ASSERT(CPropertyPrivate::rowCountOf(*childItem(item, row)) == 0);
        const RowFilter::Shape *shape = m_filter.shapeOf(item);
        if (!shape)
            continue;
        Q_ASSERT(shape->groupRows.size() == shape->nodes.size());
        for (int node = 1; node < shape->nodes.size(); ++node) {
            const CProperty *groupRow = shape->groupRows.at(node);
            Q_ASSERT(isInTree(groupRow) && CPropertyPrivate::isGroupRow(*groupRow));
            Q_ASSERT(m_filter.placeOfGroup(groupRow)->classRow == item);
        }
        if (shape->lifted)
            continue;
        Q_ASSERT(shape->places.size() == CPropertyPrivate::rowCountOf(*item));
        for (int node = 0; node < shape->nodes.size(); ++node) {
            const QVector<int> &rows = shape->nodes.at(node).rows;
            for (int row = 0; row < rows.size(); ++row)
                Q_ASSERT(shape->places.at(rows.at(row)).node == node && shape->places.at(rows.at(row)).row == row);
        }
    }
#endif
}

void CPropertyModel::updateItem(QObject *object, const QModelIndex &parent)
{
    m_cache.readAgain(object);
    fieldsUnsureOf(object);
    const QPointer<CPropertyModel> alive(this);
    changeRows([this, object, &parent] {
        if (m_shared.contains(object))
            m_shared.update(object);
        else
            m_refresher.update(object, parent);
    });
    if (alive)
        refitFields();
}

void CPropertyModel::addSharedItem(const QObjectList &objects)
{
    for (QObject *object : objects)
        watch(object);
    changeRows([this, &objects] { m_shared.show(objects); });
}

void CPropertyModel::addSharedObject(QObject *object)
{
    watch(object);
    changeRows([this, object] { m_shared.add(object); });
}

void CPropertyModel::removeSharedObject(const QObject *gone)
{
    changeRows([this, gone] { m_shared.remove(gone); });
}

void CPropertyModel::setFilterText(const QString &text)
{
    m_filter.setText(text);
    followValues();
    if (m_changingRows == 0)
        applyFilter();
}

void CPropertyModel::setRowsAlphabetical(bool alphabetical)
{
    if (alphabetical == m_filter.isAlphabetical())
        return;
    m_filter.setAlphabetical(alphabetical);
    if (m_changingRows == 0)
        applyFilter();
}

// Group rows stay, below their class rows' rows, so that views keep
// which of them are expanded.
bool CPropertyModel::liftFilter()
{
    m_filter.rowsChanged();
    if (!m_filter.leavesOutRows())
        return true;
    const QPointer<CPropertyModel> alive(this);
    RowFilter::Pass lifted = m_filter.lifted();
    if (!m_filter.showsAsNow(lifted))
        leaveOut(std::move(lifted));
    return !alive.isNull();
}

// One pass over the rows, announced as one change of the layout when it
// leaves out other rows than before; views lay out only what is shown.
void CPropertyModel::applyFilter()
{
    if (!m_filter.hasWork())
        return;
    RowFilter::Pass pass = m_filter.pass(*m_rootItem);
    if (m_filter.showsAsNow(pass))
        m_filter.settle(pass);
    else
        leaveOut(std::move(pass));
}

// Persistent indexes follow their rows; those of rows left out turn
// invalid, as for removed rows.
void CPropertyModel::leaveOut(RowFilter::Pass pass)
{
    const QPointer<CPropertyModel> alive(this);
    const int change = ++m_treeChanges;
    Q_EMIT layoutAboutToBeChanged();
    if (!alive)
        return;
    // A host that changed the rows or the filter from the notification made
    // the change that stands; `pass` may name rows gone since.
    if (change != m_treeChanges) {
        Q_EMIT layoutChanged();
        return;
    }
    // Class rows keep their rows; views hold one index of each expanded one.
    QModelIndexList before;
    const QModelIndexList kept = persistentIndexList();
    for (const QModelIndex &index : kept) {
        const CProperty *item = itemFor(index);
        if (isInTree(item) && CPropertyPrivate::of(*item).kind != CPropertyPrivate::RowKind::Class)
            before.append(index);
    }
    const QVector<CProperty *> left = m_filter.take(std::move(pass), [this](const QStringList &path) {
        CProperty *row = CPropertyPrivate::makeShownRow(path.last(), this, CPropertyPrivate::RowKind::Group);
        m_newGroupRows.append(row);
        return row;
    });
    checkTree();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : qAsConst(before))
        after.append(indexOf(itemFor(index), index.column()));
    changePersistentIndexList(before, after);
    retireAll(left);
    Q_EMIT layoutChanged();
}

bool CPropertyModel::sharesObject(const QObject *object) const
{
    return m_shared.contains(object);
}

const SharedObjects *CPropertyModel::sharedRowsOf(const CProperty &row) const
{
    return m_shared.isSharedRow(&row) && isInTree(&row) ? &m_shared : nullptr;
}

void CPropertyModel::appendDynamicRows(CProperty *classRow, QObject *object, const QList<QByteArray> &names)
{
    if (names.isEmpty())
        return;
    // `names` follow each other in the object's list: each row learns where
    // its name is there, its first place to look for it.
    const QList<QByteArray> all = object->dynamicPropertyNames();
    int position = 0;
    const int first = CPropertyPrivate::rowCountOf(*classRow);
    putInRun(classRow, first, names.size(), [] { return true; }, [&](int row) {
        const QByteArray &name = names.at(row - first);
        while (position < all.size() && !all.at(position).isSharedWith(name) && all.at(position) != name)
            ++position;
        CPropertyPrivate &bookkeeping
            = CPropertyPrivate::of(*CPropertyPrivate::makeRow(QString::fromUtf8(name), object, *classRow));
        bookkeeping.sharePropertyName(name);
        bookkeeping.dynamicNameHint = position;
        bookkeeping.isDynamicRow = true;
    });
}

void CPropertyModel::slotPropertyChanged()
{
    Q_EMIT propertyChanged();
}

void CPropertyModel::setReadOnlyRowsEnabled(bool enabled)
{
    if (enabled == m_readOnlyRowsEnabled)
        return;
    m_readOnlyRowsEnabled = enabled;
    // Flags are data too: views redraw the rows that change. A host told
    // of one class row may delete the model.
    const QPointer<CPropertyModel> alive(this);
    for (int classRow = 0; alive && classRow < rowCount(); ++classRow) {
        const QModelIndex parent = index(classRow, 0);
        const int rows = rowCount(parent);
        if (rows > 0)
            Q_EMIT dataChanged(index(0, 0, parent), index(rows - 1, 1, parent));
    }
}

void CPropertyModel::rowValueChanged(const PropertyWrite &write)
{
    recheckLater(write.object);
    if (write.edit != 0)
        m_shared.valuesWritten();
    // A host told of the write may delete the model.
    const QPointer<CPropertyModel> alive(this);
    Q_EMIT rowWritten(write);
    if (alive && write.object)
        Q_EMIT propertyValueChanged(write.object, write.name, write.oldValue, write.newValue);
}

QModelIndex CPropertyModel::rowIndexOf(const QModelIndex &classRow, const QByteArray &name, int column) const
{
    if (!classRow.isValid() || classRow.model() != this || !isInTree(itemFor(classRow)))
        return {};
    CProperty *found = rowNamed(itemFor(classRow), name);
    return found ? indexOf(found, column) : QModelIndex();
}

CProperty *CPropertyModel::rowNamed(const CProperty *classRow, const QByteArray &name) const
{
    const RowList *rows = CPropertyPrivate::rowsOf(*classRow);
    for (int row = 0; rows && row < rows->size(); ++row) {
        if (CPropertyPrivate::of(*rows->at(row)).propertyName == name)
            return rows->at(row);
    }
    return nullptr;
}

QObject *CPropertyModel::objectOfClassRow(int classRow) const
{
    if (classRow < 0 || classRow >= CPropertyPrivate::rowCountOf(*m_rootItem))
        return nullptr;
    const CProperty *item = childItem(m_rootItem, classRow);
    if (CPropertyPrivate::rowCountOf(*item) > 0)
        return childItem(item, 0)->propertyObject();
    return m_refresher.objectOf(item);
}

QStringList CPropertyModel::groupPath(const QModelIndex &index) const
{
    if (index.model() != this || !isInTree(itemFor(index)))
        return {};
    const CProperty *item = itemFor(index);
    if (CPropertyPrivate::isGroupRow(*item)) {
        const ShownNode shown = nodeOf(item);
        return shown.shape ? shown.shape->nodes.at(shown.node).path : QStringList();
    }
    const auto *classRow = qobject_cast<const CProperty *>(item->parent());
    const RowFilter::Shape *shape = classRow && !item->isRoot() ? m_filter.shapeOf(classRow) : nullptr;
    if (!shape || shape->lifted)
        return {};
    const int node = shape->places.at(CPropertyPrivate::rowNumberOf(*item, *classRow)).node;
    return node > 0 ? shape->nodes.at(node).path : QStringList();
}

CProperty *CPropertyModel::propertyRowAt(const QModelIndex &index)
{
    CProperty *item = itemAt(index);
    if (!item || CPropertyPrivate::of(*item).kind != CPropertyPrivate::RowKind::Field)
        return item;
    return static_cast<const CPropertyModel *>(index.model())->m_fieldRows.propertyRowOf(item);
}

int CPropertyModel::fieldAt(const QModelIndex &index)
{
    const CProperty *item = itemAt(index);
    if (!item || CPropertyPrivate::of(*item).kind != CPropertyPrivate::RowKind::Field)
        return -1;
    const CProperty *propertyRow = static_cast<const CPropertyModel *>(index.model())->m_fieldRows.propertyRowOf(item);
    if (!propertyRow || CompoundFields::isMoreRow(propertyRow->value(), index.row()))
        return -1;
    return index.row();
}

bool CPropertyModel::isGroupRow(const QModelIndex &index)
{
    const CProperty *item = itemAt(index);
    return item && CPropertyPrivate::isGroupRow(*item);
}

QVector<QModelIndex> CPropertyModel::groupRows() const
{
    QVector<QModelIndex> rows;
    for (int classRow = 0; classRow < CPropertyPrivate::rowCountOf(*m_rootItem); ++classRow) {
        const RowFilter::Shape *shape = m_filter.shapeOf(childItem(m_rootItem, classRow));
        for (int node = 1; shape && node < shape->nodes.size(); ++node)
            rows.append(indexOf(shape->groupRows.at(node), 0));
    }
    return rows;
}

QVector<QModelIndex> CPropertyModel::takeNewGroupRows()
{
    QVector<QModelIndex> rows;
    for (const QPointer<CProperty> &row : qAsConst(m_newGroupRows)) {
        const QModelIndex index = row && isInTree(row) ? indexOf(row, 0) : QModelIndex();
        if (index.isValid())
            rows.append(index);
    }
    m_newGroupRows.clear();
    return rows;
}

CProperty *CPropertyModel::rowShowing(const QObject *object, const QByteArray &name) const
{
    const CProperty *classRow = m_shared.contains(object) ? m_shared.classRow() : m_refresher.firstClassRowOf(object);
    return classRow && isInTree(classRow) ? rowNamed(classRow, name) : nullptr;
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
    if (!cell.isValid())
        return;
    const QPointer<CPropertyModel> alive(this);
    Q_EMIT dataChanged(cell, cell);
    const FieldRows::Fields *fields = alive && isInTree(row) ? m_fieldRows.fieldsOf(row) : nullptr;
    if (fields && fields->count > 0) {
        const QModelIndex parent = indexOf(row, 0);
        Q_EMIT dataChanged(index(0, 1, parent), index(fields->count - 1, 1, parent));
    }
    // A list written may have other items; a value written, another type.
    if (alive && isInTree(row) && m_compoundFields
        && CPropertyPrivate::of(*row).kind == CPropertyPrivate::RowKind::Property)
        refitFieldsOf(row);
}
