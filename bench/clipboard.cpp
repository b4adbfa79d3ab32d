// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the X clipboard for bench/run.py, which pastes a large text into
// the program's windows from it.
//
//   bench_clipboard FILE
//
// Puts FILE's text (UTF-8) on the clipboard, says "ready" on stdout and
// serves it until it is ended.

#include <QApplication>
#include <QClipboard>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QApplication::clipboard()->setText(QString::fromUtf8(file.readAll()));
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}
