#ifndef SELECTORBLOCK_H
#define SELECTORBLOCK_H

#include "DemoBlock.h"

// Picks one of several analog signals; its port show names are switched off.
class SelectorBlock : public DemoBlock
{
    Q_OBJECT
    Q_PROPERTY(int inputCount READ inputCount WRITE setInputCount USER true)
    Q_PROPERTY(Mode mode READ mode WRITE setMode USER true)

public:
    // Which input the selector passes on; a declared enum, which the view
    // shows and edits by its keys.
    enum Mode { Lowest, Highest, Average, Median };
    Q_ENUM(Mode)

    explicit SelectorBlock(const QString &instanceName, QObject *parent = nullptr);

    int inputCount() const { return m_inputCount; }
    void setInputCount(int count) { m_inputCount = count; }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

private:
    int m_inputCount = 3;
    Mode m_mode = Median;
};

#endif // SELECTORBLOCK_H
