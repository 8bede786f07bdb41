#include "CPropertyTreeViewPlugin.h"

#include "CPropertyTreeView.h"

#include <QtGui/QIcon>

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
    return QStringLiteral("CPropertyTreeView.h");
}

QIcon CPropertyTreeViewPlugin::icon() const
{
    return {};
}

bool CPropertyTreeViewPlugin::isContainer() const
{
    return false;
}

QWidget *CPropertyTreeViewPlugin::createWidget(QWidget *parent)
{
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
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"CPropertyTreeView\" name=\"propertyTreeView\"/>\n"
                          "</ui>\n");
}
