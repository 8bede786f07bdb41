/*
 * Builds the block entirely in its constructor: settings are added first, then annotated under the
 * same names.
 */
#include "TrendBlock.h"

#include "CProperty.h"
#include "PropertyAnnotations.h"

#include <QtCore/QRect>
#include <QtGui/QColor>

TrendBlock::TrendBlock(const QString &instanceName, QObject *parent)
    : DemoBlock(instanceName, parent)
{
    setProperty(PropertyAnnotations::ShowName, tr("Feed flow trend"));
    addSetting("plotArea", QRect(10, 20, 300, 200), tr("Plot area"));
    PropertyAnnotations::setDescription(this, "plotArea", tr("Where the trend plots on the faceplate, in pixels."));
    addSetting("lineColour", QColor(0x20, 0x80, 0xe0), tr("Line colour"));
    addSetting("history", 600, tr("History"), CProperty::SpinBox);
    // The unit is seconds, so history runs from ten seconds to one day (24 * 3600 = 86400),
    // starting at ten minutes.
    PropertyAnnotations::setRange(this, "history", 10, 86400);
    PropertyAnnotations::setUnit(this, "history", QStringLiteral("s"));
    setPorts({QStringLiteral("PV")}, {});
}
