// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The requests to end that a desktop's logout and a terminal send (SIGTERM,
// SIGINT from Ctrl+C, SIGHUP when the terminal goes), turned into a signal
// of the event loop, so that the program ends as it does when its main
// window is closed. A request that the program's starter told it to ignore
// (nohup) stays ignored; more requests while it ends change nothing.
class QuitSignals : public QObject
{
    Q_OBJECT
public:
    QuitSignals();

signals:
    void received();
};
