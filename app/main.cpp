// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "app/workfolder.h"
#include "engine/startup.h"
#include "pages/deferredwebbrowser.h"
#include "platform/programmodules.h"
#include "platform/qtcolourdialog.h"
#include "platform/qtplatform.h"
#include "platform/quitsignals.h"

#include <QApplication>
#include <QTimer>

// Brings the program up in a fixed order, hands the desktop services to the main window as
// factories, and runs the event loop until that window closes.
int main(int argc, char *argv[])
{
    prepareProcess();
    QApplication app(argc, argv);
    prepareApplication(app);
    // Needs the application object for its arguments; with --from-menu it changes the current
    // folder, where relative file names then resolve.
    const WorkFolder workFolder = enterWorkFolder(QCoreApplication::arguments());

    QtMessages shellMessages(nullptr);
    QtShell shell(environmentAtStart(), shellMessages);
    // The browser factory holds shell by reference, so shell is declared before the window and
    // destroyed after it.
    const Platform platform{
            shell,
            [](QWidget *window) { return std::make_unique<QtMessages>(window); },
            [&shell](QWidget *parent) { return new DeferredWebBrowser(shell, programModuleDirs(), parent); },
            [](QWidget *parent) { return std::make_unique<QtColourDialog>(parent); },
    };
    MainWindow window(platform);
    QuitSignals quitRequests;
    QObject::connect(&quitRequests, &QuitSignals::received, &window, [&shell, &window] {
        shell.stopOpening();
        // MainWindow::closeEvent also closes the composer and constructor, then quits the event
        // loop.
        window.close();
    });
    window.show();
    // Told once, over the main window, where the files go instead.
    if (const QString notice = workFolder.notice(); !notice.isEmpty())
        QTimer::singleShot(0, &window, [&platform, &window, notice] { platform.makeMessages(&window)->show(notice); });
    return app.exec();
}
