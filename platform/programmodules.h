// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFunctionPointer>
#include <QStringList>

// Parts of the program that it loads at run time, when they are first
// needed, so that its start waits for none of their libraries.

// Where the modules lie: beside the program (the build tree, a Windows
// installation), then where an installation puts them, relative to it.
QStringList programModuleDirs();

// The function of that name in the first of dirs that holds the module,
// loaded once and kept; null where none does, errors then holding why.
QFunctionPointer moduleFunction(const char *module, const char *function, const QStringList &dirs, QStringList &errors);
