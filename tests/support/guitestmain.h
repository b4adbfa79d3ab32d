// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/startup.h"

#include <QApplication>
#include <QTest>

// main() of a test of the program's windows: the process and the
// application prepared as the program prepares its own.
#define TAMRIK_GUI_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        prepareProcess();                                                                                              \
        QApplication app(argc, argv);                                                                                  \
        prepareApplication(app);                                                                                       \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
