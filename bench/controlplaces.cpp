// SPDX-License-Identifier: GPL-3.0-or-later
// Where bench/run.py clicks: for every named button of the main window and
// of the site constructor, a point inside it, in the client coordinates of
// its window, as the windows lay themselves out. One JSON object:
// {"Form1": {"Command4": [x, y], ...}, "Form10": {...}}.

#include "app/mainwindow.h"
#include "site/constructorwindow.h"
#include "support/fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The button's centre, or its top left corner where a field lies over the
// centre (the layouts put buttons in front of fields); xdotool clicks
// whatever is on top.
QPoint clickPoint(const QWidget &window, const QAbstractButton &button)
{
    for (const QPoint inButton : {button.rect().center(), QPoint(5, 5)}) {
        const QPoint inWindow = button.mapTo(&window, inButton);
        if (window.childAt(inWindow) == &button)
            return inWindow;
    }
    return {-1, -1};
}

QJsonObject buttonPlaces(const QWidget &window)
{
    QJsonObject places;
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->objectName().isEmpty())
            continue;
        const QPoint point = clickPoint(window, *button);
        places.insert(button->objectName(), QJsonArray{point.x(), point.y()});
    }
    return places;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FakePlatform fakes;
    const Platform platform = fakes.platform();
    const MainWindow main(platform);
    const ConstructorWindow constructor(platform);
    const QJsonObject places{{main.objectName(), buttonPlaces(main)},
                             {constructor.objectName(), buttonPlaces(constructor)}};
    std::fputs(QJsonDocument(places).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
