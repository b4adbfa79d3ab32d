// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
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

// What the user is told, once, when the documents folder's WorkFolderName
// cannot be used (%1) and the files go to another folder (%2).
inline constexpr QStringView WorkFolderMovedNotice =
        u"Папка «%1» недоступна: её нельзя создать или в неё нельзя записывать. "
        u"Сайт и письмо программа сохраняет в папке «%2».";

// Where a menu start works, and the folder it meant to work in, where that
// one could not be made, entered or written.
struct WorkFolder {
    QString entered;
    QString refused;

    // WorkFolderMovedNotice for these folders, or nothing when none was refused.
    QString notice() const;
};

// With FromMenuOption among arguments, makes the documents folder's
// WorkFolderName (and the documents folder) if missing and makes it the
// current folder. Should that fail, it does the same with WorkFolderName in
// the home folder; should that fail too, the program stays where it is.
// Each refused folder is also named on standard error. Without the option,
// nothing changes and nothing is refused.
WorkFolder enterWorkFolder(const QStringList &arguments);
