#ifndef HOSTBLOCK_H
#define HOSTBLOCK_H

#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// The library's one way to the host's block class, CBlock: which objects
// are blocks, and what the library asks of them.
namespace HostBlock {

bool isBlock(const QObject *object);
// The label of `object`'s class row: a block's show name, else the class
// name.
QString classLabel(QObject *object);
// Sets `label` to a block's label of its row of property `name`; false for
// objects that are not blocks.
bool propertyLabel(QObject *object, const QString &name, QString *label);
// Whether `object` is a block that has its port show names hidden.
bool hidesPortShowNames(QObject *object);
// Hands a custom-window request to `object` when it is a block.
void showCustomWindow(QObject *object, const QString &request);

} // namespace HostBlock

#endif // HOSTBLOCK_H
