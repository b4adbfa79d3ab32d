// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

// Where there are no FIFOs, sockets or links of other users to guard
// against, Qt's own view of the file is enough.

WritePlace examineWritePlace(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows the link, so this pair of answers means its target is missing. Without this
    // test such a link would pass for a free place.
    if (info.isSymLink() && !info.exists())
        return {WritePlace::Kind::Refused, QString(), FileReason::DanglingLink.toString()};
    if (info.isDir())
        return {WritePlace::Kind::Refused, QString(), systemErrorReason(EISDIR)};
    if (info.exists() && !info.isWritable())
        return {WritePlace::Kind::Refused, QString(), FileReason::ReadOnlyFile.toString()};
    // A link is resolved so that the new file replaces what it points to and the link itself
    // stays.
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    if (info.exists() && !info.isFile())
        return {WritePlace::Kind::Device, target, QString()};
    return {WritePlace::Kind::Replace, target, QString()};
}

FileOutcome openDevice(const QString &path, const QString &device, QFile &file)
{
    file.setFileName(device);
    // Cleared so that a value left by an earlier call is not reported as the reason; if it is
    // still 0 after the failure, Qt's own words are used.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileOutcome::failure(path, errno ? systemErrorReason(errno) : file.errorString());
    return FileOutcome::success();
}

QString currentDirectoryPath()
{
    return QDir::currentPath();
}

QString errorNumberName(int errorNumber)
{
    return QString::number(errorNumber);
}
