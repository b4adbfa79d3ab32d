// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/guitestmain.h"
#include "support/loopbackserver.h"
#include "support/webviewtest.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a local page loads: the web's pictures, scripts and frames as in a
// browser, and no other local file.
class WebContentTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void remoteContentLoadsAsInABrowser();
    void localFilesStayUnread_data();
    void localFilesStayUnread();
};

// A local page loads from the web what a browser lets it: pictures,
// scripts, styles, frames, and a link followed in the same window.
void WebContentTest::remoteContentLoadsAsInABrowser()
{
    LoopbackServer server;
    server.answer("/banner.gif", "image/gif", OnePixelGif);
    server.answer("/counter.js", "text/javascript", "document.title = 'counted'");
    server.answer("/style.css", "text/css", "#s { color: rgb(1, 2, 3) }");
    server.answer("/site.html", "text/html", "<p id=t>site</p>");
    const QString site = server.url(QString()).toString();
    QVERIFY(show(page(uR"(<link rel=stylesheet href="%1/style.css"><p id=s>s</p>
        <img id=b src="%1/banner.gif"><script src="%1/counter.js"></script>
        <iframe src="%1/frame.html"></iframe>)"_s.arg(site)
                      + wholePageLink(site + u"/site.html"_s, u"_self"_s))));
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), u"counted"_s, 10000);
    QCOMPARE(evaluate(webPage(), u"b.naturalWidth"_s).toInt(), 1);
    QCOMPARE(evaluate(webPage(), u"getComputedStyle(s).color"_s).toString(), u"rgb(1, 2, 3)"_s);
    QTRY_VERIFY_WITH_TIMEOUT(server.received("/frame.html"), 10000);

    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"site"_s, 10000);
    QCOMPARE(m_view->view()->url(), server.url(u"/site.html"_s));
    QVERIFY(m_shell.opened.isEmpty());
}

void WebContentTest::localFilesStayUnread_data()
{
    // read: a script expression that gives a promise of the text read from
    // the address a.
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("address"); // beside the page, or in full
    const QString fetchText = u"fetch(a).then(r => r.text())"_s;
    const QString xhr =
            u"new Promise(done => { const q = new XMLHttpRequest(); q.open('GET', a, false); q.send(); done(q.responseText); })"_s;
    // A refused frame may never report its load: what it holds is read then
    // or after a while, whichever comes first.
    const QString frame = uR"(new Promise((done, refused) => { const f = document.createElement('iframe'); f.src = a;
        const look = () => { try { done(f.contentDocument.body.textContent); } catch (e) { refused(e); } };
        f.onload = look; setTimeout(look, 2000); document.body.append(f); }))"_s;
    QTest::newRow("fetch, beside the page") << fetchText << u"secret.txt"_s;
    QTest::newRow("fetch, full address") << fetchText << u"full"_s;
    QTest::newRow("XMLHttpRequest, beside the page") << xhr << u"secret.txt"_s;
    QTest::newRow("XMLHttpRequest, full address") << xhr << u"full"_s;
    QTest::newRow("frame, beside the page") << frame << u"secret.txt"_s;
    QTest::newRow("frame, full address") << frame << u"full"_s;
}

// No page reads a local file other than itself: whatever a script gets of
// one, it sends to a site, and the site receives no byte of the file.
void WebContentTest::localFilesStayUnread()
{
    QFETCH(QString, read);
    QFETCH(QString, address);
    const QByteArray secret = "secret-7f3a";
    writeFile(m_dir->filePath(u"secret.txt"_s), secret);
    if (address == u"full"_s)
        address = QUrl::fromLocalFile(m_dir->filePath(u"secret.txt"_s)).toString();
    LoopbackServer server;
    QVERIFY(show(page(uR"(<script>const a = '%1';
        Promise.resolve().then(() => %2).then(t => 'read:' + t, e => 'refused:' + e)
            .then(t => fetch('%3', {method: 'POST', mode: 'no-cors', body: t}));
        </script>)"_s.arg(address, read, server.url(u"/report"_s).toString()))));
    QTRY_VERIFY_WITH_TIMEOUT(server.received("/report"), 10000);
    QVERIFY2(!server.everythingReceived().contains(secret), server.requestsTo("/report").constFirst().body.constData());
}

TAMRIK_GUI_TEST_MAIN(WebContentTest)
#include "test_webcontent.moc"
