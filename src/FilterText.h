#ifndef FILTERTEXT_H
#define FILTERTEXT_H

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVector>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

class CProperty;

// What the filter matches rows against, kept until the rows change: the
// names and labels of a class row's rows, case-folded into one text, which
// a filter searches in one pass rather than visiting every row.
class FilterText
{
public:
    // The row numbers among the rows of `classRow` of those whose
    // name or label contains `folded`, a case-folded text. `among`, when
    // given, holds in ascending order every position that can match: a
    // text longer than the one that found them.
    QVector<int> matchingRows(const CProperty *classRow, const QString &folded, const QVector<int> *among = nullptr);
    // The rows of some class rows changed.
    void clear() { m_texts.clear(); }

private:
    struct Text
    {
        QString folded;
        // Where each row's part of the text ends, at a null.
        QVector<int> ends;
    };

    static Text joined(const CProperty *classRow, bool foldEachPart);
    static Text textOf(const CProperty *classRow);

    QHash<const QObject *, Text> m_texts;
};

#endif // FILTERTEXT_H
