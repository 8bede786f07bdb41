/*
 * Sets up an analog input block for the demo: the constructor gives a bare block its row labels,
 * editors, limits and defaults. Declared properties are only described, while further settings are
 * added as dynamic properties with their starting values. Annotations are tied to a row by the
 * property's name, so the name strings must agree from call to call.
 */
#include "AnalogInputBlock.h"

#include "ColourButton.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"

AnalogInputBlock::AnalogInputBlock(const QString &instanceName, QObject *parent)
    : DemoBlock(instanceName, parent)
{
    describe("tag", tr("Tag"));
    // Plant tags: two or three letters, a dash, three digits.
    PropertyAnnotations::setValidator(this, "tag", QStringLiteral("[A-Z]{2,3}-\\d{3}"));
    describe("rangeLow", tr("Range low"), CProperty::DoubleSpinBox, QStringLiteral("decimals=1;"));
    describe("rangeHigh", tr("Range high"), CProperty::DoubleSpinBox, QStringLiteral("decimals=1;"));
    describe("unit", tr("Unit"));
    setProperty(PropertyAnnotations::ShowName, tr("Feed flow"));
    addSetting("signalType", QStringLiteral("4-20mA"), tr("Signal type"), CProperty::ComboBox,
               {QStringLiteral("4-20mA"), QStringLiteral("0-10V"), QStringLiteral("PT100"),
                QStringLiteral("TC-K")});
    addSetting("filterTime", 2, tr("Filter time"), CProperty::SpinBox);
    PropertyAnnotations::setRange(this, "filterTime", 0, 60);
    PropertyAnnotations::setUnit(this, "filterTime", QStringLiteral("s"));
    // The value starts at 2 and the default is 1, so the row begins away from its default and a
    // reset takes it from 2 to 1.
    PropertyAnnotations::setDefault(this, "filterTime", 1);
    PropertyAnnotations::setDefault(this, "signalType", QStringLiteral("4-20mA"));
    PropertyAnnotations::setDescription(this, "filterTime",
                                        tr("First-order filter on the measured value; 0 turns it off."));
    // Stored as the check state number, 2, and not as a bool.
    addSetting("alarmEnable", int(Qt::Checked), tr("Alarm enable"), CProperty::CheckBox);
    // This edit type works because the main window registers a ColourButton creator under the same
    // code.
    addSetting("trendColour", QColor(0x1f, 0x77, 0xb4), tr("Trend colour"), ColourButton::EditType);
    addSetting("pointList", QString(), pointStringLabel());
    setProperty(PropertyAnnotations::LevelInTreePrefix, 1);
    // The host's own bookkeeping, in the namespace that never gets a row.
    setProperty(QByteArray(PropertyAnnotations::ReservedPrefix + QByteArray("uid")).constData(),
                QStringLiteral("7f3a-0001"));
    setPorts({}, {QStringLiteral("PV"), QStringLiteral("ALM")});
}
