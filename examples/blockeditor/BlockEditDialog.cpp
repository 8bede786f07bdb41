/*
 * Builds a spin box for each writable double that the block's own class declares, and writes them
 * back when OK is pressed. The constructor pairs property names with fields in m_fields; apply()
 * walks those pairs, reports the values that changed, then announces the block once, even if
 * nothing changed. Cancel leaves the block untouched.
 */
#include "BlockEditDialog.h"

#include "DemoBlock.h"

#include <QtCore/QMetaProperty>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

BlockEditDialog::BlockEditDialog(DemoBlock *block, const QString &request, QWidget *parent)
    : QDialog(parent)
    , m_block(block)
{
    // The opener keeps no pointer to the dialog, so it has to delete itself when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("%1 — edit window").arg(block->instanceName()));
    auto *layout = new QFormLayout(this);
    // The tt tag makes the label rich text, so a "<" in the request must be escaped to show as
    // itself.
    layout->addRow(new QLabel(tr("Request: <tt>%1</tt>").arg(request.toHtmlEscaped())));

    const QMetaObject *metaObject = block->metaObject();
    // Starting at propertyOffset() leaves out inherited properties, and dynamic ones are not in
    // the meta-object. A PidBlock gets five fields this way.
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        if (property.userType() != QMetaType::Double || !property.isWritable())
            continue;
        auto *field = new QDoubleSpinBox;
        field->setRange(-1e6, 1e6);
        field->setDecimals(3);
        field->setValue(property.read(block).toDouble());
        layout->addRow(block->getPropertyShowName(QString::fromUtf8(property.name())), field);
        m_fields.append({property.name(), field});
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void BlockEditDialog::apply()
{
    for (const auto &field : qAsConst(m_fields)) {
        const char *name = field.first.constData();
        const QVariant oldValue = m_block->property(name);
        m_block->setProperty(name, field.second->value());
        // Read back after the write, so that the report carries what the block really holds.
        const QVariant newValue = m_block->property(name);
        if (newValue != oldValue)
            Q_EMIT valueChanged(m_block, QString::fromUtf8(field.first), oldValue, newValue);
    }
    Q_EMIT blockChanged(m_block);
}
