// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Every file the program writes is windows-1251 text, whatever the locale.
namespace Cp1251 {

// What becomes of a character that windows-1251 cannot hold.
enum class Fallback {
    CharacterReference, // "&#128512;": HTML shows the character as typed
    QuestionMark,       // "?": plain text has no lossless escape
};

struct Encoded {
    QByteArray bytes;
    QString unencodable; // each character that needed the fallback, once, in order of appearance
};

// An unpaired surrogate is first taken as U+FFFD, the replacement character.
Encoded encode(QStringView text, Fallback fallback);

} // namespace Cp1251
