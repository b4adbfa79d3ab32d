#pragma once

#include <QWebEnginePage>

class Shell;

// The page behind every web view of the program. A script in a shown local
// page may not read other local files, and a request for a new window is
// honoured instead of dropped: a link opens in the default browser, a form
// posted into a new window opens in a window of the program's own, so that
// what was posted arrives.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(Shell &shell, QObject *parent);

protected:
    QWebEnginePage *createWindow(WebWindowType type) override;

    Shell &m_shell;
};

// The page of a window opened on request of a shown page. Until its first
// navigation is known, nobody sees it.
class NewWindowPage : public WebPage
{
    Q_OBJECT
public:
    NewWindowPage(Shell &shell, QWidget *window);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    QWidget *m_window;
    bool m_shown = false;
};
