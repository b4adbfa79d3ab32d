// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/quitsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Requests[] = {SIGTERM, SIGINT, SIGHUP};

// Those the program was started with ignoring, and leaves so.
bool startedIgnoring[std::size(Requests)] = {};

// Written by the handler, read by the event loop: a write to a pipe is one
// of the few things a signal handler may do.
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
    m_notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(requestPipe[0], bytes, sizeof bytes) > 0) {
        }
        emit received();
    });
    struct sigaction handling {};
    handling.sa_handler = noteRequest;
    // Kept for every later request: tools such as timeout(1) send one to
    // the process and one to its group, which must not cut the end short.
    handling.sa_flags = SA_RESTART;
    sigemptyset(&handling.sa_mask);
    for (size_t i = 0; i < std::size(Requests); ++i) {
        struct sigaction current {};
        sigaction(Requests[i], nullptr, &current);
        startedIgnoring[i] = current.sa_handler == SIG_IGN;
        if (!startedIgnoring[i])
            sigaction(Requests[i], &handling, nullptr);
    }
}

QuitSignals::~QuitSignals()
{
    for (size_t i = 0; i < std::size(Requests); ++i)
        signal(Requests[i], startedIgnoring[i] ? SIG_IGN : SIG_DFL);
    if (m_notifier) {
        delete m_notifier;
        close(requestPipe[0]);
        close(requestPipe[1]);
    }
}
