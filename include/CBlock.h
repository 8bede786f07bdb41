#ifndef CBLOCK_H
#define CBLOCK_H

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#if defined(TARNHOLD_LIBRARY)
#  define TARNHOLD_EXPORT Q_DECL_EXPORT
#else
#  define TARNHOLD_EXPORT Q_DECL_IMPORT
#endif

// A function block of the host's block library. The property view asks
// blocks for their labels and for custom edit windows; everything else is
// the host's business. Subclass it to give a block its own behaviour.
class TARNHOLD_EXPORT CBlock : public QObject
{
    Q_OBJECT

public:
    explicit CBlock(QObject *parent = nullptr);
    ~CBlock() override;

    // Whether the block's port show-name properties are listed in the view.
    bool getPortShowNameFunctionEnable();
    void setPortShowNameFunctionEnable(bool enable);

    // The names of the block's input ports; none by default.
    virtual QStringList getInPortNames();
    // The label of the block's class row; the class name by default.
    virtual QString getShowName();
    // The label of the row of property `name`; the name itself by default.
    virtual QString getPropertyShowName(QString name);
    // The names of the block's output ports; none by default.
    virtual QStringList getOutPortNames();
    // Opens the block's own edit window for a request of the form
    // "property@@value"; by default it only emits customWindowRequested().
    virtual void showCustomWindow(QString request);

Q_SIGNALS:
    // Emitted by the default showCustomWindow(), for hosts that would rather
    // connect than subclass.
    void customWindowRequested(const QString &request);

private:
    bool m_portShowNameFunctionEnable = true;
};

#endif // CBLOCK_H
