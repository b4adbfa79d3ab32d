// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/cp1251.h"
#include "files/fileoutcome.h"

#include <QString>

struct TextFileResult {
    FileOutcome outcome;
    QString unencodable; // characters that took the fallback (see Cp1251::encode)
};

// Writes text as windows-1251 followed by CR LF, creating path or replacing
// it whole. A relative path resolves against the current directory. The new
// content goes to a temporary file beside the target and is renamed over it,
// so a failed write never leaves a half-written file where a good one stood.
TextFileResult WriteTextFile(const QString &path, const QString &text,
                             Cp1251::Fallback fallback = Cp1251::Fallback::CharacterReference);

// The same for bytes already encoded, written as they are.
FileOutcome WriteEncodedFile(const QString &path, const QByteArray &bytes);
