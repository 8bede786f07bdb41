// Loads the Qt Designer plugin as Designer does and creates the view through
// it. PROPERTYTREEVIEW_DESIGNER_PLUGIN names the plugin file, the build
// tree's or an installed one; the test links none of the project's
// libraries, so the plugin has to bring them.
#include <QtCore/QPluginLoader>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QtWidgets/QTreeView>

class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void formsPlaceTheView();
    void createsAWorkingView();

private:
    QPluginLoader m_loader;
    QDesignerCustomWidgetInterface *m_plugin = nullptr;
};

void tst_DesignerPlugin::initTestCase()
{
    const QString file = qEnvironmentVariable("PROPERTYTREEVIEW_DESIGNER_PLUGIN");
    QVERIFY2(!file.isEmpty(), "PROPERTYTREEVIEW_DESIGNER_PLUGIN names no plugin file");
    m_loader.setFileName(file);
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<QDesignerCustomWidgetInterface *>(m_loader.instance());
    QVERIFY(m_plugin);
}

// Designer drops what domXml() describes into a form, and uic turns the
// form's widget of class name() into an include of includeFile().
void tst_DesignerPlugin::formsPlaceTheView()
{
    QCOMPARE(m_plugin->name(), QString("CPropertyTreeView"));
    QCOMPARE(m_plugin->includeFile(), QString("CPropertyTreeView.h"));
    QVERIFY(!m_plugin->isContainer());
    QVERIFY(!m_plugin->icon().isNull());

    QXmlStreamReader xml(m_plugin->domXml());
    QStringList widgetClasses;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("widget"))
            widgetClasses << xml.attributes().value("class").toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(widgetClasses, QStringList{m_plugin->name()});
}

void tst_DesignerPlugin::createsAWorkingView()
{
    QWidget form;
    QWidget *widget = m_plugin->createWidget(&form);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), &form);
    QVERIFY(widget->inherits("CPropertyTreeView"));
    auto *view = qobject_cast<QTreeView *>(widget);
    QVERIFY(view && view->model());
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QString("Value"));
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
