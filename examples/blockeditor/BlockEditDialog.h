#ifndef BLOCKEDITDIALOG_H
#define BLOCKEDITDIALOG_H

#include <QtWidgets/QDialog>

class QDoubleSpinBox;
class DemoBlock;

// A block's own edit window, opened from a push-button row: it edits the
// block's numeric settings together.
class BlockEditDialog : public QDialog
{
    Q_OBJECT

public:
    BlockEditDialog(DemoBlock *block, const QString &request, QWidget *parent = nullptr);

Q_SIGNALS:
    // A setting changed, one signal for each, before blockChanged().
    void valueChanged(QObject *block, const QString &name, const QVariant &oldValue, const QVariant &newValue);
    void blockChanged(DemoBlock *block);

private:
    void apply();

    DemoBlock *m_block;
    QList<QPair<QByteArray, QDoubleSpinBox *>> m_fields;
};

#endif // BLOCKEDITDIALOG_H
