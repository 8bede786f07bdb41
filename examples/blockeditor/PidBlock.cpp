/*
 * Configures the demo's PID controller block, with rows for tuning, output limits, operating mode
 * and ports. The constructor first describes and annotates the declared gains and limits, then
 * adds the dynamic settings and the ports, and last sorts rows into groups. The ports have to be
 * set before they are grouped, because groupPorts reads the names that setPorts stores.
 */
#include "PidBlock.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"

PidBlock::PidBlock(const QString &instanceName, QObject *parent)
    : DemoBlock(instanceName, parent)
{
    using namespace PropertyAnnotations;
    // Hints are name=value pairs, each closed by a semicolon; both output limits share these, so
    // each spin box runs from 0 to 100.
    const QString percent = QStringLiteral("minimum=0; maximum=100;");
    describe("kp", tr("Gain Kp"), CProperty::DoubleSpinBox, QStringLiteral("minimum=0; singleStep=0.1;"));
    describe("ti", tr("Integral time Ti"), CProperty::DoubleSpinBox, QStringLiteral("minimum=0;"));
    describe("td", tr("Derivative time Td"), CProperty::DoubleSpinBox, QStringLiteral("minimum=0;"));
    describe("outputHigh", tr("Output high"), CProperty::DoubleSpinBox, percent);
    describe("outputLow", tr("Output low"), CProperty::DoubleSpinBox, percent);
    setDescription(this, "kp", tr("Proportional gain: output change per unit of control error."));
    setDescription(this, "ti", tr("Integral time: how long the integral action takes to repeat the proportional one."));
    setDescription(this, "td", tr("Derivative time: how far ahead the derivative action looks; 0 turns it off."));
    setUnit(this, "ti", QStringLiteral("s"));
    setUnit(this, "td", QStringLiteral("s"));
    setUnit(this, "outputHigh", QStringLiteral("%"));
    setUnit(this, "outputLow", QStringLiteral("%"));
    // The plant's tuning: Kp is tuned away from its default, which a reset
    // from the row's menu puts back.
    setDefault(this, "kp", 1.0);
    setDefault(this, "ti", 30.0);
    // 0 is also the value that turns the derivative action off, so resetting Td leaves
    // proportional and integral action only.
    setDefault(this, "td", 0.0);
    setProperty(PropertyAnnotations::ShowName, tr("Reactor temperature"));
    // "2" opens on "2-Auto": short values match item prefixes up to a dash.
    addSetting("mode", QStringLiteral("2"), tr("Mode"), CProperty::ComboBox,
               {QStringLiteral("1-Manual"), QStringLiteral("2-Auto"), QStringLiteral("3-Cascade")});
    addSetting("action", QStringLiteral("Reverse"), tr("Action"), CProperty::ComboBox,
               {QStringLiteral("Direct"), QStringLiteral("Reverse")});
    // The row is a button: when the block emits customWindowRequested, the main window opens a
    // BlockEditDialog for it.
    addSetting("tuning", tr("Kp, Ti, Td"), tr("Tuning"), CProperty::PushButton);
    // The qualifier follows the key word in brackets, so the label still holds the word that point
    // drops are matched on.
    addSetting("setpointPoints", QString(), pointStringLabel(tr("setpoint")));
    setPorts({QStringLiteral("PV"), QStringLiteral("SP"), QStringLiteral("TR")}, {QStringLiteral("OUT")});
    // Folded apart in the view: the tuning, the output limits, the ports.
    for (const char *name : {"kp", "ti", "td", "tuning"})
        setGroup(this, name, tr("Tuning"));
    for (const char *name : {"outputHigh", "outputLow"})
        setGroup(this, name, tr("Limits"));
    // Puts PV, SP, TR and OUT, inputs and output alike, into one group.
    groupPorts(tr("Ports"));
}
