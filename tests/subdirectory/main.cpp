/*
 * Shows a block with one dynamic property and exits with 0 only if its class row and that single
 * property row appear.
 */
#include <CBlock.h>
#include <CPropertyTreeView.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CBlock block;
    block.setProperty("period", 100);
    CPropertyTreeView view;
    view.setObject(&block);
    const QModelIndex classRow = view.model()->index(0, 0);
    const bool shown = classRow.data().toString() == QLatin1String("CBlock")
        && view.model()->rowCount(classRow) == 1;
    return shown ? 0 : 1;
}
