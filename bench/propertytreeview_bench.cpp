// Benchmarks of the property view: showing, refreshing, painting and
// editing objects with many properties, against a plain QStandardItemModel
// listing as baseline. `--summary` prints the figures against their targets.
#include "BenchBlock.h"
#include "FloorModel.h"
#include "SummaryReporter.h"

#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "CVariantDelegate.h"
#include "PropertyAnnotations.h"

#include <QtCore/QRect>
#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTreeView>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Dynamic properties of mixed types, as hosts keep them.
void fillMixed(QObject &object, int count)
{
    // The kinds take turns: p7 is the string "text 7" (7 % 5 = 2) and p8 the bool true (8 % 5 = 3,
    // and 8 is even).
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "p" + QByteArray::number(i);
        switch (i % 5) {
        case 0:
            object.setProperty(name.constData(), i);
            break;
        case 1:
            object.setProperty(name.constData(), i * 0.5);
            break;
        case 2:
            object.setProperty(name.constData(), QStringLiteral("text %1").arg(i));
            break;
        case 3:
            object.setProperty(name.constData(), i % 2 == 0);
            break;
        default:
            object.setProperty(name.constData(), QStringList{QStringLiteral("a"), QStringLiteral("b")});
            break;
        }
    }
}

// Gives every benchmark the same viewport size and gets the first show over with, so that neither
// varies the timed part that follows.
void prepare(QTreeView &view)
{
    view.resize(480, 640);
    view.show();
    QCoreApplication::processEvents();
}

// Shows `model` in `view`, every row expanded.
void showExpanded(QTreeView &view, QAbstractItemModel &model)
{
    prepare(view);
    view.setModel(&model);
    view.expandAll();
}

// Fills `object` with `count` mixed properties and shows it, laid out once.
void showFilled(CPropertyTreeView &view, QObject &object, int count)
{
    fillMixed(object, count);
    prepare(view);
    view.setObject(&object);
    // Rendering forces the pending layout now; otherwise the caller's first timed iteration would
    // pay for it.
    view.grab();
}

// The blocks have no QObject parent, so the vector alone owns them. Callers declare it before the
// view, which is therefore destroyed first and does not outlive the objects it shows.
std::vector<std::unique_ptr<BenchBlock>> makeBlocks(int count)
{
    std::vector<std::unique_ptr<BenchBlock>> blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back(std::make_unique<BenchBlock>(i));
    return blocks;
}

void showBlocks(CPropertyTreeView &view, const std::vector<std::unique_ptr<BenchBlock>> &blocks)
{
    // The first block goes in through setObject() and the others are added to it. The vector must
    // not be empty, because front() needs an element.
    view.setObject(blocks.front().get());
    for (size_t i = 1; i < blocks.size(); ++i)
        view.addObject(blocks[i].get());
}

int shownRows(const QAbstractItemModel &model)
{
    // Counts two levels, the top rows and their direct children: one object with 100 property rows
    // gives 101. Anything nested deeper is left out.
    int rows = model.rowCount();
    for (int row = 0; row < model.rowCount(); ++row)
        rows += model.rowCount(model.index(row, 0));
    return rows;
}

size_t heapInUse()
{
    // glibc serves large requests by mmap and counts them in hblkhd, not in uordblks, so the sum
    // is needed to see big arrays as well as small nodes.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Writes over a buffer twice the size of the last-level cache, so that the
// next step starts from main memory as it does after a user's action in a
// host, whatever share of the rows the caches could otherwise keep.
void evictCaches()
{
    // Allocated once, on the first call, and kept for later ones. Where sysconf() reports no cache
    // size (0 or -1), 64 MiB is used instead.
    static std::vector<char> buffer = [] {
        const long cache = sysconf(_SC_LEVEL3_CACHE_SIZE);
        return std::vector<char>(cache > 0 ? size_t(cache) * 2 : size_t(64) << 20);
    }();
    // One write per 64 bytes touches each cache line of that size once. The clobber afterwards
    // makes the compiler treat the writes as observed, so it cannot drop them.
    for (size_t i = 0; i < buffer.size(); i += 64)
        ++buffer[i];
    benchmark::ClobberMemory();
}

// The view frees the rows it takes away when control returns to the event
// loop: a measurement of taking rows away includes that.
void freeTakenRows()
{
    // Only deferred deletes are delivered here; other posted events, such as pending layouts, stay
    // queued and out of the measurement.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void settle()
{
    // With no event loop running, processEvents() does not carry out deleteLater() requests, so
    // they are sent explicitly afterwards, including those that the processed events have just
    // posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Heap bytes per shown row: `show` shows the rows and returns how many,
// `clear` takes them away again outside the measurement.
template <typename Show, typename Clear>
void measureHeapPerRow(benchmark::State &state, Show show, Clear clear)
{
    for (auto _ : state) {
        // Leftovers of earlier work must go before the first reading. Freed between the two
        // readings, they would be subtracted from what the rows cost.
        settle();
        const size_t before = heapInUse();
        const int rows = show();
        const size_t after = heapInUse();
        // The counter is assigned, not summed, so the last iteration's figure stays. With 60,600
        // bytes more in use for 101 rows it reads 600.
        state.counters["bytes_per_row"] = double(after - before) / rows;
        state.PauseTiming();
        clear();
        settle();
        state.ResumeTiming();
    }
}

// The Value cell of block `block`'s row labelled `label`.
QModelIndex valueCell(const QAbstractItemModel &model, int block, const QString &label)
{
    // Rows are matched by the text displayed in column 0, the first match winning, and the cell is
    // taken from column 1. An unknown label gives an invalid index, which callers do not test for,
    // so they must ask for a row that exists.
    const QModelIndex classRow = model.index(block, 0);
    for (int row = 0; row < model.rowCount(classRow); ++row) {
        if (model.index(row, 0, classRow).data().toString() == label)
            return model.index(row, 1, classRow);
    }
    return {};
}

QStandardItem *copiedCell(const QModelIndex &cell)
{
    auto *item = new QStandardItem(cell.data().toString());
    const QVariant check = cell.data(Qt::CheckStateRole);
    if (check.isValid()) {
        item->setCheckable(true);
        item->setCheckState(Qt::CheckState(check.toInt()));
    }
    return item;
}

// NAIVE holding what `model` shows: the texts and check states of its cells.
std::unique_ptr<QStandardItemModel> copyOf(const QAbstractItemModel &model)
{
    auto copy = std::make_unique<QStandardItemModel>(0, 2);
    for (int classRow = 0; classRow < model.rowCount(); ++classRow) {
        const QModelIndex parent = model.index(classRow, 0);
        QList<QStandardItem *> shownClassRow{copiedCell(parent), copiedCell(model.index(classRow, 1))};
        for (int row = 0; row < model.rowCount(parent); ++row)
            shownClassRow.front()->appendRow({copiedCell(model.index(row, 0, parent)), copiedCell(model.index(row, 1, parent))});
        copy->appendRow(shownClassRow);
    }
    return copy;
}

// --- A: one object with N dynamic properties ---------------------------

// Shows `object` and paints it, each time in a view emptied again outside
// the measurement.
void measureShowing(benchmark::State &state, QObject &object)
{
    CPropertyTreeView view;
    prepare(view);
    for (auto _ : state) {
        view.setObject(&object);
        view.grab();
        state.PauseTiming();
        view.setObject(nullptr);
        settle();
        state.ResumeTiming();
    }
}

void A_populate(benchmark::State &state)
{
    QObject object;
    fillMixed(object, int(state.range(0)));
    measureShowing(state, object);
}

void A_refreshUnchanged(benchmark::State &state)
{
    QObject object;
    CPropertyTreeView view;
    showFilled(view, object, int(state.range(0)));
    // Nothing changes between the calls, so this is the cost of finding out that there is nothing
    // to do.
    for (auto _ : state)
        view.updateObject(&object);
}

void A_refreshOneAddedOneRemoved(benchmark::State &state)
{
    const int count = int(state.range(0));
    QObject object;
    CPropertyTreeView view;
    showFilled(view, object, count);
    // The two names swap places each turn, and setting an invalid QVariant removes a dynamic
    // property. With N=1000, turn 0 removes p500 and adds q500, turn 1 does the reverse, and the
    // object has 1000 properties after each turn.
    const QByteArray names[] = {"p" + QByteArray::number(count / 2), "q" + QByteArray::number(count / 2)};
    int turn = 0;
    for (auto _ : state) {
        object.setProperty(names[turn].constData(), QVariant());
        object.setProperty(names[1 - turn].constData(), turn);
        view.updateObject(&object);
        freeTakenRows();
        turn = 1 - turn;
    }
}

// Every tenth property goes at once. Between the runs, outside the
// measurement, they come back at the end of the object's names and rows.
// Qt compares every dynamic property name set or taken with all the
// object's names, so at N=100000 filling the object takes some twenty
// seconds and each run's set-up several more: that size runs twice only.
void A_refreshRemoveEveryTenth(benchmark::State &state)
{
    QObject object;
    CPropertyTreeView view;
    showFilled(view, object, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // The names are read afresh in each run because restored properties move to the end, so
        // other ones are taken next time. The list is a copy, which lets the loop remove
        // properties while walking it.
        const QList<QByteArray> names = object.dynamicPropertyNames();
        QVector<QPair<QByteArray, QVariant>> taken;
        for (int i = 0; i < names.size(); i += 10) {
            // The value has to be saved before the next line removes it. At N=100 the indexes 0,
            // 10, ... 90 are taken, ten properties in all.
            taken.append({names.at(i), object.property(names.at(i).constData())});
            object.setProperty(names.at(i).constData(), QVariant());
        }
        state.ResumeTiming();
        view.updateObject(&object);
        freeTakenRows();
        state.PauseTiming();
        for (const auto &property : qAsConst(taken))
            object.setProperty(property.first.constData(), property.second);
        // Brings the view back in step with the restored object and lays it out, so that the next
        // timed refresh sees nothing but the removals.
        view.updateObject(&object);
        view.grab();
        state.ResumeTiming();
    }
}

void A_clear(benchmark::State &state)
{
    QObject object;
    fillMixed(object, int(state.range(0)));
    CPropertyTreeView view;
    prepare(view);
    // The reverse of A_populate: filling is untimed, while clearing is timed together with the
    // deferred deletes it leaves behind.
    for (auto _ : state) {
        state.PauseTiming();
        view.setObject(&object);
        view.grab();
        state.ResumeTiming();
        view.setObject(nullptr);
        freeTakenRows();
    }
}

void A_memory(benchmark::State &state)
{
    QObject object;
    fillMixed(object, int(state.range(0)));
    CPropertyTreeView view;
    prepare(view);
    // The object and the empty, shown view exist before the first reading, so their own heap is
    // not charged to the rows.
    measureHeapPerRow(
        state,
        [&] {
            view.setObject(&object);
            view.grab();
            return shownRows(*view.model());
        },
        [&] { view.setObject(nullptr); });
}

// Heap still in use after N shows and clears of an object and a block,
// against the heap after one warm-up cycle: what a host that switches the
// shown object all day keeps. With `settled`, events are processed after
// every cycle, as between a user's clicks; without, the cycles run in one
// go, as in a host's script.
void A_cycleHeapGrowth(benchmark::State &state)
{
    const int cycles = int(state.range(0));
    const bool settleEachCycle = state.range(1) != 0;
    QObject object;
    fillMixed(object, 100);
    BenchBlock block(0);
    CPropertyTreeView view;
    prepare(view);
    const auto cycle = [&] {
        view.setObject(&object);
        view.addObject(&block);
        view.setObject(nullptr);
        if (settleEachCycle)
            settle();
    };
    for (auto _ : state) {
        // The first cycle allocates things that are kept for good, such as lazily created caches.
        // Running it before the first reading keeps them out of the growth.
        cycle();
        settle();
        const size_t before = heapInUse();
        for (int i = 0; i < cycles; ++i)
            cycle();
        settle();
        // Each reading becomes a double before the subtraction, since the heap may also shrink and
        // an unsigned difference would wrap round to a huge number.
        state.counters["bytes_growth"] = double(heapInUse()) - double(before);
    }
}

// --- Baselines ------------------------------------------------------------

std::unique_ptr<QStandardItemModel> naiveModel(const QObject &object)
{
    // Two columns of plain text, filled from the same dynamic properties that the property view
    // reads. The model owns the items appended to it.
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    for (const QByteArray &name : object.dynamicPropertyNames()) {
        model->appendRow({new QStandardItem(QString::fromUtf8(name)),
                          new QStandardItem(object.property(name.constData()).toString())});
    }
    return model;
}

void NAIVE_populate(benchmark::State &state)
{
    QObject object;
    fillMixed(object, int(state.range(0)));
    QTreeView view;
    prepare(view);
    for (auto _ : state) {
        std::unique_ptr<QStandardItemModel> model = naiveModel(object);
        view.setModel(model.get());
        view.grab();
        // A view does not own its model. It is detached first and the model then deleted, both
        // outside the timing, as the clearing is in A_populate.
        state.PauseTiming();
        view.setModel(nullptr);
        model.reset();
        settle();
        state.ResumeTiming();
    }
}

void NAIVE_memory(benchmark::State &state)
{
    QObject object;
    fillMixed(object, int(state.range(0)));
    QTreeView view;
    prepare(view);
    // Lives outside the two lambdas because one fills it and the other frees it; a local in the
    // first would be gone before the second heap reading.
    std::unique_ptr<QStandardItemModel> model;
    measureHeapPerRow(
        state,
        [&] {
            model = naiveModel(object);
            view.setModel(model.get());
            view.grab();
            // The list is flat, so the top-level count is already the number of shown rows.
            return model->rowCount();
        },
        [&] {
            view.setModel(nullptr);
            model.reset();
        });
}

void FLOOR_readEveryProperty(benchmark::State &state)
{
    QObject object;
    fillMixed(object, int(state.range(0)));
    // The names are fetched once, so the loop times the property reads alone: a refresh that reads
    // every value cannot be faster than this. DoNotOptimize() keeps the unused results from being
    // optimised away.
    const QList<QByteArray> names = object.dynamicPropertyNames();
    for (auto _ : state) {
        for (const QByteArray &name : names)
            benchmark::DoNotOptimize(object.property(name.constData()));
    }
}

// --- B: M blocks ------------------------------------------------------------

// Shows `blocks` in `view`, laid out as the user sees them, each time from
// an empty view.
void measureShowing(benchmark::State &state, CPropertyTreeView &view,
                    const std::vector<std::unique_ptr<BenchBlock>> &blocks)
{
    prepare(view);
    for (auto _ : state) {
        showBlocks(view, blocks);
        view.grab();
        state.PauseTiming();
        view.setObject(nullptr);
        settle();
        state.ResumeTiming();
    }
}

void B_show(benchmark::State &state)
{
    const auto blocks = makeBlocks(int(state.range(0)));
    CPropertyTreeView view;
    measureShowing(state, view, blocks);
}

// Filtering the shown blocks by a parameter name, then showing all again,
// each laid out as the user sees it.
void B_filter(benchmark::State &state)
{
    const auto blocks = makeBlocks(int(state.range(0)));
    CPropertyTreeView view;
    prepare(view);
    showBlocks(view, blocks);
    view.grab();
    bool filtered = false;
    for (auto _ : state) {
        // Iterations alternate between setting and lifting the filter, starting with setting it,
        // so the reported time is an average of the two and not the cost of either.
        filtered = !filtered;
        view.setFilterText(filtered ? QStringLiteral("gain") : QString());
        view.grab();
    }
}

void refreshEachBlock(benchmark::State &state, bool coldCaches)
{
    const auto blocks = makeBlocks(int(state.range(0)));
    CPropertyTreeView view;
    prepare(view);
    showBlocks(view, blocks);
    view.grab();
    for (auto _ : state) {
        // The caches are emptied once per pass over all the blocks, not before each block, and
        // with the clock stopped.
        if (coldCaches) {
            state.PauseTiming();
            evictCaches();
            state.ResumeTiming();
        }
        for (const auto &block : blocks)
            view.updateObject(block.get());
    }
}

void B_refreshEach(benchmark::State &state)
{
    refreshEachBlock(state, false);
}

// The same with cold caches: at M=100 the warm loop above keeps every row
// in the core's own cache, at M=1000 it cannot, so only this one compares
// the work itself.
void B_refreshEachCold(benchmark::State &state)
{
    refreshEachBlock(state, true);
}

void B_memory(benchmark::State &state)
{
    // The blocks are created before the first heap reading, so the figure holds what the view adds
    // for them and not their own properties.
    const auto blocks = makeBlocks(int(state.range(0)));
    CPropertyTreeView view;
    prepare(view);
    measureHeapPerRow(
        state,
        [&] {
            showBlocks(view, blocks);
            view.grab();
            return shownRows(*view.model());
        },
        [&] { view.setObject(nullptr); });
}

// --- C and D: painting and editing in the middle of B --------------------

struct MiddleOfBlocks
{
    explicit MiddleOfBlocks(int count)
        : blocks(makeBlocks(count))
    {
        prepare(view);
        showBlocks(view, blocks);
        // The rows need a layout before scrollTo() can find the position of the middle one. The
        // second grab paints the scrolled position, so the first timed step does not have to.
        view.grab();
        middle = int(blocks.size() / 2);
        view.scrollTo(view.model()->index(middle, 0), QAbstractItemView::PositionAtTop);
        view.grab();
    }

    // Declared before the view, so destroyed after it; the view shows these objects until its end.
    std::vector<std::unique_ptr<BenchBlock>> blocks;
    CPropertyTreeView view;
    int middle = 0;
};

void C_paint(benchmark::State &state)
{
    MiddleOfBlocks scene(int(state.range(0)));
    // The viewport has the same size for each M, so a paint that costs more at M=1000 than at M=10
    // depends on rows that are out of sight.
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.grab());
}

void D_openEditor(benchmark::State &state)
{
    MiddleOfBlocks scene(int(state.range(0)));
    const QModelIndex cell = valueCell(*scene.view.model(), scene.middle, QStringLiteral("tag"));
    // In viewport coordinates, as mouseClick() on the viewport expects. The row has to be visible
    // for this, which is why the scene scrolls its middle block to the top.
    QPoint onCell = scene.view.visualRect(cell).center();
    // Set once before the loop, so each opening is of a property that carries hints.
    scene.view.getProperty(onCell)->setEditorHints(QStringLiteral("maxLength=64; placeholderText=tag;"));
    for (auto _ : state) {
        QTest::mouseClick(scene.view.viewport(), Qt::LeftButton, Qt::NoModifier, onCell);
        state.PauseTiming();
        QWidget *editor = scene.view.indexWidget(cell);
        // SkipWithError() only marks the run as failed and does not leave the loop, hence the
        // break. The reporter ignores such runs, and the summary then shows "not run".
        if (!editor) {
            state.SkipWithError("no editor opened");
            break;
        }
        // Closes the editor and lets its deferred delete happen, so that the next click opens a
        // new one instead of landing in the old.
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        state.ResumeTiming();
    }
}

// A key typed into `editor`, and what it changed painted, as the user
// sees it.
void typeAndShow(QWidget *editor, Qt::Key key)
{
    QTest::keyClick(editor, key);
    QCoreApplication::processEvents();
}

void D_keystroke(benchmark::State &state)
{
    MiddleOfBlocks scene(int(state.range(0)));
    int changes = 0;
    QObject::connect(&scene.view, &CPropertyTreeView::propertyChanged, [&changes] { ++changes; });
    const QModelIndex cell = valueCell(*scene.view.model(), scene.middle, QStringLiteral("description"));
    QTest::mouseClick(scene.view.viewport(), Qt::LeftButton, Qt::NoModifier, scene.view.visualRect(cell).center());
    QWidget *editor = scene.view.indexWidget(cell);
    if (!editor) {
        state.SkipWithError("no editor opened");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        typeAndShow(editor, turn == 0 ? Qt::Key_A : Qt::Key_Backspace);
        turn = 1 - turn;
    }
    if (changes < state.iterations())
        state.SkipWithError("a keystroke did not reach the host");
}

// --- F: blocks edited together ----------------------------------------------

// Blocks of about 50 rows each: the block's own and a dozen more.
std::vector<std::unique_ptr<BenchBlock>> makeBlocksOf50(int count)
{
    std::vector<std::unique_ptr<BenchBlock>> blocks = makeBlocks(count);
    for (const auto &block : blocks)
        fillMixed(*block, 12);
    return blocks;
}

void showBlocksIn(CPropertyTreeView::ObjectLayout layout, benchmark::State &state)
{
    const auto blocks = makeBlocksOf50(int(state.range(0)));
    CPropertyTreeView view;
    view.setObjectLayout(layout);
    measureShowing(state, view, blocks);
}

void F_showStacked(benchmark::State &state)
{
    showBlocksIn(CPropertyTreeView::StackedObjects, state);
}

void F_showShared(benchmark::State &state)
{
    showBlocksIn(CPropertyTreeView::SharedProperties, state);
}

// Blocks of about 50 rows shown in `layout`, laid out once.
struct BlocksOf50Shown
{
    BlocksOf50Shown(int count, CPropertyTreeView::ObjectLayout layout,
                    CPropertyTreeView::ValueDisplay display = CPropertyTreeView::RawValues)
        : BlocksOf50Shown(makeBlocksOf50(count), layout, display)
    {
    }

    BlocksOf50Shown(std::vector<std::unique_ptr<BenchBlock>> shown, CPropertyTreeView::ObjectLayout layout,
                    CPropertyTreeView::ValueDisplay display)
        : blocks(std::move(shown))
    {
        view.setObjectLayout(layout);
        view.setValueDisplay(display);
        prepare(view);
        showBlocks(view, blocks);
        view.grab();
    }

    std::vector<std::unique_ptr<BenchBlock>> blocks;
    CPropertyTreeView view;
};

// A refresh of one block among all edited together: its rows are read
// again, and the shared rows checked against it.
void F_refreshOneShared(benchmark::State &state)
{
    BlocksOf50Shown scene(int(state.range(0)), CPropertyTreeView::SharedProperties);
    QObject *refreshed = scene.blocks[scene.blocks.size() / 2].get();
    for (auto _ : state)
        scene.view.updateObject(refreshed);
}

// --- NAIVE-S: blocks edited together, in a plain tree ------------------------

// Blocks of about 50 rows, with equal values, or each with values of its
// own (range 1) in its dynamic settings and its period.
std::vector<std::unique_ptr<BenchBlock>> makeSharedBlocks(const benchmark::State &state)
{
    std::vector<std::unique_ptr<BenchBlock>> blocks = makeBlocksOf50(int(state.range(0)));
    if (state.range(1) != 0) {
        for (int block = 0; block < int(blocks.size()); ++block) {
            blocks[block]->setProperty("period", 100 + block);
            for (int i = 0; i < 20; ++i)
                blocks[block]->setProperty(QByteArray("setting" + QByteArray::number(i)).constData(), i + block);
        }
    }
    return blocks;
}

// The names and labels of the rows a shared view shows, in its order.
QVector<QPair<QByteArray, QString>> sharedRowsOf(const CPropertyTreeView &view)
{
    QVector<QPair<QByteArray, QString>> rows;
    const QAbstractItemModel &model = *view.model();
    const QModelIndex classRow = model.index(0, 0);
    for (int row = 0; row < model.rowCount(classRow); ++row) {
        const QModelIndex name = model.index(row, 0, classRow);
        rows.append({view.getProperty(name)->name().toUtf8(), name.data().toString()});
    }
    return rows;
}

// NAIVE-S's rows of `blocks`: a row per shared property, with the value
// the blocks hold, none where they differ, each read of every block.
std::unique_ptr<QStandardItemModel> naiveSharedModel(const std::vector<std::unique_ptr<BenchBlock>> &blocks,
                                                     const QVector<QPair<QByteArray, QString>> &rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    auto *classRow = new QStandardItem(QStringLiteral("%1 blocks").arg(blocks.size()));
    for (const auto &row : rows) {
        const QVariant first = blocks.front()->property(row.first.constData());
        const bool mixed = std::any_of(blocks.cbegin() + 1, blocks.cend(), [&row, &first](const auto &block) {
            return block->property(row.first.constData()) != first;
        });
        classRow->appendRow({new QStandardItem(row.second), new QStandardItem(mixed ? QString() : first.toString())});
    }
    model->appendRow({classRow, new QStandardItem});
    return model;
}

// Showing the blocks edited together, laid out and painted once.
void NAIVE_S_show(benchmark::State &state)
{
    const auto blocks = makeSharedBlocks(state);
    CPropertyTreeView shared;
    shared.setObjectLayout(CPropertyTreeView::SharedProperties);
    showBlocks(shared, blocks);
    const auto rows = sharedRowsOf(shared);
    QTreeView naive;
    prepare(naive);
    for (auto _ : state) {
        std::unique_ptr<QStandardItemModel> model = naiveSharedModel(blocks, rows);
        naive.setModel(model.get());
        naive.expandAll();
        naive.grab();
        state.PauseTiming();
        naive.setModel(nullptr);
        model.reset();
        settle();
        state.ResumeTiming();
    }
}

void F_showSharedBlocks(benchmark::State &state)
{
    const auto blocks = makeSharedBlocks(state);
    CPropertyTreeView view;
    view.setObjectLayout(CPropertyTreeView::SharedProperties);
    view.setValueDisplay(CPropertyTreeView::ReadableValues);
    measureShowing(state, view, blocks);
}

// The blocks of `state` edited together, shown readable.
BlocksOf50Shown sharedBlocksShown(const benchmark::State &state)
{
    return BlocksOf50Shown(makeSharedBlocks(state), CPropertyTreeView::SharedProperties,
                           CPropertyTreeView::ReadableValues);
}

// The rows at the top, or the bottom, in view and laid out, with the
// scroll bars that the rows ask for.
void scrollDeep(QTreeView &view, bool bottom)
{
    if (bottom)
        view.scrollToBottom();
    else
        view.scrollToTop();
    QCoreApplication::processEvents();
    view.grab();
}

// Warm paints of a plain tree of what `shown` shows, its texts and check
// states, at the top or the bottom.
void paintNaiveCopy(benchmark::State &state, const QAbstractItemModel &shown, bool bottom)
{
    const std::unique_ptr<QStandardItemModel> copy = copyOf(shown);
    QTreeView naive;
    showExpanded(naive, *copy);
    scrollDeep(naive, bottom);
    for (auto _ : state)
        benchmark::DoNotOptimize(naive.grab());
}

void F_repaintShared(benchmark::State &state)
{
    BlocksOf50Shown scene = sharedBlocksShown(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.grab());
}

void NAIVE_S_repaint(benchmark::State &state)
{
    BlocksOf50Shown scene = sharedBlocksShown(state);
    paintNaiveCopy(state, *scene.view.model(), false);
}

// One value written to every block edited together, and painted.
void F_editSharedShown(benchmark::State &state)
{
    BlocksOf50Shown scene = sharedBlocksShown(state);
    const QModelIndex cell = valueCell(*scene.view.model(), 0, QStringLiteral("setting0"));
    int turn = 0;
    for (auto _ : state) {
        scene.view.model()->setData(cell, 7.0 + turn);
        scene.view.grab();
        turn = 1 - turn;
    }
    if (scene.blocks.back()->property("setting0").toDouble() < 7)
        state.SkipWithError("the edit did not reach the last block");
}

// NAIVE-S writing the same value to every block, its row told, and painted.
void NAIVE_S_edit(benchmark::State &state)
{
    BlocksOf50Shown scene = sharedBlocksShown(state);
    const std::unique_ptr<QStandardItemModel> copy = copyOf(*scene.view.model());
    QTreeView naive;
    showExpanded(naive, *copy);
    const QModelIndex cell = valueCell(*copy, 0, QStringLiteral("setting0"));
    naive.grab();
    int turn = 0;
    for (auto _ : state) {
        const double value = 7.0 + turn;
        for (const auto &block : scene.blocks)
            block->setProperty("setting0", value);
        copy->setData(cell, QString::number(value));
        naive.grab();
        turn = 1 - turn;
    }
}

// A paint of the rows of blocks edited together, readable: each Value cell
// compares the blocks' values.
void F_paintShared(benchmark::State &state)
{
    BlocksOf50Shown scene(int(state.range(0)), CPropertyTreeView::SharedProperties, CPropertyTreeView::ReadableValues);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.grab());
}

// One committed value written to every block edited together ...
void F_editShared(benchmark::State &state)
{
    BlocksOf50Shown scene(int(state.range(0)), CPropertyTreeView::SharedProperties);
    const QModelIndex cell = valueCell(*scene.view.model(), 0, QStringLiteral("setting0"));
    int turn = 0;
    for (auto _ : state) {
        scene.view.model()->setData(cell, 7.0 + turn);
        turn = 1 - turn;
    }
    if (scene.blocks.back()->property("setting0").toDouble() < 7)
        state.SkipWithError("the edit did not reach the last block");
}

// ... against the same value written through each block's own row.
void F_editEachStacked(benchmark::State &state)
{
    BlocksOf50Shown scene(int(state.range(0)), CPropertyTreeView::StackedObjects);
    std::vector<QPersistentModelIndex> cells;
    for (int block = 0; block < int(scene.blocks.size()); ++block)
        cells.emplace_back(valueCell(*scene.view.model(), block, QStringLiteral("setting0")));
    int turn = 0;
    for (auto _ : state) {
        for (const QPersistentModelIndex &cell : cells)
            scene.view.model()->setData(cell, 7.0 + turn);
        turn = 1 - turn;
    }
}

// --- G: the deep rows of one object, against a plain tree ----------------------

constexpr int deepProperties = 10000;

CPropertyTreeView::ValueDisplay displayOf(const benchmark::State &state)
{
    return state.range(0) != 0 ? CPropertyTreeView::ReadableValues : CPropertyTreeView::RawValues;
}

// One object of deep rows shown, values raw or readable (range 0), the top
// or the bottom in view (range 1).
struct DeepRowsShown
{
    explicit DeepRowsShown(const benchmark::State &state)
    {
        fillMixed(object, deepProperties);
        view.setValueDisplay(displayOf(state));
        prepare(view);
        view.setObject(&object);
        scrollDeep(view, state.range(1) != 0);
    }

    QObject object;
    CPropertyTreeView view;
};

void G_paintDeep(benchmark::State &state)
{
    DeepRowsShown scene(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.view.grab());
}

void NAIVE_paintDeep(benchmark::State &state)
{
    DeepRowsShown scene(state);
    paintNaiveCopy(state, *scene.view.model(), state.range(1) != 0);
}

// A keystroke in the same cell of NAIVE, which shows what the scene shows,
// edited in the line edit of Qt's own delegate.
void NAIVE_keystroke(benchmark::State &state)
{
    MiddleOfBlocks scene(int(state.range(0)));
    const std::unique_ptr<QStandardItemModel> copy = copyOf(*scene.view.model());
    QTreeView naive;
    showExpanded(naive, *copy);
    naive.scrollTo(copy->index(scene.middle, 0), QAbstractItemView::PositionAtTop);
    const QModelIndex cell = valueCell(*copy, scene.middle, QStringLiteral("description"));
    naive.setCurrentIndex(cell);
    naive.edit(cell);
    QWidget *editor = naive.indexWidget(cell);
    if (!editor) {
        state.SkipWithError("no editor opened");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        typeAndShow(editor, turn == 0 ? Qt::Key_A : Qt::Key_Backspace);
        turn = 1 - turn;
    }
}

// Showing the object and going to its last rows, as a user who looks for a
// property added last.
void G_firstPaintBottom(benchmark::State &state)
{
    QObject object;
    fillMixed(object, deepProperties);
    CPropertyTreeView view;
    view.setValueDisplay(displayOf(state));
    prepare(view);
    for (auto _ : state) {
        view.setObject(&object);
        scrollDeep(view, true);
        state.PauseTiming();
        view.setObject(nullptr);
        settle();
        state.ResumeTiming();
    }
}

// NAIVE reads every value when it is filled: a Bool is a check box when
// values are readable.
std::unique_ptr<QStandardItemModel> naiveTreeOf(const QObject &object, bool readable)
{
    auto model = std::make_unique<QStandardItemModel>(0, 2);
    auto *classRow = new QStandardItem(QStringLiteral("QObject"));
    for (const QByteArray &name : object.dynamicPropertyNames()) {
        const QVariant value = object.property(name.constData());
        auto *valueItem = new QStandardItem;
        if (readable && value.userType() == QMetaType::Bool) {
            valueItem->setCheckable(true);
            valueItem->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
        } else {
            valueItem->setText(value.toString());
        }
        classRow->appendRow({new QStandardItem(QString::fromUtf8(name)), valueItem});
    }
    model->appendRow({classRow, new QStandardItem});
    return model;
}

void NAIVE_firstPaintBottom(benchmark::State &state)
{
    QObject object;
    fillMixed(object, deepProperties);
    QTreeView naive;
    prepare(naive);
    for (auto _ : state) {
        std::unique_ptr<QStandardItemModel> model = naiveTreeOf(object, displayOf(state) == CPropertyTreeView::ReadableValues);
        naive.setModel(model.get());
        naive.expandAll();
        scrollDeep(naive, true);
        state.PauseTiming();
        naive.setModel(nullptr);
        model.reset();
        settle();
        state.ResumeTiming();
    }
}

// --- Huge objects: 100,000 and 200,000 dynamic properties --------------------

// An object of `count` mixed dynamic properties, made once for every
// benchmark that asks: Qt looks each new name up among all before it.
const QObject &hugeObject(int count)
{
    static auto *objects = new std::map<int, std::unique_ptr<QObject>>;
    std::unique_ptr<QObject> &object = (*objects)[count];
    if (!object) {
        object = std::make_unique<QObject>();
        fillMixed(*object, count);
    }
    return *object;
}

// A plain tree set up as the property view is: rows one line high,
// alternating colours, its palette.
void prepareAsPropertyView(QTreeView &view)
{
    view.setUniformRowHeights(true);
    view.setAlternatingRowColors(true);
    view.setPalette(QPalette(Qt::lightGray));
    prepare(view);
}

// FLOOR-MI of `object`: the labels and raw values of its dynamic
// properties, as prebuilt texts.
struct FloorTexts
{
    explicit FloorTexts(const QObject &object)
    {
        for (const QByteArray &name : object.dynamicPropertyNames()) {
            labels.append(QString::fromUtf8(name));
            values.append(object.property(name.constData()).toString());
        }
    }

    std::unique_ptr<FloorModel> model() const
    {
        return std::make_unique<FloorModel>(QStringLiteral("QObject"), labels, values);
    }

    // NAIVE's tree of the same texts.
    std::unique_ptr<QStandardItemModel> naiveModel() const
    {
        auto model = std::make_unique<QStandardItemModel>(0, 2);
        auto *classRow = new QStandardItem(QStringLiteral("QObject"));
        for (int row = 0; row < labels.size(); ++row)
            classRow->appendRow({new QStandardItem(labels.at(row)), new QStandardItem(values.at(row))});
        model->appendRow({classRow, new QStandardItem});
        return model;
    }

    QStringList labels;
    QStringList values;
};

// The texts of hugeObject(`count`), read once: each read looks the name up.
const FloorTexts &hugeTexts(int count)
{
    static auto *texts = new std::map<int, std::unique_ptr<FloorTexts>>;
    std::unique_ptr<FloorTexts> &shown = (*texts)[count];
    if (!shown)
        shown = std::make_unique<FloorTexts>(hugeObject(count));
    return *shown;
}

// The first jump to the bottom of a shown object, painted: the rows there
// are read for the first time.
void G_jumpToBottom(benchmark::State &state)
{
    const QObject &object = hugeObject(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<CPropertyTreeView>();
        prepare(*view);
        view->setObject(const_cast<QObject *>(&object));
        view->grab();
        state.ResumeTiming();
        scrollDeep(*view, true);
        state.PauseTiming();
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

// The same jump in views whose rows were made beforehand, as tree items or
// as prebuilt texts.
void jumpToBottomIn(benchmark::State &state, const std::function<std::unique_ptr<QAbstractItemModel>()> &makeModel,
                    const std::function<void(QTreeView &)> &prepareView)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QAbstractItemModel> model = makeModel();
        auto view = std::make_unique<QTreeView>();
        prepareView(*view);
        view->setModel(model.get());
        view->expand(model->index(0, 0));
        view->grab();
        state.ResumeTiming();
        scrollDeep(*view, true);
        state.PauseTiming();
        view.reset();
        model.reset();
        settle();
        state.ResumeTiming();
    }
}

void NAIVE_jumpToBottom(benchmark::State &state)
{
    const FloorTexts &texts = hugeTexts(int(state.range(0)));
    jumpToBottomIn(state, [&texts]() -> std::unique_ptr<QAbstractItemModel> { return texts.naiveModel(); }, prepare);
}

void FLOOR_MI_jumpToBottom(benchmark::State &state)
{
    const FloorTexts &texts = hugeTexts(int(state.range(0)));
    jumpToBottomIn(state, [&texts]() -> std::unique_ptr<QAbstractItemModel> { return texts.model(); },
                   prepareAsPropertyView);
}

// Showing the object and painting its top rows.
void G_populateHuge(benchmark::State &state)
{
    QObject &object = const_cast<QObject &>(hugeObject(int(state.range(0))));
    CPropertyTreeView view;
    prepare(view);
    for (auto _ : state) {
        view.setObject(&object);
        view.grab();
        state.PauseTiming();
        view.setObject(nullptr);
        settle();
        state.ResumeTiming();
    }
}

void FLOOR_MI_populate(benchmark::State &state)
{
    const FloorTexts &texts = hugeTexts(int(state.range(0)));
    QTreeView view;
    prepareAsPropertyView(view);
    for (auto _ : state) {
        std::unique_ptr<FloorModel> model = texts.model();
        view.setModel(model.get());
        view.expand(model->index(0, 0));
        view.grab();
        state.PauseTiming();
        view.setModel(nullptr);
        model.reset();
        settle();
        state.ResumeTiming();
    }
}

// --- H: filtering, against a proxy -------------------------------------------

const QStringList blockKeys{QStringLiteral("p"), QStringLiteral("po"), QStringLiteral("poi"), QStringLiteral("poin"),
                            QStringLiteral("point")};
const QStringList deepKeys{QStringLiteral("p"), QStringLiteral("p1"), QStringLiteral("p12"), QStringLiteral("p123"),
                           QStringLiteral("p1234")};

// What each step of a filter benchmark does: from `before`, outside the
// measurement, to `after`, key by key.
struct FilterSteps
{
    QStringList before;
    QStringList after;
};

FilterSteps stepsOf(const benchmark::State &state)
{
    switch (state.range(0)) {
    case 0: // typing over the blocks
        return {{QString()}, blockKeys};
    case 1: // clearing a filter that hides all but one row of each block
        return {{QStringLiteral("gain")}, {QString()}};
    case 2: // the key that hides every row
        return {{QStringLiteral("gain")}, {QStringLiteral("gainz")}};
    default: // typing over one object's deep rows
        return {{QString()}, deepKeys};
    }
}

// The shown objects of a filter benchmark: blocks, or one deep object for
// the typing over deep rows.
struct FilterScene
{
    explicit FilterScene(const benchmark::State &state)
        : blocks(state.range(0) == 3 ? decltype(blocks)() : makeBlocksOf50(1000))
    {
        prepare(view);
        if (blocks.empty()) {
            fillMixed(deep, deepProperties);
            view.setObject(&deep);
        } else {
            showBlocks(view, blocks);
        }
        view.grab();
    }

    std::vector<std::unique_ptr<BenchBlock>> blocks;
    QObject deep;
    CPropertyTreeView view;
};

// `restore` runs after the steps before, outside the measurement.
template <typename Filter, typename Restore>
void measureFilterSteps(benchmark::State &state, QWidget &view, Filter filter, Restore restore)
{
    const FilterSteps steps = stepsOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString &text : steps.before)
            filter(text);
        restore();
        view.grab();
        state.ResumeTiming();
        for (const QString &text : steps.after) {
            filter(text);
            view.grab();
        }
    }
}

void H_filter(benchmark::State &state)
{
    FilterScene scene(state);
    measureFilterSteps(
        state, scene.view, [&scene](const QString &text) { scene.view.setFilterText(text); }, [] {});
}

// Shows `source` behind `proxy`, a recursive filter that ignores case, in
// `view`, every row expanded and laid out.
void showFiltered(QTreeView &view, QSortFilterProxyModel &proxy, QAbstractItemModel &source)
{
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setSourceModel(&source);
    showExpanded(view, proxy);
    view.grab();
}

// The same rows, with their labels, behind a recursive filter proxy. Rows
// the proxy takes away come back collapsed: the set-up expands them.
void PROXY_filter(benchmark::State &state)
{
    FilterScene scene(state);
    const std::unique_ptr<QStandardItemModel> copy = copyOf(*scene.view.model());
    QSortFilterProxyModel proxy;
    QTreeView view;
    showFiltered(view, proxy, *copy);
    measureFilterSteps(
        state, view, [&proxy](const QString &text) { proxy.setFilterFixedString(text); },
        [&view] { view.expandAll(); });
}

// --- I: row order -----------------------------------------------------------

// One object of deep rows, shown; refreshed between the runs, outside the
// measurement, so that each switch sorts the rows afresh.
void I_sortRows(benchmark::State &state)
{
    QObject deep;
    fillMixed(deep, deepProperties);
    CPropertyTreeView view;
    prepare(view);
    view.setObject(&deep);
    view.grab();
    for (auto _ : state) {
        view.setRowOrder(CPropertyTreeView::AlphabeticalOrder);
        view.grab();
        state.PauseTiming();
        view.setRowOrder(CPropertyTreeView::DeclaredOrder);
        view.updateObject(&deep);
        view.grab();
        state.ResumeTiming();
    }
}

// The same rows, with their labels, behind a proxy that sorts them.
void PROXY_sort(benchmark::State &state)
{
    QObject deep;
    fillMixed(deep, deepProperties);
    CPropertyTreeView shown;
    shown.setObject(&deep);
    const std::unique_ptr<QStandardItemModel> copy = copyOf(*shown.model());
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(copy.get());
    QTreeView view;
    showExpanded(view, proxy);
    view.grab();
    for (auto _ : state) {
        proxy.sort(0);
        view.grab();
        state.PauseTiming();
        proxy.sort(-1);
        view.grab();
        state.ResumeTiming();
    }
}

// --- I: groups and filter options ------------------------------------------

// One object of deep rows, in 100 groups of 100 rows (range 1) or in none
// (range 0): the show and its first paint.
void I_showGroups(benchmark::State &state)
{
    QObject deep;
    fillMixed(deep, deepProperties);
    for (int i = 0; state.range(0) != 0 && i < deepProperties; ++i) {
        const QByteArray name = "p" + QByteArray::number(i);
        PropertyAnnotations::setGroup(&deep, name.constData(), QStringLiteral("Group %1").arg(i / 100));
    }
    measureShowing(state, deep);
}

// Deep rows of which every tenth differs from its default; the filter
// keeps those (range 0), or the rows whose value text holds "text 12"
// (range 1).
struct FilterOptionScene
{
    static constexpr const char *valueText = "text 12";

    FilterOptionScene()
    {
        fillMixed(deep, deepProperties);
        for (int i = 0; i < deepProperties; ++i) {
            const QByteArray name = "p" + QByteArray::number(i);
            const QVariant value = deep.property(name.constData());
            PropertyAnnotations::setDefault(&deep, name.constData(), i % 10 == 0 ? QVariant(QStringLiteral("other")) : value);
        }
    }

    QObject deep;
};

void I_filterOptions(benchmark::State &state)
{
    FilterOptionScene scene;
    CPropertyTreeView view;
    prepare(view);
    view.setObject(&scene.deep);
    view.grab();
    const bool modified = state.range(0) == 0;
    for (auto _ : state) {
        if (modified) {
            view.setFilterOptions(CPropertyTreeView::OnlyModified);
        } else {
            view.setFilterOptions(CPropertyTreeView::MatchValues);
            view.setFilterText(QString::fromLatin1(FilterOptionScene::valueText));
        }
        view.grab();
        state.PauseTiming();
        view.setFilterText(QString());
        view.setFilterOptions(CPropertyTreeView::MatchLabels);
        view.grab();
        state.ResumeTiming();
    }
}

// The same rows behind a recursive filter proxy: of a role marking the
// modified ones, or of the Value column's text.
void PROXY_filterOptions(benchmark::State &state)
{
    FilterOptionScene scene;
    CPropertyTreeView shown;
    shown.setObject(&scene.deep);
    const std::unique_ptr<QStandardItemModel> copy = copyOf(*shown.model());
    const QModelIndex classRow = copy->index(0, 0);
    for (int row = 0; row < copy->rowCount(classRow); ++row) {
        if (shown.isValueModified(shown.model()->index(row, 0, shown.model()->index(0, 0))))
            copy->setData(copy->index(row, 0, classRow), QStringLiteral("modified"), Qt::UserRole);
    }
    QSortFilterProxyModel proxy;
    QTreeView view;
    showFiltered(view, proxy, *copy);
    const bool modified = state.range(0) == 0;
    proxy.setFilterRole(modified ? Qt::UserRole : Qt::DisplayRole);
    proxy.setFilterKeyColumn(modified ? 0 : 1);
    for (auto _ : state) {
        proxy.setFilterFixedString(modified ? QStringLiteral("modified") : QString::fromLatin1(FilterOptionScene::valueText));
        view.grab();
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        view.expandAll();
        view.grab();
        state.ResumeTiming();
    }
}

// --- J: compound values as fields -------------------------------------------

// Deep rows of rects (range 1) or of ints (range 0), of which the view
// shows the rects' fields.
struct CompoundScene
{
    explicit CompoundScene(bool rects)
    {
        for (int i = 0; i < deepProperties; ++i) {
            const QByteArray name = "p" + QByteArray::number(i);
            object.setProperty(name.constData(), rects ? QVariant(QRect(i, i % 100, 300, 200)) : QVariant(i));
        }
        view.setCompoundValues(CPropertyTreeView::CompoundAsFields);
        prepare(view);
    }

    QObject object;
    CPropertyTreeView view;
};

// The show and first paint, the rects' rows collapsed.
void J_showCompound(benchmark::State &state)
{
    CompoundScene scene(state.range(0) != 0);
    for (auto _ : state) {
        scene.view.setObject(&scene.object);
        scene.view.grab();
        state.PauseTiming();
        scene.view.setObject(nullptr);
        settle();
        state.ResumeTiming();
    }
}

void J_memory(benchmark::State &state)
{
    CompoundScene scene(state.range(0) != 0);
    measureHeapPerRow(
        state,
        [&] {
            scene.view.setObject(&scene.object);
            scene.view.grab();
            return shownRows(*scene.view.model());
        },
        [&] { scene.view.setObject(nullptr); });
}

// Every rect's row expanded, its field rows made, laid out and painted.
void J_expandAll(benchmark::State &state)
{
    CompoundScene scene(true);
    scene.view.setObject(&scene.object);
    scene.view.grab();
    for (auto _ : state) {
        scene.view.expandAll();
        QCoreApplication::processEvents();
        scene.view.grab();
        state.PauseTiming();
        scene.view.setObject(nullptr);
        settle();
        scene.view.setObject(&scene.object);
        scene.view.grab();
        state.ResumeTiming();
    }
}

// NAIVE holding the same tree: each rect's row with its four field rows.
void NAIVE_expandAll(benchmark::State &state)
{
    CompoundScene scene(true);
    scene.view.setObject(&scene.object);
    scene.view.expandAll();
    QCoreApplication::processEvents();
    QStandardItemModel copy(0, 2);
    const QAbstractItemModel &shown = *scene.view.model();
    const QModelIndex classRow = shown.index(0, 0);
    QList<QStandardItem *> shownClassRow{copiedCell(classRow), copiedCell(shown.index(0, 1))};
    for (int row = 0; row < shown.rowCount(classRow); ++row) {
        const QModelIndex name = shown.index(row, 0, classRow);
        QList<QStandardItem *> copied{copiedCell(name), copiedCell(name.siblingAtColumn(1))};
        for (int field = 0; field < shown.rowCount(name); ++field)
            copied.front()->appendRow({copiedCell(shown.index(field, 0, name)), copiedCell(shown.index(field, 1, name))});
        shownClassRow.front()->appendRow(copied);
    }
    copy.appendRow(shownClassRow);
    QTreeView view;
    prepare(view);
    view.setModel(&copy);
    view.expand(copy.index(0, 0));
    view.grab();
    for (auto _ : state) {
        view.expandAll();
        view.grab();
        state.PauseTiming();
        view.collapseAll();
        view.expand(copy.index(0, 0));
        view.grab();
        state.ResumeTiming();
    }
}

// One write of a rect's width field (range 1), or of an int row (range 0),
// in turn to two values, with its repaint.
void J_edit(benchmark::State &state)
{
    const bool field = state.range(0) != 0;
    CompoundScene scene(field);
    scene.view.setObject(&scene.object);
    scene.view.grab();
    const QModelIndex row = scene.view.model()->index(0, 0, scene.view.model()->index(0, 0));
    scene.view.expand(row);
    QCoreApplication::processEvents();
    const QModelIndex cell = field ? scene.view.model()->index(2, 1, row) : row.siblingAtColumn(1);
    if (!cell.isValid()) {
        state.SkipWithError("no cell to edit");
        return;
    }
    scene.view.grab();
    int turn = 0;
    for (auto _ : state) {
        scene.view.model()->setData(cell, turn == 0 ? 310 : 300);
        scene.view.grab();
        turn = 1 - turn;
    }
}

// --- E: editor hints --------------------------------------------------------

QString hintText(int length, bool terminated)
{
    // The extra repeat makes the text long enough to be cut to exactly `length`, and the cut may
    // fall inside a pair. For 1000 characters, 1000 / 13 + 1 = 77 repeats give 1001, cut to 76
    // whole pairs and "maxLength=64". The other unit has no semicolon anywhere, so its text is one
    // unbroken run.
    const QString unit = terminated ? QStringLiteral("maxLength=64;") : QStringLiteral("a=");
    return unit.repeated(length / unit.size() + 1).left(length);
}

void E_hints(benchmark::State &state, bool terminated)
{
    BenchBlock block(0);
    CPropertyTreeView view;
    prepare(view);
    view.setObject(&block);
    const QModelIndex cell = valueCell(*view.model(), 0, QStringLiteral("tag"));
    // Relies on the view's model keeping a CProperty pointer in its indexes. The hints are set
    // once, so the loop times only what the delegate does with them.
    static_cast<CProperty *>(cell.internalPointer())->setEditorHints(hintText(int(state.range(0)), terminated));
    QStyleOptionViewItem option;
    option.initFrom(&view);
    for (auto _ : state) {
        // The delegate is called directly, without click or focus handling. The pointer deletes
        // the editor at the end of each iteration, so its destruction is part of the time.
        std::unique_ptr<QWidget> editor(view.getQVariantDelegate()->createEditor(view.viewport(), option, cell));
        benchmark::DoNotOptimize(editor.get());
    }
}

void E_hintsPairs(benchmark::State &state)
{
    E_hints(state, true);
}

void E_hintsWithoutFinalSemicolon(benchmark::State &state)
{
    E_hints(state, false);
}

} // namespace

BENCHMARK(A_populate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(A_refreshUnchanged)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(A_refreshOneAddedOneRemoved)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(A_refreshRemoveEveryTenth)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(A_refreshRemoveEveryTenth)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(A_clear)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(A_memory)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(A_cycleHeapGrowth)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"cycles", "settled"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_populate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_memory)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FLOOR_readEveryProperty)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(B_show)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(B_filter)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(B_refreshEach)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(B_refreshEachCold)->Arg(10)->Arg(100)->Arg(1000)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(B_memory)->Arg(10)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(C_paint)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(D_openEditor)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(D_keystroke)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_keystroke)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(F_showStacked)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(F_showShared)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(F_refreshOneShared)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(F_paintShared)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(F_editShared)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(F_editEachStacked)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(G_jumpToBottom)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_jumpToBottom)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FLOOR_MI_jumpToBottom)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(G_populateHuge)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FLOOR_MI_populate)->Arg(200000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(F_showSharedBlocks)->ArgNames({"blocks", "own"})->ArgsProduct({{100, 5000}, {0}})->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_S_show)->ArgNames({"blocks", "own"})->Args({5000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(F_repaintShared)->ArgNames({"blocks", "own"})->ArgsProduct({{10, 5000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_S_repaint)->ArgNames({"blocks", "own"})->ArgsProduct({{5000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(F_editSharedShown)->ArgNames({"blocks", "own"})->Args({5000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_S_edit)->ArgNames({"blocks", "own"})->Args({5000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(G_paintDeep)->ArgNames({"readable", "bottom"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_paintDeep)->ArgNames({"readable", "bottom"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(G_firstPaintBottom)->ArgName("readable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_firstPaintBottom)->ArgName("readable")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(H_filter)->ArgName("steps")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(PROXY_filter)->ArgName("steps")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(I_sortRows)->Unit(benchmark::kMillisecond);
BENCHMARK(PROXY_sort)->Unit(benchmark::kMillisecond);
BENCHMARK(I_showGroups)->ArgName("groups")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(I_filterOptions)->ArgName("values")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PROXY_filterOptions)->ArgName("values")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(J_showCompound)->ArgName("rects")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(J_memory)->ArgName("rects")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(J_expandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(NAIVE_expandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(J_edit)->ArgName("field")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(E_hintsPairs)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(E_hintsWithoutFinalSemicolon)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

namespace {

// One row of the summary table. A negative `value` stands for a figure that was not measured.
// `limit` is only the printed text; `met` is worked out from a separate number.
struct Target
{
    const char *figure;
    double value;
    const char *unit;
    const char *limit;
    bool met;
};

void printSummary(const SummaryReporter &reporter)
{
    const auto ms = [&reporter](const char *name) { return reporter.milliseconds(name); };
    const auto ratio = [&ms](const char *top, const char *bottom) {
        const double a = ms(top);
        const double b = ms(bottom);
        return a < 0 || b <= 0 ? -1.0 : a / b;
    };
    const auto bytes = [&reporter](const char *name) { return reporter.counter(name, "bytes_per_row"); };
    const auto within = [](double value, double limit) { return value >= 0 && value <= limit; };
    // KB per 1,000 cycles: the 10,000-cycle run less the 1,000-cycle one, which
    // cancels what the first cycles leave in glibc's per-thread cache, counted
    // as in use. Less than nothing is that cache's noise.
    const auto growthPer1000 = [&reporter, &ms](bool settled) {
        const std::string suffix = settled ? "/settled:1/iterations:1" : "/settled:0/iterations:1";
        const std::string few = "A_cycleHeapGrowth/cycles:1000" + suffix;
        const std::string many = "A_cycleHeapGrowth/cycles:10000" + suffix;
        if (ms(few.c_str()) < 0 || ms(many.c_str()) < 0)
            return -1.0;
        const double growth = reporter.counter(many, "bytes_growth") - reporter.counter(few, "bytes_growth");
        return std::max(0.0, growth / 9) / 1024;
    };

    std::vector<Target> targets;
    const auto add = [&targets, &within](const char *figure, double value, const char *unit,
                                         const char *limit, double limitValue) {
        targets.push_back({figure, value, unit, limit, within(value, limitValue)});
    };
    add("A populate N=1000 / NAIVE populate N=1000", ratio("A_populate/1000", "NAIVE_populate/1000"), "x", "<= 1.5", 1.5);
    add("A refresh unchanged / populate, N=1000", ratio("A_refreshUnchanged/1000", "A_populate/1000"), "x", "<= 0.25", 0.25);
    add("A refresh unchanged / populate, N=10000", ratio("A_refreshUnchanged/10000", "A_populate/10000"), "x", "<= 0.25", 0.25);
    add("A refresh unchanged growth 1000 -> 10000", ratio("A_refreshUnchanged/10000", "A_refreshUnchanged/1000"), "x", "<= 12", 12);
    add("A refresh +1/-1 growth 1000 -> 10000", ratio("A_refreshOneAddedOneRemoved/10000", "A_refreshOneAddedOneRemoved/1000"), "x", "<= 12", 12);
    add("A refresh removing every 10th growth 10000 -> 100000",
        ratio("A_refreshRemoveEveryTenth/100000/iterations:2", "A_refreshRemoveEveryTenth/10000"), "x", "<= 12", 12);
    add("A populate growth 1000 -> 10000", ratio("A_populate/10000", "A_populate/1000"), "x", "<= 12", 12);
    add("B show growth 100 -> 1000", ratio("B_show/1000", "B_show/100"), "x", "<= 12", 12);
    add("B filter / show, M=1000", ratio("B_filter/1000", "B_show/1000"), "x", "<= 0.5", 0.5);
    add("B refresh each growth 100 -> 1000, cold caches",
        ratio("B_refreshEachCold/1000/iterations:20", "B_refreshEachCold/100/iterations:20"), "x", "<= 12", 12);
    add("C paint M=1000 / M=10", ratio("C_paint/1000", "C_paint/10"), "x", "<= 1.5", 1.5);
    add("D open editor M=1000 / M=10", ratio("D_openEditor/1000", "D_openEditor/10"), "x", "<= 1.5", 1.5);
    add("D keystroke M=1000 / M=10", ratio("D_keystroke/1000", "D_keystroke/10"), "x", "<= 1.5", 1.5);
    add("D keystroke in a line edit / NAIVE's, M=1000", ratio("D_keystroke/1000", "NAIVE_keystroke/1000"), "x",
        "<= 1.0", 1.0);
    add("E hints without final ; at 100,000 characters", ms("E_hintsWithoutFinalSemicolon/100000"), "ms", "< 5", 5);
    add("E hints pairs growth 10,000 -> 100,000", ratio("E_hintsPairs/100000", "E_hintsPairs/10000"), "x", "<= 12", 12);
    add("E hints without ; growth 10,000 -> 100,000",
        ratio("E_hintsWithoutFinalSemicolon/100000", "E_hintsWithoutFinalSemicolon/10000"), "x", "<= 12", 12);
    add("F shared show / stacked show, M=1000", ratio("F_showShared/1000", "F_showStacked/1000"), "x", "<= 1.5", 1.5);
    add("F shared refresh of one growth 100 -> 1000",
        ratio("F_refreshOneShared/1000", "F_refreshOneShared/100"), "x", "<= 12", 12);
    add("F shared edit of 1000 / 1000 single-row writes", ratio("F_editShared/1000", "F_editEachStacked/1000"), "x",
        "<= 2", 2);
    add("G first jump to the bottom of 100,000 / NAIVE's",
        ratio("G_jumpToBottom/100000/iterations:3", "NAIVE_jumpToBottom/100000/iterations:3"), "x", "<= 1.5", 1.5);
    add("G first jump to the bottom of 100,000 / FLOOR-MI's",
        ratio("G_jumpToBottom/100000/iterations:3", "FLOOR_MI_jumpToBottom/100000/iterations:3"), "x", "<= 2", 2);
    add("G populate + first paint, 200,000 rows / FLOOR-MI",
        ratio("G_populateHuge/200000/iterations:3", "FLOOR_MI_populate/200000/iterations:3"), "x", "<= 3", 3);
    add("F shared repaint growth 10 -> 5000, equal values",
        ratio("F_repaintShared/blocks:5000/own:0", "F_repaintShared/blocks:10/own:0"), "x", "<= 1.5", 1.5);
    add("F shared repaint growth 10 -> 5000, own values",
        ratio("F_repaintShared/blocks:5000/own:1", "F_repaintShared/blocks:10/own:1"), "x", "<= 1.5", 1.5);
    add("F shared repaint / NAIVE-S, 5000, equal values",
        ratio("F_repaintShared/blocks:5000/own:0", "NAIVE_S_repaint/blocks:5000/own:0"), "x", "<= 1.5", 1.5);
    add("F shared repaint / NAIVE-S, 5000, own values",
        ratio("F_repaintShared/blocks:5000/own:1", "NAIVE_S_repaint/blocks:5000/own:1"), "x", "<= 1.5", 1.5);
    add("F shared show growth 100 -> 5000 blocks",
        ratio("F_showSharedBlocks/blocks:5000/own:0", "F_showSharedBlocks/blocks:100/own:0"), "x", "<= 60", 60);
    add("F shared show / NAIVE-S, 5000 blocks",
        ratio("F_showSharedBlocks/blocks:5000/own:0", "NAIVE_S_show/blocks:5000/own:0"), "x", "<= 2", 2);
    add("F shared edit to 5000 blocks, painted / NAIVE-S",
        ratio("F_editSharedShown/blocks:5000/own:0", "NAIVE_S_edit/blocks:5000/own:0"), "x", "<= 2", 2);
    const auto deep = [](const char *benchmark, bool readable, bool bottom) {
        return std::string(benchmark) + (readable ? "/readable:1" : "/readable:0") + (bottom ? "/bottom:1" : "/bottom:0");
    };
    static const char *const deepFigures[2][2]
        = {{"G warm paint, top of 10,000, raw / NAIVE", "G warm paint, bottom of 10,000, raw / NAIVE"},
           {"G warm paint, top of 10,000, readable / NAIVE", "G warm paint, bottom of 10,000, readable / NAIVE"}};
    for (const bool readable : {false, true}) {
        for (const bool bottom : {false, true}) {
            add(deepFigures[readable][bottom],
                ratio(deep("G_paintDeep", readable, bottom).c_str(), deep("NAIVE_paintDeep", readable, bottom).c_str()),
                "x", "<= 1.0", 1.0);
        }
    }
    add("G show + bottom paint, raw / NAIVE fill + jump",
        ratio("G_firstPaintBottom/readable:0", "NAIVE_firstPaintBottom/readable:0"), "x", "<= 0.5", 0.5);
    add("G show + bottom paint, readable / NAIVE fill + jump",
        ratio("G_firstPaintBottom/readable:1", "NAIVE_firstPaintBottom/readable:1"), "x", "<= 0.5", 0.5);
    add("H typing 5 keys, M=1000 x 50 / showing them", ratio("H_filter/steps:0", "F_showStacked/1000"), "x", "<= 0.5",
        0.5);
    add("H clearing a filter / QSortFilterProxyModel", ratio("H_filter/steps:1", "PROXY_filter/steps:1"), "x",
        "<= 1.0", 1.0);
    add("H hiding every row / QSortFilterProxyModel", ratio("H_filter/steps:2", "PROXY_filter/steps:2"), "x",
        "<= 1.0", 1.0);
    add("H typing over 10,000 rows / QSortFilterProxyModel", ratio("H_filter/steps:3", "PROXY_filter/steps:3"), "x",
        "<= 1.0", 1.0);
    add("I sorting 10,000 rows / QSortFilterProxyModel sort()", ratio("I_sortRows", "PROXY_sort"), "x", "<= 1.0", 1.0);
    add("I showing 10,000 rows in 100 groups / in none", ratio("I_showGroups/groups:1", "I_showGroups/groups:0"),
        "x", "<= 1.2", 1.2);
    add("I only modified of 10,000 rows / QSortFilterProxyModel",
        ratio("I_filterOptions/values:0", "PROXY_filterOptions/values:0"), "x", "<= 1.0", 1.0);
    add("I matching values of 10,000 rows / QSortFilterProxyModel",
        ratio("I_filterOptions/values:1", "PROXY_filterOptions/values:1"), "x", "<= 1.0", 1.0);
    add("J show of 10,000 rects, collapsed / of 10,000 ints", ratio("J_showCompound/rects:1", "J_showCompound/rects:0"),
        "x", "<= 1.1", 1.1);
    {
        const double perRow = bytes("J_memory/rects:1/iterations:1") / bytes("J_memory/rects:0/iterations:1");
        targets.push_back({"J bytes per row, rects / ints", perRow, "x", "0.9 - 1.1", perRow >= 0.9 && perRow <= 1.1});
    }
    add("J expanding 10,000 rects' fields / NAIVE tree", ratio("J_expandAll", "NAIVE_expandAll"), "x", "<= 1.0", 1.0);
    add("J editing a field / editing an int row", ratio("J_edit/field:1", "J_edit/field:0"), "x", "<= 1.5", 1.5);
    add("Memory A N=10000", bytes("A_memory/10000/iterations:1"), "B/row", "<= 800", 800);
#if QT_VERSION_MAJOR >= 6
    add("Memory A N=10000, Qt 6", bytes("A_memory/10000/iterations:1"), "B/row", "<= 680", 680);
#else
    add("Memory A N=10000, Qt 5", bytes("A_memory/10000/iterations:1"), "B/row", "<= 560", 560);
#endif
    add("Memory B M=1000", bytes("B_memory/1000/iterations:1"), "B/row", "<= 800", 800);
    // The live heap stays put; the cache's noise is under 1 KB. A block kept
    // per cycle would add at least 32 KB, and QTreeView's expanded set, left
    // to grow without events, added 26 KB.
    add("Heap growth / 1,000 setObject/clear, no events", growthPer1000(false), "KB", "<= 4", 4);
    add("Heap growth / 1,000 setObject/clear, with events", growthPer1000(true), "KB", "<= 4", 4);

    std::printf("\nSummary (%u cores; medians of the repetitions)\n\n", std::thread::hardware_concurrency());
    std::printf("| %-52s | %12s | %-8s | %-6s |\n", "figure", "value", "target", "met");
    std::printf("|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(14, '-').c_str(),
                std::string(10, '-').c_str(), std::string(8, '-').c_str());
    for (const Target &target : targets) {
        if (target.value < 0) {
            std::printf("| %-52s | %12s | %-8s | %-6s |\n", target.figure, "not run", target.limit, "-");
            continue;
        }
        char value[32];
        std::snprintf(value, sizeof value, "%.3f %s", target.value, target.unit);
        std::printf("| %-52s | %12s | %-8s | %-6s |\n", target.figure, value, target.limit,
                    target.met ? "yes" : "NO");
    }
    std::printf("\nReference figures (ms): A populate N=1000 %.3f, N=10000 %.3f; NAIVE populate N=1000 %.3f, "
                "N=10000 %.3f; A clear N=1000 %.3f, N=10000 %.3f; FLOOR N=1000 %.3f, N=10000 %.3f; "
                "NAIVE memory N=10000 %.0f B/row; B refresh each in a warm loop M=100 %.3f, M=1000 %.3f "
                "(growth %.1fx, cache-bound)\n",
                ms("A_populate/1000"), ms("A_populate/10000"), ms("NAIVE_populate/1000"),
                ms("NAIVE_populate/10000"), ms("A_clear/1000"), ms("A_clear/10000"),
                ms("FLOOR_readEveryProperty/1000"), ms("FLOOR_readEveryProperty/10000"),
                bytes("NAIVE_memory/10000/iterations:1"), ms("B_refreshEach/100"), ms("B_refreshEach/1000"),
                ratio("B_refreshEach/1000", "B_refreshEach/100"));
    std::printf("F paint of blocks edited together, readable (ms): M=10 %.3f, M=1000 %.3f\n", ms("F_paintShared/10"),
                ms("F_paintShared/1000"));
}

// Removes `flag` from the arguments; true when it was there.
bool takeFlag(int &argc, char **argv, const char *flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0) {
            // Moves the argc - i pointers behind the flag down by one, the closing null pointer
            // included: with argc 3 and the flag at 1, argv[2] and argv[3] move. Only the first
            // occurrence is removed.
            std::memmove(argv + i, argv + i + 1, size_t(argc - i) * sizeof(char *));
            --argc;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so this has to come first.
    // A platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to be taken out before the library checks the arguments, because it would reject a flag
    // it does not know.
    const bool summary = takeFlag(argc, argv, "--summary");
    // Qt is shown the program name only, which leaves the benchmark flags to the library.
    // QApplication keeps a reference to this variable, so it must live as long as `app`.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (summary)
        printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
