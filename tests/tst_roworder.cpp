#include "RowOrdering.h"

#include <QtTest/QtTest>

// The alphabetical order of rows.
class tst_RowOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alphabetical_data();
    void alphabetical();
};

void tst_RowOrder::alphabetical_data()
{
    QTest::addColumn<QString>("locale");
    // "label=name", or a label that is its name.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("none") << "en_US" << QStringList() << QStringList();
    QTest::newRow("by label") << "en_US" << QStringList{"Setpoint", "Gain", "Output"}
                              << QStringList{"Gain", "Output", "Setpoint"};
    QTest::newRow("numbers by value") << "en_US" << QStringList{"Input 10", "Input 2", "Input 1"}
                                      << QStringList{"Input 1", "Input 2", "Input 10"};
    QTest::newRow("labels, not names") << "en_US" << QStringList{"Zero=a", "One=z"} << QStringList{"z", "a"};
    QTest::newRow("equal labels by name") << "en_US" << QStringList{"Gain=kp2", "Gain=kp1", "Bias=b"}
                                          << QStringList{"b", "kp1", "kp2"};
    QTest::newRow("case does not lead") << "en_US" << QStringList{"beta", "Alpha", "alpha2"}
                                        << QStringList{"Alpha", "alpha2", "beta"};
    QTest::newRow("German puts Ä with A") << "de_DE" << QStringList{"Zulauf", "Ärger", "Abfluss"}
                                           << QStringList{"Abfluss", "Ärger", "Zulauf"};
    QTest::newRow("Swedish puts Ä after Z") << "sv_SE" << QStringList{"Zulauf", "Ärger", "Abfluss"}
                                             << QStringList{"Abfluss", "Zulauf", "Ärger"};
}

void tst_RowOrder::alphabetical()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, sorted);

    QVector<RowOrdering::Row> keyed;
    for (const QString &row : qAsConst(rows)) {
        const QStringList parts = row.split('=');
        keyed.append({parts.first(), parts.last()});
    }
    QStringList names;
    for (const int row : RowOrdering::alphabetical(keyed, QLocale(locale)))
        names << keyed.at(row).name;
    QCOMPARE(names, sorted);
}

QTEST_MAIN(tst_RowOrder)
#include "tst_roworder.moc"
