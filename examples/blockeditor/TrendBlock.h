#ifndef TRENDBLOCK_H
#define TRENDBLOCK_H

#include "DemoBlock.h"

// A trend display: where on the faceplate it plots, in which colour, and
// how much history it keeps. Its plot area and colour show as fields.
class TrendBlock : public DemoBlock
{
    Q_OBJECT

public:
    explicit TrendBlock(const QString &instanceName, QObject *parent = nullptr);
};

#endif // TRENDBLOCK_H
