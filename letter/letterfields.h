// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The six values of the letter composer, one per field Text1 to Text6.
struct LetterFields {
    QString greeting;       // Text1: the form of address to the recipient
    QString downloadLink;   // Text2: where the program is downloaded
    QString invitationCode; // Text3
    QString signature;      // Text4
    QString detailsLink;    // Text5: a site with details about the project; may be empty
    QString replyAddress;   // Text6: the participant's e-mail address for replies

    // What the fields hold when the composer is first shown.
    static LetterFields initial();

    friend bool operator==(const LetterFields &, const LetterFields &) = default;
};
