#ifndef COLOURBUTTON_H
#define COLOURBUTTON_H

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

// The demo's own editor of a trend colour: a swatch that opens a colour
// dialog when clicked, and finishes the edit when the dialog closes.
class ColourButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QColor colour READ colour WRITE setColour USER true)

public:
    // The edit type the demo registers the button for.
    static constexpr int EditType = 100;

    explicit ColourButton(QWidget *parent = nullptr);

    QColor colour() const;
    void setColour(const QColor &colour);

Q_SIGNALS:
    void editFinished();

private:
    void chooseColour();

    QColor m_colour;
};

#endif // COLOURBUTTON_H
