// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/cp1251.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/utypes.h>

#include <QSet>

#include <memory>

namespace Cp1251 {
namespace {

// Converts UTF-16 text to windows-1251 bytes through an ICU converter. encode() first replaces
// unpaired surrogates, then lets ICU call writeFallback for each character without a code, which
// both writes the substitute bytes and notes the character in the result. The two share a
// FallbackContext on encode()'s stack that points into the result, so both must stay in place
// while the converter works.
struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

struct FallbackContext {
    Fallback fallback;
    QString *unencodable;
    QSet<char32_t> seen; // a text full of emoji must not make this quadratic
};

void rememberOnce(FallbackContext &context, char32_t codePoint)
{
    if (context.seen.contains(codePoint))
        return;
    context.seen.insert(codePoint);
    *context.unencodable += QChar::fromUcs4(codePoint);
}

// Called by ICU for each character the code page lacks.
void U_CALLCONV writeFallback(const void *context, UConverterFromUnicodeArgs *args, const UChar *, int32_t,
                              UChar32 codePoint, UConverterCallbackReason reason, UErrorCode *error)
{
    if (reason > UCNV_IRREGULAR)
        return; // reset, close and clone notices carry no character
    auto *fallback = static_cast<FallbackContext *>(const_cast<void *>(context));
    rememberOnce(*fallback, char32_t(codePoint));
    *error = U_ZERO_ERROR;
    const QByteArray replacement = fallback->fallback == Fallback::CharacterReference
            ? "&#" + QByteArray::number(codePoint) + ';'
            : QByteArray("?");
    // Bytes that do not fit the chunk are kept inside the converter and error becomes
    // U_BUFFER_OVERFLOW_ERROR; the loop in encode() collects them on its next pass.
    ucnv_cbFromUWriteBytes(args, replacement.constData(), int32_t(replacement.size()), 0, error);
}

bool isLoneSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    // In D83D D83D DE00 only the first unit is lone: the second pairs with the low surrogate after
    // it.
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

// The text as ICU gets it: unpaired surrogates as U+FFFD. Copied only when
// there is one to replace.
QStringView withoutLoneSurrogates(QStringView text, QString &storage)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text[i].isSurrogate() || !isLoneSurrogate(text, i))
            continue;
        // The first hit makes the copy, and a null storage afterwards means that nothing was
        // replaced. The returned view may point into storage, which must therefore outlive it.
        if (storage.isNull())
            storage = text.toString();
        storage[i] = QChar::ReplacementCharacter;
    }
    return storage.isNull() ? text : QStringView(storage);
}

Converter openConverter(FallbackContext *context)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open("windows-1251", &status));
    // ucnv_open reports U_AMBIGUOUS_ALIAS_WARNING for this name: only a failure counts.
    if (U_FAILURE(status))
        qFatal("ICU has no windows-1251 converter: %s", u_errorName(status));
    ucnv_setFromUCallBack(converter.get(), writeFallback, context, nullptr, nullptr, &status);
    return converter;
}

} // namespace

Encoded encode(QStringView text, Fallback fallback)
{
    Encoded result;
    FallbackContext context{fallback, &result.unencodable, {}};
    const Converter converter = openConverter(&context);

    QString cleaned;
    const QStringView source = withoutLoneSurrogates(text, cleaned);
    const auto *input = reinterpret_cast<const UChar *>(source.utf16());
    const UChar *const inputEnd = input + source.size();

    result.bytes.reserve(source.size());
    char chunk[64 * 1024];
    UErrorCode status;
    // ICU moves input forward itself, so each pass resumes where the last one stopped: 150,000
    // Cyrillic letters take three chunks.
    do {
        // ICU functions do nothing when handed a failure status, so the last pass's overflow must
        // be cleared first.
        status = U_ZERO_ERROR;
        char *output = chunk;
        ucnv_fromUnicode(converter.get(), &output, chunk + sizeof chunk, &input, inputEnd, nullptr, true, &status);
        result.bytes.append(chunk, output - chunk);
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    Q_ASSERT(U_SUCCESS(status));
    return result;
}

} // namespace Cp1251
