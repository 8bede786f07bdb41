#ifndef MODEOBJECT_H
#define MODEOBJECT_H

#include "TestBlock.h"

// A block with settings of enum and flag types, as hosts declare them.
class ModeObject : public TestBlock
{
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode WRITE setMode USER true)
    Q_PROPERTY(Access access READ access WRITE setAccess USER true)
    Q_PROPERTY(Alarms alarms READ alarms WRITE setAlarms USER true)

public:
    enum Mode { Manual, Auto, Cascade };
    Q_ENUM(Mode)
    enum AccessFlag { Read = 1, Write = 2 };
    Q_DECLARE_FLAGS(Access, AccessFlag)
    Q_FLAG(Access)
    // Of the two flag types, only this one becomes a metatype, as soon as
    // a test registers it: Qt 5 then reads it as a value of its own type.
    enum AlarmFlag { Alarm = 1, Log = 4 };
    Q_DECLARE_FLAGS(Alarms, AlarmFlag)
    Q_FLAG(Alarms)

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    Access access() const { return m_access; }
    void setAccess(Access access) { m_access = access; }
    Alarms alarms() const { return m_alarms; }
    void setAlarms(Alarms alarms) { m_alarms = alarms; }

private:
    Mode m_mode = Auto;
    Access m_access = Access(Read | Write);
    Alarms m_alarms = Alarms(Alarm | Log);
};

Q_DECLARE_METATYPE(ModeObject::Alarms)

#endif // MODEOBJECT_H
