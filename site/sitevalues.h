// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "facts/addresses.h"
#include "facts/invitationcode.h"
#include "seams/colourvalue.h"

#include <QString>

using namespace Qt::StringLiterals;

// The eighteen values the promotional page is built from, as the
// constructor's controls hold them. The initial values are the constructor's
// defaults; multi-line texts end their lines with CR LF, as the participant's
// text boxes do.
struct SiteValues {
    QString headerText = u"Текст Заголовка\r\n"_s;
    QString headerSize = u"42"_s;
    ColourValue headerColour = 0x0000FF; // #FF0000
    QString shadowSize = u"10"_s;
    ColourValue shadowColour = 0xFF0000; // #0000FF
    QString mainText = u"Основной Текст "_s.repeated(33) + u"\r\n"_s;
    QString mainTextSize = u"3"_s;
    ColourValue mainTextColour = 0x574631; // #314657
    QString email = Address::EXAMPLE_MAIL.toString();
    QString downloadLink = Address::DOWNLOAD.toString();
    QString invitationCode = InvitationCodePrompt.toString();
    ColourValue backgroundColour = 0xE9E0DE; // #DEE0E9
    QString borderThickness = u"5"_s;
    ColourValue outerBorderColour = 0x00FFFF; // #FFFF00
    ColourValue innerBorderColour = 0x0080FF; // #FF8000
    QString keywords = u"Ключевые слова через запятую\r\n"_s;
    QString description = u"Описание сайта\r\n"_s;
    QString additionalCode;
};
