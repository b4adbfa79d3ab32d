// The start-up floor: the program's own main window, fonts and translations,
// with a browser that is an empty widget, so the web module never loads. The
// difference to the real program's first paint is what the browser costs.

#include "app/mainwindow.h"
#include "common/qtplatform.h"
#include "common/startup.h"
#include "pages/browserview.h"

#include <QApplication>

#include <memory>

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
    prepareProcess();
    QApplication app(argc, argv);
    prepareApplication(app);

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
