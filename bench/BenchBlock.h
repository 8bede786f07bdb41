#ifndef BENCHBLOCK_H
#define BENCHBLOCK_H

#include "CBlock.h"

// A function block as a configuration editor has hundreds of: ten user
// properties and forty dynamic ones, annotations, port show names and a
// point-string row among them.
class BenchBlock : public CBlock
{
    Q_OBJECT
    Q_PROPERTY(int period MEMBER m_period USER true)
    Q_PROPERTY(int priority MEMBER m_priority USER true)
    Q_PROPERTY(double gain MEMBER m_gain USER true)
    Q_PROPERTY(double offset MEMBER m_offset USER true)
    Q_PROPERTY(double low MEMBER m_low USER true)
    Q_PROPERTY(double high MEMBER m_high USER true)
    Q_PROPERTY(QString tag MEMBER m_tag USER true)
    Q_PROPERTY(QString unit MEMBER m_unit USER true)
    Q_PROPERTY(QString description MEMBER m_description USER true)
    Q_PROPERTY(bool enabled MEMBER m_enabled USER true)

public:
    explicit BenchBlock(int number, QObject *parent = nullptr);

    QString getShowName() override;
    QString getPropertyShowName(QString name) override;

private:
    int m_number;
    int m_period = 100;
    int m_priority = 3;
    double m_gain = 1.5;
    double m_offset = 0.0;
    double m_low = 0.0;
    double m_high = 100.0;
    QString m_tag;
    QString m_unit = QStringLiteral("%");
    QString m_description = QStringLiteral("benchmark block");
    bool m_enabled = true;
};

#endif // BENCHBLOCK_H
