// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

// A multi-line field that stays quick with a run of text that no word break
// can split, such as an inline picture's code pasted whole. Qt lays out such
// a run, while it breaks lines at words, in time that grows with the square
// of its length (1 MB took 14 s, the program frozen): for every line it
// fills it first measures the rest of the run. Once a pasted or dropped text
// holds a run that long, the field breaks its lines anywhere, which costs no
// more than the text's length; a field that never gets one breaks at words.
class MultiLineField : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
