#ifndef COLORFONTEDITOR_H
#define COLORFONTEDITOR_H

#include <QtCore/QVariant>
#include <QtWidgets/QLineEdit>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

// The editor of a color or a font: a line edit of the text its cell shows,
// with a button at its end that opens the color or font dialog. The dialog
// is window-modal and opened with open(), so no event loop runs nested in
// the view's; a choice in it becomes the editor's value and is announced
// once the dialog has closed.
class ColorFontEditor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    // An editor of values of `type`, QMetaType::QColor or QMetaType::QFont.
    ColorFontEditor(int type, QWidget *parent);

    // The value the text names, built on the value shown last so that a
    // font keeps what its text does not name; invalid while the text names
    // none.
    QVariant value() const;
    // Shows `value` and its text.
    void setValue(const QVariant &value);
    // The button that opens the dialog.
    QAction *dialogAction() const { return m_dialogAction; }

Q_SIGNALS:
    // The user typed text that names a whole value, or chose one in the
    // dialog.
    void valueChanged(const QVariant &value);
    // A value was chosen in the dialog, after valueChanged().
    void chosen();

private:
    void takeText(const QString &text);
    void openDialog();
    void choose(const QVariant &value);
    void showValue();

    const int m_type;
    QVariant m_value;
    QAction *m_dialogAction;
};

#endif // COLORFONTEDITOR_H
