// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Timestamps of a few events the program already has (first paint, clicks,
// finished loads), written to stderr for the benchmarks in bench/. Off
// unless TAMRIK_TRACE=1 is in the environment when the program starts; off,
// trace() costs one test of a flag.
//
// Each line reads "tamrik-trace <ms> <event>", where <ms> is CLOCK_MONOTONIC
// in milliseconds: the benchmark takes its own reading of that clock just
// before it starts the process, so the figures include the time before main().

// Reads TAMRIK_TRACE; call once, first thing in main().
void enableTraceFromEnvironment();

void trace(const char *event);
