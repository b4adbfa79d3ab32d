// SPDX-License-Identifier: GPL-3.0-or-later
// Where bench/run.py clicks: for every named button and multi-line field of
// the main window and of the site constructor, a point inside it, in the
// client coordinates of its window, as the windows lay themselves out. One
// JSON object:
// {"Form1": {"Command4": [x, y], ...}, "Form10": {...}}.

#include "app/mainwindow.h"
#include "site/constructorwindow.h"
#include "support/fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>

#include <cstdio>

namespace {

// The control's centre, or its top left corner where a field lies over the
// centre (the layouts put buttons in front of fields); xdotool clicks
// whatever is on top. A field is on top where its text area is.
QPoint clickPoint(const QWidget &window, const QWidget &control)
{
    for (const QPoint inControl : {control.rect().center(), QPoint(5, 5)}) {
        const QPoint inWindow = control.mapTo(&window, inControl);
        const QWidget *top = window.childAt(inWindow);
        if (top && (top == &control || top->parentWidget() == &control))
            return inWindow;
    }
    return {-1, -1};
}

template <typename Control>
void addPlaces(const QWidget &window, QJsonObject &places)
{
    for (const Control *control : window.findChildren<Control *>()) {
        if (control->objectName().isEmpty())
            continue;
        const QPoint point = clickPoint(window, *control);
        places.insert(control->objectName(), QJsonArray{point.x(), point.y()});
    }
}

QJsonObject controlPlaces(const QWidget &window)
{
    QJsonObject places;
    addPlaces<QAbstractButton>(window, places);
    addPlaces<QPlainTextEdit>(window, places);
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
    const QJsonObject places{{main.objectName(), controlPlaces(main)},
                             {constructor.objectName(), controlPlaces(constructor)}};
    std::fputs(QJsonDocument(places).toJson(QJsonDocument::Compact).constData(), stdout);
    return 0;
}
