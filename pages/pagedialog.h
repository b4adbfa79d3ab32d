// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringView>

class QCheckBox;
class QLineEdit;

// The box of a page's alert, confirm or prompt. It stands beside the window
// of the page that asked and blocks nothing: the participant can still reach
// the fields and close that window, which takes the box with it. Qt's message
// box has no text field and its input dialog no check box; a page's prompt
// needs both, since from the second box on the participant may stop them.
class PageDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Alert, Confirm, Prompt };

    // site: the web origin that asks, or empty for the program's own page.
    PageDialog(Kind kind, const QString &text, const QString &value, const QString &site, bool offerStop,
               QWidget *window);

    QString value() const;
    bool stopAsked() const;

signals:
    // Answered, closed, or gone with its window.
    void gone();

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_value = nullptr;
    QCheckBox *m_stop = nullptr;
};

// The most of a page's text or value that a box takes; the rest is dropped.
inline constexpr int MaxBoxText = 100'000;

// The caption of a box that a web page or frame asks for, with its origin.
inline constexpr QStringView SiteBoxTitle = u"Сообщение сайта %1";

// The check box's text, for the tests that tick it.
inline constexpr QStringView StopDialogsText = u"Больше не показывать сообщений этой страницы";
