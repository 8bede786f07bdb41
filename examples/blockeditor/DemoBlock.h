#ifndef DEMOBLOCK_H
#define DEMOBLOCK_H

#include "CBlock.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

// A function block of the demo diagram: an instance name, row labels, and
// the annotations and editor hints that steer its rows in the property view.
class DemoBlock : public CBlock
{
    Q_OBJECT

public:
    explicit DemoBlock(const QString &instanceName, QObject *parent = nullptr);

    // The label of a point-string row. The view takes point drops on rows
    // whose label holds its key word in the language loaded, so the label
    // is built from the library's own translation of it.
    static QString pointStringLabel(const QString &qualifier = {});

    QString instanceName() const;

    QStringList getInPortNames() override;
    QString getShowName() override;
    QString getPropertyShowName(QString name) override;
    QStringList getOutPortNames() override;

protected:
    // Adds a dynamic property with its row label, edit type, combo items and
    // editor hints; pass -1 as edit type to leave the row unannotated.
    void addSetting(const char *name, const QVariant &value, const QString &label,
                    int editType = -1, const QStringList &items = {},
                    const QString &hints = {});
    // Labels and hints for declared properties.
    void describe(const char *name, const QString &label, int editType = -1,
                  const QString &hints = {});
    void setPorts(const QStringList &inputs, const QStringList &outputs);
    // Puts the rows of the ports' labels into `group`.
    void groupPorts(const QString &group);

private:
    // Sets the reserved property `prefix` + `name`.
    void annotate(const char *prefix, const QByteArray &name, const QVariant &value);

    QString m_instanceName;
    QHash<QString, QString> m_labels;
    QStringList m_inputs;
    QStringList m_outputs;
};

#endif // DEMOBLOCK_H
