// SPDX-License-Identifier: GPL-3.0-or-later
// open_in_desktop TARGET: hands TARGET to the program's shell "open", as
// the letter composer does with email.txt, and returns once it is started.

#include "common/qtplatform.h"
#include "common/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QtMessages messages(nullptr);
    QtShell(environmentAtStart(), messages).open(QString::fromLocal8Bit(argv[1]));
    return 0;
}
