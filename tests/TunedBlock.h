#ifndef TUNEDBLOCK_H
#define TUNEDBLOCK_H

#include "TestBlock.h"

// A block with a setpoint that its RESET function puts back, counting the
// resets.
class TunedBlock : public TestBlock
{
    Q_OBJECT
    Q_PROPERTY(double setpoint READ setpoint WRITE setSetpoint RESET resetSetpoint USER true)

public:
    using TestBlock::TestBlock;

    double setpoint() const { return m_setpoint; }
    void setSetpoint(double setpoint) { m_setpoint = setpoint; }
    void resetSetpoint()
    {
        m_setpoint = 50.0;
        ++resets;
    }

    int resets = 0;

private:
    double m_setpoint = 72.5;
};

#endif // TUNEDBLOCK_H
