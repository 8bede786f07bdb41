#include "AccessibleText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace {

QString translated(const char *text, int count = -1)
{
    return QCoreApplication::translate("AccessibleText", text, nullptr, count);
}

const QString separator = QStringLiteral(", ");

} // namespace

namespace AccessibleText {

QString checkState(int state)
{
    switch (state) {
    case Qt::Unchecked:
        //: What a screen reader reads for a check box that is not checked.
        return translated(QT_TRANSLATE_NOOP("AccessibleText", "未选中"));
    case Qt::PartiallyChecked:
        return mixed();
    default:
        //: What a screen reader reads for a check box that is checked.
        return translated(QT_TRANSLATE_NOOP("AccessibleText", "已选中"));
    }
}

QString mixed()
{
    //: What a screen reader reads for objects edited together that hold different values.
    return translated(QT_TRANSLATE_NOOP("AccessibleText", "混合"));
}

QString withSetButton(const QString &text)
{
    //: What a screen reader reads for the button that opens a block's own window.
    const QString set = translated(QT_TRANSLATE_NOOP("AccessibleText", "Set"));
    return text.isEmpty() ? set : text + separator + set;
}

QString valueDescription(const QString &description, bool modified, bool readOnly)
{
    QStringList parts;
    if (!description.isEmpty())
        parts << description;
    if (modified)
        //: Added to a value's description for a screen reader: it differs from its default.
        parts << translated(QT_TRANSLATE_NOOP("AccessibleText", "已修改"));
    if (readOnly)
        //: Added to a value's description for a screen reader: it cannot be edited.
        parts << translated(QT_TRANSLATE_NOOP("AccessibleText", "只读"));
    return parts.join(separator);
}

QString rowsDescription(int rows)
{
    //: A class or group row's description for a screen reader: how many rows it holds.
    return translated(QT_TRANSLATE_N_NOOP("AccessibleText", "%n 个属性"), rows);
}

} // namespace AccessibleText
