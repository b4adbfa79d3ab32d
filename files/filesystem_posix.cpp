// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

WritePlace refused(QString reason)
{
    return {WritePlace::Kind::Refused, QString(), std::move(reason)};
}

WritePlace refused(QStringView reason)
{
    return refused(reason.toString());
}

bool sameFile(const struct stat &one, const struct stat &other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// errno for the folder a new file would go into: 0 when it is there. A
// deleted current directory still answers stat, with no links left.
int folderError(const QString &path)
{
    struct stat folder {
    };
    if (stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folder) != 0)
        return errno;
    return folder.st_nlink == 0 ? ENOENT : 0;
}

// The kernel's rule for links in shared folders such as /tmp, applied
// whether or not the system has it on: there, a link is followed only when
// it is the user's own or the folder owner's, so that nobody can point the
// program at the user's own files.
bool plantedInASharedFolder(const QString &path, const struct stat &link)
{
    struct stat folder {
    };
    if (stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid;
}

WritePlace byKind(const QString &target, const struct stat &info, bool throughLink)
{
    if (S_ISDIR(info.st_mode))
        return refused(systemErrorReason(EISDIR));
    // Devices such as /dev/full belong to the system and are shared by
    // design: their permission bits decide.
    if (S_ISCHR(info.st_mode))
        return {WritePlace::Kind::Device, target, QString()};
    // A FIFO or a socket would make the open wait or fail; a block device
    // is a disk.
    if (!S_ISREG(info.st_mode))
        return refused(FileReason::NotRegularFile);
    // The new content is renamed over the link's final target, so the
    // kernel's guard for links in shared folders never sees the link: the
    // program guards it instead, by the owner of the file itself.
    if (throughLink && info.st_uid != geteuid())
        return refused(FileReason::OtherUsersFile);
    if (faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) != 0)
        return refused(errno == EACCES ? FileReason::ReadOnlyFile.toString() : systemErrorReason(errno));
    return {WritePlace::Kind::Replace, target, QString()};
}

} // namespace

WritePlace examineWritePlace(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {
    };
    if (lstat(name.constData(), &entry) != 0) {
        if (errno != ENOENT)
            return refused(systemErrorReason(errno));
        if (const int error = folderError(path))
            return refused(systemErrorReason(error));
        return {WritePlace::Kind::Replace, path, QString()};
    }
    if (!S_ISLNK(entry.st_mode))
        return byKind(path, entry, false);
    if (plantedInASharedFolder(path, entry))
        return refused(FileReason::OtherUsersLink);

    struct stat linked {
    };
    if (stat(name.constData(), &linked) != 0)
        return refused(errno == ENOENT ? FileReason::DanglingLink.toString() : systemErrorReason(errno));
    // A link stays a link: the file it points to gets the new content. The
    // resolved path must still name the file just looked at.
    const QString target = QFileInfo(path).canonicalFilePath();
    struct stat named {
    };
    if (target.isEmpty() || lstat(QFile::encodeName(target).constData(), &named) != 0 || !sameFile(named, linked))
        return refused(FileReason::ReplacedMeanwhile);
    return byKind(target, linked, true);
}

FileOutcome openDevice(const QString &path, const QString &device, QFile &file)
{
    const int descriptor = ::open(QFile::encodeName(device).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return FileOutcome::failure(path, systemErrorReason(errno));
    // Checked on what was opened: a FIFO put there since would never block
    // (O_NONBLOCK), but gets no page either.
    struct stat opened {
    };
    if (fstat(descriptor, &opened) != 0 || !S_ISCHR(opened.st_mode)) {
        ::close(descriptor);
        return FileOutcome::failure(path, FileReason::NotRegularFile);
    }
    if (!file.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return FileOutcome::failure(path, file.errorString());
    }
    return FileOutcome::success();
}

QString currentDirectoryPath()
{
    const QString current = QDir::currentPath();
    if (!current.isEmpty())
        return current;
    // getcwd() fails once the directory is deleted; Linux still knows where
    // it was. Where there is no /proc the link is missing, and so is the path.
    char where[PATH_MAX];
    const ssize_t length = readlink("/proc/self/cwd", where, sizeof where);
    if (length > 0) {
        QString path = QFile::decodeName(QByteArray(where, int(length)));
        const QString deleted = u" (deleted)"_s;
        if (path.endsWith(deleted))
            path.chop(deleted.size());
        return path;
    }
    return current;
}

QString errorNumberName(int errorNumber)
{
    // glibc has named them since 2.32; older ones and other C libraries do not.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    if (const char *name = strerrorname_np(errorNumber))
        return QString::fromLatin1(name);
#endif
    return QString::number(errorNumber);
}
