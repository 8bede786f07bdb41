#include <QtTest/QtTest>
class tst_hostembedding : public QObject { Q_OBJECT };
QTEST_MAIN(tst_hostembedding)
#include "tst_hostembedding.moc"
