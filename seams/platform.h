// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/seams.h"

#include <functional>
#include <memory>

class BrowserView;
class QWidget;

// What the windows get from the platform. main() fills it with the real
// forms; tests fill it with fakes.
struct Platform {
    Shell &shell;
    // The messages a window gives: each box stands over that window, or,
    // while it is hidden, over another window of the program.
    std::function<std::unique_ptr<Messages>(QWidget *window)> makeMessages;
    std::function<BrowserView *(QWidget *parent)> makeBrowser;
    std::function<std::unique_ptr<ColourDialog>(QWidget *parent)> makeColourDialog;
};
