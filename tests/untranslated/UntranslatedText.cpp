// Not built: lupdate reads it to show that the translation check notices a
// source text without translation.
#include <QtCore/QCoreApplication>

const char *const untranslatedText = QT_TRANSLATE_NOOP("CPropertyTreeView", "未翻译的文本");
