// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// What the invitation code fields of the constructor and the composer hold
// until the participant types their own code.
inline constexpr QStringView InvitationCodePrompt = u"Впишите сюда свой код приглашения";
