/*
 * Gives a block its defaults: the port name lists are empty, the shown name is the class name,
 * property names pass through unchanged, and a request for a custom window goes out as a signal.
 */
#include "CBlock.h"

CBlock::CBlock(QObject *parent)
    : QObject(parent)
{
}

CBlock::~CBlock() = default;

bool CBlock::getPortShowNameFunctionEnable()
{
    return m_portShowNameFunctionEnable;
}

void CBlock::setPortShowNameFunctionEnable(bool enable)
{
    m_portShowNameFunctionEnable = enable;
}

QStringList CBlock::getInPortNames()
{
    return {};
}

QString CBlock::getShowName()
{
    return QString::fromUtf8(metaObject()->className());
}

QString CBlock::getPropertyShowName(QString name)
{
    return name;
}

QStringList CBlock::getOutPortNames()
{
    return {};
}

void CBlock::showCustomWindow(QString request)
{
    Q_EMIT customWindowRequested(request);
}
