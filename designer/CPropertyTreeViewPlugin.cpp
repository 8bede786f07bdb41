/*
 * Describes the property view to Qt Designer through the answers Designer asks of a custom widget
 * plugin. The text getters place and explain it in the widget box, domXml() gives the form entry
 * for a new one, and createWidget() makes the instance. The only state is the flag that
 * initialize() sets and isInitialized() reports.
 */
#include "CPropertyTreeViewPlugin.h"

#include "CPropertyTreeView.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

CPropertyTreeViewPlugin::CPropertyTreeViewPlugin(QObject *parent)
    : QObject(parent)
{
}

QString CPropertyTreeViewPlugin::name() const
{
    return QStringLiteral("CPropertyTreeView");
}

// Beside Qt's own tree view, which it is.
QString CPropertyTreeViewPlugin::group() const
{
    return QStringLiteral("Item Views (Model-Based)");
}

QString CPropertyTreeViewPlugin::toolTip() const
{
    return tr("Property tree view");
}

QString CPropertyTreeViewPlugin::whatsThis() const
{
    return tr("Shows and edits the properties of the objects handed to it "
              "with setObject() and addObject().");
}

QString CPropertyTreeViewPlugin::includeFile() const
{
    // Code generated from a form includes this header.
    return QStringLiteral("CPropertyTreeView.h");
}

// A property list in small: a header, a shaded class row, and name/value
// rows below it. Drawn, so that the plugin needs no image file or format.
QIcon CPropertyTreeViewPlugin::icon() const
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(80, 80, 80));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 29, 27);
    painter.fillRect(2, 3, 28, 5, QColor(200, 200, 200));
    painter.fillRect(2, 9, 28, 5, QColor(225, 225, 225));
    for (int y : {16, 21, 26}) {
        painter.fillRect(5, y, 9, 2, QColor(60, 60, 60));
        painter.fillRect(18, y, 10, 2, QColor(40, 90, 170));
    }
    // Drawn last, so that the column line also crosses the two shaded rows. It runs between the
    // names, which end at x=13, and the values, which start at 18.
    painter.drawLine(16, 3, 16, 28);
    return QIcon(pixmap);
}

bool CPropertyTreeViewPlugin::isContainer() const
{
    return false;
}

QWidget *CPropertyTreeViewPlugin::createWidget(QWidget *parent)
{
    // The new view belongs to the given parent, as usual for Qt widgets.
    return new CPropertyTreeView(parent);
}

bool CPropertyTreeViewPlugin::isInitialized() const
{
    return m_initialized;
}

void CPropertyTreeViewPlugin::initialize(QDesignerFormEditorInterface *core)
{
    Q_UNUSED(core)
    m_initialized = true;
}

QString CPropertyTreeViewPlugin::domXml() const
{
    // The class here must be the one name() returns.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"CPropertyTreeView\" name=\"propertyTreeView\"/>\n"
                          "</ui>\n");
}
