// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runfolder.h"

#include <QDir>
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

using namespace Qt::StringLiterals;

namespace {

constexpr char RunPrefix[] = "run-";
constexpr char LockName[] = "lock";

// Only a directory of our own that no one else may enter holds run folders.
bool isPrivateDirectory(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

int openLock(const QByteArray &path, int flags)
{
    return open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | flags, 0600);
}

// The parent, opened and locked while a run looks for leftovers, makes its
// folder or removes it, so that no run takes another's folder for a
// leftover before its lock is in place. The last run to end removes the
// parent too; a run that was waiting for it then makes it anew.
class LockedParent
{
public:
    explicit LockedParent(const QByteArray &path)
    {
        for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
            if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
                return;
            m_fd = open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            struct stat info {};
            if (m_fd < 0 || fstat(m_fd, &info) != 0 || !isPrivateDirectory(info)) {
                release();
                return;
            }
            if (flock(m_fd, LOCK_EX) != 0 || fstat(m_fd, &info) != 0 || info.st_nlink == 0)
                release();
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
    struct stat info {};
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

} // namespace

struct RunFolder::HeldLock {
    int fd;
    ~HeldLock() { close(fd); }
};

RunFolder::RunFolder(const QString &parent)
    : m_parent(parent)
{
    const QByteArray encodedParent = QFile::encodeName(parent);
    const LockedParent locked(encodedParent);
    if (parent.isEmpty() || !locked.isLocked())
        return;
    removeLeftovers(encodedParent);

    QByteArray folder = encodedParent + '/' + RunPrefix + "XXXXXX";
    if (!mkdtemp(folder.data()))
        return;
    const int lock = openLock(folder + '/' + LockName, O_CREAT | O_EXCL);
    if (lock >= 0)
        m_lock.reset(new HeldLock{lock});
    if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) == 0)
        m_path = QFile::decodeName(folder);
    else
        removeTree(folder);
}

RunFolder::~RunFolder()
{
    if (m_path.isEmpty())
        return;
    const QByteArray encodedParent = QFile::encodeName(m_parent);
    const LockedParent locked(encodedParent);
    removeTree(QFile::encodeName(m_path));
    if (locked.isLocked())
        rmdir(encodedParent.constData());
}

QString RunFolder::defaultParent()
{
    // Asked without it, QStandardPaths warns on standard error each time.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + u"/tamrik"_s;
    return QDir::tempPath() + u"/tamrik-"_s + QString::number(geteuid());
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
