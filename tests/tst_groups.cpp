#include "RowGroups.h"

#include <QtTest/QtTest>

// Groups of rows made by their "__Group_" annotations.
class tst_Groups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathOf_data();
    void pathOf();
    void layout_data();
    void layout();
};

void tst_Groups::pathOf_data()
{
    QTest::addColumn<QVariant>("annotation");
    QTest::addColumn<QStringList>("path");

    QTest::newRow("none") << QVariant() << QStringList();
    QTest::newRow("empty") << QVariant(QString()) << QStringList();
    QTest::newRow("one") << QVariant("Tuning") << QStringList{"Tuning"};
    QTest::newRow("nested") << QVariant("Limits/Alarm") << QStringList{"Limits", "Alarm"};
    QTest::newRow("spaces around parts") << QVariant("  Limits / Alarm high ") << QStringList{"Limits", "Alarm high"};
    QTest::newRow("empty part inside") << QVariant("A//B") << QStringList();
    QTest::newRow("slash alone") << QVariant("/") << QStringList();
    QTest::newRow("leading slash") << QVariant("/Limits") << QStringList();
    QTest::newRow("trailing slash") << QVariant("Limits/") << QStringList();
    QTest::newRow("spaces alone") << QVariant("   ") << QStringList();
    QTest::newRow("part of spaces") << QVariant("Limits/ /Alarm") << QStringList();
}

void tst_Groups::pathOf()
{
    QFETCH(QVariant, annotation);
    QFETCH(QStringList, path);
    QCOMPARE(RowGroups::pathOf(annotation), path);
}

namespace {

// "r0 r3 [Tuning: r1 [Inner: r2]]": a group's rows, then its groups.
QString shape(const RowGroups::Group &group)
{
    QStringList parts;
    for (const int row : group.rows)
        parts << QString("r%1").arg(row);
    for (const RowGroups::Group &child : group.groups)
        parts << QString("[%1: %2]").arg(child.text, shape(child));
    return parts.join(' ');
}

} // namespace

void tst_Groups::layout_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("shape");

    QTest::newRow("no groups") << QStringList{"", "", ""} << QStringList() << "r0 r1 r2";
    QTest::newRow("no rows") << QStringList() << QStringList{"Tuning"} << "";
    QTest::newRow("ungrouped rows first") << QStringList{"Tuning", "", "Tuning", ""} << QStringList()
                                          << "r1 r3 [Tuning: r0 r2]";
    QTest::newRow("groups by their first rows")
        << QStringList{"Limits", "Tuning", "Limits", "Alarms"} << QStringList()
        << "[Limits: r0 r2] [Tuning: r1] [Alarms: r3]";
    QTest::newRow("nested groups after their group's rows")
        << QStringList{"Limits/Alarm", "Limits", "Limits/Alarm", "Limits/Rate"} << QStringList()
        << "[Limits: r1 [Alarm: r0 r2] [Rate: r3]]";
    QTest::newRow("a nested group orders its parent by its first row")
        << QStringList{"Tuning", "Limits/Alarm", "Tuning", "Limits"} << QStringList()
        << "[Tuning: r0 r2] [Limits: r3 [Alarm: r1]]";
    QTest::newRow("same text at two depths")
        << QStringList{"A/A", "A"} << QStringList() << "[A: r1 [A: r0]]";
    QTest::newRow("names compared case-sensitively")
        << QStringList{"Tuning", "tuning"} << QStringList() << "[Tuning: r0] [tuning: r1]";
    QTest::newRow("spaces and empty parts")
        << QStringList{" Tuning ", "Tuning", "A//B", "/"} << QStringList() << "r2 r3 [Tuning: r0 r1]";
    QTest::newRow("order names groups first")
        << QStringList{"Limits", "Tuning", "Alarms"} << QStringList{"Alarms", "Tuning"}
        << "[Alarms: r2] [Tuning: r1] [Limits: r0]";
    QTest::newRow("order trimmed, unknown and repeated names")
        << QStringList{"Limits", "Tuning"} << QStringList{" Tuning ", "Ports", "Tuning", "limits"}
        << "[Tuning: r1] [Limits: r0]";
    QTest::newRow("order applies to top-level groups only")
        << QStringList{"Limits/Rate", "Limits/Alarm", "Tuning"} << QStringList{"Alarm", "Tuning"}
        << "[Tuning: r2] [Limits: [Rate: r0] [Alarm: r1]]";
}

void tst_Groups::layout()
{
    QFETCH(QStringList, groups);
    QFETCH(QStringList, order);
    QFETCH(QString, shape);

    QVector<QStringList> paths;
    for (const QString &group : qAsConst(groups))
        paths.append(RowGroups::pathOf(group));
    QCOMPARE(::shape(RowGroups::layout(paths, order)), shape);
}

QTEST_MAIN(tst_Groups)
#include "tst_groups.moc"
