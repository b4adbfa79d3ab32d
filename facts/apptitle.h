// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// The caption of every message box.
inline constexpr QStringView AppTitle = u"Tamrik";
