// Builds against the public headers and the shared libraries only, as a host
// application does.
#include "CBlock.h"
#include "CProperty.h"
#include "CPropertyTreeView.h"
#include "PropertyAnnotations.h"
#include "ViewCells.h"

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
    // The class row is labelled with this text instead of the class name; showAndWriteABlock()
    // reads it back as "PID1".
    QString getShowName() override { return "PID1"; }

private:
    int m_period = 100;
};

class tst_HostEmbedding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showAndWriteABlock();
    void annotationVocabulary_data();
    void annotationVocabulary();
    void annotationHelpers();
};

void tst_HostEmbedding::showAndWriteABlock()
{
    HostBlock block;
    block.setProperty("setpoint", 42.5);
    block.setProperty("_InPortShowName_PV", "PV");
    CPropertyTreeView view;
    // Attached before setObject(), so the insertions made for the block are checked too. Declared
    // after the view, it is destroyed before the view.
    QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.resize(400, 300);
    view.setObject(&block);
    // Created after setObject(), so the count covers just the two writes below.
    QSignalSpy changed(&view, SIGNAL(propertyChanged()));

    QAbstractItemModel *model = view.model();
    const QModelIndex classRow = model->index(0, 0);
    QCOMPARE(classRow.data().toString(), QString("PID1"));
    // One declared row, then the dynamic ones in the order they were set: "period" is row 0,
    // "setpoint" row 1 and the port name row 2.
    QCOMPARE(model->rowCount(classRow), 3);
    QCOMPARE(model->index(2, 0, classRow).data().toString(), QString("端口PV显示名称"));

    // Column 1 holds the value. The write has to arrive in the block through its setter for
    // "period" and through setProperty() for the dynamic "setpoint".
    QVERIFY(model->setData(model->index(0, 1, classRow), 250));
    QCOMPARE(block.period(), 250);
    QVERIFY(model->setData(model->index(1, 1, classRow), 7.5));
    QCOMPARE(block.property("setpoint"), QVariant(7.5));
    QCOMPARE(changed.count(), 2);

    // The point comes from the row's own rectangle, so the lookup follows the layout and not fixed
    // pixels. Qt gives an empty rectangle for a row below a collapsed parent, so the class row
    // must be expanded by now.
    QPoint onSetpoint = view.visualRect(model->index(1, 1, classRow)).center();
    CProperty *row = view.getProperty(onSetpoint);
    QVERIFY(row);
    row->setEditorHints("minimum=0;");
    QCOMPARE(row->editorHints(), QString("minimum=0;"));
    QCOMPARE(row->name(), QString("setpoint"));
    QCOMPARE(row->propertyObject(), &block);
    QCOMPARE(row->value(), QVariant(7.5));
}

// Hosts that set annotations by hand rely on these spellings.
void tst_HostEmbedding::annotationVocabulary_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("spelling");

    using namespace PropertyAnnotations;
    // The expected spelling is written out as a literal. Changing a constant then fails its row
    // here, where comparing the constant with itself would pass.
    QTest::newRow("edit type") << QByteArray(ValueEditTypePrefix) << QByteArray("_ValueEditType_");
    QTest::newRow("combo items") << QByteArray(ComboBoxItemPrefix) << QByteArray("_ComboBoxItem_");
    QTest::newRow("in port") << QByteArray(InPortShowNamePrefix) << QByteArray("_InPortShowName_");
    QTest::newRow("out port") << QByteArray(OutPortShowNamePrefix) << QByteArray("_OutPortShowName_");
    // This prefix has no closing underscore, unlike the ones above, so "_LevelInTree" alone and
    // "_LevelInTree2" both begin with it.
    QTest::newRow("level in tree") << QByteArray(LevelInTreePrefix) << QByteArray("_LevelInTree");
    QTest::newRow("reserved") << QByteArray(ReservedPrefix) << QByteArray("__");
    QTest::newRow("show name") << QByteArray(ShowName) << QByteArray("_ShowName");
    QTest::newRow("dynamic row marker") << QByteArray(DynamicRowMarker) << QByteArray("__Dynamic");
    QTest::newRow("description") << QByteArray(DescriptionPrefix) << QByteArray("__Description_");
    QTest::newRow("unit") << QByteArray(UnitPrefix) << QByteArray("__Unit_");
    QTest::newRow("group") << QByteArray(GroupPrefix) << QByteArray("__Group_");
    QTest::newRow("group order") << QByteArray(GroupOrder) << QByteArray("__GroupOrder");
}

void tst_HostEmbedding::annotationVocabulary()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, spelling);
    QCOMPARE(name, spelling);
}

// The helpers set what a host would set by hand, and the view follows them.
void tst_HostEmbedding::annotationHelpers()
{
    HostBlock block;
    block.setProperty("mode", "2");
    // An annotation is itself a dynamic property of the annotated object, named by a prefix and
    // the property's name. That is why it works alike for the dynamic "mode" and the declared
    // "period".
    PropertyAnnotations::setEditType(&block, "mode", CProperty::ComboBox);
    PropertyAnnotations::setComboItems(&block, "mode", {"1-Manual", "2-Auto"});
    PropertyAnnotations::setEditType(&block, "period", StandardEditor);
    QCOMPARE(block.property("_ValueEditType_mode"), QVariant(int(CProperty::ComboBox)));
    QCOMPARE(block.property("_ComboBoxItem_mode"), QVariant(QStringList{"1-Manual", "2-Auto"}));
    QCOMPARE(block.property("_ValueEditType_period"), QVariant(StandardEditor));
    PropertyAnnotations::setDescription(&block, "mode", "Operating mode");
    PropertyAnnotations::setUnit(&block, "period", "ms");
    QCOMPARE(block.property("__Description_mode"), QVariant("Operating mode"));
    QCOMPARE(block.property("__Unit_period"), QVariant("ms"));
    QCOMPARE(PropertyAnnotations::text(&block, PropertyAnnotations::UnitPrefix, "period"), QString("ms"));
    // An empty text takes the annotation away: the property becomes invalid instead of holding an
    // empty string.
    PropertyAnnotations::setUnit(&block, "period", QString());
    QVERIFY(!block.property("__Unit_period").isValid());
    QCOMPARE(PropertyAnnotations::read(&block, PropertyAnnotations::ComboBoxItemPrefix, "mode"),
             QVariant(QStringList{"1-Manual", "2-Auto"}));

    PropertyAnnotations::setGroup(&block, "mode", "Limits/Alarm");
    PropertyAnnotations::setGroupOrder(&block, {"Tuning", "Limits"});
    QCOMPARE(block.property("__Group_mode"), QVariant("Limits/Alarm"));
    QCOMPARE(block.property("__GroupOrder"), QVariant(QStringList{"Tuning", "Limits"}));
    // The empty group and the empty order list likewise remove their properties, so the block is
    // left without any grouping before it is shown.
    PropertyAnnotations::setGroup(&block, "mode", QString());
    PropertyAnnotations::setGroupOrder(&block, {});
    QVERIFY(!block.property("__Group_mode").isValid());
    QVERIFY(!block.property("__GroupOrder").isValid());

    // Names that get no row: a full prefix with a suffix, the level name with or without one, and
    // whatever starts with two underscores.
    for (const char *reserved : {"_ValueEditType_mode", "_ComboBoxItem_mode", "_LevelInTree", "_LevelInTree2", "__uid"})
        QVERIFY2(PropertyAnnotations::isReservedName(reserved), reserved);
    // Near misses stay visible. "_ValueEditType" lacks the closing underscore and "_LevelIn" is
    // shorter than its prefix, while show names and port names are annotations that do have rows.
    for (const char *shown : {"mode", "_ShowName", "_InPortShowName_PV", "_ValueEditType", "_LevelIn", "_"})
        QVERIFY2(!PropertyAnnotations::isReservedName(shown), shown);

    CPropertyTreeView view;
    view.setObject(&block);
    const QModelIndex classRow = view.model()->index(0, 0);
    // Just "period" and "mode" are counted, although the edit types, the combo items and the
    // description are still set on the block as dynamic properties.
    QCOMPARE(view.model()->rowCount(classRow), 2);
    QCOMPARE(view.getProperty(view.model()->index(1, 0, classRow))->editType(), int(CProperty::ComboBox));
    QCOMPARE(CPropertyTreeView::pointStringKeyWord(), QString("测点串"));
}

QTEST_MAIN(tst_HostEmbedding)
#include "tst_hostembedding.moc"
