// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/desktopopener.h"
#include "seams/seams.h"

#include <QObject>
#include <QProcessEnvironment>

#include <memory>

class QMessageBox;
class QWidget;

// The real forms of the seams.

// The messages of one window. A box with no parent would stand alone on
// the desktop, with a taskbar entry of its own.
class QtMessages : public Messages
{
public:
    explicit QtMessages(QWidget *window) : m_window(window) { }
    void show(const QString &text) override;
    // The box show() runs, for a look at it before it runs.
    std::unique_ptr<QMessageBox> box(const QString &text) const;

private:
    QWidget *parentForBox() const;

    QWidget *m_window;
};

// The desktop's opener: addresses go to the default browser, files to the
// application registered for them. What it starts gets environment (the
// program's at its start, see environmentAtStart()); a target it cannot
// start the opener for is told through messages.
class QtShell : public Shell
{
public:
    QtShell(QProcessEnvironment environment, Messages &messages);
    void open(const QString &target) override;
    // For an end that comes from outside (a logout) while a message box
    // waits: the handler that showed it goes on once it closes, and what it
    // would open then is not started.
    void stopOpening() { m_stopped = true; }

private:
    void tellIfNotStarted(DesktopOpening opening, const QString &shownTarget);

    const QProcessEnvironment m_environment;
    Messages &m_messages;
    bool m_stopped = false;
    QObject m_pendingMessages; // what is told once the asking handler has returned
};
