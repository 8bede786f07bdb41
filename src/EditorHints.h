#ifndef EDITORHINTS_H
#define EDITORHINTS_H

#include <QtCore/QString>
#include <QtCore/QVector>

// Editor hints: a text of "name = value;" assignments that set properties
// of an editor widget.
namespace EditorHints {

struct Assignment
{
    QString name;
    QString value;
};

// The assignments of `hints`, in order, with white space around names and
// values removed. An assignment ends at the first ";" after an "=", and its
// name runs up to the last "=" before that ";", so text without "=" joins
// the next name and a last assignment without ";" is dropped. This is what
// the pattern "(.*)(=\s*)(.*)(;{1})" with minimal matching finds, scanned in
// time linear in the text's length instead of quadratic.
QVector<Assignment> parse(const QString &hints);

} // namespace EditorHints

#endif // EDITORHINTS_H
