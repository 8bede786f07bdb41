/*
 * Splits compound values such as points, rects, colours and fonts into numbered fields and puts
 * them back together with one field changed. The table in labelsOf() decides which types have
 * fields, how many and in what order; the reading and writing switches rely on that order for
 * their field numbers. A list value is passed on to ListItems before its type is looked at.
 * Changes work on a copy, so the caller's value stays as it was, and input that does not fit gives
 * the whole value back unchanged. The code keeps no state between calls.
 */
#include "CompoundFields.h"

#include "ListItems.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <limits>

namespace CompoundFields {

namespace {

// The enumerators index labels[], so both must keep the same order and length; a label added to
// one alone shifts the texts after it.
enum Label { X, Y, Width, Height, Red, Green, Blue, Alpha, Family, PointSize, Bold, Italic, Underline, StrikeOut };

// In the library's source language, as its other texts.
const char *const labels[] = {
    QT_TRANSLATE_NOOP("CompoundFields", "X"),
    QT_TRANSLATE_NOOP("CompoundFields", "Y"),
    //: A field of a size or rect value.
    QT_TRANSLATE_NOOP("CompoundFields", "宽度"),
    //: A field of a size or rect value.
    QT_TRANSLATE_NOOP("CompoundFields", "高度"),
    //: A colour channel.
    QT_TRANSLATE_NOOP("CompoundFields", "红"),
    //: A colour channel.
    QT_TRANSLATE_NOOP("CompoundFields", "绿"),
    //: A colour channel.
    QT_TRANSLATE_NOOP("CompoundFields", "蓝"),
    //: A colour's opacity channel.
    QT_TRANSLATE_NOOP("CompoundFields", "透明度"),
    //: A field of a font value.
    QT_TRANSLATE_NOOP("CompoundFields", "字体"),
    //: A field of a font value.
    QT_TRANSLATE_NOOP("CompoundFields", "字号"),
    //: A field of a font value.
    QT_TRANSLATE_NOOP("CompoundFields", "粗体"),
    //: A field of a font value.
    QT_TRANSLATE_NOOP("CompoundFields", "斜体"),
    //: A field of a font value.
    QT_TRANSLATE_NOOP("CompoundFields", "下划线"),
    //: A field of a font value.
    QT_TRANSLATE_NOOP("CompoundFields", "删除线")};

// The labels of each type's fields, in their order.
QVector<Label> labelsOf(int type)
{
    // The position in these lists is the field number used by fieldOf(), withField() and
    // rectWith(). A new type needs a case here and in the two public switches, whose default
    // branches treat what is left as a colour.
    switch (type) {
    case QMetaType::QPoint:
    case QMetaType::QPointF:
        return {X, Y};
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        return {Width, Height};
    case QMetaType::QRect:
    case QMetaType::QRectF:
        return {X, Y, Width, Height};
    case QMetaType::QColor:
        return {Red, Green, Blue, Alpha};
    case QMetaType::QFont:
        return {Family, PointSize, Bold, Italic, Underline, StrikeOut};
    default:
        return {};
    }
}

// The fields of a font: its family's text, its size in points, its styles.
QVariant fontField(const QFont &font, int field)
{
    // Callers have checked the range against countOf(), so the default stands for field 5, the
    // strike-out style.
    switch (field) {
    case 0:
        return font.family();
    case 1:
        return font.pointSizeF();
    case 2:
        return font.bold();
    case 3:
        return font.italic();
    case 4:
        return font.underline();
    default:
        return font.strikeOut();
    }
}

// A point size goes from 1 to 1000 points, in tenths; a family is a text,
// not empty.
QVariant fontWith(QFont font, int field, const QVariant &value)
{
    switch (field) {
    case 0:
        // An empty family leaves the font as it was.
        if (value.toString().isEmpty())
            return font;
        font.setFamily(value.toString());
        return font;
    case 1: {
        bool ok = false;
        const double size = value.toDouble(&ok);
        // Text that is no number and sizes such as 0.5 or 1200 leave the font as it was. These
        // limits match the range rangeOf() offers for fonts.
        if (!ok || size < 1 || size > 1000)
            return font;
        // Rounds to tenths: 10.26 becomes 102.6, then 103, and is set as 10.3.
        font.setPointSizeF(qRound(size * 10) / 10.0);
        return font;
    }
    case 2:
        font.setBold(value.toBool());
        return font;
    case 3:
        font.setItalic(value.toBool());
        return font;
    case 4:
        font.setUnderline(value.toBool());
        return font;
    default:
        font.setStrikeOut(value.toBool());
        return font;
    }
}

bool isReal(int type)
{
    return type == QMetaType::QPointF || type == QMetaType::QSizeF || type == QMetaType::QRectF;
}

// A number of the field's own kind: fractions and values beyond an int's
// range are no int.
bool toField(const QVariant &value, bool real, double *number)
{
    bool ok = false;
    const double read = value.toDouble(&ok);
    if (!ok)
        return false;
    // For an int field 2.5 is refused because its whole part is 2, and 3000000000 because it is
    // above the largest int. On refusal the caller's number is left untouched.
    if (!real && (read != double(qint64(read)) || read < std::numeric_limits<int>::min()
                  || read > std::numeric_limits<int>::max()))
        return false;
    *number = read;
    return true;
}

// A rect's fields: x and y move it, width and height resize it.
template <typename Rect, typename Number>
Rect rectWith(Rect rect, int field, Number number)
{
    switch (field) {
    case 0:
        // moveLeft() keeps the size, where setX() would keep the right edge and change the width.
        // A rect at 10,20 of 30x40 whose x becomes 15 stays 30x40.
        rect.moveLeft(number);
        break;
    case 1:
        rect.moveTop(number);
        break;
    case 2:
        rect.setWidth(number);
        break;
    default:
        rect.setHeight(number);
        break;
    }
    return rect;
}

} // namespace

int countOf(int type)
{
    // Types missing from the table have an empty list, so they count 0 fields and the range checks
    // below turn them away.
    return int(labelsOf(type).size());
}

bool isList(const QVariant &whole)
{
    return ListItems::hasItems(whole);
}

int rowsOf(const QVariant &whole)
{
    return isList(whole) ? ListItems::rowsOf(whole) : countOf(whole.userType());
}

QString rowLabelOf(const QVariant &whole, int row)
{
    return isList(whole) ? ListItems::labelOf(whole, row) : labelOf(whole.userType(), row);
}

bool isMoreRow(const QVariant &whole, int row)
{
    // The row number is compared first, so the list is asked about this one row and no other.
    return row == ListItems::shownItems && isList(whole) && ListItems::isMoreRow(whole, row);
}

QString labelOf(int type, int field)
{
    const QVector<Label> fields = labelsOf(type);
    if (field < 0 || field >= fields.size())
        return {};
    // The context must be the one the QT_TRANSLATE_NOOP() marks name, or the translation is not
    // found.
    return QCoreApplication::translate("CompoundFields", labels[fields.at(field)]);
}

QVariant fieldOf(const QVariant &whole, int field)
{
    if (isList(whole))
        return ListItems::itemOf(whole, field);
    // Guards the array lookups below and also stops types without fields, so the default branch is
    // reached by colours alone.
    if (field < 0 || field >= countOf(whole.userType()))
        return {};
    switch (whole.userType()) {
    case QMetaType::QPoint:
        return field == 0 ? whole.toPoint().x() : whole.toPoint().y();
    case QMetaType::QPointF:
        return field == 0 ? whole.toPointF().x() : whole.toPointF().y();
    case QMetaType::QSize:
        return field == 0 ? whole.toSize().width() : whole.toSize().height();
    case QMetaType::QSizeF:
        return field == 0 ? whole.toSizeF().width() : whole.toSizeF().height();
    case QMetaType::QRect: {
        const QRect rect = whole.toRect();
        const int fields[] = {rect.x(), rect.y(), rect.width(), rect.height()};
        return fields[field];
    }
    case QMetaType::QRectF: {
        const QRectF rect = whole.toRectF();
        const double fields[] = {rect.x(), rect.y(), rect.width(), rect.height()};
        return fields[field];
    }
    case QMetaType::QFont:
        return fontField(whole.value<QFont>(), field);
    default: {
        // The channels are read as 0 to 255 numbers, whatever colour model the value was made in.
        const QColor color = whole.value<QColor>();
        const int fields[] = {color.red(), color.green(), color.blue(), color.alpha()};
        return fields[field];
    }
    }
}

QVariant withField(const QVariant &whole, int field, const QVariant &value)
{
    if (isList(whole))
        return ListItems::withItem(whole, field, value);
    const int type = whole.userType();
    // Fonts branch off before the number check, since a family is a text that toField() would
    // refuse.
    if (type == QMetaType::QFont && field >= 0 && field < countOf(type))
        return fontWith(whole.value<QFont>(), field, value);
    double number = 0;
    // The field's range is tested before the value is read; past this line the type has fields and
    // the number suits them.
    if (field < 0 || field >= countOf(type) || !toField(value, isReal(type), &number))
        return whole;
    const int integer = int(number);
    switch (type) {
    case QMetaType::QPoint: {
        QPoint point = whole.toPoint();
        // The copy is changed and returned as the same type, so a QPoint does not turn into a
        // QPointF.
        field == 0 ? point.setX(integer) : point.setY(integer);
        return point;
    }
    case QMetaType::QPointF: {
        QPointF point = whole.toPointF();
        field == 0 ? point.setX(number) : point.setY(number);
        return point;
    }
    case QMetaType::QSize: {
        QSize size = whole.toSize();
        field == 0 ? size.setWidth(integer) : size.setHeight(integer);
        return size;
    }
    case QMetaType::QSizeF: {
        QSizeF size = whole.toSizeF();
        field == 0 ? size.setWidth(number) : size.setHeight(number);
        return size;
    }
    case QMetaType::QRect:
        return rectWith(whole.toRect(), field, integer);
    case QMetaType::QRectF:
        return rectWith(whole.toRectF(), field, number);
    default: {
        // A channel outside 0 to 255 would make the colour invalid, so 300 returns the old colour.
        if (integer < 0 || integer > 255)
            return whole;
        QColor color = whole.value<QColor>();
        // Reads the four channels, replaces the one asked for and sets them together: changing
        // field 3 of 10,20,30,255 to 128 gives 10,20,30,128. The result is in RGB even when the
        // colour was made in another model.
        const int channels[] = {color.red(), color.green(), color.blue(), color.alpha()};
        int changed[4] = {channels[0], channels[1], channels[2], channels[3]};
        changed[field] = integer;
        color.setRgb(changed[0], changed[1], changed[2], changed[3]);
        return color;
    }
    }
}

Range rangeOf(const QVariant &whole, int field)
{
    const int type = whole.userType();
    if (type == QMetaType::QColor)
        return {0, 255, 0};
    // One range serves the whole font, though only its point size is a number; the one decimal
    // fits the tenths fontWith() keeps.
    if (type == QMetaType::QFont)
        return {1, 1000, 1};
    const bool real = isReal(type);
    // The lowest double is the negated maximum, since min() of a double is its smallest positive
    // normal value.
    const double lowest = real ? -std::numeric_limits<double>::max() : std::numeric_limits<int>::min();
    const double highest = real ? std::numeric_limits<double>::max() : std::numeric_limits<int>::max();
    // value() yields the first label, X, for a field out of range, so such a field is not taken
    // for a size.
    const bool isSize = labelsOf(type).value(field) == Width || labelsOf(type).value(field) == Height;
    const double now = fieldOf(whole, field).toDouble();
    // A width of 100 gets a minimum of 0, while the -1 of a default QSize keeps the type's lowest
    // number, so that an editor can show it without raising it to 0.
    return {isSize && now >= 0 ? 0 : lowest, highest, real ? 6 : 0};
}

} // namespace CompoundFields
