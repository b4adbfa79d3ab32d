// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "common/qtcolourdialog.h"
#include "app/workfolder.h"
#include "common/programmodules.h"
#include "common/qtplatform.h"
#include "common/quitsignals.h"
#include "common/startup.h"
#include "pages/deferredwebbrowser.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    prepareProcess();
    QApplication app(argc, argv);
    prepareApplication(app);
    enterWorkFolder(QCoreApplication::arguments());

    QtShell shell;
    const Platform platform{
        shell,
        [](QWidget *window) { return std::make_unique<QtMessages>(window); },
        [&shell](QWidget *parent) {
            return new DeferredWebBrowser(shell, programModuleDirs(), parent);
        },
        [](QWidget *parent) { return std::make_unique<QtColourDialog>(parent); },
    };
    MainWindow window(platform);
    QuitSignals quitRequests;
    QObject::connect(&quitRequests, &QuitSignals::received, &window, [&shell, &window] {
        shell.stopOpening();
        window.close();
    });
    window.show();
    return app.exec();
}
