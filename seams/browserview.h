// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/seams.h"

#include <QWidget>

// A browser that is also a widget, so a window can place it. The program
// uses DeferredWebBrowser, which holds the web module's WebBrowserView;
// tests put a recording fake in its place. No Q_OBJECT: the web module
// derives from it too, and must not need the program's meta-object code.
class BrowserView : public QWidget, public Browser
{
public:
    using QWidget::QWidget;

    // Gets the browser ready ahead of its first page; navigate() does it
    // too when nothing did before.
    virtual void prepare() { }
};
