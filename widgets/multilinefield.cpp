// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/multilinefield.h"

#include <QMimeData>
#include <QTextBoundaryFinder>

namespace {

// Shorter runs cost little: one of 32,768 characters is laid out in 0.1 s.
constexpr qsizetype LongestCheapRun = 8192;

bool holdsLongUnbreakableRun(const QString &text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    // The end of the text is a boundary too, so the last run is measured; after it comes -1, which
    // ends the loop.
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - from > LongestCheapRun)
            return true;
        from = at;
    }
    return false;
}

} // namespace

void MultiLineField::insertFromMimeData(const QMimeData *source)
{
    // The mode is tested first, so that once switched no paste is scanned again. The switch comes
    // before the insertion, which would otherwise be laid out at words.
    if (wordWrapMode() != QTextOption::WrapAnywhere && source->hasText() && holdsLongUnbreakableRun(source->text()))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
}
