// SPDX-License-Identifier: GPL-3.0-or-later
// open_in_desktop TARGET: hands TARGET to the program's shell "open", as
// the letter composer does with email.txt, and returns once it is started:
// a second later, for an editor started by the session bus gets the file in
// a message that goes out as the event loop runs, as it does in the program.

#include "engine/startup.h"
#include "platform/qtplatform.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QtMessages messages(nullptr);
    QtShell shell(environmentAtStart(), messages);
    shell.open(QString::fromLocal8Bit(argv[1]));
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    return app.exec();
}
