/*
 * Gives tests a block they steer and inspect through public members: labels are filled in before a
 * view asks for them, and the request lists are read afterwards. The setters store plain values
 * and announce nothing, so a view learns of a direct write only when it reads again.
 */
#ifndef TESTBLOCK_H
#define TESTBLOCK_H

#include "CBlock.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

// A block with user properties of every access kind, host-chosen labels, and
// a record of what the library asked of it.
class TestBlock : public CBlock
{
    Q_OBJECT
    Q_PROPERTY(int period READ period WRITE setPeriod USER true)
    Q_PROPERTY(double gain READ gain WRITE setGain USER true)
    Q_PROPERTY(QString tag READ tag USER true)
    Q_PROPERTY(int mode READ mode WRITE setMode)

public:
    explicit TestBlock(QObject *parent = nullptr);

    int period() const { return m_period; }
    void setPeriod(int period) { m_period = period; }
    double gain() const { return m_gain; }
    void setGain(double gain) { m_gain = gain; }
    QString tag() const { return m_tag; }
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    QString getShowName() override;
    QString getPropertyShowName(QString name) override;
    void showCustomWindow(QString request) override;

    QString showName;
    QHash<QString, QString> labels;
    QStringList labelRequests;
    QStringList customWindowRequests;

private:
    // Tests compare period and gain with these starting values to show that a write elsewhere left
    // them alone.
    int m_period = 50;
    double m_gain = 1.5;
    QString m_tag = QStringLiteral("AI-01");
    int m_mode = 0;
};

#endif // TESTBLOCK_H
