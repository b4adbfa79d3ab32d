// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workfolder.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace {

// On standard error; QT_LOGGING_RULES="tamrik.workfolder=false" hushes it.
Q_LOGGING_CATEGORY(workFolderLog, "tamrik.workfolder")

} // namespace

void enterWorkFolder(const QStringList &arguments)
{
    if (!arguments.contains(FromMenuOption))
        return;
    // The user's documents as the desktop names them (xdg-user-dirs), or ~/Documents.
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                   .filePath(WorkFolderName.toString());
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder))
        qCWarning(workFolderLog, "cannot work in %s, so it works in %s",
                  qUtf8Printable(QDir::toNativeSeparators(folder)),
                  qUtf8Printable(QDir::toNativeSeparators(QDir::currentPath())));
}
