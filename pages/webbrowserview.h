#pragma once

#include "pages/browserview.h"

#include <QWebEnginePage>

class QWebEngineView;
class Shell;

// The web engine behind a BrowserView; it lives in the web module. The
// engine's view is made only by prepare() or the first navigate().
class WebBrowserView : public BrowserView
{
    Q_OBJECT
public:
    WebBrowserView(Shell &shell, QWidget *parent = nullptr);

    void prepare() override;
    void navigate(const QString &fullPath) override;

    // The engine's view, once prepared (for tests and measurements).
    QWebEngineView *view() const { return m_view; }

private:
    void recoverFromCrash(QWebEnginePage::RenderProcessTerminationStatus status);

    Shell &m_shell;
    QWebEngineView *m_view = nullptr;
    bool m_recoveredThisPage = false;
};
