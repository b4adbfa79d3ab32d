// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopopener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr char NullDevice[] = "/dev/null";

// The opener runs as long as what it opened (xdg-open waits for the
// editor), so it is reaped when it ends, not waited for.
void reapWhenDone(pid_t child)
{
    // Through syscall(): Debian 12's <sys/pidfd.h> cannot be used from C++.
    const int exited = int(syscall(SYS_pidfd_open, child, 0));
    if (exited < 0)
        return;
    auto *notifier = new QSocketNotifier(exited, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, child, exited] {
        waitpid(child, nullptr, WNOHANG);
        // Off before its descriptor closes: Qt warns of a closed one it still watches.
        notifier->setEnabled(false);
        notifier->deleteLater();
        ::close(exited);
    });
}

// What the opener is started with: only the three standard streams, all on
// /dev/null; a session of its own, so that Ctrl+C in the program's terminal
// does not reach the browser; every signal as a fresh program has it (the
// engine ignores SIGPIPE).
class SpawnSettings
{
public:
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, NullDevice, O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, NullDevice, O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, NullDevice, O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

        posix_spawnattr_init(&attributes);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

std::vector<char *> pointersTo(std::vector<QByteArray> &strings)
{
    std::vector<char *> pointers;
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

DesktopOpening openWithDesktop(const QUrl &target, const QProcessEnvironment &environment)
{
    const QString opener = QStandardPaths::findExecutable(
            u"xdg-open"_s, environment.value(u"PATH"_s).split(QDir::listSeparator(), Qt::SkipEmptyParts));
    // Without the desktop's opener Qt knows other ways to a browser.
    if (opener.isEmpty())
        return QDesktopServices::openUrl(target) ? DesktopOpening::Started : DesktopOpening::Failed;

    // A file goes as its path, which the opener takes exactly as it is.
    const QByteArray argument = target.isLocalFile() ? QFile::encodeName(target.toLocalFile())
                                                     : target.toEncoded(QUrl::FullyEncoded);
    std::vector<QByteArray> arguments{QFile::encodeName(opener), argument};
    std::vector<QByteArray> variables;
    for (const QString &variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    std::vector<char *> argv = pointersTo(arguments);
    std::vector<char *> envp = pointersTo(variables);

    const SpawnSettings settings;
    pid_t child = 0;
    const int failure = posix_spawn(&child, argv[0], &settings.actions, &settings.attributes, argv.data(), envp.data());
    if (failure != 0)
        return failure == E2BIG ? DesktopOpening::TooLong : DesktopOpening::Failed;
    reapWhenDone(child);
    return DesktopOpening::Started;
}
