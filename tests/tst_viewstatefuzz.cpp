/*
 * Mutates three starting blobs at random and feeds each result to restoreState() on one long-lived
 * view. The variable before holds the state after the last accepted blob, so a refusal is checked
 * against that and not against the initial view. One seed drives every choice, which makes a run
 * repeatable.
 */
#include "PropertyAnnotations.h"

#include "EnvironmentNumber.h"
#include "StateBlob.h"
#include "TestBlock.h"
#include "ViewFixture.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

// restoreState() fed random blobs and mutated good ones, a million by
// default.
class tst_ViewStateFuzz : public QObject, private ViewFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void randomBlobsChangeNothing();

private:
    TestBlock block;
    QObject grouped;
};

void tst_ViewStateFuzz::init()
{
    for (const char *name : {"low", "high"})
        grouped.setProperty(name, 1);
    PropertyAnnotations::setGroup(&grouped, "high", "Limits/Alarm");
    QVERIFY(createView());
    view->setObject(&block);
    view->addObject(&grouped);
}

void tst_ViewStateFuzz::cleanup()
{
    destroyView();
}

// Random blobs, and good ones mutated: none crashes, and each refused one
// changes nothing.
void tst_ViewStateFuzz::randomBlobsChangeNothing()
{
    const quint32 seed = numberFromEnvironment("STATE_FUZZ_SEED", 20270103);
    const quint32 inputs = numberFromEnvironment("STATE_FUZZ_INPUTS", 1000000);
    QRandomGenerator random(seed);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    const QVector<QByteArray> seeds{StateBlob().bytes(), view->saveState(), QByteArray("PTVS\0\0\0\1", 8)};
    QByteArray before = view->saveState();
    quint32 taken = 0;
    for (quint32 input = 0; input < inputs; ++input) {
        QByteArray blob = seeds.at(int(random.bounded(quint32(seeds.size()))));
        // bounded(4u) yields 0 to 3, so a blob gets one to four mutations, each applied to the
        // previous result.
        const int mutations = 1 + int(random.bounded(4u));
        for (int mutation = 0; mutation < mutations; ++mutation) {
            // Earlier truncation can leave nothing. Position 0 still suits truncate() and
            // insert(), while the cases that write to an existing byte skip an empty blob.
            const int at = blob.isEmpty() ? 0 : int(random.bounded(quint32(blob.size())));
            switch (random.bounded(5u)) {
            case 0:
                if (!blob.isEmpty())
                    blob[at] = char(random.bounded(256u));
                break;
            case 1:
                blob.truncate(at);
                break;
            case 2:
                blob.insert(at, char(random.bounded(256u)));
                break;
            case 3:
                // Flips a single bit, for example 0x53 to 0x52 with bit 0, so unlike the random
                // overwrite it always changes the byte.
                if (!blob.isEmpty())
                    blob[at] = char(blob.at(at) ^ (1 << random.bounded(8u)));
                break;
            default:
                // Adds 0 to 7 copies of one byte.
                blob.append(QByteArray(int(random.bounded(8u)), char(random.bounded(256u))));
                break;
            }
        }
        if (view->restoreState(blob)) {
            ++taken;
            // An accepted blob may change the view, so its state becomes the new baseline.
            before = view->saveState();
        } else if (view->saveState() != before) {
            // QCOMPARE would print both blobs for every input.
            QFAIL(qPrintable(QString("input %1 changed the view: %2").arg(input).arg(QString::fromLatin1(blob.toHex()))));
        }
    }
    qInfo("%u of %u inputs taken", taken, inputs);
}

QTEST_MAIN(tst_ViewStateFuzz)
#include "tst_viewstatefuzz.moc"
