// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter/lostcharacters.h"

#include "facts/codepoint.h"
#include "letter/lettermessages.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Enough to find them in the letter; a longer list would make the box
// taller than the screen.
constexpr qsizetype ListedCharacters = 20;

QString describeCharacters(const QList<uint> &codePoints)
{
    QStringList described;
    for (const uint codePoint : codePoints) {
        described << u"%1 (%2)"_s.arg(QChar::fromUcs4(char32_t(codePoint)), codePointName(codePoint));
    }
    return described.join(u", "_s);
}

} // namespace

QString charactersLostMessage(const QString &characters)
{
    const QList<uint> codePoints = characters.toUcs4();
    if (codePoints.size() <= ListedCharacters)
        return LetterMessage::CharactersLost.arg(describeCharacters(codePoints));
    return LetterMessage::SomeCharactersLost.arg(describeCharacters(codePoints.first(ListedCharacters)),
                                                 QString::number(codePoints.size() - ListedCharacters));
}
