// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/webbrowserview.h"
#include "support/seamfakes.h"
#include "support/workdir.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

// The answer to script in page, or "<no answer>" after ten seconds.
QVariant evaluate(QWebEnginePage *page, const QString &script);
// A page of body, declared windows-1251 as the program's pages are.
QString page(const QString &body);
// A link that covers the whole page, so that a click anywhere is on it.
QString wholePageLink(const QString &href, QStringView target = u"_blank");
// A click of the participant's, where a script cannot make one.
void clickMiddle(QWebEngineView *view);
// The text of the element with this id, or "" where there is none.
QString text(QWebEnginePage *page, const QString &id);
bool processIsGone(qint64 pid);
void writeFile(const QString &path, const QByteArray &content);

// A picture of one pixel, as a partner's banner.
extern const QByteArray OnePixelGif;

// A test of the web view: each test function has a fresh working folder
// and a view shown and ready in m_view, as a window has it.
class WebViewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // Shows html in m_view, or in view, and waits for it to load.
    bool show(const QString &html);
    bool show(WebBrowserView &view, const QString &html);
    QWebEnginePage *webPage() const { return m_view->view()->page(); }
    // A view shown and ready, as the other window's.
    std::unique_ptr<WebBrowserView> shownView();

    std::unique_ptr<WorkDir> m_dir;
    FakeShell m_shell;
    FakeMessages m_messages;
    std::unique_ptr<WebBrowserView> m_view;
    QByteArray m_engineArguments; // as the test gives them to the engine
};
