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
    m_view->setPage(new WebPage(m_shell, m_view));
    layout()->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, [] { trace("load-finished"); });
}

void WebBrowserView::navigate(const QString &fullPath)
{
    prepare();
    m_view->load(localFileUrl(fullPath));
}
