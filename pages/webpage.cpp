#include "pages/webpage.h"

#include "common/seams.h"

#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

WebPage::WebPage(Shell &shell, QObject *parent)
    : QWebEnginePage(parent)
    , m_shell(shell)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // The pages ask for Verdana and Tahoma, which Linux lacks. The engine
    // takes no look-alike for them, only its standard font, so make that the
    // sans-serif that is as wide as Verdana.
    settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("DejaVu Sans"));
}

QWebEnginePage *WebPage::createWindow(WebWindowType)
{
    auto *window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(900, 650);
    auto *view = new QWebEngineView(window);
    auto *page = new NewWindowPage(m_shell, window);
    view->setPage(page);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    connect(page, &QWebEnginePage::titleChanged, window, &QWidget::setWindowTitle);
    return page;
}

NewWindowPage::NewWindowPage(Shell &shell, QWidget *window)
    : WebPage(shell, window)
    , m_window(window)
{
}

bool NewWindowPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_shown || !isMainFrame)
        return true;
    if (type == NavigationTypeFormSubmitted) {
        m_shown = true;
        // Not from inside the engine's callback: showing the view there crashes it.
        QMetaObject::invokeMethod(m_window, &QWidget::show, Qt::QueuedConnection);
        return true;
    }
    m_shell.open(url.toString());
    m_window->deleteLater();
    return false;
}
