// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/webviewtest.h"

#include "pages/pageviewer.h"

#include <QAccessible>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

// The answer may come after the wait has given up, even as the page goes:
// it lands in memory of its own, not in the frame of a returned call.
QVariant evaluate(QWebEnginePage *page, const QString &script)
{
    const auto answer = std::make_shared<std::optional<QVariant>>();
    page->runJavaScript(script, [answer](const QVariant &value) { *answer = value; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, 10000))
        return u"<no answer>"_s;
    return **answer;
}

QString page(const QString &body)
{
    return u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head><body>"_s
            + body + u"</body></html>"_s;
}

QString wholePageLink(const QString &href, QStringView target)
{
    return uR"(<a id=l href="%1" target="%2" style="position:fixed;left:0;top:0;right:0;bottom:0">link</a>)"_s.arg(
            href, target);
}

void clickMiddle(QWebEngineView *view)
{
    QWidget *input = view->focusProxy();
    QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
}

QString text(QWebEnginePage *page, const QString &id)
{
    return evaluate(page, u"document.getElementById('%1') ? document.getElementById('%1').textContent : ''"_s.arg(id))
            .toString();
}

bool processIsGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0;
}

const QByteArray OnePixelGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
}

// Without a camera or microphone the engine refuses a page at once, before
// the program is asked; its stand-in devices let the request through.
void WebViewTest::initTestCase()
{
    // Qt 6.8's qputenv takes a QByteArrayView, which a string builder is not.
    m_engineArguments = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --use-fake-device-for-media-stream";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", m_engineArguments);
}

void WebViewTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_shell.opened.clear();
    m_view = shownView();
}

std::unique_ptr<WebBrowserView> WebViewTest::shownView()
{
    auto view = std::make_unique<WebBrowserView>(m_shell);
    view->resize(600, 400);
    view->show();
    view->prepare();
    return view;
}

void WebViewTest::cleanup()
{
    QAccessible::setActive(false);
    m_view.reset();
    m_dir.reset();
}

bool WebViewTest::show(const QString &html)
{
    return show(*m_view, html);
}

bool WebViewTest::show(WebBrowserView &view, const QString &html)
{
    QSignalSpy loaded(view.view(), &QWebEngineView::loadFinished);
    if (!ShowHtml(view, html, m_messages))
        return false;
    return loaded.wait(20000) && loaded.first().first().toBool();
}
