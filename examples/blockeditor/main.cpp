/*
 * Runs the demo in one of two ways: an interactive window, whose property view state is restored
 * before the event loop and saved after it, or a scripted scene rendered to a picture without
 * entering that loop. The raw arguments are scanned before QApplication exists, because the
 * platform has to be settled by then; QCommandLineParser reads them again for their values. The
 * exit code is 2 without a display and 1 when the picture cannot be written.
 */
#include "DemoBlock.h"
#include "MainWindow.h"

#include "CPropertyTreeView.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QMimeData>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Whether one of the arguments is one of `options`, alone or with "=value".
bool hasOption(int argc, char *argv[], std::initializer_list<const char *> options)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : options) {
            const size_t length = std::strlen(option);
            // Checking the character after the prefix keeps longer words out: "--screenshot=a.png"
            // matches, "--screenshots" does not.
            if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

bool hasDisplay()
{
    // An explicitly chosen Qt platform counts as a display, since it may need neither variable.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The library's translation, looked up beside the program, in an installed
// tree and in the build tree.
bool loadTranslation(QTranslator &translator, const QString &language)
{
    const QString name = QStringLiteral("propertytreeview_") + language;
    // applicationDirPath() needs the application object, so this runs only after QApplication is
    // constructed.
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString &dir : {programDir.path(), programDir.filePath(QStringLiteral("../translations")),
                               programDir.filePath(QStringLiteral("../share/propertytreeview/translations")),
                               programDir.filePath(QStringLiteral("../../translations"))}) {
        if (translator.load(name, dir))
            return true;
    }
    return false;
}

// The scene of the screenshot: two blocks selected, a point dropped on the
// first block's point-string row, as a user would drag it there; the gain
// the plant was tuned to is drawn bold, as it differs from its default.
void stageScreenshot(MainWindow &window)
{
    window.selectBlocks({QStringLiteral("PID-101"), QStringLiteral("SEL-201")});
    window.show();
    // Lets the shown window handle its pending layout events, so that visualRect() below gives
    // real positions.
    QCoreApplication::processEvents();

    CPropertyTreeView *view = window.propertyView();
    const QAbstractItemModel *model = view->model();
    const QModelIndex firstBlock = model->index(0, 0);
    for (int row = 0; row < model->rowCount(firstBlock); ++row) {
        const QModelIndex label = model->index(row, 0, firstBlock);
        if (!label.data().toString().startsWith(DemoBlock::pointStringLabel()))
            continue;
        QMimeData point;
        point.setText(QStringLiteral("FT-101.PV"));
        // The label in column 0 identifies the row, but the drop lands on its Value cell in column
        // 1. The position is in viewport coordinates, hence the events go to the viewport.
        const QPoint position = view->visualRect(label.sibling(row, 1)).center();
        QDragEnterEvent enter(position, Qt::CopyAction, &point, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() delivers synchronously, so the events and the mime data can live on the
        // stack.
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDropEvent drop(position, Qt::CopyAction, &point, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
    }
    view->scrollToTop();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    // A screenshot and the help need no display.
    const bool screenshot = hasOption(argc, argv, {"--screenshot"});
    const bool help = hasOption(argc, argv, {"-h", "--help", "--help-all", "-?"});
    // QApplication picks its platform plugin when constructed, so this must come first; a platform
    // the user set is kept.
    if ((screenshot || help) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!screenshot && !help && !hasDisplay()) {
        std::fprintf(stderr,
                     "blockeditor: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                     "  Render the window to a picture instead:  %s --screenshot blockeditor.png\n"
                     "  or run it on a virtual display:          xvfb-run %s\n",
                     argv[0], argv[0]);
        return 2;
    }

    QApplication app(argc, argv);
    // The default-constructed QSettings below finds its storage by these two names.
    QApplication::setApplicationName(QStringLiteral("blockeditor"));
    QApplication::setOrganizationName(QStringLiteral("propertytreeview"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Property view demo: a small block configuration editor."));
    parser.addHelpOption();
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
        QStringLiteral("Render the window after a scripted selection to <file> and exit."),
        QStringLiteral("file"));
    const QCommandLineOption languageOption(QStringLiteral("lang"),
        QStringLiteral("Load the library's translation for <language>, e.g. en."),
        QStringLiteral("language"));
    const QCommandLineOption selectOption(QStringLiteral("select"),
        QStringLiteral("Start with the blocks <names> selected, e.g. AI-101,PID-101."), QStringLiteral("names"));
    parser.addOption(screenshotOption);
    parser.addOption(languageOption);
    parser.addOption(selectOption);
    // Prints a message and exits by itself for help or unknown options.
    parser.process(app);

    // installTranslator() does not take ownership; declared before the window, the translator
    // outlives it. It is installed first because row labels are translated when the rows are
    // created.
    QTranslator translator;
    if (parser.isSet(languageOption)) {
        const QString language = parser.value(languageOption);
        if (loadTranslation(translator, language))
            QCoreApplication::installTranslator(&translator);
        else
            std::fprintf(stderr, "blockeditor: no translation for \"%s\"; showing the source texts.\n",
                         qPrintable(language));
    }

    MainWindow window;
    window.resize(1200, 760);
    if (parser.isSet(screenshotOption)) {
        stageScreenshot(window);
        const QString file = parser.value(screenshotOption);
        // The file name's suffix selects the picture format.
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "blockeditor: could not write %s\n", qPrintable(file));
            return 1;
        }
        return 0;
    }
    // The view comes back as the user left it: its folds, column widths,
    // value display, row order and filter options. A screenshot leaves the
    // settings alone.
    QSettings settings;
    const QString stateKey = QStringLiteral("propertyView/state");
    // On a first run the value is empty, which restoreState() refuses without changing anything.
    // Collapsed rows in the state also apply to blocks selected afterwards.
    window.propertyView()->restoreState(settings.value(stateKey).toByteArray());
    if (parser.isSet(selectOption))
        window.selectBlocks(parser.value(selectOption).split(QLatin1Char(','), Qt::SkipEmptyParts));
    window.show();
    const int result = app.exec();
    // The window is still in scope after the loop ends, so its view can still be asked for its
    // state.
    settings.setValue(stateKey, window.propertyView()->saveState());
    return result;
}
