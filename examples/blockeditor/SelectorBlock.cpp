#include "SelectorBlock.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"

namespace {
// Any code outside the row editors' own gives Qt's standard editor.
const int StandardEditor = 5;
}

SelectorBlock::SelectorBlock(const QString &instanceName, QObject *parent)
    : DemoBlock(instanceName, parent)
{
    describe("inputCount", tr("Inputs"), CProperty::SpinBox, QStringLiteral("minimum=2; maximum=8;"));
    describe("mode", tr("Selection"));
    PropertyAnnotations::setDescription(this, "mode", tr("Which of the inputs the block passes on."));
    setProperty(PropertyAnnotations::ShowName, tr("Best of three"));
    addSetting("bumpless", true, tr("Bumpless switch-over"), StandardEditor);
    addSetting("description", tr("Median of TT-201 A/B/C"), tr("Description"), CProperty::LineEdit);
    addSetting("inputPoints", QString(), pointStringLabel(tr("inputs")));
    // Shown as one row per tag, with the row menu's list actions.
    addSetting("inputTags", QStringList{QStringLiteral("TT-201A"), QStringLiteral("TT-201B"), QStringLiteral("TT-201C")},
               tr("Input tags"));
    setPorts({QStringLiteral("IN1"), QStringLiteral("IN2"), QStringLiteral("IN3")}, {QStringLiteral("OUT")});
    setPortShowNameFunctionEnable(false);
}
