#ifndef CHECKSTATEROWS_H
#define CHECKSTATEROWS_H

#include <QtCore/QVariant>
#include <QtTest/QTest>

// How a check box loads a value: numbers are check states, a Bool is
// checked or unchecked. Shared by the editor and the view tests, which
// must agree on it.
inline void addCheckStateRows(const char *valueColumn)
{
    QTest::addColumn<QVariant>(valueColumn);
    QTest::addColumn<int>("state");

    QTest::newRow("0") << QVariant(0) << int(Qt::Unchecked);
    QTest::newRow("1") << QVariant(1) << int(Qt::PartiallyChecked);
    QTest::newRow("2") << QVariant(2) << int(Qt::Checked);
    QTest::newRow("false") << QVariant(false) << int(Qt::Unchecked);
    QTest::newRow("true") << QVariant(true) << int(Qt::Checked);
}

#endif // CHECKSTATEROWS_H
