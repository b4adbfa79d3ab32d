// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr char RunPrefix[] = "run-";
constexpr char LockName[] = "lock";
// Held while a run looks for leftovers or makes its folder, so that no run
// takes another's folder for a leftover before its lock is in place.
constexpr char ParentLockName[] = ".lock";

// Only a directory of our own that no one else may enter holds run folders.
bool isPrivateDirectory(const QByteArray &path)
{
    struct stat info {};
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()
            && (info.st_mode & 077) == 0;
}

bool makePrivateDirectory(const QByteArray &path)
{
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateDirectory(path);
}

int openLock(const QByteArray &path, int flags)
{
    return open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | flags, 0600);
}

// A run folder whose lock can be taken has no run any more; one without a
// lock file was left between its making and its locking, which only a
// killed run does, since both happen under the parent's lock.
bool isLeftover(const QByteArray &folder)
{
    const int lock = openLock(folder + '/' + LockName, 0);
    if (lock < 0)
        return errno == ENOENT;
    const bool free = flock(lock, LOCK_EX | LOCK_NB) == 0;
    close(lock);
    return free;
}

void removeLeftovers(const QByteArray &parent)
{
    DIR *entries = opendir(parent.constData());
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        const QByteArray folder = parent + '/' + name;
        if (name.startsWith(RunPrefix) && isPrivateDirectory(folder) && isLeftover(folder)) {
            std::error_code ignored;
            std::filesystem::remove_all(folder.toStdString(), ignored);
        }
    }
    closedir(entries);
}

} // namespace

struct RunFolder::HeldLock {
    int fd;
    ~HeldLock() { close(fd); }
};

RunFolder::RunFolder(const QString &parent)
{
    const QByteArray encodedParent = QFile::encodeName(parent);
    if (parent.isEmpty() || !makePrivateDirectory(encodedParent))
        return;
    const int parentLock = openLock(encodedParent + '/' + ParentLockName, O_CREAT);
    if (parentLock < 0 || flock(parentLock, LOCK_EX) != 0) {
        if (parentLock >= 0)
            close(parentLock);
        return;
    }
    removeLeftovers(encodedParent);

    QByteArray folder = encodedParent + '/' + RunPrefix + "XXXXXX";
    if (mkdtemp(folder.data())) {
        const int lock = openLock(folder + '/' + LockName, O_CREAT | O_EXCL);
        if (lock >= 0)
            m_lock.reset(new HeldLock{lock});
        if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) {
            m_path = QFile::decodeName(folder);
        } else {
            std::error_code ignored;
            std::filesystem::remove_all(folder.toStdString(), ignored);
        }
    }
    close(parentLock);
}

RunFolder::~RunFolder()
{
    if (!m_path.isEmpty()) {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(m_path).toStdString(), ignored);
    }
}

QString RunFolder::defaultParent()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + u"/tamrik"_s;
    return QDir::tempPath() + u"/tamrik-"_s + QString::number(geteuid());
}

void useAsEngineHome(const QString &folder)
{
    qputenv("HOME", QFile::encodeName(folder));
}
