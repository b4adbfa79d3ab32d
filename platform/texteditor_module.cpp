// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/texteditor.h"

#include "platform/programmodules.h"
#include "seams/texteditormodule.h"

#include <QLoggingCategory>

// Loaded with the first letter, and kept.
bool openAsWindows1251Text(const QString &path, const QProcessEnvironment &environment)
{
    // The static's initialiser runs once, so a failed load is kept as null too: later calls
    // neither search again nor repeat the warning.
    static const auto open = [] {
        QStringList errors;
        const auto found = reinterpret_cast<TextEditorModuleFunctionType>(
                moduleFunction(TextEditorModuleName, TextEditorModuleFunction, programModuleDirs(), errors));
        if (!found)
            qWarning().noquote() << "The editor's module did not load:" << errors.join(u"; ");
        return found;
    }();
    // False, also when no module loaded, makes QtShell::open() hand the file to the desktop's
    // opener.
    return open && open(path, environment);
}
