#ifndef CPROPERTYTREEVIEWPLUGIN_H
#define CPROPERTYTREEVIEWPLUGIN_H

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Puts CPropertyTreeView into Qt Designer's widget box, so that forms can
// place the view; uic then includes CPropertyTreeView.h and creates it.
class CPropertyTreeViewPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit CPropertyTreeViewPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    bool m_initialized = false;
};

#endif // CPROPERTYTREEVIEWPLUGIN_H
