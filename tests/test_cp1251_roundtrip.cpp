// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/cp1251.h"
#include "support/roundtrip.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Random UTF-16 of every kind: ASCII, Cyrillic, anything in the BMP, proper
// pairs and stray surrogates. No '&', which the read-back would take for
// the start of a reference.
QString randomText(QRandomGenerator &random, int length)
{
    QString text;
    while (text.size() < length) {
        switch (random.bounded(5)) {
        case 0:
            text += QChar(char16_t(random.bounded(0x20, 0x7F)));
            break;
        case 1:
            text += QChar(char16_t(random.bounded(0x400, 0x460)));
            break;
        case 2:
            text += QChar(char16_t(random.bounded(0x10000)));
            break;
        case 3: {
            const char32_t codePoint = random.bounded(0x10000, 0x110000);
            text += QChar::fromUcs4(codePoint);
            break;
        }
        default:
            text += QChar(char16_t(random.bounded(0xD800, 0xE000)));
            break;
        }
        if (text.endsWith(u'&'))
            text.chop(1);
    }
    return text;
}

} // namespace

// Both tests encode with character references for what Windows-1251 lacks, then read the bytes
// back as HTML.
class Cp1251RoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    void everyCodePointComesBack();
    void randomTextComesBack();
};

void Cp1251RoundTripTest::everyCodePointComesBack()
{
    QString all;
    // Lone surrogates are included, but where U+DBFF meets U+DC00 the two units form a valid pair.
    for (char32_t codePoint = 1; codePoint <= 0x10FFFF; ++codePoint) {
        if (codePoint != u'&')
            all += QChar::fromUcs4(codePoint);
    }
    const QByteArray bytes = Cp1251::encode(all, Cp1251::Fallback::CharacterReference).bytes;
    QCOMPARE(readBackHtml(bytes), expectedReadBack(all));
}

void Cp1251RoundTripTest::randomTextComesBack()
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261222);
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomText(random, int(random.bounded(1, 64)));
        const QByteArray bytes = Cp1251::encode(text, Cp1251::Fallback::CharacterReference).bytes;
        QCOMPARE(readBackHtml(bytes), expectedReadBack(text));
    }
}

QTEST_GUILESS_MAIN(Cp1251RoundTripTest)
#include "test_cp1251_roundtrip.moc"
