#ifndef COMPOUNDFIELDS_H
#define COMPOUNDFIELDS_H

#include <QtCore/QString>
#include <QtCore/QVariant>

// The fields a compound value is shown with, one row each: x and y of a
// point, width and height of a size, both of a rect, the channels of a
// colour, a font's family, size and styles; and the items of a list
// (ListItems), which count as its fields. A field's value is an int, a
// double, a text or a Bool; a value with one field changed keeps the whole
// value's type.
namespace CompoundFields {

// The rows of `whole`: one per field, or a list's item rows; 0 for a value
// without fields.
int rowsOf(const QVariant &whole);
// Whether the rows of `whole` are a list's items.
bool isList(const QVariant &whole);
// The label of row `row` of `whole`, translated.
QString rowLabelOf(const QVariant &whole, int row);
// Whether row `row` of `whole` is the one that counts a long list's items
// not shown: no field.
bool isMoreRow(const QVariant &whole, int row);

// The number of fields of values of `type`; 0 for types without fields.
int countOf(int type);
// The label of field `field` of values of `type`, translated.
QString labelOf(int type, int field);
// Field `field` of `whole`; invalid past its fields.
QVariant fieldOf(const QVariant &whole, int field);
// `whole` with field `field` set to `value`: a rect's x and y move it, its
// width and height resize it from its top-left corner; `whole` as it is
// for a value that is no number or a field it does not have.
QVariant withField(const QVariant &whole, int field, const QVariant &value);

// The range a field's editor offers.
struct Range
{
    double minimum;
    double maximum;
    // Decimals of a double field; 0 for an int one.
    int decimals;
};
// Sizes go no lower than 0 unless `whole` is already below it.
Range rangeOf(const QVariant &whole, int field);

} // namespace CompoundFields

#endif // COMPOUNDFIELDS_H
