// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/webmodule.h"

#include "pages/webbrowserview.h"
#include "pages/webengineprofile.h"
#include "trace/trace.h"

#include <QtGlobal>

#include <type_traits>

extern "C" Q_DECL_EXPORT BrowserView *createWebBrowserView(Shell &shell, QWidget *parent)
{
    // The module holds its own copy of the trace switch.
    enableTraceFromEnvironment();
    if (runFolderPath().isEmpty())
        return nullptr;
    return new WebBrowserView(shell, parent);
}

static_assert(std::is_same_v<decltype(&createWebBrowserView), WebModuleFactoryFunction>);
