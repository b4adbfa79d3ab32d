#pragma once

#include "common/seams.h"

#include <QWidget>

// A browser that is also a widget, so a window can place it. The program
// uses WebBrowserView; tests put a recording fake in its place.
class BrowserView : public QWidget, public Browser
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Gets the browser ready ahead of its first page; navigate() does it
    // too when nothing did before.
    virtual void prepare() {}
};
