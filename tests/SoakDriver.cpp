/*
 * Drives a property tree view with seeded random steps (clicks, keys, drops, settings, host calls,
 * undo, changes to the objects) and checks what comes of them. beginStep() must open a step;
 * inputs then note the properties they aim at, and checkWrite(), called for the view's
 * propertyValueChanged, matches writes against these notes and adds the unexplained ones to
 * m_writeProblems. The check methods compare rows, cells, groups and the accessible tree with the
 * objects read directly, and return a text that is empty when nothing is wrong. log() keeps the
 * latest steps for a failure message.
 */
#include "SoakDriver.h"

#include <algorithm>

#include "CBlock.h"
#include "CProperty.h"
#include "AnnotationNames.h"
#include "CPropertyTreeView.h"
#include "EnvironmentNumber.h"
#include "PropertyAnnotations.h"
#include "SameValue.h"
#include "ViewFixture.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QMimeData>
#include <QtCore/QSet>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QColor>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <limits>

namespace {

using namespace PropertyAnnotations;

// Ordinary names stand beside an empty one, one outside ASCII and several built from the library's
// reserved prefixes, so that random changes also hit annotations and names that get no row.
const QByteArray Names[] = {"alpha", "beta", "测点串1", "pointList", ShowName,
                            annotationName(InPortShowNamePrefix, "IN1"),
                            annotationName(OutPortShowNamePrefix, "OUT"), LevelInTreePrefix,
                            annotationName(ReservedPrefix, "hidden"), "", "period", "note"};

// Well-formed hints are mixed with a maximum alone, a minimum that is no number, and stray
// separators, so that the parsing of hints meets broken text as well.
const char *const Hints[] = {"", "minimum=0; maximum=10;", "maximum=5", "value=3;", "text=hint;",
                             "=;=;==;;", "junk;decimals=1;", "visible=false;", "minimum=abc;"};

// Besides typing, the keys step a value, erase, commit, cancel and leave the editor, which are the
// ways an edit can end.
const Qt::Key Keys[] = {Qt::Key_A, Qt::Key_1, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space,
                        Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab};

// Takes the array by reference, so the compiler deduces its length; a plain pointer does not
// compile. The result is an int, to be handed to bounded() as it is.
template <typename T, int N>
constexpr int count(const T (&)[N])
{
    return N;
}

// Shared by the two computations of expected rows, shownAlike() and checkRefreshed(), which leave
// these names out while a block has its port show names switched off.
bool isPortShowName(const QByteArray &name)
{
    return PropertyAnnotations::hasPrefix(name, PropertyAnnotations::InPortShowNamePrefix)
        || PropertyAnnotations::hasPrefix(name, PropertyAnnotations::OutPortShowNamePrefix);
}

} // namespace

SoakDriver::SoakDriver(CPropertyTreeView *view, quint32 seed)
    : m_view(view)
    , m_random(seed)
{
    // The view is the context object of the connection, but the slot works on the driver's
    // members, so the connection is kept for the destructor to cut.
    m_writes = QObject::connect(view, &CPropertyTreeView::propertyValueChanged, view,
                                [this](QObject *object, const QString &name, const QVariant &, const QVariant &now) {
                                    // No write removes a property, or zeroes it;
                                    // a host reacting to the write may.
                                    if (!now.isValid() && m_hostReactions == m_hostReactionsBeforeStep)
                                        m_writeProblems += QStringLiteral("%1 written invalid; ").arg(name);
                                    checkWrite(object, name);
                                });
    // A stack the view already has stays in use. Other methods therefore ask the view for its
    // stack and do not use m_undoStack directly.
    if (!view->undoStack())
        view->setUndoStack(&m_undoStack);
}

SoakDriver::~SoakDriver()
{
    // A view that outlives the driver would otherwise go on calling a slot that captured a
    // destroyed `this`.
    QObject::disconnect(m_writes);
}

// Forgets the aims and problems of the step before, and notes the count of host reactions and the
// objects edited together as they are now. The tracked editor and its unwritten keys are kept on
// purpose: text typed in one step may be committed in a later one.
void SoakDriver::beginStep()
{
    m_hostReactionsBeforeStep = m_hostReactions;
    m_aimedAt.clear();
    m_writeProblems.clear();
    m_aimedInStep.clear();
    m_togetherInStep = m_view->objectLayout() == CPropertyTreeView::SharedProperties ? m_view->objects() : QObjectList();
}

// An index without a row gives a Property with no object, which aimAt() ignores.
SoakDriver::Property SoakDriver::propertyAt(const QModelIndex &index) const
{
    const CProperty *row = m_view->getProperty(index);
    return row ? Property{row->propertyObject(), row->name()} : Property();
}

// Must be called before the input it stands for, as the write may arrive while the input is still
// being handled. The two lists differ in use: checkWrite() takes a matched entry out of m_aimedAt,
// so one aim excuses one write there, while m_aimedInStep keeps it for the objects edited
// together.
void SoakDriver::aimAt(const QModelIndex &index)
{
    const Property aimed = propertyAt(index);
    if (aimed.object) {
        m_aimedAt << aimed;
        m_aimedInStep << aimed;
    }
}

// A write through a row of objects edited together goes to each of them,
// as they were when it began: a host may show others while it goes on.
bool SoakDriver::writesTogether(const Property &through, const Property &written) const
{
    const bool shared = m_view->objectLayout() == CPropertyTreeView::SharedProperties;
    const QObjectList together = shared ? m_view->objects() : QObjectList();
    // A lone object does not count as edited together; its writes must be matched one by one. With
    // A and B together, an aim at "period" of A also explains a write to "period" of B, but not
    // one to "note" of B.
    const auto isIn = [&written](const QObjectList &objects) {
        return objects.size() > 1 && objects.contains(written.object);
    };
    return through.name == written.name && (isIn(together) || isIn(m_togetherInStep));
}

// The editor of the current row; a click on a Name cell opens it in the
// Value cell.
QWidget *SoakDriver::openEditor(QModelIndex *cell) const
{
    // `cell` is set even when no editor is found, to the last cell tried, so callers must go by
    // the returned widget.
    const QModelIndex current = m_view->currentIndex();
    *cell = current;
    QWidget *editor = m_view->indexWidget(current);
    if (!editor && current.isValid()) {
        *cell = current.sibling(current.row(), 1);
        editor = m_view->indexWidget(*cell);
    }
    return editor;
}

// An editor that is no longer the current row's may still commit what the
// user typed into it, until another one opens.
QWidget *SoakDriver::trackEditor()
{
    QModelIndex cell;
    QWidget *editor = openEditor(&cell);
    // The same editor keeps its count of keys. A new one starts from zero, so that keys typed for
    // the former property cannot excuse a write to this one.
    if (editor && editor != m_editor.data()) {
        m_editor = editor;
        m_edited = propertyAt(cell);
        m_unwrittenKeys = 0;
    }
    return editor;
}

// Every write must come from what the user did: a key in the editor that
// stands for the property, or a click or drop on its row.
void SoakDriver::checkWrite(QObject *object, const QString &name)
{
    const Property written{object, name};
    // Writes of an undo or redo are only collected here; replay() compares them with what the step
    // recorded once the stack is done.
    if (m_replaying) {
        m_replayedWrites << written;
        return;
    }
    // The stack's index is the number of commands in effect: at index 3 the latest is command(2).
    // The write is filed under it before any check, so that even a write reported as a problem is
    // known to a later undo.
    const QUndoStack *stack = m_view->undoStack();
    if (stack && stack->index() > 0)
        m_recorded[stack->command(stack->index() - 1)] << written;
    // Takes out one entry only: a second write to the same property in this step needs an aim of
    // its own or another explanation below.
    if (m_aimedAt.removeOne(written))
        return;
    // A key pays for one write at most: after three keys, three writes pass and a fourth is
    // reported. Fewer writes than keys are fine, as a key may change nothing.
    if (written == m_edited && m_unwrittenKeys > 0) {
        --m_unwrittenKeys;
        return;
    }
    // Nothing is used up here, since one input on a shared row writes to several objects and the
    // number of writes is not known beforehand.
    const auto together = [this, &written](const Property &through) { return writesTogether(through, written); };
    if (together(m_edited) || std::any_of(m_aimedInStep.cbegin(), m_aimedInStep.cend(), together))
        return;
    m_writeProblems += QStringLiteral("%1 of a %2 written without input; ")
                           .arg(name, QLatin1String(object ? object->metaObject()->className() : "destroyed object"));
}

SoakDriver::Run SoakDriver::runFromEnvironment(int defaultSteps)
{
    // The default seed is fixed, so a run without SOAK_SEED draws the same numbers each time; set
    // the variable to try another sequence.
    const quint32 seed = numberFromEnvironment("SOAK_SEED", 20261222u);
    return {seed, int(numberFromEnvironment("SOAK_STEPS", quint32(defaultSteps)))};
}

void SoakDriver::log(const QString &step)
{
    // A sanitizer stops the run without the failure message: SOAK_TRACE
    // prints every step as it is taken.
    static const bool trace = qEnvironmentVariableIsSet("SOAK_TRACE");
    if (trace)
        std::fprintf(stderr, "step: %s\n", qPrintable(step));
    // Twelve steps are kept: the thirteenth pushes out the oldest, so the failure message stays
    // readable in a long run.
    m_recent.append(step);
    if (m_recent.size() > 12)
        m_recent.removeFirst();
}

QString SoakDriver::recentSteps() const
{
    return m_recent.join(QLatin1String("; "));
}

// Draws from twelve kinds of values, picked for their trouble as much as for their type. The last
// draw, 11, falls to the default and gives an invalid QVariant, which removes a dynamic property
// when it is set on an object.
QVariant SoakDriver::randomValue()
{
    switch (bounded(12)) {
    case 0:
        // From -1000 to 999, so about half of the numbers are negative.
        return bounded(2000) - 1000;
    case 1:
        return double(bounded(100000)) / 100.0;
    case 2:
        return std::numeric_limits<double>::quiet_NaN();
    case 3:
        // Cut after decoding, so no character is split: none to all three of them, then a number
        // from 0 to 99.
        return QString::fromUtf8("测点串").left(bounded(4)) + QString::number(bounded(100));
    case 4:
        return chance(50);
    case 5:
        // mid(0), mid(1) or mid(2) leaves three, two or one entries, so the list is never empty.
        return QVariant(QStringList{QStringLiteral("1-A"), QStringLiteral("10-B"), QStringLiteral("abc")}.mid(bounded(3)));
    case 6:
        return QColor(Qt::red);
    case 7:
        // The length is given because the second byte is a NUL, which would otherwise end the
        // array after one byte. The first byte, 0xff, is not valid UTF-8.
        return QByteArray("\xff\x00raw", 5);
    case 8:
        // Up to 2999 characters, enough to meet whatever shortens or lays out long text.
        return QString(bounded(3000), QLatin1Char('x'));
    case 9:
        // Too large for a double to hold exactly, so a detour through double on its way would
        // change it.
        return std::numeric_limits<qlonglong>::max();
    case 10:
        return QRect(bounded(100) - 50, bounded(100), bounded(300), bounded(300));
    default:
        return {};
    }
}

QByteArray SoakDriver::randomName()
{
    return Names[bounded(count(Names))];
}

// Annotations mostly target properties the object has, so that they
// reach rows.
QByteArray SoakDriver::annotatedName(const QObject *object)
{
    QList<QByteArray> names = object->dynamicPropertyNames();
    const QMetaObject *metaObject = object->metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        if (metaObject->property(i).isUser())
            names << QByteArray(metaObject->property(i).name());
    }
    // The empty list is tested first, so bounded() is not asked for a position in it. Otherwise
    // three calls in ten still give a name the object may not have.
    return names.isEmpty() || chance(30) ? randomName() : names.at(bounded(names.size()));
}

void SoakDriver::mutate(QObject *object)
{
    // Out of 100 draws, 30 set a property, 35 change an edit type, 15 the combo box items, 12
    // remove a property, and 8 switch the port show names, where only a CBlock does anything.
    const int kind = bounded(100);
    const QByteArray name = kind < 30 ? randomName() : annotatedName(object);
    if (kind < 30) {
        log(QStringLiteral("set %1").arg(QString::fromUtf8(name)));
        object->setProperty(name.constData(), randomValue());
    } else if (kind < 65) {
        // Next to the plain codes come -1, a number as text, text that is no number, a NaN and an
        // invalid value, because a host can store any QVariant as an annotation.
        const QVariant codes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, int(CProperty::UserEditType), QStringLiteral("2"),
                                  QStringLiteral("x"), std::numeric_limits<double>::quiet_NaN(), QVariant()};
        log(QStringLiteral("retype %1").arg(QString::fromUtf8(name)));
        PropertyAnnotations::write(object, PropertyAnnotations::ValueEditTypePrefix, name.constData(),
                                   codes[bounded(count(codes))]);
    } else if (kind < 80) {
        log(QStringLiteral("items %1").arg(QString::fromUtf8(name)));
        PropertyAnnotations::write(object, PropertyAnnotations::ComboBoxItemPrefix, name.constData(), randomValue());
    } else if (kind < 92) {
        // The dynamic names include the annotations, so this may take away a row or only the edit
        // type, items or group of one. Declared properties are not in the list.
        const QList<QByteArray> names = object->dynamicPropertyNames();
        if (!names.isEmpty()) {
            const QByteArray gone = names.at(bounded(names.size()));
            log(QStringLiteral("remove %1").arg(QString::fromUtf8(gone)));
            // Setting a dynamic property to an invalid QVariant is how Qt removes it.
            object->setProperty(gone.constData(), QVariant());
        }
    } else if (auto *block = qobject_cast<CBlock *>(object)) {
        log(QStringLiteral("switch port show names"));
        block->setPortShowNameFunctionEnable(!block->getPortShowNameFunctionEnable());
    }
}

QPoint SoakDriver::randomPoint()
{
    const QRect area = m_view->viewport()->rect();
    return QPoint(bounded(area.width()), bounded(area.height()));
}

// Mostly on a cell, as users aim, then a few keys into whatever opened.
void SoakDriver::clickSomewhere()
{
    QPoint point = randomPoint();
    const QAbstractItemModel *model = m_view->model();
    // One click in five stays on a random point, which may hit empty space. Of the others, one in
    // ten goes to a class row even when it has rows below.
    if (model->rowCount() > 0 && chance(80)) {
        const QModelIndex classRow = model->index(bounded(model->rowCount()), 0);
        const int rows = model->rowCount(classRow);
        const QModelIndex cell = rows > 0 && chance(90) ? model->index(bounded(rows), bounded(2), classRow)
                                                        : classRow;
        // The cell has to be scrolled into the viewport before its rectangle is taken, or the
        // click would land outside the visible area.
        m_view->scrollTo(cell);
        point = m_view->visualRect(cell).center();
    }
    log(QStringLiteral("click %1,%2").arg(point.x()).arg(point.y()));
    // Asks what lies under the point, not which cell was chosen, because the click goes by
    // position. It comes before the click, which may write at once.
    aimAt(m_view->indexAt(point));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    for (int keys = bounded(4); keys > 0; --keys)
        pressKeyInEditor();
}

void SoakDriver::pressKeyInEditor()
{
    // Called before the key is sent, so that m_edited names the property that the key may write.
    QWidget *editor = trackEditor();
    if (!editor)
        return;
    // A click on the button returns before m_unwrittenKeys is raised, so it does not excuse a
    // write to the property.
    if (auto *button = qobject_cast<QPushButton *>(editor); button && chance(50)) {
        log(QStringLiteral("click button"));
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    const Qt::Key key = Keys[bounded(count(Keys))];
    log(QStringLiteral("key %1 in a %2 of %3")
            .arg(int(key))
            .arg(QLatin1String(editor->metaObject()->className()), m_edited.name));
    // Return and Tab too: a live edit that ends on refused text, or on
    // Escape, puts back the value it began with.
    ++m_unwrittenKeys;
    QTest::keyClick(editor, key);
    // The event loop runs between two keys of a user: an editor that
    // deleted itself on this one is gone before the next, destroyed while
    // it had the focus.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SoakDriver::dropSomething()
{
    QMimeData data;
    // One drop in five carries no text, only data of a custom type.
    if (chance(80))
        data.setText(randomValue().toString());
    else
        data.setData(QStringLiteral("application/x-point-id"), QByteArray("17"));
    const QPoint point = randomPoint();
    log(QStringLiteral("drop %1,%2").arg(point.x()).arg(point.y()));
    // The aim is noted whether or not the row accepts the drop; an unused one is cleared by the
    // next beginStep().
    aimAt(m_view->indexAt(point));
    dropOnto(*m_view, point, data);
}

// A setting stays in force for the steps that follow, so clicks, edits and checks run under
// changing combinations of them. Seven cases are spelled out, and the eighth draw falls to the
// default, the commit policy.
void SoakDriver::changeViewSetting()
{
    switch (bounded(8)) {
    case 0: {
        // An empty filter comes up often enough for the hidden rows to return. The others are at
        // most three characters long, cut after decoding, so that they still match some rows.
        const QString filter = chance(40) ? QString() : QString::fromUtf8(randomName()).left(bounded(4));
        log(QStringLiteral("filter \"%1\"").arg(filter));
        m_view->setFilterText(filter);
        break;
    }
    case 1: {
        const bool readable = chance(50);
        log(readable ? QStringLiteral("readable values") : QStringLiteral("raw values"));
        m_view->setValueDisplay(readable ? CPropertyTreeView::ReadableValues : CPropertyTreeView::RawValues);
        break;
    }
    case 2: {
        const bool menu = chance(50);
        log(menu ? QStringLiteral("row menu") : QStringLiteral("no row menu"));
        m_view->setContextActions(menu ? CPropertyTreeView::AllContextActions : CPropertyTreeView::NoContextActions);
        break;
    }
    case 3: {
        const bool keep = chance(50);
        log(keep ? QStringLiteral("keeps the place") : QStringLiteral("keeps no place"));
        m_view->setKeepsPlace(keep);
        break;
    }
    case 4: {
        const bool palette = chance(50);
        log(palette ? QStringLiteral("palette look") : QStringLiteral("classic look"));
        m_view->setLook(palette ? CPropertyTreeView::PaletteLook : CPropertyTreeView::ClassicLook);
        break;
    }
    case 6: {
        const bool fields = chance(50);
        log(fields ? QStringLiteral("compound values as fields") : QStringLiteral("compound values as text"));
        m_view->setCompoundValues(fields ? CPropertyTreeView::CompoundAsFields : CPropertyTreeView::CompoundAsText);
        break;
    }
    case 5: {
        // 0 to 7 covers the combinations of three option bits, with none of them set included.
        const int options = bounded(8);
        log(QStringLiteral("filter options %1").arg(options));
        m_view->setFilterOptions(CPropertyTreeView::FilterOptions(options));
        break;
    }
    default: {
        const bool onFinish = chance(50);
        log(onFinish ? QStringLiteral("commit on finish") : QStringLiteral("commit live"));
        m_view->setCommitPolicy(onFinish ? CPropertyTreeView::CommitOnFinish : CPropertyTreeView::CommitLive);
        break;
    }
    }
}

// Gives a class row or a row directly below one, in either column; rows inside groups and fields
// are not reached. An invalid index comes back when there are no rows and in one further call in
// twenty, so that host calls meet it as well.
QModelIndex SoakDriver::randomIndex()
{
    const QAbstractItemModel *model = m_view->model();
    if (model->rowCount() == 0 || chance(5))
        return {};
    const QModelIndex classRow = model->index(bounded(model->rowCount()), 0);
    const int rows = model->rowCount(classRow);
    return rows > 0 && chance(85) ? model->index(bounded(rows), bounded(2), classRow) : classRow;
}

void SoakDriver::actOnView()
{
    // Drawn before the action, so a draw is spent even by actions that do not use the index.
    const QModelIndex index = randomIndex();
    QModelIndex cell;
    switch (bounded(13)) {
    case 0:
        log(QStringLiteral("host setCurrentIndex"));
        m_view->setCurrentIndex(index);
        break;
    case 1:
        // Qt refuses, with a warning, to edit a row it cannot edit or while
        // an editor is open.
        if (!(index.flags() & Qt::ItemIsEditable) || openEditor(&cell))
            return;
        log(QStringLiteral("host edit"));
        m_view->edit(index);
        break;
    case 2:
        log(QStringLiteral("host scrollTo"));
        m_view->scrollTo(index);
        break;
    case 3:
        log(QStringLiteral("host reset"));
        m_view->reset();
        break;
    case 4: {
        const bool expand = chance(50);
        log(expand ? QStringLiteral("host expand") : QStringLiteral("host collapse"));
        expand ? m_view->expand(index) : m_view->collapse(index);
        break;
    }
    case 5: {
        const bool expand = chance(50);
        log(expand ? QStringLiteral("host expandAll") : QStringLiteral("host collapseAll"));
        expand ? m_view->expandAll() : m_view->collapseAll();
        break;
    }
    case 6:
        // Put back at once: the driver's clicks aim at the whole tree.
        log(QStringLiteral("host setRootIndex"));
        m_view->setRootIndex(index);
        m_view->setRootIndex(QModelIndex());
        break;
    case 7:
        log(QStringLiteral("host resetValue"));
        // A reset writes the default into the object, so it counts as input on the row like a
        // click.
        aimAt(index);
        m_view->resetValue(index);
        break;
    case 8:
        replay(chance(60));
        break;
    case 10: {
        const Property property = propertyAt(index);
        if (!property.object)
            return;
        // Covers no group, plain groups, a nested path, the same path with spaces around its
        // parts, and a path with an empty part in the middle.
        static const char *const groups[] = {"", "Tuning", "Limits", "Limits/Alarm", " Limits / Alarm ", "A//B"};
        const char *group = groups[bounded(count(groups))];
        log(QStringLiteral("host groups %1 in \"%2\"").arg(property.name, QLatin1String(group)));
        PropertyAnnotations::setGroup(property.object, property.name.toUtf8().constData(), QLatin1String(group));
        if (chance(30))
            PropertyAnnotations::setGroupOrder(property.object, {"Limits", "Tuning"});
        // Only half of the changes are followed by updateObject(), so the view also meets an
        // annotation changed without that call.
        if (chance(50) && property.object)
            m_view->updateObject(property.object);
        break;
    }
    case 11: {
        log(QStringLiteral("host saves and restores the state"));
        const QByteArray state = m_view->saveState();
        // What the view has just saved must be accepted back, whatever filter, grouping or open
        // editor it has at this moment.
        if (!m_view->restoreState(state))
            m_writeProblems += QStringLiteral("a saved state was refused; ");
        break;
    }
    case 9: {
        const bool sorted = m_view->rowOrder() == CPropertyTreeView::DeclaredOrder;
        log(sorted ? QStringLiteral("host sorts the rows") : QStringLiteral("host puts the rows back in order"));
        m_view->setRowOrder(sorted ? CPropertyTreeView::AlphabeticalOrder : CPropertyTreeView::DeclaredOrder);
        break;
    }
    default: {
        const bool all = chance(50);
        log(all ? QStringLiteral("host selectAll") : QStringLiteral("host clearSelection"));
        all ? m_view->selectAll() : m_view->clearSelection();
        break;
    }
    }
}

// A replay writes only what its step recorded; what a host reacting to it
// makes the view write is checked as any write.
void SoakDriver::replay(bool undo)
{
    QUndoStack *stack = m_view->undoStack();
    if (!stack)
        return;
    log(undo ? QStringLiteral("undo") : QStringLiteral("redo"));
    // Looked up before the replay moves the index: at index 3, undo replays command(2) and redo
    // command(3). command() returns null outside the stack, when there is nothing to replay.
    const QUndoCommand *step = stack->command(undo ? stack->index() - 1 : stack->index());
    // Set aside and put back below, so that a replay nested in this one does not lose the writes
    // collected so far.
    const QList<Property> before = m_replayedWrites;
    m_replayedWrites.clear();
    m_replaying = true;
    undo ? stack->undo() : stack->redo();
    m_replaying = false;
    // A replay inside a host's reaction to another one writes for its own
    // step, not for the other's.
    const QList<Property> written = m_replayedWrites;
    m_replayedWrites = before;
    if (!step)
        return;
    // The command serves only as a key and is not dereferenced, as a host reacting to the replay
    // may have changed the stack.
    const QList<Property> recorded = m_recorded.value(step);
    for (const Property &property : written) {
        // Only surplus writes are reported. A recorded property that was not written again is
        // accepted, for instance because its object is gone.
        if (!recorded.contains(property))
            m_writeProblems += QStringLiteral("%1 %2 of an object its step did not record; ")
                                   .arg(undo ? QStringLiteral("undo wrote") : QStringLiteral("redo wrote"),
                                        property.name);
    }
}

void SoakDriver::commitSomewhere()
{
    const QModelIndex cell = randomIndex();
    const QModelIndex value = cell.sibling(cell.row(), 1);
    // Only rows whose Value cell is editable are used; class rows and read-only rows belong to
    // other steps.
    if (!cell.isValid() || !(value.flags() & Qt::ItemIsEditable))
        return;
    log(QStringLiteral("commit into %1").arg(m_view->getProperty(value)->name()));
    aimAt(value);
    // Commits through the model, as a delegate does, without opening an editor. The random value
    // may be refused; the aim noted above then simply stays unused.
    m_view->model()->setData(value, randomValue());
}

// Copying a value and pasting it onto the same row must leave the property as it was. The step
// gives up quietly wherever the keys would not reach that row, and reports only a changed value.
void SoakDriver::copyThenPaste()
{
    // A host told of the switch of the actions may change the rows: the
    // cell follows its row, or turns invalid.
    const QPersistentModelIndex cell = randomIndex();
    const CProperty *row = m_view->getProperty(cell);
    if (!row || row->isRoot() || !row->propertyObject())
        return;
    log(QStringLiteral("copy and paste on %1").arg(row->name()));
    // The object is guarded and the name copied, because `row` may be deleted by the time the
    // actions are switched and must not be used after that.
    const QPointer<QObject> object = row->propertyObject();
    const QByteArray name = row->name().toUtf8();
    m_view->setContextActions(CPropertyTreeView::AllContextActions);
    if (!cell.isValid())
        return;
    m_view->setCurrentIndex(cell);
    // Paste goes to the current row, which Qt may have left elsewhere, and
    // an open editor takes Copy and Paste itself.
    QModelIndex editorCell;
    if (!object || m_view->currentIndex() != cell || openEditor(&editorCell))
        return;
    const QVariant before = object->property(name.constData());
    // A host that reacts in between may change the property itself, and then the comparison at the
    // end proves nothing and is left out.
    const int reactions = m_hostReactions;
    // Cleared first, so that text left from an earlier step is not taken for the result of this
    // Copy.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(m_view, QKeySequence::Copy);
    // Copy is off where there is no text that would paste back.
    if (QGuiApplication::clipboard()->text().isEmpty())
        return;
    // Writes through a row of objects edited together go to all of them.
    aimAt(m_view->currentIndex());
    QTest::keySequence(m_view, QKeySequence::Paste);
    if (object && m_hostReactions == reactions && !sameValue(object->property(name.constData()), before))
        m_writeProblems += QStringLiteral("copy and paste changed %1 from %2 to %3; ")
                               .arg(QString::fromUtf8(name), describe(before),
                                    describe(object->property(name.constData())));
}

// Not aimed at: whatever gets written counts as written without input.
void SoakDriver::writeToReadOnlyRow()
{
    // Followed through the host's reactions to the switch of the actions.
    const QPersistentModelIndex cell = randomIndex();
    const CProperty *row = m_view->getProperty(cell);
    // Looks at the Value cell, whichever column was drawn, since that is where the editable flag
    // of a row counts.
    if (!row || row->isRoot() || (cell.sibling(cell.row(), 1).flags() & Qt::ItemIsEditable))
        return;
    const QPoint point = m_view->visualRect(cell).center();
    if (chance(50)) {
        log(QStringLiteral("paste on read-only %1").arg(row->name()));
        QGuiApplication::clipboard()->setText(randomValue().toString());
        m_view->setContextActions(CPropertyTreeView::AllContextActions);
        if (!cell.isValid())
            return;
        m_view->setCurrentIndex(cell);
        // The current cell may have ended up elsewhere, and Paste would then write to another row
        // that takes writes and be reported wrongly.
        if (m_view->currentIndex() == cell)
            QTest::keySequence(m_view, QKeySequence::Paste);
    } else {
        log(QStringLiteral("drop on read-only %1").arg(row->name()));
        QMimeData data;
        data.setText(randomValue().toString());
        dropOnto(*m_view, point, data);
    }
}

// Collects the Name cells of the property rows below `parent`. A row without a CProperty is a
// group and is searched in turn; a property row is not searched, so its fields are left out.
QModelIndexList SoakDriver::propertyRows(const QModelIndex &parent) const
{
    const QAbstractItemModel *model = m_view->model();
    QModelIndexList rows;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        if (m_view->getProperty(name))
            rows << name;
        else
            rows += propertyRows(name);
    }
    return rows;
}

// Compares what the model gives an editor with the value read straight from the object, type
// included, so a cell that missed a change shows up. The first difference ends the check.
QString SoakDriver::checkCells() const
{
    const QAbstractItemModel *model = m_view->model();
    for (int classRow = 0; classRow < model->rowCount(); ++classRow) {
        const QModelIndexList rows = propertyRows(model->index(classRow, 0));
        for (const QModelIndex &name : rows) {
            const QModelIndex value = name.sibling(name.row(), 1);
            const CProperty *item = m_view->getProperty(value);
            QObject *object = item->propertyObject();
            // Rows may outlive their object until they are refreshed, and have nothing to be
            // compared with meanwhile.
            if (!object)
                continue;
            const QVariant held = object->property(item->name().toUtf8().constData());
            if (!sameValue(value.data(Qt::EditRole), held))
                return QStringLiteral("the cell of %1 shows %2, its object holds %3")
                    .arg(item->name(), describe(value.data(Qt::EditRole)), describe(held));
        }
    }
    return {};
}

QString SoakDriver::checkAccessibleTree() const
{
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(m_view);
    QAccessibleTableInterface *table = tree ? tree->tableInterface() : nullptr;
    if (!table)
        return QStringLiteral("the view has no accessible table");
    const QAbstractItemModel *model = m_view->model();
    const int columns = model->columnCount(m_view->rootIndex());
    int row = 0;
    const QModelIndex root = m_view->rootIndex();
    int top = 0;
    // A filter may hide the first rows, and the walk below has to start on a visible one.
    while (top < model->rowCount(root) && m_view->isRowHidden(top, root))
        ++top;
    // indexBelow() follows the rows as displayed, through open branches and past hidden rows, so
    // `row` counts exactly the lines a user sees.
    for (QModelIndex shown = model->index(top, 0, root); shown.isValid(); shown = m_view->indexBelow(shown), ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = shown.siblingAtColumn(column);
            const QString accessible = index.data(Qt::AccessibleTextRole).toString();
            const QString name = accessible.isEmpty() ? index.data().toString() : accessible;
            // The header takes the first `columns` children. With two columns, the cells of row 0
            // are children 2 and 3, and those of row 1 are 4 and 5.
            QAccessibleInterface *cell = tree->child((row + 1) * columns + column);
            const QString read = cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
            if (read != name || !cell->tableCellInterface() || cell->tableCellInterface()->rowIndex() != row)
                return QStringLiteral("a screen reader reads \"%1\" at row %2, column %3, where the view shows \"%4\"")
                    .arg(read.left(40)).arg(row).arg(column).arg(name.left(40));
        }
    }
    // The walk only proves that shown rows are readable; comparing the counts also finds rows that
    // are read out but not shown.
    if (table->rowCount() != row)
        return QStringLiteral("a screen reader counts %1 rows, the view shows %2").arg(table->rowCount()).arg(row);
    return {};
}

void SoakDriver::actAsScreenReader()
{
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(m_view);
    // childAt() takes screen coordinates, so the point is mapped to the screen here and back again
    // below to find the index of the same cell.
    const QPoint global = m_view->viewport()->mapToGlobal(randomPoint());
    QAccessibleInterface *cell = tree ? tree->childAt(global.x(), global.y()) : nullptr;
    QAccessibleActionInterface *actions = cell ? cell->actionInterface() : nullptr;
    const QStringList names = actions ? actions->actionNames() : QStringList();
    // Empty when there is no interface, no cell under the point, or a cell without actions.
    if (names.isEmpty())
        return;
    const QString action = names.at(bounded(names.size()));
    const QModelIndex index = m_view->indexAt(m_view->viewport()->mapFromGlobal(global));
    log(QStringLiteral("screen reader's %1 on %2,%3").arg(action).arg(index.row()).arg(index.column()));
    // A toggle writes as a click on the check box does.
    aimAt(index);
    actions->doAction(action);
}

void SoakDriver::setSomeHints()
{
    QPoint point = randomPoint();
    // A point below the last row does nothing, and no step is logged for it.
    if (CProperty *row = m_view->getProperty(point)) {
        log(QStringLiteral("hints at %1,%2").arg(point.x()).arg(point.y()));
        row->setEditorHints(QString::fromUtf8(Hints[bounded(count(Hints))]));
    }
}

void SoakDriver::interactWithView()
{
    // Out of 100 draws, 33 click, 33 press a key, 12 drop, 10 set hints, 4 copy and paste, 4 try a
    // read-only row, 2 act as a screen reader, and 2 grab the view, which runs its painting.
    const int kind = bounded(100);
    if (kind < 33)
        clickSomewhere();
    else if (kind < 66)
        pressKeyInEditor();
    else if (kind < 78)
        dropSomething();
    else if (kind < 88)
        setSomeHints();
    else if (kind < 92)
        copyThenPaste();
    else if (kind < 96)
        writeToReadOnlyRow();
    else if (kind < 98)
        actAsScreenReader();
    else
        m_view->grab();
    // Queued commits, and editors closed by a rebuild, are handled now.
    QCoreApplication::processEvents();
    // processEvents() alone may leave objects handed to deleteLater() waiting, so their deletion
    // is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Checks the structure of the tree, not its values: class rows at the top, sound groups, and
// property rows that lead back to their class row in both columns. `live` must list the objects
// that still exist.
QString SoakDriver::checkRows(const QList<QObject *> &live) const
{
    const QSet<QObject *> alive(live.cbegin(), live.cend());
    const QAbstractItemModel *model = m_view->model();
    for (int classRow = 0; classRow < model->rowCount(); ++classRow) {
        const QModelIndex parent = model->index(classRow, 0);
        if (model->parent(parent).isValid() || !m_view->getProperty(parent)->isRoot())
            return QStringLiteral("class row %1 is not a top-level class row").arg(classRow);
        if (const QString broken = checkGroupRows(parent); !broken.isEmpty())
            return QStringLiteral("class row %1: %2").arg(classRow).arg(broken);
        QObject *shown = nullptr;
        const QModelIndexList rows = propertyRows(parent);
        for (const QModelIndex &name : rows) {
            const int row = name.row();
            const QModelIndex above = model->parent(name);
            CProperty *item = m_view->getProperty(name);
            // A row lies directly below its class row or below a group, which has a path and no
            // property. Its CProperty is a child of the class row's in both cases, since groups
            // have none of their own.
            if ((above != parent && !m_view->getProperty(above) && m_view->groupPath(above).isEmpty())
                || model->parent(name.sibling(row, 1)) != above || m_view->getProperty(name.sibling(row, 1)) != item
                || item->parent() != m_view->getProperty(parent) || !fieldsLeadBack(name) || item->isRoot())
                return QStringLiteral("row %1 of class row %2 has a broken parent chain").arg(row).arg(classRow);
            QObject *object = item->propertyObject();
            // Only the address is looked up and the object is not touched, so a pointer to a
            // destroyed one can be reported.
            if (object && !alive.contains(object))
                return QStringLiteral("row %1 of class row %2 holds a destroyed object").arg(row).arg(classRow);
            if (object && shown && object != shown)
                return QStringLiteral("class row %1 mixes objects").arg(classRow);
            // A row whose object is gone does not reset the comparison: the next one is still held
            // against the last object seen.
            shown = object ? object : shown;
        }
    }
    return {};
}

// The rows below a property row are its fields, which lead back to it.
bool SoakDriver::fieldsLeadBack(const QModelIndex &propertyRow) const
{
    const QAbstractItemModel *model = m_view->model();
    for (int field = 0; field < model->rowCount(propertyRow); ++field) {
        const QModelIndex name = model->index(field, 0, propertyRow);
        // Fields share the CProperty of their row and are told apart by fieldOf() alone, which
        // must match their position. A property row without fields passes.
        if (m_view->fieldOf(name) != field || model->parent(name) != propertyRow
            || m_view->getProperty(name) != m_view->getProperty(propertyRow) || model->rowCount(name) != 0)
            return false;
    }
    return true;
}

// Group rows lead back to the rows they are shown below, and show no
// property.
QString SoakDriver::checkGroupRows(const QModelIndex &parent) const
{
    const QAbstractItemModel *model = m_view->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex name = model->index(row, 0, parent);
        if (m_view->getProperty(name))
            continue;
        // A group row with nothing below it counts as broken, as does one that can be edited.
        if (model->parent(name) != parent || model->parent(name.sibling(row, 1)) != parent
            || m_view->getProperty(name.sibling(row, 1)) || model->rowCount(name) == 0
            || m_view->groupPath(name).isEmpty() || (name.flags() & Qt::ItemIsEditable))
            return QStringLiteral("group row %1 is broken").arg(name.data().toString());
        if (const QString broken = checkGroupRows(name); !broken.isEmpty())
            return broken;
    }
    return {};
}

QString SoakDriver::checkRefreshed(QObject *object) const
{
    const QAbstractItemModel *model = m_view->model();
    for (int classRow = 0; classRow < model->rowCount(); ++classRow) {
        const QModelIndexList rows = propertyRows(model->index(classRow, 0));
        // The class row is recognized by the object of its first property row. An object with no
        // such row yields no problem here, so an object that should have rows but shows none is
        // not noticed.
        if (!rows.isEmpty() && m_view->getProperty(rows.first())->propertyObject() == object)
            return checkRefreshed(object, classRow);
    }
    return {};
}

namespace {

// The rows `object` shows, by name, with the type of the value and the edit
// type of each.
QMap<QString, QPair<int, int>> shownAlike(QObject *object)
{
    auto *block = qobject_cast<CBlock *>(object);
    const bool hidePorts = block && !block->getPortShowNameFunctionEnable();
    QList<QByteArray> names;
    const QMetaObject *metaObject = object->metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        if (metaObject->property(i).isUser())
            names << QByteArray(metaObject->property(i).name());
    }
    for (const QByteArray &name : object->dynamicPropertyNames()) {
        // A name that is not valid UTF-8 gets no row, and the round trip finds it: a byte 0xff
        // decodes to the replacement character, which encodes to three other bytes.
        if (!PropertyAnnotations::isReservedName(name) && QString::fromUtf8(name).toUtf8() == name
            && !(hidePorts && isPortShowName(name)))
            names << name;
    }
    QMap<QString, QPair<int, int>> shown;
    for (const QByteArray &name : qAsConst(names)) {
        const QVariant editType = PropertyAnnotations::read(object, PropertyAnnotations::ValueEditTypePrefix,
                                                            QString::fromUtf8(name));
        bool isNumber = false;
        const int code = editType.toInt(&isNumber);
        // An edit type that does not convert to a number counts as 0, as does a missing one: text
        // "2" gives 2, text "x" gives 0.
        shown.insert(QString::fromUtf8(name), {object->property(name.constData()).userType(), isNumber ? code : 0});
    }
    return shown;
}

} // namespace

// Works out the common properties independently of the view and compares them with its rows.
// `together` must not be empty.
QString SoakDriver::checkShared(const QObjectList &together) const
{
    const QAbstractItemModel *model = m_view->model();
    if (model->rowCount() != 1)
        return QStringLiteral("%1 class rows for objects edited together").arg(model->rowCount());
    QMap<QString, QPair<int, int>> expected = shownAlike(together.first());
    for (QObject *object : together) {
        const QMap<QString, QPair<int, int>> shown = shownAlike(object);
        for (auto it = expected.begin(); it != expected.end();) {
            // A property stays only if its value type and edit type agree in all objects; {-1, -1}
            // stands for one an object lacks. If "period" is an int in one object and a double in
            // another, it is dropped. Push buttons are not shared.
            const bool alike = shown.value(it.key(), {-1, -1}) == it.value() && it.value().second != CProperty::PushButton;
            it = alike ? std::next(it) : expected.erase(it);
        }
    }
    const QModelIndex parent = model->index(0, 0);
    QStringList rows;
    const QModelIndexList shownRows = propertyRows(parent);
    for (const QModelIndex &name : shownRows) {
        const CProperty *item = m_view->getProperty(name);
        if (item->propertyObject() != together.first())
            return QStringLiteral("shared row %1 is not a row of the first object").arg(item->name());
        rows << item->name();
    }
    // The view may show its rows declared, sorted or grouped, while the map's keys come sorted, so
    // the rows are sorted for comparison.
    rows.sort();
    const QStringList kept = keptByFilter(expected.keys(), parent, rows);
    if (rows != kept)
        return QStringLiteral("shared rows [%1], shared properties [%2]")
            .arg(rows.join(QLatin1Char(',')), kept.join(QLatin1Char(',')));
    return checkMixed(together, shownRows);
}

QString SoakDriver::checkSharedValues() const
{
    const QObjectList together = m_view->objects();
    // Returns nothing to report where no rows are shared. Values alone are checked, not which rows
    // there are, so rows need not have been refreshed since properties came or went.
    if (m_view->objectLayout() != CPropertyTreeView::SharedProperties || together.size() < 2
        || m_view->model()->rowCount() != 1)
        return {};
    return checkMixed(together, propertyRows(m_view->model()->index(0, 0)));
}

// A shared row reads "mixed" exactly while its objects hold different
// values, read directly; rows of properties that some object lost since
// the rows were made wait for their refresh.
QString SoakDriver::checkMixed(const QObjectList &together, const QModelIndexList &rows) const
{
    for (const QModelIndex &name : rows) {
        const QByteArray property = m_view->getProperty(name)->name().toUtf8();
        const bool everywhere = std::all_of(together.cbegin(), together.cend(), [&property](const QObject *object) {
            return object->property(property.constData()).isValid();
        });
        if (!everywhere)
            continue;
        const QVariant first = together.first()->property(property.constData());
        // Comparing with the first object is enough: if none differs from it, they all agree. Two
        // NaNs of one type count as the same value.
        const bool differ = std::any_of(together.cbegin() + 1, together.cend(), [&](const QObject *object) {
            return !sameValue(object->property(property.constData()), first);
        });
        const bool readsMixed
            = name.sibling(name.row(), 1).data(Qt::AccessibleTextRole).toString() == QStringLiteral("混合");
        if (differ != readsMixed)
            return QStringLiteral("shared row %1 reads %2mixed").arg(QString::fromUtf8(property), readsMixed ? "" : "not ");
    }
    return {};
}

QStringList SoakDriver::keptByFilter(const QStringList &expected, const QModelIndex &parent,
                                     const QStringList &rows) const
{
    // Values and defaults change under the filter: only rows the filter
    // could show may be there.
    if (m_view->filterOptions() != CPropertyTreeView::MatchLabels) {
        // Keeps the expected names that are shown, in their order. The caller's comparison then
        // still finds a row that should not exist, but not one that is missing.
        QStringList kept;
        for (const QString &name : expected) {
            if (rows.contains(name))
                kept << name;
        }
        return kept;
    }
    const QString text = m_view->filterText().trimmed();
    // A match on the class row's own text keeps the whole class, so no name is left out.
    if (text.isEmpty() || parent.data().toString().contains(text, Qt::CaseInsensitive))
        return expected;
    QStringList kept;
    for (const QString &name : expected) {
        // A name containing the filter text must be shown; another may be, since its row can match
        // by something else. With filter "per" and properties alpha and period, rows [period]
        // pass, while no rows at all are reported.
        if (name.contains(text, Qt::CaseInsensitive) || rows.contains(name))
            kept << name;
    }
    return kept;
}

QString SoakDriver::checkRefreshed(QObject *object, int classRow) const
{
    if (classRow < 0)
        return {};
    const QAbstractItemModel *model = m_view->model();
    if (classRow >= model->rowCount())
        return QStringLiteral("class row %1 is missing").arg(classRow);
    const QModelIndex parent = model->index(classRow, 0);
    QStringList rows;
    const QModelIndexList shownRows = propertyRows(parent);
    for (const QModelIndex &name : shownRows) {
        const CProperty *item = m_view->getProperty(name);
        // Only rows marked as dynamic are compared, because the expected list is made from the
        // dynamic properties alone.
        if (item->property(PropertyAnnotations::DynamicRowMarker).toBool())
            rows << item->name();
    }
    auto *block = qobject_cast<CBlock *>(object);
    const bool hidePorts = block && !block->getPortShowNameFunctionEnable();
    QStringList expected;
    for (const QByteArray &name : object->dynamicPropertyNames()) {
        const QString text = QString::fromUtf8(name);
        if (!PropertyAnnotations::isReservedName(name) && text.toUtf8() == name && !(hidePorts && isPortShowName(name)))
            expected << text;
    }
    rows.sort();
    expected.sort();
    // Both lists are sorted by now, and the filter keeps their order, so a plain comparison of the
    // lists is enough.
    expected = keptByFilter(expected, parent, rows);
    // Quoted, as names may be empty.
    const auto listed = [](const QStringList &names) {
        // No names give an empty text, while a single empty name gives a pair of quotes, so the
        // two read differently in the message.
        return names.isEmpty() ? QString() : QLatin1Char('"') + names.join(QLatin1String("\",\"")) + QLatin1Char('"');
    };
    if (rows != expected)
        return QStringLiteral("class row %1 of a %2: dynamic rows [%3], shown properties [%4]")
            .arg(classRow)
            .arg(QLatin1String(object->metaObject()->className()), listed(rows), listed(expected));
    return {};
}
