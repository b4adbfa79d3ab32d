// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workfolder.h"

#include "files/fileoutcome.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace {

// On standard error; QT_LOGGING_RULES="tamrik.workfolder=false" hushes it.
Q_LOGGING_CATEGORY(workFolderLog, "tamrik.workfolder")

// A folder the program's files can go to: made, entered and writable.
bool enter(const QString &folder)
{
    if (QDir().mkpath(folder) && QFileInfo(folder).isWritable() && QDir::setCurrent(folder))
        return true;
    qCWarning(workFolderLog, "cannot work in %s", qUtf8Printable(QDir::toNativeSeparators(folder)));
    return false;
}

} // namespace

QString WorkFolder::notice() const
{
    if (refused.isEmpty())
        return {};
    return WorkFolderMovedNotice.toString().arg(shownPath(refused), shownPath(entered));
}

WorkFolder enterWorkFolder(const QStringList &arguments)
{
    if (!arguments.contains(FromMenuOption))
        return {QDir::currentPath(), {}};
    // The user's documents as the desktop names them (xdg-user-dirs), or ~/Documents.
    const QString documents = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                      .filePath(WorkFolderName.toString());
    if (enter(documents))
        return {documents, {}};
    // Where that fails too, the files go where the program was started.
    enter(QDir::home().filePath(WorkFolderName.toString()));
    return {QDir::currentPath(), documents};
}
