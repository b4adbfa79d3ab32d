// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/guitestmain.h"
#include "support/loopbackserver.h"
#include "support/webviewtest.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The window of ours that a page of opener's window opened, if any.
QWidget *popUpOf(QWidget *opener)
{
    const QWidgetList children = opener->findChildren<QWidget *>();
    const auto found = std::find_if(children.begin(), children.end(), [](QWidget *child) {
        return child->isWindow() && child->findChild<QWebEngineView *>();
    });
    return found == children.end() ? nullptr : *found;
}

} // namespace

// The windows a page asks for: which open, which go to the system's opener
// with what address, and which are refused, however a page floods them.
class WebWindowsTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void newWindowRequests_data();
    void newWindowRequests();
    void popUpLoopLeavesNoWindowBehind();
    void formPostedIntoANewWindowOpensInOurOwn();
};

void WebWindowsTest::newWindowRequests_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("how"); // click, key or script: who starts the request
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("refusalLine"); // the address named on standard error

    const QString partner = u"http://partner.example/join?id=7"_s;
    const QString mail = u"mailto:a@example.com"_s;
    QTest::newRow("http link, clicked") << wholePageLink(partner) << u"click"_s << QStringList{partner} << QString();
    QTest::newRow("http link, Enter") << wholePageLink(partner) << u"key"_s << QStringList{partner} << QString();
    QTest::newRow("window.open on a click")
            << uR"x(<button style="position:fixed;left:0;top:0;width:100%;height:100%" onclick="window.open('%1')">b</button>)x"_s
                       .arg(partner)
            << u"click"_s << QStringList{partner} << QString();
    QTest::newRow("%20 stays encoded") << wholePageLink(u"https://example.com/a%20b?q=x%20y"_s) << u"click"_s
                                       << QStringList{u"https://example.com/a%20b?q=x%20y"_s} << QString();
    QTest::newRow("mail, new window") << wholePageLink(mail) << u"click"_s << QStringList{mail} << QString();
    QTest::newRow("mail, same window") << wholePageLink(mail, u"_self"_s) << u"click"_s << QStringList{mail}
                                       << QString();
    QTest::newRow("local file, clicked") << wholePageLink(u"file:///etc/passwd"_s) << u"click"_s << QStringList{}
                                         << u"file:///etc/passwd"_s;
    QTest::newRow("smb, clicked") << wholePageLink(u"smb://host/share"_s) << u"click"_s << QStringList{}
                                  << u"smb://host/share"_s;
    QTest::newRow("smb, same window") << wholePageLink(u"smb://host/share"_s, u"_self"_s) << u"click"_s << QStringList{}
                                      << u"smb://host/share"_s;
    QTest::newRow("made-up scheme, clicked")
            << wholePageLink(u"foo-bar:payload"_s) << u"click"_s << QStringList{} << u"foo-bar:payload"_s;
    QTest::newRow("window.open without a click")
            << u"<script>window.open('https://ads.example/')</script>"_s << u"script"_s << QStringList{} << QString();
    QTest::newRow("a script's click on a link")
            << wholePageLink(u"https://ads.example/"_s) + u"<script>l.click()</script>"_s << u"script"_s
            << QStringList{} << QString();
    QTest::newRow("javascript: pop-up without a click")
            << uR"x(<script>window.open("javascript:setInterval(function(){window.open('https://ads.example/')},10)")</script>)x"_s
            << u"script"_s << QStringList{} << QString();
}

// Only a window that the participant's click or key started opens, and then
// only a web or mail address reaches the system's opener, as the page gave it.
void WebWindowsTest::newWindowRequests()
{
    QFETCH(QString, body);
    QFETCH(QString, how);
    QFETCH(QStringList, opened);
    QFETCH(QString, refusalLine);
    if (!refusalLine.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusalLine)));
    QVERIFY(show(page(body)));
    evaluate(webPage(), u"addEventListener('click', () => document.title = 'handled', true)"_s);
    if (how == u"click"_s) {
        clickMiddle(m_view->view());
    } else if (how == u"key"_s) {
        m_view->view()->setFocus();
        evaluate(webPage(), u"l.focus()"_s);
        QTest::keyClick(m_view->view()->focusProxy(), Qt::Key_Return);
    }
    if (how != u"script"_s) // Enter on a link makes a click too
        QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), u"handled"_s, 10000);
    // A later click that opens something shows that the request before it
    // has been answered.
    const QString sentinel = u"https://sentinel.example/"_s;
    evaluate(webPage(),
             uR"(document.body.insertAdjacentHTML('beforeend', '%1'); document.body.lastChild.style.zIndex = 9)"_s.arg(
                     wholePageLink(sentinel)));
    clickMiddle(m_view->view());
    QTRY_VERIFY_WITH_TIMEOUT(m_shell.opened.contains(sentinel), 10000);
    const auto others = [&] {
        QStringList all = m_shell.opened;
        all.removeOne(sentinel);
        return all;
    };
    QTRY_COMPARE_WITH_TIMEOUT(others(), opened, 10000);
    QCOMPARE(m_view->view()->url(), QUrl::fromLocalFile(m_dir->filePath(u"infa.html"_s)));
}

// Pop-ups without a click leave neither a window nor a hidden page behind,
// and a clicked one that went to the default browser is freed at once.
void WebWindowsTest::popUpLoopLeavesNoWindowBehind()
{
    LoopbackServer server;
    QVERIFY(show(page(uR"(<form id=f method=post target=_blank action='%1'><input name=n value=x></form>
        <script>for (let i = 0; i < 300; ++i) window.open(); for (let i = 0; i < 20; ++i) f.submit();</script>)"_s.arg(
                              server.url(u"/post"_s).toString())
                      + wholePageLink(u"https://partner.example/"_s))));
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(m_shell.opened, QStringList{u"https://partner.example/"_s}, 10000);
    // Hidden or shown, a pop-up is a window of the opener's with a view.
    QTRY_VERIFY_WITH_TIMEOUT(!popUpOf(m_view.get()), 10000);
    QVERIFY(server.requests().isEmpty());
}

// ... and a form that a click posts into a new window opens in a window of
// ours (what was posted goes with it; the default browser could not take
// it), which the page may close again, and which closes with its opener.
void WebWindowsTest::formPostedIntoANewWindowOpensInOurOwn()
{
    LoopbackServer server;
    server.answer("/post", "text/html", "<p id=t>received</p>");
    const QUrl target = server.url(u"/post"_s);
    QVERIFY(show(page(uR"(<form method=post target=_blank action='%1'><input name=n value=x>
        <input type=submit style="position:fixed;left:0;top:0;width:100%;height:100%"></form>)"_s.arg(
            target.toString()))));
    clickMiddle(m_view->view());
    QTRY_VERIFY_WITH_TIMEOUT(popUpOf(m_view.get()) && popUpOf(m_view.get())->isVisible(), 10000);
    QPointer<QWidget> opened = popUpOf(m_view.get());
    auto *popUp = opened->findChild<QWebEngineView *>()->page();
    // The site gets the post and its answer shows; until then the window
    // holds the empty page it was opened with.
    QTRY_COMPARE_WITH_TIMEOUT(text(popUp, u"t"_s), u"received"_s, 10000);
    const QList<LoopbackServer::Request> posts = server.requestsTo("/post");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().method, "POST");
    QCOMPARE(posts.first().body, "n=x");
    QCOMPARE(popUp->url(), target);
    QVERIFY(m_shell.opened.isEmpty());

    evaluate(popUp, u"window.close()"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!opened, 10000);

    // Once more, and the opener goes first: its window takes the pop-up along.
    clickMiddle(m_view->view());
    QTRY_VERIFY_WITH_TIMEOUT(popUpOf(m_view.get()), 10000);
    opened = popUpOf(m_view.get());
    popUp = opened->findChild<QWebEngineView *>()->page();
    QTRY_VERIFY_WITH_TIMEOUT(popUp->renderProcessPid() > 0, 10000);
    const qint64 popUpRenderer = popUp->renderProcessPid();
    m_view.reset();
    QVERIFY(!opened);
    QTRY_VERIFY_WITH_TIMEOUT(processIsGone(popUpRenderer), 10000);
}

TAMRIK_GUI_TEST_MAIN(WebWindowsTest)
#include "test_webwindows.moc"
