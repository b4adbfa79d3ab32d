// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "facts/addresses.h"
#include "facts/invitationcode.h"
#include "seams/colourvalue.h"

#include <QString>

// The eighteen values the promotional page is built from, as the
// constructor's controls hold them. The initial values are the constructor's
// defaults; multi-line texts end their lines with CR LF, as the participant's
// text boxes do.
struct SiteValues {
    QString headerText = QStringLiteral("Текст Заголовка\r\n");
    QString headerSize = QStringLiteral("42");
    ColourValue headerColour = 0x0000FF;      // #FF0000
    QString shadowSize = QStringLiteral("10");
    ColourValue shadowColour = 0xFF0000;      // #0000FF
    QString mainText = QStringLiteral("Основной Текст ").repeated(33) + QStringLiteral("\r\n");
    QString mainTextSize = QStringLiteral("3");
    ColourValue mainTextColour = 0x574631;    // #314657
    QString email = Address::EXAMPLE_MAIL.toString();
    QString downloadLink = Address::DOWNLOAD.toString();
    QString invitationCode = InvitationCodePrompt.toString();
    ColourValue backgroundColour = 0xE9E0DE;  // #DEE0E9
    QString borderThickness = QStringLiteral("5");
    ColourValue outerBorderColour = 0x00FFFF; // #FFFF00
    ColourValue innerBorderColour = 0x0080FF; // #FF8000
    QString keywords = QStringLiteral("Ключевые слова через запятую\r\n");
    QString description = QStringLiteral("Описание сайта\r\n");
    QString additionalCode;
};
