/*
 * Reads and edits lists held in a QVariant, as a QStringList or a QVariantList. hasItems() decides
 * whether a value is such a list; the other functions do not check that again and only tell the
 * two types apart. Each edit checks its positions first and gives the list back as it came when
 * one is out of range. Otherwise it passes a lambda to changed(), which unpacks a copy, runs the
 * lambda on it and packs the result.
 */
#include "ListItems.h"

#include "ValueTypes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QStringList>

#include <algorithm>

namespace ListItems {

namespace {

bool isPlainItem(const QVariant &item)
{
    return item.userType() == QMetaType::QString || ValueTypes::isNumberOrBool(item.userType());
}

bool isTextList(const QVariant &list)
{
    return list.userType() == QMetaType::QStringList;
}

// Runs `change` on the items of `list`, of either type, and gives the
// changed list its type back.
template <typename Change>
QVariant changed(const QVariant &list, Change change)
{
    if (isTextList(list)) {
        QStringList items = list.toStringList();
        change(items, QVariant(QString()));
        return items;
    }
    QVariantList items = list.toList();
    // An added item takes the type of the last one, so [1, "a"] gains a text.
    const int type = items.isEmpty() ? int(QMetaType::QString) : items.constLast().userType();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    change(items, QVariant(QMetaType(type)));
#else
    change(items, QVariant(type, nullptr));
#endif
    return items;
}

bool isItemOf(int item, int size)
{
    return item >= 0 && item < size;
}

} // namespace

bool hasItems(const QVariant &value)
{
    if (isTextList(value))
        return true;
    if (value.userType() != QMetaType::QVariantList)
        return false;
    const QVariantList items = value.toList();
    // One nested list or invalid value among the items rules out the whole list.
    return std::all_of(items.cbegin(), items.cend(), isPlainItem);
}

int sizeOf(const QVariant &list)
{
    return isTextList(list) ? int(list.toStringList().size()) : int(list.toList().size());
}

int rowsOf(const QVariant &list)
{
    const int size = sizeOf(list);
    // 1000 items give 1000 rows; 1500 give 1001, the last standing for the other 500.
    return size > shownItems ? shownItems + 1 : size;
}

bool isMoreRow(const QVariant &list, int row)
{
    return row == shownItems && sizeOf(list) > shownItems;
}

QString labelOf(const QVariant &list, int row)
{
    if (!isMoreRow(list, row))
        return QStringLiteral("[%1]").arg(row);
    //: The last row of a long list's items: how many items it does not show.
    return QCoreApplication::translate("ListItems", "… 还有 %1 项").arg(QLocale().toString(sizeOf(list) - shownItems));
}

QVariant itemOf(const QVariant &list, int item)
{
    if (!isItemOf(item, sizeOf(list)))
        return {};
    // Goes by the list's size, not its rows: in a list of 1500, item 1000 is a value though row
    // 1000 is the counting row.
    return isTextList(list) ? QVariant(list.toStringList().at(item)) : list.toList().at(item);
}

QVariant withItem(const QVariant &list, int item, const QVariant &value)
{
    if (!isItemOf(item, sizeOf(list)))
        return list;
    // An item keeps its type: a value that does not convert to it is none.
    QVariant typed = value;
    const int type = itemOf(list, item).userType();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const bool converts = typed.convert(QMetaType(type));
#else
    const bool converts = typed.convert(type);
#endif
    // For an int item, "12" becomes 12, while "abc" leaves the list unchanged.
    if (!converts)
        return list;
    return changed(list, [item, &typed](auto &items, const QVariant &) {
        using Item = typename std::decay_t<decltype(items)>::value_type;
        // Item is QString in a text list and QVariant in the other, where the converted type stays
        // with the value.
        items[item] = typed.value<Item>();
    });
}

QVariant withNewItem(const QVariant &list, int before)
{
    // One place more than the items: a list of 3 takes 0 to 3, and 3 appends.
    if (!isItemOf(before, sizeOf(list) + 1))
        return list;
    return changed(list, [before](auto &items, const QVariant &newItem) {
        using Item = typename std::decay_t<decltype(items)>::value_type;
        items.insert(before, newItem.value<Item>());
    });
}

QVariant withoutItem(const QVariant &list, int item)
{
    if (!isItemOf(item, sizeOf(list)))
        return list;
    return changed(list, [item](auto &items, const QVariant &) { items.removeAt(item); });
}

QVariant withItemMoved(const QVariant &list, int from, int to)
{
    const int size = sizeOf(list);
    if (!isItemOf(from, size) || !isItemOf(to, size))
        return list;
    // `to` is the item's place in the finished list: moving 0 to 2 turns [a, b, c] into [b, c, a].
    return changed(list, [from, to](auto &items, const QVariant &) { items.move(from, to); });
}

} // namespace ListItems
