// Builds against the public headers and the shared libraries only, as a host
// application does.
#include "CBlock.h"
#include "CProperty.h"
#include "CPropertyTreeView.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

class HostBlock : public CBlock
{
    Q_OBJECT
    Q_PROPERTY(int period READ period WRITE setPeriod USER true)

public:
    int period() const { return m_period; }
    void setPeriod(int period) { m_period = period; }
    QString getShowName() override { return "PID1"; }

private:
    int m_period = 100;
};

class tst_HostEmbedding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showAndWriteABlock();
};

void tst_HostEmbedding::showAndWriteABlock()
{
    HostBlock block;
    block.setProperty("setpoint", 42.5);
    block.setProperty("_InPortShowName_PV", "PV");
    CPropertyTreeView view;
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(400, 300);
    view.setObject(&block);
    QSignalSpy changed(&view, SIGNAL(propertyChanged()));

    QAbstractItemModel *model = view.model();
    const QModelIndex classRow = model->index(0, 0);
    QCOMPARE(classRow.data().toString(), QString("PID1"));
    QCOMPARE(model->rowCount(classRow), 3);
    QCOMPARE(model->index(2, 0, classRow).data().toString(), QString("端口PV显示名称"));

    QVERIFY(model->setData(model->index(0, 1, classRow), 250));
    QCOMPARE(block.period(), 250);
    QVERIFY(model->setData(model->index(1, 1, classRow), 7.5));
    QCOMPARE(block.property("setpoint"), QVariant(7.5));
    QCOMPARE(changed.count(), 2);

    QPoint onSetpoint = view.visualRect(model->index(1, 1, classRow)).center();
    CProperty *row = view.getProperty(onSetpoint);
    QVERIFY(row);
    row->setEditorHints("minimum=0;");
    QCOMPARE(row->editorHints(), QString("minimum=0;"));
    QCOMPARE(row->name(), QString("setpoint"));
    QCOMPARE(row->propertyObject(), &block);
    QCOMPARE(row->value(), QVariant(7.5));
}

QTEST_MAIN(tst_HostEmbedding)
#include "tst_hostembedding.moc"
