// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/runfolder.h"

#include <QFile>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char RunPrefix[] = "run-";
constexpr char LockName[] = "lock";
constexpr char SharedParentName[] = "tamrik";
constexpr char OwnParentPrefix[] = "tamrik-";

// Only a directory of our own that no one else may enter holds run folders.
bool isPrivateDirectory(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool isPrivatePlace(const QByteArray &path)
{
    struct stat info {
    };
    return !path.isEmpty() && lstat(path.constData(), &info) == 0 && isPrivateDirectory(info);
}

// Where no one else can rename what lies there: a folder of root's or the
// user's that is either closed to others or sticky, as /tmp is.
bool keepsEntriesInPlace(const QByteArray &path)
{
    struct stat info {
    };
    if (path.isEmpty() || stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    const bool ownerTrusted = info.st_uid == geteuid() || info.st_uid == 0;
    const bool othersMayRename = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
    return ownerTrusted && !othersMayRename;
}

int openLock(const QByteArray &path, int flags)
{
    return open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | flags, 0600);
}

// The parent, opened and locked while a run looks for leftovers, makes its
// folder or removes it, so that no run takes another's folder for a
// leftover before its lock is in place. The last run to end removes the
// parent too; a run that was waiting for it to make its own folder then
// makes it anew, and one that came to clear leftovers leaves it gone.
class LockedParent
{
public:
    enum Missing { Make, Leave };

    LockedParent(const QByteArray &path, Missing missing)
    {
        for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
            if (missing == Make && mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
                return;
            m_fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            struct stat info {
            };
            if (m_fd < 0 || fstat(m_fd, &info) != 0 || !isPrivateDirectory(info)) {
                release();
                return;
            }
            if (flock(m_fd, LOCK_EX) != 0 || fstat(m_fd, &info) != 0 || info.st_nlink == 0) {
                release();
                if (missing == Leave)
                    return;
            }
        }
    }
    ~LockedParent() { release(); }
    LockedParent(const LockedParent &) = delete;
    LockedParent &operator=(const LockedParent &) = delete;

    bool isLocked() const { return m_fd >= 0; }

private:
    void release()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

    int m_fd = -1;
};

// std::filesystem: the tree lies in a private parent, where no one can swap in a link.
void removeTree(const QByteArray &path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path.toStdString(), ignored);
}

// A run folder whose lock can be taken has no run any more; one without a
// lock file was left between its making and its locking, which only a
// killed run does, since both happen while the parent is locked.
bool isLeftover(const QByteArray &folder)
{
    struct stat info {
    };
    if (lstat(folder.constData(), &info) != 0 || !isPrivateDirectory(info))
        return false;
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
        if (name.startsWith(RunPrefix) && isLeftover(folder))
            removeTree(folder);
    }
    closedir(entries);
}

// The parents that killed runs left in the temporary folder, each without
// its leftovers and, unless a run still holds a folder in it, removed.
void removeLeftoverParents(const QByteArray &temporary)
{
    DIR *entries = opendir(temporary.constData());
    if (!entries)
        return;
    while (const dirent *entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        const QByteArray parent = temporary + '/' + name;
        if (!name.startsWith(OwnParentPrefix) || !isPrivatePlace(parent))
            continue;
        const LockedParent locked(parent, LockedParent::Leave);
        if (locked.isLocked()) {
            removeLeftovers(parent);
            rmdir(parent.constData());
        }
    }
    closedir(entries);
}

} // namespace

struct RunFolder::HeldLock {
    int fd;
    ~HeldLock() { close(fd); }
};

RunFolder::RunFolder(const QString &runtime, const QString &temporary)
{
    const QByteArray encodedRuntime = QFile::encodeName(runtime);
    if (isPrivatePlace(encodedRuntime))
        makeIn(encodedRuntime + '/' + SharedParentName);
    const QByteArray encodedTemporary = QFile::encodeName(temporary);
    if (!m_path.isEmpty() || !keepsEntriesInPlace(encodedTemporary))
        return;
    removeLeftoverParents(encodedTemporary);
    QByteArray parent = encodedTemporary + '/' + OwnParentPrefix + "XXXXXX";
    if (!mkdtemp(parent.data()))
        return;
    makeIn(parent);
    if (m_path.isEmpty())
        rmdir(parent.constData());
}

void RunFolder::makeIn(const QByteArray &parent)
{
    const LockedParent locked(parent, LockedParent::Make);
    if (!locked.isLocked())
        return;
    removeLeftovers(parent);

    QByteArray folder = parent + '/' + RunPrefix + "XXXXXX";
    if (!mkdtemp(folder.data()))
        return;
    const int lock = openLock(folder + '/' + LockName, O_CREAT | O_EXCL);
    if (lock >= 0)
        m_lock.reset(new HeldLock{lock});
    if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0) {
        m_parent = QFile::decodeName(parent);
        m_path = QFile::decodeName(folder);
    } else {
        m_lock.reset();
        removeTree(folder);
    }
}

RunFolder::~RunFolder()
{
    if (m_path.isEmpty())
        return;
    const QByteArray encodedParent = QFile::encodeName(m_parent);
    const LockedParent locked(encodedParent, LockedParent::Leave);
    removeTree(QFile::encodeName(m_path));
    if (locked.isLocked())
        rmdir(encodedParent.constData());
}

void useAsEngineHome(const QString &folder)
{
    // Only what the engine finds through $HOME alone moves: the desktop's
    // folders, which fontconfig and Qt derive from $HOME when these are not
    // set, stay where they were.
    constexpr std::pair<const char *, const char *> DesktopFolders[] = {
            {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"}, {"XDG_CACHE_HOME", "/.cache"}};
    const QByteArray home = qgetenv("HOME");
    for (const auto &[variable, underHome] : DesktopFolders) {
        // A QByteArray of its own: Qt 6.8's qputenv takes a view, which a string builder is not.
        if (!home.isEmpty() && qEnvironmentVariableIsEmpty(variable))
            qputenv(variable, QByteArray(home + underHome));
    }
    qputenv("HOME", QFile::encodeName(folder));
}
