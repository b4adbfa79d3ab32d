// SPDX-License-Identifier: GPL-3.0-or-later
// The web engine's floor: bare QWebEngineViews, each beside one button that
// shows the next page exactly the way the program shows one, by writing
// infa.html with WriteTextFile and showing its bytes at that file's full
// path, in the program's page fonts. The benchmark compares the program's
// clicks and memory with these.
//
//   bench_engine_floor [--views 2] [--software] [--main-text FILE]
//
// Window "bench-floor-a" cycles through the built-in pages; with --views 2 a
// second window "bench-floor-b" shows the constructor's default page, as the
// program's main window and site constructor do between them, or that page
// with FILE's text (UTF-8) as its main text. With
// --software the views draw the way the program's do, with Qt Quick's
// software renderer and no GL; without, with Qt's default, OpenGL.

#include "engine/pagefonts.h"
#include "engine/sandbox.h"
#include "files/textfile.h"
#include "pages/pagelibrary.h"
#include "pages/webbrowserview.h"
#include "seams/seams.h"
#include "site/sitepage.h"
#include "trace/trace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QQuickWindow>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// The main window's browser area: 713 × 457 pixels.
const QRect ViewArea(104, 8, 713, 457);

// As the program's views do: the file's bytes as they are now, from memory,
// at the file's address; a page too large for that, from the file (the
// program loads its own copy of it).
void showInView(QWebEngineView &view, const QString &html)
{
    const QString fileName = ViewerFileName.toString();
    if (!WriteTextFile(fileName, html).outcome.ok())
        qFatal("cannot write infa.html in the current directory");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read infa.html back");
    const QByteArray page = file.readAll();
    const QUrl address = QUrl::fromLocalFile(QDir::current().absoluteFilePath(fileName));
    if (fitsAnAddress(page))
        view.setContent(page, QString::fromLatin1(ViewerFileType), address);
    else
        view.load(address);
}

// A window holding one view and the button that shows the next page in it.
class FloorWindow : public QWidget
{
public:
    FloorWindow(const QString &title, const char *clickEvent, std::function<QString()> nextPage)
    {
        setWindowTitle(title);
        setFixedSize(825, 535);
        auto *button = new QPushButton(u"next"_s, this);
        button->setGeometry(8, 8, 81, 23);
        auto *view = new QWebEngineView(this);
        // The program's fonts, so that both draw the same text.
        usePageFonts(*view->page());
        view->setGeometry(ViewArea);
        connect(view, &QWebEngineView::loadFinished, this, [] { trace("load-finished"); });
        connect(button, &QPushButton::clicked, this, [view, clickEvent, nextPage] {
            trace(clickEvent);
            showInView(*view, nextPage());
        });
    }
};

void drawInSoftware()
{
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

int main(int argc, char *argv[])
{
    enableTraceFromEnvironment();
    trace("main");
    prepareWebEngineSandbox();
    if (std::find(argv, argv + argc, std::string_view("--software")) != argv + argc)
        drawInSoftware();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const bool twoViews = app.arguments().contains(u"2"_s);

    // The texts are ready before any click, so a click costs only the write
    // and the load.
    QStringList pages;
    for (const QString &key : PageLibrary::keys())
        pages << PageLibrary::pageFor(key).value_or(QString());
    SiteValues site;
    if (const qsizetype at = app.arguments().indexOf(u"--main-text"_s); at > 0) {
        QFile mainText(app.arguments().value(at + 1));
        if (!mainText.open(QIODevice::ReadOnly))
            qFatal("cannot read the main text");
        site.mainText = QString::fromUtf8(mainText.readAll());
    }
    const QString sitePage = BuildSitePage(site);

    qsizetype next = 0;
    FloorWindow pageWindow(u"bench-floor-a"_s, "page-click", [&] { return pages.at(next++ % pages.size()); });
    pageWindow.move(0, 0);
    pageWindow.show();

    std::unique_ptr<FloorWindow> previewWindow;
    if (twoViews) {
        previewWindow = std::make_unique<FloorWindow>(u"bench-floor-b"_s, "input-click", [&] { return sitePage; });
        previewWindow->move(0, 560);
        previewWindow->show();
    }
    return app.exec();
}
