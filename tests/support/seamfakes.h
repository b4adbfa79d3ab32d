// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/seams.h"

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

// Fakes of the seams that need no window.

class FakeMessages : public Messages
{
public:
    void show(const QString &text) override
    {
        shown << text;
        if (onShow)
            onShow(text);
    }
    QStringList shown;
    QList<const QWidget *> speakers;             // the window of each, where a window shows it
    std::function<void(const QString &)> onShow; // runs while the "box" is open
};

class FakeShell : public Shell
{
public:
    void open(const QString &target) override { opened << target; }
    QStringList opened;
};

// Returns the queued colours one per run(); after the queue runs dry, the
// last colour handed out (as a dialog that was cancelled would).
class FakeColourDialog : public ColourDialog
{
public:
    explicit FakeColourDialog(ColourValue initial) : m_current(initial) { }
    ColourValue run() override;
    QList<ColourValue> confirmations; // the next colours the participant confirms
    int runs = 0;

private:
    ColourValue m_current;
};
