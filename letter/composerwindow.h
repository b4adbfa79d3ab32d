// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "letter/letterfields.h"
#include "seams/platform.h"

#include <QWidget>

class QLineEdit;

// Form9, the letter composer: six fields and the button that writes the
// invitation letter to email.txt and opens it. A top-level window of its
// own; hiding it keeps the values typed.
class ComposerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ComposerWindow(const Platform &platform, QWidget *parent = nullptr);

private:
    void createIntroduction();
    void createFields();
    void createComposeButton();

    LetterFields fieldValues() const;
    void ComposeLetter();

    Platform m_platform;
    std::unique_ptr<Messages> m_messages;
    QList<std::pair<QLineEdit *, QString LetterFields::*>> m_fields;
};
