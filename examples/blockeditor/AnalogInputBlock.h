/*
 * Holds the values of an analog input as four declared properties, whose labels and hints the
 * constructor supplies. BlockEditDialog looks for writable doubles, so it offers rangeLow and
 * rangeHigh but neither tag nor unit.
 */
#ifndef ANALOGINPUTBLOCK_H
#define ANALOGINPUTBLOCK_H

#include "DemoBlock.h"

// Reads a field transmitter: signal type, range, filtering and alarming.
class AnalogInputBlock : public DemoBlock
{
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag USER true)
    Q_PROPERTY(double rangeLow READ rangeLow WRITE setRangeLow USER true)
    Q_PROPERTY(double rangeHigh READ rangeHigh WRITE setRangeHigh USER true)
    Q_PROPERTY(QString unit READ unit WRITE setUnit USER true)

public:
    explicit AnalogInputBlock(const QString &instanceName, QObject *parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    double rangeLow() const { return m_rangeLow; }
    // Stores the value as given: nothing here orders it against rangeHigh, and no signal tells a
    // view of the change.
    void setRangeLow(double value) { m_rangeLow = value; }
    double rangeHigh() const { return m_rangeHigh; }
    void setRangeHigh(double value) { m_rangeHigh = value; }
    QString unit() const { return m_unit; }
    void setUnit(const QString &unit) { m_unit = unit; }

private:
    QString m_tag = QStringLiteral("FT-101");
    double m_rangeLow = 0.0;
    double m_rangeHigh = 250.0;
    QString m_unit = QStringLiteral("m³/h");
};

#endif // ANALOGINPUTBLOCK_H
