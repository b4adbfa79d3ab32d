// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QStringView>

// Started from its menu entry, the program would get the launcher's current
// folder, the home folder, and leave its files loose there. The entry gives
// this option instead (Path= in a desktop entry cannot name the user's
// documents), and the program then works in a folder of its own there,
// named as the program is in every menu. Started from a terminal, it works
// in the folder it was started in.
inline constexpr QStringView FromMenuOption = u"--from-menu";
inline constexpr QStringView WorkFolderName = u"Tamrik";

// With FromMenuOption among arguments, makes the documents folder's
// WorkFolderName (and the documents folder) if missing and makes it the
// current folder. Should that fail, the program stays where it is and says
// why on standard error.
void enterWorkFolder(const QStringList &arguments);
