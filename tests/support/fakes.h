#pragma once

#include "common/platform.h"
#include "pages/browserview.h"

#include <QStringList>

#include <functional>
#include <memory>

// Records what it was asked to navigate to; starts no web engine.
class FakeBrowserView : public BrowserView
{
    Q_OBJECT
public:
    using BrowserView::BrowserView;
    void navigate(const QString &fullPath) override { navigations << fullPath; }
    QStringList navigations;
};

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
    explicit FakeColourDialog(ColourValue initial) : m_current(initial) {}
    ColourValue run() override;
    QList<ColourValue> confirmations; // the next colours the participant confirms
    int runs = 0;

private:
    ColourValue m_current;
};

// A Platform made of fakes, with every browser it hands out remembered.
struct FakePlatform {
    FakeShell shell;
    FakeMessages messages;
    QList<FakeBrowserView *> browsers;
    ColourValue dialogInitialColour = 0x00FFFFFF;
    QList<FakeColourDialog *> colourDialogs;

    Platform platform();
};
