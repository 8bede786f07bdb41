#include "ColorFontEditor.h"

#include "EditorKind.h"
#include "TypedText.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QAction>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFontDialog>

namespace {

// A clear square of `side` logical pixels, at the device pixels of `ratio`,
// so that it stays sharp on high-DPI screens.
QPixmap clearSquare(int side, qreal ratio)
{
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon swatch(const QColor &color, int side, qreal ratio)
{
    QPixmap pixmap = clearSquare(side, ratio);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(color);
    painter.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    return QIcon(pixmap);
}

QIcon sample(const QFont &font, const QColor &ink, int side, qreal ratio)
{
    QPixmap pixmap = clearSquare(side, ratio);
    QPainter painter(&pixmap);
    QFont shown = font;
    shown.setPixelSize(side - 2);
    painter.setFont(shown);
    painter.setPen(ink);
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("A"));
    return QIcon(pixmap);
}

} // namespace

ColorFontEditor::ColorFontEditor(int type, QWidget *parent)
    : QLineEdit(parent)
    , m_type(type)
    , m_value(type == QMetaType::QColor ? QVariant(QColor()) : QVariant(QFont()))
    , m_dialogAction(new QAction(this))
{
    EditorKind::frameAsInCell(this);
    m_dialogAction->setText(type == QMetaType::QColor
                                //: The button of a color's editor that opens the color dialog.
                                ? tr("选择颜色…")
                                //: The button of a font's editor that opens the font dialog.
                                : tr("选择字体…"));
    m_dialogAction->setToolTip(m_dialogAction->text());
    addAction(m_dialogAction, QLineEdit::TrailingPosition);
    connect(m_dialogAction, &QAction::triggered, this, &ColorFontEditor::openDialog);
    connect(this, &QLineEdit::textEdited, this, &ColorFontEditor::takeText);
    showValue();
}

QVariant ColorFontEditor::value() const
{
    QVariant typed;
    return TypedText::compoundValue(text(), m_value, &typed) ? typed : QVariant();
}

void ColorFontEditor::setValue(const QVariant &value)
{
    if (value.userType() != m_type)
        return;
    m_value = value;
    setText(TypedText::editText(value));
    showValue();
}

void ColorFontEditor::takeText(const QString &text)
{
    QVariant typed;
    if (!TypedText::compoundValue(text, m_value, &typed))
        return;
    m_value = typed;
    showValue();
    Q_EMIT valueChanged(typed);
}

void ColorFontEditor::openDialog()
{
    QDialog *dialog = nullptr;
    if (m_type == QMetaType::QColor) {
        auto *colors = new QColorDialog(m_value.value<QColor>(), this);
        colors->setOption(QColorDialog::ShowAlphaChannel);
        connect(colors, &QColorDialog::colorSelected, this, [this](const QColor &color) { choose(color); });
        dialog = colors;
    } else {
        auto *fonts = new QFontDialog(m_value.value<QFont>(), this);
        connect(fonts, &QFontDialog::fontSelected, this, [this](const QFont &font) { choose(font); });
        dialog = fonts;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The dialog is still closing when it announces its choice, and hosts told
// of the value may take the editor, and the dialog with it, away: the
// choice is taken once control is back in the event loop.
void ColorFontEditor::choose(const QVariant &value)
{
    QMetaObject::invokeMethod(
        this,
        [this, value] {
            setValue(value);
            const QPointer<ColorFontEditor> alive(this);
            Q_EMIT valueChanged(value);
            if (alive)
                Q_EMIT chosen();
        },
        Qt::QueuedConnection);
}

void ColorFontEditor::showValue()
{
    const int side = qMax(8, fontMetrics().height() - 2);
    const qreal ratio = devicePixelRatioF();
    m_dialogAction->setIcon(m_type == QMetaType::QColor
                                ? swatch(m_value.value<QColor>(), side, ratio)
                                : sample(m_value.value<QFont>(), palette().color(QPalette::Text), side, ratio));
}
