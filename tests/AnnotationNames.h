#ifndef ANNOTATIONNAMES_H
#define ANNOTATIONNAMES_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Reserved names built from the library's own spelling of their prefixes:
// only the test that pins that spelling writes them out.
inline QByteArray annotationName(const char *prefix, const char *rest = "")
{
    return QByteArray(prefix).append(rest);
}

inline QString annotationText(const char *prefix, const char *rest = "")
{
    return QString::fromUtf8(annotationName(prefix, rest));
}

#endif // ANNOTATIONNAMES_H
