/*
 * Answers the library's naming calls from the public fields, falling back to CBlock or the plain
 * name, and logs label and window requests.
 */
#include "TestBlock.h"

TestBlock::TestBlock(QObject *parent)
    : CBlock(parent)
{
}

QString TestBlock::getShowName()
{
    return showName.isEmpty() ? CBlock::getShowName() : showName;
}

QString TestBlock::getPropertyShowName(QString name)
{
    labelRequests.append(name);
    return labels.value(name, name);
}

void TestBlock::showCustomWindow(QString request)
{
    customWindowRequests.append(request);
    CBlock::showCustomWindow(request);
}
