// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/roundtrip.h"

#include <QRegularExpression>

#include <unicode/ucnv.h>

#include <memory>

using namespace Qt::StringLiterals;

QString readBackHtml(const QByteArray &bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter *)> converter(ucnv_open("windows-1251", &status), ucnv_close);
    QString decoded(bytes.size(), Qt::Uninitialized);
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(decoded.data()),
                                         int32_t(decoded.size()), bytes.constData(), int32_t(bytes.size()), &status);
    decoded.truncate(length);

    static const QRegularExpression reference(u"&#([0-9]+);"_s);
    QString resolved;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : reference.globalMatch(decoded)) {
        resolved += QStringView(decoded).sliced(last, match.capturedStart() - last);
        const char32_t codePoint = match.captured(1).toUInt();
        resolved += QChar::fromUcs4(codePoint);
        last = match.capturedEnd();
    }
    resolved += QStringView(decoded).sliced(last);
    return resolved;
}

QString expectedReadBack(const QString &text)
{
    QString expected = text;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected[i].isHighSurrogate() && i + 1 < expected.size() && expected[i + 1].isLowSurrogate())
            ++i;
        else if (expected[i].isSurrogate())
            expected[i] = QChar::ReplacementCharacter;
    }
    return expected;
}
