/*
 * Casts an object to CBlock and forwards the request to it, so that callers need not know the
 * class and other objects get a plain default.
 */
#include "HostBlock.h"

#include "CBlock.h"

namespace {

CBlock *asBlock(QObject *object)
{
    return qobject_cast<CBlock *>(object);
}

} // namespace

namespace HostBlock {

bool isBlock(const QObject *object)
{
    return qobject_cast<const CBlock *>(object) != nullptr;
}

QString classLabel(QObject *object)
{
    if (CBlock *block = asBlock(object))
        return block->getShowName();
    // The object must not be null: the cast above lets null through to this line.
    return QString::fromUtf8(object->metaObject()->className());
}

bool propertyLabel(QObject *object, const QString &name, QString *label)
{
    CBlock *block = asBlock(object);
    if (block)
        *label = block->getPropertyShowName(name);
    // On false the caller's label is left as it was.
    return block;
}

bool hidesPortShowNames(QObject *object)
{
    CBlock *block = asBlock(object);
    return block && !block->getPortShowNameFunctionEnable();
}

void showCustomWindow(QObject *object, const QString &request)
{
    if (CBlock *block = asBlock(object))
        block->showCustomWindow(request);
}

} // namespace HostBlock
