// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Process-wide on purpose: the events come from unrelated windows, and the
// switch is read once before any of them exists.
bool enabled = false;

} // namespace

void enableTraceFromEnvironment()
{
    const char *value = std::getenv("TAMRIK_TRACE");
    enabled = value && std::strcmp(value, "1") == 0;
}

void trace(const char *event)
{
    if (!enabled)
        return;
    // steady_clock is CLOCK_MONOTONIC on Linux, the clock the benchmark reads.
    const std::chrono::duration<double, std::milli> now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "tamrik-trace %.3f %s\n", now.count(), event);
    std::fflush(stderr);
}
