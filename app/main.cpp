#include "app/mainwindow.h"
#include "common/fonts.h"
#include "common/qtplatform.h"
#include "common/sandbox.h"
#include "common/trace.h"
#include "pages/deferredwebbrowser.h"
#include "site/qtcolourdialog.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    enableTraceFromEnvironment();
    trace("main");
    prepareWebEngineSandbox();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Closing the main window ends the program, and only that does.
    app.setQuitOnLastWindowClosed(false);

    // Qt's own Russian texts: the message box buttons, the colour dialog.
    QTranslator qtTexts;
    if (qtTexts.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    installFontSubstitutes();

    QtShell shell;
    QtMessages messages;
    const Platform platform{
        shell,
        messages,
        [&shell](QWidget *parent) {
            return new DeferredWebBrowser(shell, DeferredWebBrowser::programModuleDirs(), parent);
        },
        [](QWidget *parent) { return std::make_unique<QtColourDialog>(parent); },
    };
    MainWindow window(platform);
    window.show();
    return app.exec();
}
