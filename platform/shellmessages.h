// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// What the participant is told when the desktop's opener could not be
// started for an address or a file. %1 is the address or the file's full
// path, as messages show them; %2 the reason.
namespace ShellMessage {
inline constexpr QStringView CannotOpen = u"Не удалось открыть «%1»: %2.";
inline constexpr QStringView TooLong = u"адрес слишком длинный";
inline constexpr QStringView OpenerNotStarted = u"не удалось запустить программу, которая его открывает";
} // namespace ShellMessage
