// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <functional>

// Answers every Dialog as it is shown, from inside the loop that shows it,
// the way the participant would: a modal dialog's exec() or a page's box
// that the test waits for. It checks nothing itself, so the dialog closes on
// every path; answer may be replaced between shows.
template <typename Dialog>
class DialogAnswerer : public QObject
{
public:
    explicit DialogAnswerer(std::function<void(Dialog *)> answerer) : answer(std::move(answerer))
    {
        qApp->installEventFilter(this);
    }
    std::function<void(Dialog *)> answer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *dialog = qobject_cast<Dialog *>(watched); dialog && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                    this,
                    [this, dialog = QPointer(dialog)] {
                        if (dialog)
                            answer(dialog);
                    },
                    Qt::QueuedConnection);
        return false;
    }
};
