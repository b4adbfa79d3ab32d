// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/seams.h"

#include <memory>

class QMessageBox;
class QWidget;

// The real forms of the seams.

// The messages of one window. A box with no parent would stand alone on
// the desktop, with a taskbar entry of its own.
class QtMessages : public Messages
{
public:
    explicit QtMessages(QWidget *window) : m_window(window) {}
    void show(const QString &text) override;
    // The box show() runs, for a look at it before it runs.
    std::unique_ptr<QMessageBox> box(const QString &text) const;

private:
    QWidget *parentForBox() const;

    QWidget *m_window;
};

// QDesktopServices: addresses go to the default browser, files to the
// application registered for them.
class QtShell : public Shell
{
public:
    void open(const QString &target) override;
};
