// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the windows-1251 HTML writer: whatever UTF-16 comes
// in, a browser must read the same text back from the bytes (unpaired
// surrogates as U+FFFD), and the plain-text fallback must keep one byte per
// character it could not hold.
#include "files/cp1251.h"
#include "support/roundtrip.h"

#include <QList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    text.replace(u'&', u'+'); // a typed "&#65;" would read back as "A"

    const Cp1251::Encoded html = Cp1251::encode(text, Cp1251::Fallback::CharacterReference);
    if (readBackHtml(html.bytes) != expectedReadBack(text))
        std::abort();

    const Cp1251::Encoded plain = Cp1251::encode(text, Cp1251::Fallback::QuestionMark);
    if (plain.bytes.size() != expectedReadBack(text).toUcs4().size())
        std::abort();
    return 0;
}
