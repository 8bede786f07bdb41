/*
 * Stores the controller's five numbers, each exposed as a declared property with a plain getter
 * and setter. All five are writable doubles, so the block's edit window gives every one of them a
 * field.
 */
#ifndef PIDBLOCK_H
#define PIDBLOCK_H

#include "DemoBlock.h"

// A PID controller with its tuning, output limits and operating mode.
class PidBlock : public DemoBlock
{
    Q_OBJECT
    Q_PROPERTY(double kp READ kp WRITE setKp USER true)
    Q_PROPERTY(double ti READ ti WRITE setTi USER true)
    Q_PROPERTY(double td READ td WRITE setTd USER true)
    Q_PROPERTY(double outputHigh READ outputHigh WRITE setOutputHigh USER true)
    Q_PROPERTY(double outputLow READ outputLow WRITE setOutputLow USER true)

public:
    explicit PidBlock(const QString &instanceName, QObject *parent = nullptr);

    double kp() const { return m_kp; }
    // Like the other setters, it stores what it is given: there is no range check, no order kept
    // between outputLow and outputHigh, and no change signal.
    void setKp(double value) { m_kp = value; }
    double ti() const { return m_ti; }
    void setTi(double value) { m_ti = value; }
    double td() const { return m_td; }
    void setTd(double value) { m_td = value; }
    double outputHigh() const { return m_outputHigh; }
    void setOutputHigh(double value) { m_outputHigh = value; }
    double outputLow() const { return m_outputLow; }
    void setOutputLow(double value) { m_outputLow = value; }

private:
    double m_kp = 1.2;
    double m_ti = 30.0;
    double m_td = 0.0;
    double m_outputHigh = 100.0;
    double m_outputLow = 0.0;
};

#endif // PIDBLOCK_H
