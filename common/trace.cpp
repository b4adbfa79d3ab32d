#include "common/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "tamrik-trace %.3f %s\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6,
                 event);
    std::fflush(stderr);
}
