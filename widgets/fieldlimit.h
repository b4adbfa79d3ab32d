// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <limits>

// A field has no length limit of its own. Qt's line edits stop at 32767
// characters unless told otherwise, and would cut a longer paste silently.
inline constexpr int NoLengthLimit = std::numeric_limits<int>::max();
