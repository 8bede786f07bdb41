/*
 * Turns a row's value into the text an idle cell shows, and reads such text back into a value.
 * text() tries the combo item first, then valueText(), which takes an enum's key or else the typed
 * text, and adds the unit last. fromText() is the way back for geometry, fonts and text lists; it
 * shares its separators and words with the functions that write the text, so the two sides must
 * change together. cellOf() picks the kind of cell from the edit-type annotation, the enumerator
 * and the value's type. Nothing is kept between calls.
 */
#include "ReadableValue.h"

#include "ValueTypes.h"

#include "CProperty.h"
#include "CPropertyPrivate.h"
#include "EditorKind.h"
#include "EnumValue.h"
#include "PropertyAnnotations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtCore/QRegularExpression>
#include <QtCore/QVector>
#include <QtGui/QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QChar times(0x00D7);
const QString listSeparator = QStringLiteral("; ");

QString number(qreal value)
{
    // QString::number() ignores the locale, so a decimal sign cannot be mistaken for the comma
    // between two numbers. It gives six significant digits: 0.1234567 reads "0.123457".
    return QString::number(value);
}

QString pointText(qreal x, qreal y)
{
    return number(x) + QStringLiteral(", ") + number(y);
}

QString sizeText(qreal width, qreal height)
{
    return number(width) + QLatin1Char(' ') + times + QLatin1Char(' ') + number(height);
}

QString boldWord()
{
    //: Follows a font's family and size in a cell that shows a font.
    return QCoreApplication::translate("CPropertyTreeView", "粗体");
}

QString italicWord()
{
    //: Follows a font's family and size in a cell that shows a font.
    return QCoreApplication::translate("CPropertyTreeView", "斜体");
}

// Both fontText() and fontFromText() use these two strings, the first to join the parts, the
// second to split them.
const QString fontPartSeparator = QStringLiteral(", ");
const QString pointsUnit = QStringLiteral(" pt");

QString fontText(const QFont &font)
{
    // A font sized in pixels has a point size of -1 and so reads "-1 pt", which fontFromText()
    // refuses.
    QStringList parts{font.family(), QString::number(font.pointSizeF()) + pointsUnit};
    if (font.bold())
        parts << boldWord();
    if (font.italic())
        parts << italicWord();
    return parts.join(fontPartSeparator);
}

// "Family, 10 pt", then the words for bold and italic.
bool fontFromText(const QString &text, QFont *font)
{
    const QStringList parts = text.split(fontPartSeparator);
    // The size test comes first, as at(1) needs two parts. "Arial, 10 pt" gives the family "Arial"
    // and the part "10 pt"; "Arial" alone is refused.
    if (parts.size() < 2 || !parts.at(1).endsWith(pointsUnit) || parts.first().trimmed().isEmpty())
        return false;
    bool ok = false;
    const qreal size = parts.at(1).chopped(pointsUnit.size()).toDouble(&ok);
    if (!ok || size <= 0)
        return false;
    // Built apart from `font`, so the caller's font is untouched when a later word is refused.
    QFont parsed(parts.first().trimmed());
    parsed.setPointSizeF(size);
    // The words may come in either order, but one that is neither refuses the whole text. They are
    // compared in the current translation, so a text written under another language's words does
    // not match.
    for (const QString &word : parts.mid(2)) {
        if (word == boldWord())
            parsed.setBold(true);
        else if (word == italicWord())
            parsed.setItalic(true);
        else
            return false;
    }
    *font = parsed;
    return true;
}

// The numbers of a text such as "10, 20", "80 × 40" or "[(0, 0) 100 × 50]";
// false unless it holds `count` numbers and nothing but brackets,
// separators and spaces around them.
bool numbersOf(const QString &text, int count, QVector<qreal> *numbers)
{
    // The sign belongs to the number, so "10-20" holds 10 and -20. Forms such as ".5", "5." and
    // "1e3" count as well.
    static const QRegularExpression number(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    // A plain "x" passes for the multiplication sign: "80x40" is accepted, while "80 px" fails on
    // its "p".
    static const QRegularExpression filler(QStringLiteral("^[\\s,;()\\[\\]x") + times + QStringLiteral("]*$"));
    QString rest = text;
    numbers->clear();
    QRegularExpressionMatchIterator found = number.globalMatch(text);
    while (found.hasNext()) {
        const QRegularExpressionMatch match = found.next();
        numbers->append(match.captured().toDouble());
        // Blanks of the same length replace the number, so the offsets of later matches, which
        // were found in `text`, still fit `rest`.
        rest.replace(match.capturedStart(), match.capturedLength(), QString(match.capturedLength(), QLatin1Char(' ')));
    }
    return numbers->size() == count && filler.match(rest).hasMatch();
}

bool isWhole(const QVector<qreal> &numbers)
{
    // The range test keeps the casts to int in geometryFromText() defined. It is symmetric, so
    // -2147483648 is refused too.
    return std::all_of(numbers.cbegin(), numbers.cend(), [](qreal number) {
        return std::floor(number) == number && std::abs(number) <= std::numeric_limits<int>::max();
    });
}

bool geometryFromText(const QString &text, int type, QVariant *value)
{
    const bool rect = type == QMetaType::QRect || type == QMetaType::QRectF;
    const bool whole = type == QMetaType::QRect || type == QMetaType::QSize || type == QMetaType::QPoint;
    QVector<qreal> n;
    // The count is checked before the numbers are indexed below. For a QPoint "1.5, 2" is refused
    // rather than rounded; for a QPointF it is taken.
    if (!numbersOf(text, rect ? 4 : 2, &n) || (whole && !isWhole(n)))
        return false;
    switch (type) {
    case QMetaType::QPoint:
        *value = QPoint(int(n[0]), int(n[1]));
        return true;
    case QMetaType::QPointF:
        *value = QPointF(n[0], n[1]);
        return true;
    case QMetaType::QSize:
        *value = QSize(int(n[0]), int(n[1]));
        return true;
    case QMetaType::QSizeF:
        *value = QSizeF(n[0], n[1]);
        return true;
    case QMetaType::QRect:
        *value = QRect(int(n[0]), int(n[1]), int(n[2]), int(n[3]));
        return true;
    // What remains is QRectF, so a caller must pass one of the six geometry types and nothing
    // else.
    default:
        *value = QRectF(n[0], n[1], n[2], n[3]);
        return true;
    }
}

QString itemCount(int count)
{
    //: What a cell shows for a list or map value: its number of items.
    return QCoreApplication::translate("CPropertyTreeView", "%n 项", nullptr, count);
}

// The key of a declared enum or flag property; null for other properties.
QString enumKeys(const CProperty &row, const QVariant &value)
{
    const QMetaEnum enumerator = ReadableValue::enumerator(row);
    int number = 0;
    // The null string, not an empty one, tells valueText() that there is no key and that it should
    // use the typed text.
    if (!enumerator.isValid() || !EnumValue::number(enumerator, value, &number))
        return {};
    // A flag value can hold several keys at once: "A|B" is shown as "A | B".
    if (enumerator.isFlag())
        return QString::fromLatin1(enumerator.valueToKeys(number)).replace(QLatin1Char('|'), QStringLiteral(" | "));
    // valueToKey() gives a null pointer for a number without a key. That becomes a null string, so
    // such a value shows its typed text.
    return QString::fromLatin1(enumerator.valueToKey(number));
}

QString typedText(const QVariant &value)
{
    const QLocale locale;
    switch (value.userType()) {
    // The whole-number types convert to their floating-point ones, so each pair shares a branch. A
    // QRect at 0, 0 of 100 by 50 reads "0, 0, 100 × 50", which numbersOf() takes back as four
    // numbers.
    case QMetaType::QPoint:
    case QMetaType::QPointF: {
        const QPointF point = value.toPointF();
        return pointText(point.x(), point.y());
    }
    case QMetaType::QSize:
    case QMetaType::QSizeF: {
        const QSizeF size = value.toSizeF();
        return sizeText(size.width(), size.height());
    }
    case QMetaType::QRect:
    case QMetaType::QRectF: {
        const QRectF rect = value.toRectF();
        return pointText(rect.x(), rect.y()) + QStringLiteral(", ") + sizeText(rect.width(), rect.height());
    }
    case QMetaType::QFont:
        return fontText(value.value<QFont>());
    case QMetaType::QColor:
        // The name has the form "#rrggbb" and leaves out the alpha channel, so a half-transparent
        // red reads "#ff0000".
        return value.value<QColor>().name();
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QStringList:
        return value.toStringList().join(listSeparator);
    // Lists and maps of variants show just their size, which fromText() does not read back.
    case QMetaType::QVariantList:
        return itemCount(value.toList().size());
    case QMetaType::QVariantMap:
        return itemCount(value.toMap().size());
    case QMetaType::QVariantHash:
        return itemCount(value.toHash().size());
    default:
        return value.toString();
    }
}

} // namespace

namespace ReadableValue {

QString localeText(const QVariant &value, const QLocale &locale, QLocale::FormatType format, int doubleDigits)
{
    // Floats do not follow `doubleDigits`. Types without a case here, such as bool or short, get
    // Qt's own text whatever the locale.
    switch (value.userType()) {
    case QMetaType::Float:
        return locale.toString(value.toFloat());
    case QMetaType::Double:
        return locale.toString(value.toDouble(), 'g', doubleDigits);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return locale.toString(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return locale.toString(value.toULongLong());
    case QMetaType::QDate:
        return locale.toString(value.toDate(), format);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), format);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), format);
    default:
        return value.toString();
    }
}

QMetaEnum enumerator(const CProperty &row)
{
    return EnumValue::enumerator(row.propertyObject(), row.name().toUtf8().constData());
}

QString text(const CProperty &row)
{
    QString shown;
    if (row.editType() == CProperty::ComboBox)
        shown = EditorKind::openingComboItem(row);
    // Tests for null, not empty: a combo item with an empty text stands and is not replaced by the
    // value's text.
    if (shown.isNull())
        shown = valueText(row);
    const QString unit = CPropertyPrivate::annotationTextOf(row, PropertyAnnotations::UnitPrefix);
    // The unit follows a text and never stands alone: "10" with the unit "mm" reads "10 mm", while
    // an empty cell stays empty.
    if (!shown.isEmpty() && !unit.isEmpty())
        shown += QLatin1Char(' ') + unit;
    return shown;
}

QString valueText(const CProperty &row)
{
    const QVariant value = row.value();
    const QString keys = enumKeys(row, value);
    return keys.isNull() ? typedText(value) : keys;
}

QString valueText(const QVariant &value)
{
    return typedText(value);
}

// Writes `value` on success only, so a caller can keep its old value there when the text is
// refused.
bool fromText(const QString &text, int type, QVariant *value)
{
    if (ValueTypes::isGeometry(type))
        return geometryFromText(text, type, value);
    switch (type) {
    case QMetaType::QFont: {
        QFont font;
        if (!fontFromText(text, &font))
            return false;
        *value = font;
        return true;
    }
    case QMetaType::QStringList:
        // No text is no list: an empty list has no text to copy.
        if (text.isEmpty())
            return false;
        *value = text.split(listSeparator);
        return true;
    default:
        return false;
    }
}

QVariant decoration(const CProperty &row)
{
    const QVariant value = row.value();
    return value.userType() == QMetaType::QColor ? value : QVariant();
}

// The edit-type annotation is read once: cells ask for every paint.
Cell cellOf(const CProperty &row)
{
    const std::optional<int> annotated = EditorKind::annotatedEditType(row);
    if (!annotated) {
        const QMetaEnum keys = enumerator(row);
        // Flags stay a text cell, since one choice from a list of keys cannot stand for a
        // combination of them.
        return keys.isValid() && !keys.isFlag() ? EnumKeysCell : TextCell;
    }
    const int editType = *annotated;
    if (editType == CProperty::PushButton)
        return SetButtonCell;
    // This point is reached with an annotation only; a Bool without one has already returned as a
    // text cell. An annotated Bool gets the check box when EditorKind has no kind for its edit
    // type.
    const bool checkBox = editType == CProperty::CheckBox
        || (!EditorKind::of(editType) && row.value().userType() == QMetaType::Bool);
    return checkBox ? CheckBoxCell : TextCell;
}

Qt::CheckState checkState(const CProperty &row)
{
    return EditorKind::checkStateOf(row);
}

QVariant checkBoxWrite(const CProperty &row, Qt::CheckState state)
{
    return EditorKind::checkBoxWrite(row, state);
}

} // namespace ReadableValue
