#include "pages/webbrowserview.h"

#include "common/localurl.h"
#include "common/trace.h"
#include "pages/webpage.h"

#include <QVBoxLayout>
#include <QWebEngineView>

WebBrowserView::WebBrowserView(Shell &shell, QWidget *parent)
    : BrowserView(parent)
    , m_shell(shell)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void WebBrowserView::prepare()
{
    if (m_view)
        return;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(objectName() + QStringLiteral("_view"));
    auto *page = new WebPage(m_shell, m_view);
    m_view->setPage(page);
    layout()->addWidget(m_view);
    // Not from inside the engine's own notice.
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &WebBrowserView::recoverFromCrash,
            Qt::QueuedConnection);
    connect(m_view, &QWebEngineView::loadFinished, this, [] { trace("load-finished"); });
}

void WebBrowserView::navigate(const QString &fullPath)
{
    prepare();
    m_recoveredThisPage = false;
    m_view->load(localFileUrl(fullPath));
}

// A renderer that died leaves the view blank: the page is shown again at
// once, but once only, so that a page that kills its renderer every time
// does not keep the view trying.
void WebBrowserView::recoverFromCrash(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status == QWebEnginePage::NormalTerminationStatus || m_recoveredThisPage)
        return;
    m_recoveredThisPage = true;
    m_view->reload();
}
