// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Requests[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the event loop: a write to a pipe is one
// of the few things a signal handler may do. Both ends stay open and the
// handler stays in place to the process's last moment, so that a request
// that comes while the program ends (after main() has returned, while the
// engine shuts down and the run folder goes) changes nothing.
int requestPipe[2] = {-1, -1};

void noteRequest(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(requestPipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

QuitSignals::QuitSignals()
{
    if (pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(requestPipe[0], bytes, sizeof bytes) > 0) { }
        emit received();
    });
    struct sigaction handling {
    };
    handling.sa_handler = noteRequest;
    // Kept for every later request: tools such as timeout(1) send one to
    // the process and one to its group, which must not cut the end short.
    handling.sa_flags = SA_RESTART;
    sigemptyset(&handling.sa_mask);
    for (int request : Requests) {
        struct sigaction current {
        };
        sigaction(request, nullptr, &current);
        // One the program was started with ignoring (nohup) stays so.
        if (current.sa_handler != SIG_IGN)
            sigaction(request, &handling, nullptr);
    }
}
