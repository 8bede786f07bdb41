#ifndef SELECTORBLOCK_H
#define SELECTORBLOCK_H

#include "DemoBlock.h"

// Picks one of several analog signals; its port show names are switched off.
class SelectorBlock : public DemoBlock
{
    Q_OBJECT
    Q_PROPERTY(int inputCount READ inputCount WRITE setInputCount USER true)

public:
    explicit SelectorBlock(const QString &instanceName, QObject *parent = nullptr);

    int inputCount() const { return m_inputCount; }
    void setInputCount(int count) { m_inputCount = count; }

private:
    int m_inputCount = 3;
};

#endif // SELECTORBLOCK_H
