#include "CProperty.h"
#include "ColorFontEditor.h"
#include "PropertyAnnotations.h"

#include "ViewCells.h"
#include "ViewFixture.h"

#include <QtGui/QIcon>
#include <QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QStyle>

namespace {

// The ratio the run was started with, through QT_SCALE_FACTOR.
qreal askedRatio()
{
    bool ok = false;
    const qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? ratio : 1.0;
}

// Device pixels of `logical` pixels at `ratio`, within a pixel's rounding
// and the pixel a style may leave at either side.
bool aboutDevicePixels(int device, int logical, qreal ratio)
{
    return qAbs(device - logical * ratio) <= 2.0 + ratio;
}

} // namespace

// Run at device pixel ratios 1, 1.5 and 2: what the view draws follows the
// style's metrics and the font, and is drawn at the ratio.
class tst_HighDpi : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cellsFollowTheStyleAndTheFont_data();
    void cellsFollowTheStyleAndTheFont();
    void swatchesAreDrawnAtTheRatio_data();
    void swatchesAreDrawnAtTheRatio();

private:
    std::unique_ptr<QObject> object;
};

void tst_HighDpi::initTestCase()
{
    QWidget probe;
    if (!qFuzzyCompare(probe.devicePixelRatioF(), askedRatio()))
        QSKIP(qPrintable(QStringLiteral("This platform draws at %1, not at the asked %2")
                             .arg(probe.devicePixelRatioF())
                             .arg(askedRatio())));
}

void tst_HighDpi::init()
{
    object = std::make_unique<QObject>();
    QVERIFY(createView());
}

void tst_HighDpi::cleanup()
{
    destroyView();
    object.reset();
}

void tst_HighDpi::cellsFollowTheStyleAndTheFont_data()
{
    QTest::addColumn<int>("editType");
    QTest::addColumn<QVariant>("value");
    // What the cell draws, in logical pixels, by the style and the font.
    QTest::addColumn<QSize>("drawn");

    const QStyle *style = QApplication::style();
    const QFontMetrics font(QApplication::font());
    QTest::newRow("check box") << int(CProperty::CheckBox) << QVariant(int(Qt::Checked))
                               << QSize(style->pixelMetric(QStyle::PM_IndicatorWidth),
                                        style->pixelMetric(QStyle::PM_IndicatorHeight));
    // Alone in its cell with an empty value.
    QTest::newRow("Set button") << int(CProperty::PushButton) << QVariant(QString())
                                << QSize(font.horizontalAdvance(QStringLiteral("Set"))
                                             + 2 * style->pixelMetric(QStyle::PM_ButtonMargin),
                                         -1);
}

void tst_HighDpi::cellsFollowTheStyleAndTheFont()
{
    QFETCH(int, editType);
    QFETCH(QVariant, value);
    QFETCH(QSize, drawn);

    object->setProperty("value", value);
    PropertyAnnotations::setEditType(object.get(), "value", editType);
    view->setValueDisplay(CPropertyTreeView::ReadableValues);
    view->setObject(object.get());
    const QModelIndex cell = valueCellOf(*view, "value");
    const QRect rect = view->visualRect(cell);
    const qreal ratio = askedRatio();

    const QPixmap shown = view->viewport()->grab(rect);
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.size(), rect.size() * ratio);
    // Rows are as high as the font and the check indicator need, whatever
    // the ratio.
    const int rowHeight = rect.height();
    QVERIFY2(rowHeight >= QFontMetrics(view->font()).height(), qPrintable(QString::number(rowHeight)));
    QVERIFY(rowHeight >= QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));

    // In device pixels: what the cell draws besides its background.
    const QImage image = shown.toImage();
    const QRect ink = inkIn(image, image.pixel(0, 0));
    QVERIFY(!ink.isEmpty());
    QVERIFY2(aboutDevicePixels(ink.width(), drawn.width(), ratio),
             qPrintable(QStringLiteral("%1 device pixels wide for %2 logical").arg(ink.width()).arg(drawn.width())));
    if (drawn.height() > 0)
        QVERIFY2(aboutDevicePixels(ink.height(), drawn.height(), ratio),
                 qPrintable(QStringLiteral("%1 device pixels high for %2 logical").arg(ink.height()).arg(drawn.height())));
}

void tst_HighDpi::swatchesAreDrawnAtTheRatio_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("colour") << QVariant(QColor(32, 128, 224));
    QTest::newRow("font") << QVariant(QFont(QStringLiteral("DejaVu Sans"), 10));
}

// The button of a colour's or a font's editor shows its swatch at the
// screen's device pixels, not a smaller picture scaled up.
void tst_HighDpi::swatchesAreDrawnAtTheRatio()
{
    QFETCH(QVariant, value);

    ColorFontEditor editor(value.userType(), nullptr);
    editor.setValue(value);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QList<QSize> sizes = editor.dialogAction()->icon().availableSizes();
    QCOMPARE(sizes.size(), 1);
    const int side = qMax(8, editor.fontMetrics().height() - 2);
    QCOMPARE(sizes.first(), QSize(side, side) * askedRatio());
}

QTEST_MAIN(tst_HighDpi)
#include "tst_highdpi.moc"
