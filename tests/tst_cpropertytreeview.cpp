/*
 * Starts Qt's test runner on a class with no slots of its own.
 */
#include <QtTest/QtTest>
class tst_cpropertytreeview : public QObject { Q_OBJECT };
QTEST_MAIN(tst_cpropertytreeview)
#include "tst_cpropertytreeview.moc"
