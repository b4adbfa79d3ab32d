// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/browserview.h"
#include "seams/platform.h"
#include "support/seamfakes.h"

#include <QStringList>

// Records what it was asked to navigate to; starts no web engine. Like the
// engine, it makes the widget that takes the focus only when it is prepared
// (or first navigates), after the window has made all its own controls.
class FakeBrowserView : public BrowserView
{
    Q_OBJECT
public:
    using BrowserView::BrowserView;
    void prepare() override;
    void navigate(const QString &fullPath) override;
    QStringList navigations;
    QWidget *engineWidget = nullptr; // the engine's widget, once made
};

// One window's messages, recorded with the others in one FakeMessages.
class FakeWindowMessages : public Messages
{
public:
    FakeWindowMessages(FakeMessages &all, QWidget *window) : m_all(all), m_window(window) { }
    void show(const QString &text) override
    {
        m_all.speakers << m_window;
        m_all.show(text);
    }

private:
    FakeMessages &m_all;
    QWidget *m_window;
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
