/*
 * Cuts a hint text into name and value pairs in one forward pass, each round starting behind the
 * last ";".
 */
#include "EditorHints.h"

namespace EditorHints {

QVector<Assignment> parse(const QString &hints)
{
    QVector<Assignment> assignments;
    int start = 0;
    for (;;) {
        const int firstEquals = hints.indexOf(QLatin1Char('='), start);
        if (firstEquals < 0)
            break;
        const int end = hints.indexOf(QLatin1Char(';'), firstEquals + 1);
        if (end < 0)
            break;
        // Finds firstEquals at the latest: "a=b=c;" gives the name "a=b" and the value "c".
        const int equals = hints.lastIndexOf(QLatin1Char('='), end - 1);
        assignments.append({hints.mid(start, equals - start).trimmed(),
                            hints.mid(equals + 1, end - equals - 1).trimmed()});
        start = end + 1;
    }
    return assignments;
}

} // namespace EditorHints
