#include "ColourButton.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QColorDialog>

ColourButton::ColourButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &ColourButton::chooseColour);
}

QColor ColourButton::colour() const
{
    return m_colour;
}

void ColourButton::setColour(const QColor &colour)
{
    m_colour = colour;
    QPixmap swatch(iconSize());
    swatch.fill(colour);
    setIcon(swatch);
    setText(colour.name());
}

// The dialog is opened without a loop of its own, so that the view goes on
// meanwhile; Cancel leaves the colour as it was, and the edit ends either
// way. The dialog goes with the button.
void ColourButton::chooseColour()
{
    auto *dialog = new QColorDialog(m_colour, this);
    dialog->setWindowTitle(tr("Trend colour"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, &ColourButton::setColour);
    connect(dialog, &QDialog::finished, this, &ColourButton::editFinished);
    dialog->open();
}
