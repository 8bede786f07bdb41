#ifndef ROWORDERING_H
#define ROWORDERING_H

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QVector>

// The alphabetical order of rows: by their shown labels, as the locale
// sorts text, with the numbers in them compared by value ("Input 2" before
// "Input 10"); rows of equal labels by their property names.
class RowOrdering
{
public:
    struct Row
    {
        QString label;
        QString name;
    };

    // The indexes of `rows` in alphabetical order.
    static QVector<int> alphabetical(const QVector<Row> &rows, const QLocale &locale = QLocale());
};

#endif // ROWORDERING_H
