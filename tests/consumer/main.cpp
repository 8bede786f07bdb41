// A host of the installed package: it loads the English translation from
// QM_DIR, shows a block and edits it through the view, and checks that the
// version header says PACKAGE_VERSION. Built once through the CMake package
// and once through propertytreeview.pc.
#include <CBlock.h>
#include <CPropertyTreeView.h>
#include <PropertyAnnotations.h>
#include <PropertyTreeViewVersion.h>

#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

int fail(const char *what)
{
    std::fprintf(stderr, "consumer: %s\n", what);
    return 1;
}

} // namespace

static_assert(PROPERTYTREEVIEW_VERSION >= PROPERTYTREEVIEW_VERSION_CHECK(2, 0, 0)
                  && PROPERTYTREEVIEW_VERSION < PROPERTYTREEVIEW_VERSION_CHECK(3, 0, 0),
              "the version header names another major version");

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (QLatin1String(PROPERTYTREEVIEW_VERSION_STRING) != QLatin1String(PACKAGE_VERSION))
        return fail("the version header is not the package's version " PACKAGE_VERSION);
    QTranslator translator;
    if (!translator.load(QLocale(QLocale::English), QStringLiteral("propertytreeview"), QStringLiteral("_"),
                         QStringLiteral(QM_DIR)))
        return fail("no English translation in " QM_DIR);
    QCoreApplication::installTranslator(&translator);

    CBlock block;
    block.setProperty("period", 100);
    const QByteArray port = QByteArray(PropertyAnnotations::InPortShowNamePrefix) + "IN1";
    block.setProperty(port.constData(), QStringLiteral("IN1"));
    CPropertyTreeView view;
    view.setObject(&block);

    QAbstractItemModel *model = view.model();
    const QModelIndex classRow = model->index(0, 0);
    if (classRow.data().toString() != QLatin1String("CBlock") || model->rowCount(classRow) != 2)
        return fail("the block's rows are not shown");
    if (model->index(1, 0, classRow).data().toString() != QLatin1String("Port IN1 show name"))
        return fail("the port label is not in English");
    if (!model->setData(model->index(0, 1, classRow), 250) || block.property("period") != QVariant(250))
        return fail("an edit in the view did not reach the block");
    return 0;
}
