// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktophints.h"

#include <QEvent>
#include <QWidget>

namespace {

constexpr Qt::WindowStates OtherThanNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Brings its window back whenever the desktop minimises, maximises or
// enlarges it to the full screen.
class NormalStateKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::WindowStateChange && (window->windowState() & OtherThanNormal))
            QMetaObject::invokeMethod(window, &QWidget::showNormal, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void keepInNormalState(QWidget &window)
{
    window.installEventFilter(new NormalStateKeeper(&window));
}
