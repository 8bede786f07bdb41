#ifndef LISTITEMS_H
#define LISTITEMS_H

#include <QtCore/QString>
#include <QtCore/QVariant>

// Lists shown as rows of their items: lists of text, and lists of
// values that are all texts, numbers or Bools. Every change gives a new
// list of the same type; an item keeps its own type.
namespace ListItems {

// The items shown as rows; the rest are counted in one row after them.
constexpr int shownItems = 1000;

// Whether `value` is such a list; an empty one is.
bool hasItems(const QVariant &value);
int sizeOf(const QVariant &list);
// The rows of `list`: its items up to shownItems, and one more row
// when it has more.
int rowsOf(const QVariant &list);
// Whether row `row` of `list` is the one that counts the items not shown.
bool isMoreRow(const QVariant &list, int row);
// The label of row `row` of `list`: "[0]", "[1]", …, then the count of
// the items not shown, translated.
QString labelOf(const QVariant &list, int row);
// Item `item`; invalid past the items.
QVariant itemOf(const QVariant &list, int item);
// `list` with item `item` set to `value`, which has the item's type;
// `list` as it is for an item it does not have.
QVariant withItem(const QVariant &list, int item, const QVariant &value);
// `list` with a new item before item `before`, or after the last for the
// size: an empty text, 0 or false by the type of the last item; a text in
// an empty list.
QVariant withNewItem(const QVariant &list, int before);
QVariant withoutItem(const QVariant &list, int item);
// `list` with item `from` moved to place `to`.
QVariant withItemMoved(const QVariant &list, int from, int to);

} // namespace ListItems

#endif // LISTITEMS_H
