// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter/letter.h"

#include "letter/letterfragments.h"

QString assembleLetter(const LetterFields &fields)
{
    using namespace LetterFragment;
    return fields.greeting + Invitation + fields.downloadLink + CodeIntroduction + fields.invitationCode
            + ProjectDescription + fields.detailsLink + DownloadRequest + fields.downloadLink + CodeReminder
            + fields.invitationCode + FurtherQuestions + fields.replyAddress + Farewell + fields.signature;
}
