// The start-up floor: the program's own main window, fonts and translations,
// with a browser that is an empty widget and no web engine linked. The
// difference to the real program's first paint is what the engine costs.

#include "app/mainwindow.h"
#include "common/fonts.h"
#include "common/qtplatform.h"
#include "common/trace.h"
#include "pages/browserview.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class BlankBrowserView : public BrowserView
{
public:
    using BrowserView::BrowserView;
    void navigate(const QString &) override {}
};

class NoColourDialog : public ColourDialog
{
public:
    ColourValue run() override { return 0; }
};

} // namespace

int main(int argc, char *argv[])
{
    enableTraceFromEnvironment();
    trace("main");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    QTranslator qtTexts;
    if (qtTexts.load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    installFontSubstitutes();

    QtShell shell;
    QtMessages messages;
    const Platform platform{
        shell,
        messages,
        [](QWidget *parent) { return new BlankBrowserView(parent); },
        [](QWidget *) { return std::make_unique<NoColourDialog>(); },
    };
    MainWindow window(platform);
    window.show();
    return app.exec();
}
