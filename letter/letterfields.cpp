// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter/letterfields.h"

#include "facts/addresses.h"
#include "facts/invitationcode.h"

using namespace Qt::StringLiterals;

LetterFields LetterFields::initial()
{
    return {
            u"Уважаемый пользователь Интернета!"_s, Address::DOWNLOAD.toString(), InvitationCodePrompt.toString(),
            u"Участник проекта Tamrik."_s,          Address::SITE.toString(),     QString(),
    };
}
