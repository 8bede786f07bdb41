#include "ReadableValue.h"

#include "CProperty.h"
#include "EditorKind.h"
#include "EnumValue.h"
#include "ObjectCache.h"
#include "PropertyAnnotations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QColor>
#include <QtGui/QFont>

namespace {

const QChar times(0x00D7);

QString number(qreal value)
{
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

QString fontText(const QFont &font)
{
    QStringList parts{font.family(), QString::number(font.pointSizeF()) + QStringLiteral(" pt")};
    if (font.bold())
        //: Follows a font's family and size in a cell that shows a font.
        parts << QCoreApplication::translate("CPropertyTreeView", "粗体");
    if (font.italic())
        //: Follows a font's family and size in a cell that shows a font.
        parts << QCoreApplication::translate("CPropertyTreeView", "斜体");
    return parts.join(QStringLiteral(", "));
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
    if (!enumerator.isValid() || !EnumValue::number(enumerator, value, &number))
        return {};
    if (enumerator.isFlag())
        return QString::fromLatin1(enumerator.valueToKeys(number)).replace(QLatin1Char('|'), QStringLiteral(" | "));
    return QString::fromLatin1(enumerator.valueToKey(number));
}

QString typedText(const QVariant &value)
{
    const QLocale locale;
    switch (value.userType()) {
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
        return value.value<QColor>().name();
    case QMetaType::QDate:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QStringList:
        return value.toStringList().join(QStringLiteral("; "));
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

QMetaEnum enumerator(const CProperty &row)
{
    return EnumValue::enumerator(row.propertyObject(), row.name().toUtf8().constData());
}

QString text(const CProperty &row)
{
    const QVariant value = row.value();
    QString shown;
    if (row.editType() == CProperty::ComboBox)
        shown = EditorKind::openingComboItem(row);
    if (shown.isNull())
        shown = enumKeys(row, value);
    if (shown.isNull())
        shown = typedText(value);
    const QString unit = ObjectCache::annotationText(row.propertyObject(), PropertyAnnotations::UnitPrefix, row.name());
    if (!shown.isEmpty() && !unit.isEmpty())
        shown += QLatin1Char(' ') + unit;
    return shown;
}

QVariant decoration(const CProperty &row)
{
    const QVariant value = row.value();
    return value.userType() == QMetaType::QColor ? value : QVariant();
}

// The edit-type annotation is read once: cells ask for every paint.
Cell cellOf(const CProperty &row)
{
    const QVariant annotation
        = ObjectCache::annotation(row.propertyObject(), PropertyAnnotations::ValueEditTypePrefix, row.name());
    if (!annotation.isValid()) {
        const QMetaEnum keys = enumerator(row);
        return keys.isValid() && !keys.isFlag() ? EnumKeysCell : TextCell;
    }
    const int editType = EditorKind::editTypeOf(annotation);
    if (editType == CProperty::PushButton)
        return SetButtonCell;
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
