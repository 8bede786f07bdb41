#ifndef LOCALECODEC_H
#define LOCALECODEC_H

// In QtCore on Qt 5, in Core5Compat on Qt 6.
#include <QTextCodec>

// Makes a named codec the one for local 8-bit text while it lives, so that
// tests can show that names never go through it.
class LocaleCodec
{
public:
    explicit LocaleCodec(const char *name)
        : m_previous(QTextCodec::codecForLocale())
        , m_codec(QTextCodec::codecForName(name))
    {
        QTextCodec::setCodecForLocale(m_codec);
    }
    ~LocaleCodec() { QTextCodec::setCodecForLocale(m_previous); }
    LocaleCodec(const LocaleCodec &) = delete;
    LocaleCodec &operator=(const LocaleCodec &) = delete;

    // Whether Qt converts local 8-bit text with the codec. Qt 6 always
    // takes it as UTF-8, whatever codec is set.
    bool isInEffect() const
    {
        const QString sample = QStringLiteral("测点串");
        return m_codec && QString::fromLocal8Bit(m_codec->fromUnicode(sample)) == sample;
    }

private:
    QTextCodec *m_previous;
    QTextCodec *m_codec;
};

// Skips the test where the locale codec no longer changes anything.
#define SKIP_UNLESS_IN_EFFECT(localeCodec)                                                          \
    if (!(localeCodec).isInEffect())                                                                \
    QSKIP("This Qt reads local 8-bit text as UTF-8 whatever the locale codec, so names cannot meet " \
          "another codec here")

#endif // LOCALECODEC_H
