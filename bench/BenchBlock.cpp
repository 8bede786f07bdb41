/*
 * Gives each benchmark block a fixed, repeatable set of properties: what differs between two
 * blocks comes from `number` alone, and the two overrides supply the labels for a block and its
 * properties.
 */
#include "BenchBlock.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

BenchBlock::BenchBlock(int number, QObject *parent)
    : CBlock(parent)
    , m_number(number)
    , m_tag(QStringLiteral("TAG-%1").arg(number))
{
    for (int i = 0; i < 20; ++i)
        setProperty(QByteArray("setting" + QByteArray::number(i)).constData(), i * 1.5);
    // Edit types cover setting0 to setting7 only and run through 0 to 4, so setting6 gets 1.
    for (int i = 0; i < 8; ++i)
        setProperty(QByteArray("_ValueEditType_setting" + QByteArray::number(i)).constData(), i % 5);
    setProperty("_ComboBoxItem_setting3", QStringList{QStringLiteral("1-A"), QStringLiteral("2-B")});
    setProperty("_ComboBoxItem_setting8", QStringList{QStringLiteral("x"), QStringLiteral("y")});
    // The text after the last underscore becomes the value: "_InPortShowName_IN1" stores "IN1".
    for (const char *port : {"_InPortShowName_IN1", "_InPortShowName_IN2", "_OutPortShowName_OUT1",
                             "_OutPortShowName_OUT2"})
        setProperty(port, QString::fromUtf8(port).section(QLatin1Char('_'), -1));
    setProperty("_ShowName", QStringLiteral("Block %1").arg(number));
    setProperty("pointList", QString());
    setProperty("mode", QStringLiteral("1-A"));
    setProperty("note", QStringLiteral("tuned on site"));
    setProperty("_LevelInTree", 1);
    setProperty("__uid", number);
}

QString BenchBlock::getShowName()
{
    return QStringLiteral("B%1").arg(m_number);
}

QString BenchBlock::getPropertyShowName(QString name)
{
    return name == QLatin1String("pointList") ? QStringLiteral("测点串") : name;
}
