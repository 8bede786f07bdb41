/*
 * Checks the hint parser against two references: a table of texts with their expected pairs, and a
 * regular expression run on the same texts. Both results are reduced to lists of string pairs so
 * that they compare directly. The table fixes the odd cases, random texts search for disagreements
 * beyond it, and long texts would expose a parser whose time grows too fast.
 */
#include "EditorHints.h"

#include "EnvironmentNumber.h"

#include <QtCore/QRandomGenerator>
// In QtCore on Qt 5, in Core5Compat on Qt 6.
#include <QRegExp>
#include <QtTest/QtTest>

using Pairs = QVector<QPair<QString, QString>>;

namespace {

Pairs parsed(const QString &hints)
{
    Pairs pairs;
    for (const EditorHints::Assignment &assignment : EditorHints::parse(hints))
        pairs.append({assignment.name, assignment.value});
    return pairs;
}

// The hint grammar as a regular expression: the reference the scanner must
// agree with on every text.
Pairs parsedByRegExp(const QString &hints)
{
    Pairs pairs;
    QRegExp assignment(QStringLiteral("(.*)(=\\s*)(.*)(;{1})"));
    // Each match ends at the first ";" after an "=", so "minimum=0; maximum=100;" gives two pairs
    // instead of one long one.
    assignment.setMinimal(true);
    int position = 0;
    while ((position = assignment.indexIn(hints, position)) != -1) {
        pairs.append({assignment.cap(1).trimmed(), assignment.cap(3).trimmed()});
        // A match holds at least "=" and ";", so the position always advances and the loop ends.
        position += assignment.matchedLength();
    }
    return pairs;
}

} // namespace

class tst_EditorHints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grammar_data();
    void grammar();
    void agreesWithTheRegularExpression();
    void longTexts_data();
    void longTexts();
};

void tst_EditorHints::grammar_data()
{
    QTest::addColumn<QString>("hints");
    QTest::addColumn<Pairs>("pairs");

    QTest::newRow("empty") << "" << Pairs();
    QTest::newRow("two pairs") << "minimum=0; maximum=100;"
                               << Pairs{{"minimum", "0"}, {"maximum", "100"}};
    QTest::newRow("last pair without ;") << "minimum=0;maximum=9" << Pairs{{"minimum", "0"}};
    QTest::newRow("white space") << " a \t=\n b ;" << Pairs{{"a", "b"}};
    // A ";" with no "=" before it does not end a segment; it becomes part of the next name.
    QTest::newRow("segment without =") << "junk;maximum=7;" << Pairs{{"junk;maximum", "7"}};
    QTest::newRow("empty value") << "text=;" << Pairs{{"text", ""}};
    QTest::newRow("empty name") << "=5;" << Pairs{{"", "5"}};
    QTest::newRow("second = splits last") << "a=b=c;" << Pairs{{"a=b", "c"}};
    QTest::newRow("no = at all") << "a;b;c;" << Pairs();
}

void tst_EditorHints::grammar()
{
    QFETCH(QString, hints);
    QFETCH(Pairs, pairs);

    QCOMPARE(parsed(hints), pairs);
    // The reference has to pass the table too before its verdict on random texts means anything.
    QCOMPARE(parsedByRegExp(hints), pairs);
}

void tst_EditorHints::agreesWithTheRegularExpression()
{
    // The same seed gives the same texts, so a failure can be repeated.
    QRandomGenerator random(numberFromEnvironment("EDITORHINTS_SEED", 20261222u));
    // A small alphabet with both separators and white space makes pairs and odd spacing frequent
    // in texts of 0 to 15 characters.
    const QString alphabet = QStringLiteral("abXY \t\n=;");
    for (int i = 0; i < 100000; ++i) {
        QString hints;
        const int length = random.bounded(16);
        for (int k = 0; k < length; ++k)
            hints += alphabet.at(random.bounded(alphabet.size()));
        const Pairs expected = parsedByRegExp(hints);
        if (parsed(hints) != expected)
            QFAIL(qPrintable(QStringLiteral("differs on \"%1\"").arg(hints)));
    }
}

void tst_EditorHints::longTexts_data()
{
    QTest::addColumn<QString>("hints");
    QTest::addColumn<int>("count");

    const QString pair = QStringLiteral("minimum=1;");
    QTest::newRow("many pairs") << pair.repeated(10000) << 10000;
    // Holds 50000 "=" and no ";", so no pair is ever completed.
    QTest::newRow("no ; after the last =") << QString("a=").repeated(50000) << 0;
    QTest::newRow("no = at all") << QString(100000, QLatin1Char('x')) << 0;
}

// Long host texts must not freeze the GUI: the regular expression takes
// minutes on the text without a final ";".
void tst_EditorHints::longTexts()
{
    QFETCH(QString, hints);
    QFETCH(int, count);

    QCOMPARE(EditorHints::parse(hints).size(), count);
}

QTEST_APPLESS_MAIN(tst_EditorHints)
#include "tst_editorhints.moc"
