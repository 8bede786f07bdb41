/*
 * Builds the demo window and ties its parts together. Selecting blocks in the diagram hands them
 * to the property view, whose writes go to the undo stack and whose change signal feeds the log.
 * Changes made in a block's own dialog bypass the view, so slots here log them, push them as undo
 * steps and refresh the view. The diagram's rows and the block list share one order, and selection
 * relies on the matching index.
 */
#include "MainWindow.h"

#include "AnalogInputBlock.h"
#include "BlockEditDialog.h"
#include "ChangeLog.h"
#include "ColourButton.h"
#include "PidBlock.h"
#include "PointListModel.h"
#include "PropertyEditCommand.h"
#include "SelectorBlock.h"
#include "TrendBlock.h"

#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QItemEditorFactory>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>
// In QtWidgets on Qt 5, in QtGui on Qt 6.
#include <QAction>
#include <QUndoStack>

namespace {

// Frames `content` in a titled box, with `above`, if given, over it. The layout makes both widgets
// children of the box; the box itself has no parent until it is added to a splitter.
QGroupBox *panel(const QString &title, QWidget *content, QWidget *above = nullptr)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    if (above)
        layout->addWidget(above);
    layout->addWidget(content);
    return box;
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(tr("Block configuration — property view demo"));
    // This order is also that of the diagram's rows and of the objects handed to the view.
    m_blocks << new AnalogInputBlock(QStringLiteral("AI-101"), this)
             << new PidBlock(QStringLiteral("PID-101"), this)
             << new AnalogInputBlock(QStringLiteral("AI-102"), this)
             << new SelectorBlock(QStringLiteral("SEL-201"), this)
             << new TrendBlock(QStringLiteral("TR-101"), this);
    for (DemoBlock *block : qAsConst(m_blocks))
        connect(block, &CBlock::customWindowRequested, this, &MainWindow::openCustomWindow);

    m_view = new CPropertyTreeView;
    // What a screen reader calls the view.
    m_view->setAccessibleName(tr("Properties"));
    m_view->setValueDisplay(CPropertyTreeView::ReadableValues);
    // The signature texts are matched at run time, so changing the parameters of either function
    // still compiles but leaves the prompts unconnected.
    connect(m_view, SIGNAL(sendConnectPrompt(QString,int)), this, SLOT(showPrompt(QString,int)));
    m_changeLog = new ChangeLog;
    connect(m_view, &CPropertyTreeView::propertyValueChanged, m_changeLog, &ChangeLog::record);
    // Every write the view makes is a step of the stack, all the writes of
    // one open editor one step.
    m_undoStack = new QUndoStack(this);
    m_view->setUndoStack(m_undoStack);
    m_view->setContextActions(CPropertyTreeView::AllContextActions);
    m_view->setKeepsPlace(true);
    m_view->setShowsResetButtons(true);
    m_view->setLook(CPropertyTreeView::PaletteLook);
    m_view->setDefaultEditor(CPropertyTreeView::EditorByValueType);
    m_view->setCompoundValues(CPropertyTreeView::CompoundAsFields);
    // "colour" names the ColourButton property through which the editor's value is read and
    // written. The edit type must be the one AnalogInputBlock gives its trend colour row.
    m_view->setEditorCreator(ColourButton::EditType, new QItemEditorCreator<ColourButton>("colour"));
    connect(m_view, &CPropertyTreeView::valueRejected, this,
            [this](QObject *, const QString &name, const QVariant &attempted) {
                // Both texts go in with one arg() call, so a rejected value that itself contains
                // %1 is shown as it is.
                statusBar()->showMessage(tr("%1 keeps its value: \"%2\" was not taken").arg(name, attempted.toString()),
                                         10000);
            });
    // Must follow the creation of m_undoStack, which supplies the undo and redo actions.
    createEditMenu();

    auto *columns = new QSplitter(Qt::Horizontal);
    columns->addWidget(panel(tr("Diagram"), createDiagram()));
    auto *filter = new QLineEdit;
    filter->setPlaceholderText(tr("Filter parameters"));
    filter->setClearButtonEnabled(true);
    connect(filter, &QLineEdit::textChanged, m_view, &CPropertyTreeView::setFilterText);
    columns->addWidget(panel(tr("Properties"), m_view, filter));
    columns->addWidget(createPointBrowser());
    columns->setStretchFactor(1, 1);
    // Starting widths only: when the window grows, the extra goes to the property column, the one
    // given a stretch factor.
    columns->setSizes({250, 650, 300});
    auto *rows = new QSplitter(Qt::Vertical);
    rows->addWidget(columns);
    rows->addWidget(panel(tr("Change log"), m_changeLog));
    rows->setStretchFactor(0, 1);
    rows->setSizes({600, 160});
    setCentralWidget(rows);
    statusBar()->showMessage(
        tr("Select blocks; drag points onto rows labelled %1.").arg(DemoBlock::pointStringLabel()));
}

QWidget *MainWindow::createDiagram()
{
    m_diagram = new QListWidget;
    m_diagram->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One row for each block, in list order. Sorting the widget would break the selection code,
    // which uses row numbers as indexes into m_blocks.
    for (DemoBlock *block : qAsConst(m_blocks)) {
        m_diagram->addItem(tr("%1  %2").arg(block->instanceName(),
                                            block->property(PropertyAnnotations::ShowName).toString()));
    }
    connect(m_diagram, &QListWidget::itemSelectionChanged, this, &MainWindow::showSelectedBlocks);
    return m_diagram;
}

QWidget *MainWindow::createPointBrowser()
{
    auto *filter = new QSortFilterProxyModel(this);
    // The list shows the proxy, so a search hides rows without touching the source model. The
    // search text is matched literally, not as a pattern.
    filter->setSourceModel(new PointListModel(this));
    filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    auto *search = new QLineEdit;
    search->setPlaceholderText(tr("Search points"));
    search->setClearButtonEnabled(true);
    connect(search, &QLineEdit::textChanged, filter, &QSortFilterProxyModel::setFilterFixedString);
    auto *points = new QListView;
    points->setModel(filter);
    points->setDragEnabled(true);
    points->setDragDropMode(QAbstractItemView::DragOnly);
    points->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return panel(tr("Point browser"), points, search);
}

// Closing the window takes the focus from an open editor, which commits and
// closes it: what the view says then must not reach this half-destroyed
// window.
MainWindow::~MainWindow()
{
    // The null signal and method cut every connection from the view to this window, including the
    // lambda for rejected values, whose context object is `this`. The view is deleted as a child
    // only after this body has run.
    disconnect(m_view, nullptr, this, nullptr);
    disconnect(m_view->itemDelegate(), nullptr, this, nullptr);
}

void MainWindow::createEditMenu()
{
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    QAction *undo = m_undoStack->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undoStack->createRedoAction(this, tr("&Redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    QAction *onFinish = edit->addAction(tr("&Write values when editing ends"));
    onFinish->setCheckable(true);
    // Both checkable actions start unchecked and emit nothing until toggled, so the view keeps its
    // initial policy and layout until then.
    connect(onFinish, &QAction::toggled, this, [this](bool checked) {
        m_view->setCommitPolicy(checked ? CPropertyTreeView::CommitOnFinish : CPropertyTreeView::CommitLive);
    });
    QAction *together = edit->addAction(tr("Edit selected blocks &together"));
    together->setCheckable(true);
    connect(together, &QAction::toggled, this, [this](bool checked) {
        m_view->setObjectLayout(checked ? CPropertyTreeView::SharedProperties : CPropertyTreeView::StackedObjects);
    });
}

QList<DemoBlock *> MainWindow::blocks() const
{
    return m_blocks;
}

QListWidget *MainWindow::diagram() const
{
    return m_diagram;
}

CPropertyTreeView *MainWindow::propertyView() const
{
    return m_view;
}

ChangeLog *MainWindow::changeLog() const
{
    return m_changeLog;
}

QUndoStack *MainWindow::undoStack() const
{
    return m_undoStack;
}

// Names that match no block are ignored, and an empty list just clears the selection. Each change
// of an item's state reaches showSelectedBlocks(), so the view passes through the selections in
// between: for two names it shows one block first, then both.
void MainWindow::selectBlocks(const QStringList &instanceNames)
{
    m_diagram->clearSelection();
    for (int row = 0; row < m_blocks.size(); ++row) {
        if (instanceNames.contains(m_blocks.at(row)->instanceName()))
            m_diagram->item(row)->setSelected(true);
    }
}

// Hands the selection to the view in row order, not click order: picking AI-102 and then AI-101
// gives setObject(AI-101), then addObject(AI-102). With nothing selected, value(0) yields null
// where at(0) would be out of range, and the loop adds nothing.
void MainWindow::showSelectedBlocks()
{
    QList<QObject *> shown;
    for (int row = 0; row < m_blocks.size(); ++row) {
        if (m_diagram->item(row)->isSelected())
            shown << m_blocks.at(row);
    }
    m_view->setObject(shown.value(0));
    for (int i = 1; i < shown.size(); ++i)
        m_view->addObject(shown.at(i));
}

// The block's own window writes to the block directly, not through the
// view: its changes are logged, and are steps of the stack of their own.
void MainWindow::recordDialogChange(QObject *object, const QString &name, const QVariant &oldValue,
                                    const QVariant &newValue)
{
    m_changeLog->record(object, name, oldValue, newValue);
    // push() calls redo() at once, which must not write again, as the dialog has already set the
    // value. Three changed settings make three separate steps.
    m_undoStack->push(new PropertyEditCommand(object, name, oldValue, newValue));
}

void MainWindow::showPrompt(QString text, int kind)
{
    Q_UNUSED(kind)
    statusBar()->showMessage(text, 10000);
}

void MainWindow::openCustomWindow(const QString &request)
{
    // sender() tells which block asked, so this slot works only when reached through a signal; a
    // direct call finds null and returns.
    auto *block = qobject_cast<DemoBlock *>(sender());
    if (!block)
        return;
    auto *dialog = new BlockEditDialog(block, request, this);
    connect(dialog, &BlockEditDialog::valueChanged, this, &MainWindow::recordDialogChange);
    connect(dialog, &BlockEditDialog::blockChanged, this, &MainWindow::refreshBlock);
    // show() returns at once, so results arrive later through the two connections, which are
    // therefore made first.
    dialog->show();
}

// Runs after the dialog's valueChanged signals, so the log and the undo stack are up to date
// before the view takes up the block's new values.
void MainWindow::refreshBlock(DemoBlock *block)
{
    m_view->updateObject(block);
    m_view->viewport()->update();
}
