// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class BrowserView;
class QWidget;
class Shell;

// The web engine is a module the program loads at run time, so that neither
// its start nor its first paint waits for the engine's libraries to load.
// The module offers one function of this name and type, which gives no view
// when the engine has no run folder to keep its files in.
inline constexpr char WebModuleName[] = "tamrik_webengine";
inline constexpr char WebModuleFactory[] = "createWebBrowserView";
using WebModuleFactoryFunction = BrowserView *(*)(Shell &shell, QWidget *parent);
