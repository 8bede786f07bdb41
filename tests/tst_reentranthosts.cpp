#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "ViewFixture.h"
#include "PlainObject.h"
#include "TestBlock.h"

#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

enum Interaction {
    TypeInLineEdit,
    StepSpinBox,
    PickComboItem,
    ToggleCheckBox,
    ClickPushButton,
    CommitPushButton,
    CommitStandardEditor,
    DropPoint
};

enum Reaction { ShowOther, ShowNothing, AddAnother, Refresh, DeleteAndClear };

} // namespace

Q_DECLARE_METATYPE(Interaction)
Q_DECLARE_METATYPE(Reaction)

// Hosts that rebuild the view, or delete what it shows, from inside the
// view's own signals while the user is editing.
class tst_ReentrantHosts : public QObject, private ViewFixture
{
    Q_OBJECT

public Q_SLOTS:
    void react();

private Q_SLOTS:
    void init();
    void cleanup();

    void hostChangesTheViewMidEdit_data();
    void hostChangesTheViewMidEdit();

private:
    QModelIndex valueCell() const
    {
        return view->model()->index(3, 1, view->model()->index(0, 0));
    }
    void prepare(Interaction interaction);
    void interact(Interaction interaction);

    std::unique_ptr<TestBlock> block;
    PlainObject other;
    Reaction reaction = ShowOther;
    int reactions = 0;
};

void tst_ReentrantHosts::init()
{
    block = std::make_unique<TestBlock>();
    QVERIFY(createView());
    reactions = 0;
    connect(view.get(), SIGNAL(propertyChanged()), this, SLOT(react()));
    connect(view.get(), SIGNAL(sendConnectPrompt(QString,int)), this, SLOT(react()));
    connect(block.get(), SIGNAL(customWindowRequested(QString)), this, SLOT(react()));
}

void tst_ReentrantHosts::cleanup()
{
    destroyView();
    block.reset();
    other.setProperty("added", QVariant());
}

// Reacts to the first signal only, as the host would to a single edit.
void tst_ReentrantHosts::react()
{
    if (reactions++ > 0)
        return;
    switch (reaction) {
    case ShowOther:
        view->setObject(&other);
        break;
    case ShowNothing:
        view->setObject(nullptr);
        break;
    case AddAnother:
        view->addObject(&other);
        break;
    case Refresh:
        block->setProperty("added", 1);
        view->updateObject(block.get());
        break;
    case DeleteAndClear:
        block.reset();
        view->setObject(nullptr);
        break;
    }
}

void tst_ReentrantHosts::prepare(Interaction interaction)
{
    struct Row { int editType; QVariant value; };
    static const Row rows[] = {
        {CProperty::LineEdit, "old"}, {CProperty::SpinBox, 5}, {CProperty::ComboBox, "a"},
        {CProperty::CheckBox, 0}, {CProperty::PushButton, "x"}, {CProperty::PushButton, "x"},
        {5, "old"}, {CProperty::LineEdit, "old"}};
    block->setProperty("value", rows[interaction].value);
    block->setProperty("_ValueEditType_value", rows[interaction].editType);
    block->setProperty("_ComboBoxItem_value", QStringList{"a", "b"});
    block->labels.insert("value", "测点串1");
}

void tst_ReentrantHosts::interact(Interaction interaction)
{
    const QPoint position = view->visualRect(valueCell()).center();
    if (interaction == DropPoint) {
        QMimeData point;
        point.setText("AI1.PV");
        dropOnto(*view, position, point);
        return;
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, position);
    QPointer<QWidget> editor = view->indexWidget(valueCell());
    QVERIFY(editor);
    switch (interaction) {
    case TypeInLineEdit:
        QTest::keyClick(editor, Qt::Key_X);
        break;
    case StepSpinBox:
        QTest::keyClick(editor, Qt::Key_Up);
        break;
    case PickComboItem:
        QTest::keyClick(editor, Qt::Key_Down);
        break;
    case ToggleCheckBox:
        QTest::keyClick(editor, Qt::Key_Space);
        break;
    case ClickPushButton:
        QTest::mouseClick(editor, Qt::LeftButton);
        break;
    case CommitStandardEditor:
        QTest::keyClick(editor, Qt::Key_X);
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case CommitPushButton:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case DropPoint:
        break;
    }
    // Commits on Return are queued; editors that the host's rebuild closed
    // are deleted later.
    QTRY_VERIFY(reactions > 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ReentrantHosts::hostChangesTheViewMidEdit_data()
{
    QTest::addColumn<Interaction>("interaction");
    QTest::addColumn<Reaction>("reaction");

    const QPair<Interaction, const char *> interactions[] = {
        {TypeInLineEdit, "typing"}, {StepSpinBox, "spin step"}, {PickComboItem, "combo pick"},
        {ToggleCheckBox, "check toggle"}, {ClickPushButton, "button click"},
        {CommitPushButton, "button commit"}, {CommitStandardEditor, "standard commit"},
        {DropPoint, "point drop"}};
    const QPair<Reaction, const char *> reactions[] = {
        {ShowOther, "setObject(other)"}, {ShowNothing, "setObject(nullptr)"},
        {AddAnother, "addObject"}, {Refresh, "updateObject"}, {DeleteAndClear, "delete and clear"}};
    for (const auto &interaction : interactions) {
        for (const auto &reaction : reactions) {
            QTest::addRow("%s, %s", interaction.second, reaction.second)
                << interaction.first << reaction.first;
        }
    }
}

void tst_ReentrantHosts::hostChangesTheViewMidEdit()
{
    QFETCH(Interaction, interaction);
    QFETCH(Reaction, reaction);
    this->reaction = reaction;
    prepare(interaction);
    view->setObject(block.get());

    interact(interaction);
    QCOMPARE(reactions > 0, true);

    const QAbstractItemModel *model = view->model();
    switch (reaction) {
    case ShowOther:
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data().toString(), QString("PlainObject"));
        break;
    case ShowNothing:
    case DeleteAndClear:
        QCOMPARE(model->rowCount(), 0);
        break;
    case AddAnother:
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(1, 0).data().toString(), QString("PlainObject"));
        break;
    case Refresh: {
        const QModelIndex classRow = model->index(0, 0);
        QCOMPARE(model->index(model->rowCount(classRow) - 1, 0, classRow).data().toString(),
                 QString("added"));
        break;
    }
    }
    QVERIFY(!view->grab().isNull());
}

QTEST_MAIN(tst_ReentrantHosts)
#include "tst_reentranthosts.moc"
