#include "PidBlock.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"

PidBlock::PidBlock(const QString &instanceName, QObject *parent)
    : DemoBlock(instanceName, parent)
{
    const QString percent = QStringLiteral("minimum=0; maximum=100; suffix= %;");
    describe("kp", tr("Gain Kp"), CProperty::DoubleSpinBox, QStringLiteral("minimum=0; singleStep=0.1;"));
    describe("ti", tr("Integral time Ti"), CProperty::DoubleSpinBox, QStringLiteral("minimum=0; suffix= s;"));
    describe("td", tr("Derivative time Td"), CProperty::DoubleSpinBox, QStringLiteral("minimum=0; suffix= s;"));
    describe("outputHigh", tr("Output high"), CProperty::DoubleSpinBox, percent);
    describe("outputLow", tr("Output low"), CProperty::DoubleSpinBox, percent);
    setProperty(PropertyAnnotations::ShowName, tr("Reactor temperature"));
    // "2" opens on "2-Auto": short values match item prefixes up to a dash.
    addSetting("mode", QStringLiteral("2"), tr("Mode"), CProperty::ComboBox,
               {QStringLiteral("1-Manual"), QStringLiteral("2-Auto"), QStringLiteral("3-Cascade")});
    addSetting("action", QStringLiteral("Reverse"), tr("Action"), CProperty::ComboBox,
               {QStringLiteral("Direct"), QStringLiteral("Reverse")});
    addSetting("tuning", tr("Kp, Ti, Td"), tr("Tuning"), CProperty::PushButton);
    addSetting("setpointPoints", QString(), pointStringLabel(tr("setpoint")));
    setPorts({QStringLiteral("PV"), QStringLiteral("SP"), QStringLiteral("TR")}, {QStringLiteral("OUT")});
}
