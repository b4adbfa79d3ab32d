// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QProcessEnvironment;
class QString;

// Where the desktop registers its applications as freedesktop.org says,
// the editor is found through GIO, which brings seven libraries: a module
// of its own keeps them out of the program's start. It offers
// openAsWindows1251Text() (platform/texteditor.h) as this function.
inline constexpr char TextEditorModuleName[] = "tamrik_texteditor";
inline constexpr char TextEditorModuleFunction[] = "tamrikOpenAsWindows1251Text";
using TextEditorModuleFunctionType = bool (*)(const QString &path, const QProcessEnvironment &environment);
