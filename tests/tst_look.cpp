/*
 * Shows a CPropertyTreeView inside a host widget with a dark palette and checks its two looks,
 * partly through model roles and partly by sampling pixels of the painted viewport. Before each
 * test, init() exposes the host and then gives the view a TestBlock; the host owns the view, and
 * cleanup() destroys both before the block. The later tests measure the Name column: how it is
 * fitted when rows first appear, and how it stays put once a width was chosen. They compare real
 * pixel widths, so the window must be on screen before an object is set.
 */
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"
#include "TestBlock.h"
#include "ViewCells.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// A host's dark palette, every colour of it distinct.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x25, 0x25, 0x25));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::Text, QColor(0xdd, 0xdd, 0xdd));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3f, 0x41));
    palette.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x65, 0xca));
    return palette;
}

} // namespace

// The palette look draws with the host's palette, and the classic look
// comes back exactly.
class tst_Look : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest finds these slots by name: init() and cleanup() run around each test function and
    // each of its data rows, and a slot ending in _data fills the table for its namesake.
    void init();
    void cleanup();
    void classicIsTheDefault();
    void paletteLookDrawsWithTheHostsPalette();
    void paletteChangesReachTheClassRows();
    void classicLookComesBack();
    void nameColumnFitsItsLabels_data();
    void nameColumnFitsItsLabels();
    void nameColumnKeepsAWidthItWasGiven_data();
    void nameColumnKeepsAWidthItWasGiven();

private:
    // The width that the widest label of the first class row takes.
    int widestLabel() const
    {
        // Bold is the wider case for ordinary fonts, so the result serves as the room to expect
        // whether or not a label is drawn bold.
        QFont bold = m_view->font();
        bold.setBold(true);
        const QModelIndex classRow = m_view->model()->index(0, 0);
        int widest = 0;
        // The loop visits direct children only. A label inside a nested group is not reached,
        // which is why nameColumnFitsItsLabels() measures its own label as well.
        for (int row = 0; row < m_view->model()->rowCount(classRow); ++row)
            widest = qMax(widest, QFontMetrics(bold).horizontalAdvance(
                                      m_view->model()->index(row, 0, classRow).data().toString()));
        return widest;
    }
    // Drags the right edge of the Name column's header by `by` pixels, as a
    // user would.
    void dragNameColumn(int by)
    {
        QHeaderView *header = m_view->header();
        // The last pixel that still belongs to section 0: a section at 0 that is 200 wide gives x
        // = 199. This lies within the grip where the header starts a resize.
        const QPoint edge(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, header->height() / 2);
        const auto send = [header](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
            // The event goes to the header's viewport, since a scroll area receives its mouse
            // input there; `at` is therefore in viewport coordinates.
            QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &event);
        };
        // The header resizes by the distance between press and move, so the press must come first.
        // On release the button is no longer held, hence NoButton as the state.
        send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
        send(QEvent::MouseMove, edge + QPoint(by, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, edge + QPoint(by, 0), Qt::NoButton);
    }
    // The colour drawn at the middle of `index`'s row, `fromRight` pixels
    // from the viewport's right edge.
    QColor drawnAt(const QModelIndex &index, int fromRight) const
    {
        // Grabbing renders the viewport anew, so the sample shows what the delegate and view
        // paint, not merely what the model's roles promise.
        const QImage image = m_view->viewport()->grab().toImage();
        const QRect row = m_view->visualRect(index);
        return image.pixelColor(m_view->viewport()->width() - fromRight, row.center().y());
    }

    // Owns m_view through the layout, which makes the view a child of the host. Resetting the host
    // deletes the view and leaves m_view dangling until it is assigned again.
    std::unique_ptr<QWidget> m_host;
    CPropertyTreeView *m_view = nullptr;
    std::unique_ptr<TestBlock> m_block;
};

void tst_Look::init()
{
    m_host = std::make_unique<QWidget>();
    // Set before the view exists, so that the classic look is tested against a host whose colours
    // differ from its own.
    m_host->setPalette(darkPalette());
    auto *layout = new QVBoxLayout(m_host.get());
    m_view = new CPropertyTreeView;
    layout->addWidget(m_view);
    m_host->resize(480, 400);
    m_host->show();
    // The column is fitted against the viewport's width, which is settled once the window has been
    // laid out and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_block = std::make_unique<TestBlock>();
    // The tests compare the Name column with property labels alone, so a class label this long
    // would stand out if it widened the column.
    m_block->showName = QStringLiteral("A long class label of the block");
    m_view->setObject(m_block.get());
}

void tst_Look::cleanup()
{
    // The host goes first, so the view is destroyed while the object it shows still exists.
    m_host.reset();
    m_block.reset();
}

void tst_Look::classicIsTheDefault()
{
    QCOMPARE(m_view->look(), CPropertyTreeView::ClassicLook);
    // The classic look has its own light grey palette and does not inherit the host's dark one.
    QCOMPARE(m_view->palette().color(QPalette::Base), QPalette(Qt::lightGray).color(QPalette::Base));
    QVERIFY(!m_view->isFirstColumnSpanned(0, QModelIndex()));
}

// Cells are drawn in the palette's colours: class rows as bands of the
// button colour across both columns, property rows on the base colours.
void tst_Look::paletteLookDrawsWithTheHostsPalette()
{
    // The block is already shown at this point, so the switch has to restyle and span rows that
    // exist, not just those created afterwards.
    m_view->setLook(CPropertyTreeView::PaletteLook);
    QCOMPARE(m_view->look(), CPropertyTreeView::PaletteLook);
    const QPalette dark = darkPalette();
    QCOMPARE(m_view->palette().color(QPalette::Base), dark.color(QPalette::Base));
    QVERIFY(m_view->isFirstColumnSpanned(0, QModelIndex()));

    const QModelIndex classRow = m_view->model()->index(0, 0);
    // Four pixels from the right edge lies in the Value column, so finding the button colour there
    // proves that the band runs across both columns.
    QCOMPARE(drawnAt(classRow, 4), dark.color(QPalette::Button));
    QCOMPARE(classRow.data(Qt::ForegroundRole).value<QBrush>().color(), dark.color(QPalette::ButtonText));
    const QColor propertyRow = drawnAt(cellOf(*m_view, 0, 1), 4);
    // Either base colour will do, because which one a row gets depends on how the rows alternate.
    QVERIFY2(propertyRow == dark.color(QPalette::Base) || propertyRow == dark.color(QPalette::AlternateBase),
             qPrintable(propertyRow.name()));
    QVERIFY(drawnBold(*m_view, classRow));
    // The Name column fits the labels, and no more.
    int longest = 0;
    for (int row = 0; row < m_view->model()->rowCount(classRow); ++row) {
        const QString label = m_view->model()->index(row, 0, classRow).data().toString();
        longest = qMax(longest, QFontMetrics(m_view->font()).horizontalAdvance(label));
    }
    // The bounds leave room for padding without tying the test to a style. With a longest label of
    // 100 and an indentation of 20, the width must lie strictly between 120 and 210.
    QVERIFY(m_view->columnWidth(0) > longest + m_view->indentation());
    QVERIFY(m_view->columnWidth(0) < longest * 3 / 2 + 3 * m_view->indentation());

    // Objects added later get bands too.
    TestBlock added;
    m_view->addObject(&added);
    QVERIFY(m_view->isFirstColumnSpanned(1, QModelIndex()));
}

void tst_Look::paletteChangesReachTheClassRows()
{
    m_view->setLook(CPropertyTreeView::PaletteLook);
    QPalette changed = darkPalette();
    changed.setColor(QPalette::Button, QColor(0x50, 0x20, 0x20));
    // Only the host's palette changes; setLook() is not called again. The new colour has to reach
    // the view by palette propagation and then show up in the painted band.
    m_host->setPalette(changed);
    QCOMPARE(drawnAt(m_view->model()->index(0, 0), 4), changed.color(QPalette::Button));
}

void tst_Look::classicLookComesBack()
{
    // Palette and band are recorded before the first switch, so the comparison is with the state
    // the view started in, not with fixed colours.
    const QPalette classic = m_view->palette();
    const QVariant classicBand = m_view->model()->index(0, 0).data(Qt::BackgroundRole);
    m_view->setLook(CPropertyTreeView::PaletteLook);
    // The width is taken in the palette look and expected again after the switch back: changing
    // the look does not refit the column.
    const int width = m_view->columnWidth(0);
    m_view->setLook(CPropertyTreeView::ClassicLook);

    QCOMPARE(m_view->palette(), classic);
    QVERIFY(!m_view->isFirstColumnSpanned(0, QModelIndex()));
    QCOMPARE(m_view->model()->index(0, 0).data(Qt::BackgroundRole), classicBand);
    // An invalid variant means that the model sets no text colour in the classic look and leaves
    // it to the view's palette.
    QCOMPARE(m_view->model()->index(0, 0).data(Qt::ForegroundRole), QVariant());
    QVERIFY(!drawnBold(*m_view, m_view->model()->index(0, 0)));
    QCOMPARE(m_view->columnWidth(0), width);
}

void tst_Look::nameColumnFitsItsLabels_data()
{
    QTest::addColumn<CPropertyTreeView::Look>("look");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("cut");

    // Two looks with three labels each give six rows; `cut` marks the label that is expected to
    // hit the limit of half the viewport.
    for (const auto look : {CPropertyTreeView::ClassicLook, CPropertyTreeView::PaletteLook}) {
        const char *lookName = look == CPropertyTreeView::ClassicLook ? "classic" : "palette";
        QTest::addRow("%s, labels that fit", lookName) << look << QString("Trend colour") << QString() << false;
        QTest::addRow("%s, a label in a nested group", lookName)
            << look << QString("Trend colour") << QString("Limits/Alarm") << false;
        QTest::addRow("%s, a label longer than half the view", lookName)
            << look << QString("Derivative time of the secondary loop, in seconds, while ramping") << QString()
            << true;
    }
}

// In either look the Name column fits its labels, indentation included,
// when the view first shows rows, but leaves the Value column at least half
// the viewport; a longer label is elided, and its tooltip shows it whole.
void tst_Look::nameColumnFitsItsLabels()
{
    QFETCH(CPropertyTreeView::Look, look);
    QFETCH(QString, label);
    QFETCH(QString, group);
    QFETCH(bool, cut);

    // The fit happens when the view first shows rows, and the view from init() already has some. A
    // fresh, empty view gets its look first and its object last.
    m_host.reset();
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    m_view = new CPropertyTreeView;
    layout->addWidget(m_view);
    host.resize(480, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    m_view->setLook(look);
    TestBlock block;
    block.setProperty("value", 1);
    block.labels.insert("value", label);
    PropertyAnnotations::setGroup(&block, "value", group);
    m_view->setObject(&block);
    // Each group indents its rows once more.
    const int depth = group.isEmpty() ? 0 : int(group.count('/')) + 1;
    const int fitting = qMax(widestLabel(), QFontMetrics(m_view->font()).horizontalAdvance(label))
        + m_view->indentation() * (1 + depth);
    const int half = m_view->viewport()->width() / 2;
    if (cut) {
        QCOMPARE(m_view->columnWidth(0), half);
        // The helper returns the value cell, while the tooltip with the whole label belongs to the
        // name cell beside it.
        QCOMPARE(valueCellLabelled(*m_view, label).siblingAtColumn(0).data(Qt::ToolTipRole).toString(), label);
    } else {
        QVERIFY(m_view->columnWidth(0) >= fitting);
        // The upper bound catches a column that is merely wide: less than three further
        // indentations are allowed for margins.
        QVERIFY(m_view->columnWidth(0) < fitting + 3 * m_view->indentation());
    }
    // A narrower view leaves the Value column its half.
    host.resize(300, 400);
    // The resize reaches the view through the event loop, so the check is retried until the column
    // has followed.
    QTRY_VERIFY(m_view->columnWidth(0) <= m_view->viewport()->width() / 2);
}

void tst_Look::nameColumnKeepsAWidthItWasGiven_data()
{
    QTest::addColumn<bool>("byUser");

    QTest::newRow("dragged by the user") << true;
    QTest::newRow("set by the host") << false;
}

// Once the user dragged the column, or the host set it, its width stays
// across selections, filters and looks.
void tst_Look::nameColumnKeepsAWidthItWasGiven()
{
    QFETCH(bool, byUser);
    // The width the view chose by itself for the block from init(); the tests below look for
    // exactly 40 pixels more.
    const int fitted = m_view->columnWidth(0);
    if (byUser)
        dragNameColumn(40);
    else
        m_view->header()->resizeSection(0, fitted + 40);
    QCOMPARE(m_view->columnWidth(0), fitted + 40);

    TestBlock other;
    // Fitting to this long label would change the width, so a column that is still fitted
    // automatically would give itself away.
    other.setProperty("a rather long label of another block", 1);
    m_view->setObject(&other);
    // The filter matches the long label, so its row stays visible while the filter is applied and
    // later removed.
    m_view->setFilterText("a rather");
    m_view->setLook(CPropertyTreeView::PaletteLook);
    m_view->setFilterText(QString());
    // Goes back to the fixture's block before `other` leaves scope. The wider window then gives
    // the view one more occasion to refit.
    m_view->setObject(m_block.get());
    m_host->resize(600, 400);
    QCoreApplication::processEvents();
    QCOMPARE(m_view->columnWidth(0), fitted + 40);
}

// The test class is declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(tst_Look)
#include "tst_look.moc"
