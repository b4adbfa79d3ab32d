// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Tells a screen reader's user, without moving the focus, that a page was
// shown, as a browser announces a loaded page. It draws nothing: it is a
// notification on the accessibility bus, which readers speak as it shows.
class PageNotice : public QWidget
{
    Q_OBJECT
public:
    explicit PageNotice(QWidget *parent);

    void announce(const QString &text);
};
