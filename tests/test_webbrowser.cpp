// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/apptitle.h"
#include "pages/localurl.h"
#include "files/textfile.h"
#include "pages/deferredwebbrowser.h"
#include "pages/pagedialog.h"
#include "pages/pageviewer.h"
#include "pages/webbrowserview.h"
#include "widgets/tabstops.h"
#include "support/contrast.h"
#include "support/dialoganswerer.h"
#include "support/guitestmain.h"
#include "support/loopbackserver.h"
#include "support/seamfakes.h"
#include "support/workdir.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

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

// A link that covers the whole page, so that a click anywhere is on it.
QString wholePageLink(const QString &href, const QString &target = u"_blank"_s)
{
    return uR"(<a id=l href="%1" target="%2" style="position:fixed;left:0;top:0;right:0;bottom:0">link</a>)"_s.arg(
            href, target);
}

// A click of the participant's, where a script cannot make one.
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

// The window of ours that a page of opener's window opened, if any.
QWidget *popUpOf(QWidget *opener)
{
    const QWidgetList children = opener->findChildren<QWidget *>();
    const auto found = std::find_if(children.begin(), children.end(), [](QWidget *child) {
        return child->isWindow() && child->findChild<QWebEngineView *>();
    });
    return found == children.end() ? nullptr : *found;
}

QList<PageDialog *> pageDialogs()
{
    QList<PageDialog *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<PageDialog *>(window); dialog && dialog->isVisible())
            shown << dialog;
    return shown;
}

// A picture of one pixel, as a partner's banner.
const QByteArray OnePixelGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

// What a page's box script sends, as the page's own scripts see it: they
// wrap XMLHttpRequest before an alert, keep the request and refuse to send
// it; replay(text) sends it again with text in place of the alert's.
const QString KeepBoxChannel = uR"(<script>
  let channel = null;
  const open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url) {
    if (!channel && String(url).includes('MARK-5c2')) { channel = String(url); throw new Error('kept'); }
    return open.apply(this, arguments);
  };
  alert('MARK-5c2');
  const replay = text => { const q = new XMLHttpRequest(); open.call(q, 'GET', channel.replace('MARK-5c2', text), false);
                           try { q.send(); } catch (e) {} };
</script>)"_s;

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
}

} // namespace

class WebBrowserTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rootPathStaysAFile_data();
    void rootPathStaysAFile();
    void sandboxIsOffForRootAlone();
    void eachNavigationShowsTheFileAsItIsNow();
    void firstPageFindsItsRendererReady();
    void remoteContentLoadsAsInABrowser();
    void localFilesStayUnread_data();
    void localFilesStayUnread();
    void eachViewShowsItsOwnPage();
    void bigPagesShowWhole_data();
    void bigPagesShowWhole();
    void viewRecoversItsOwnPage_data();
    void viewRecoversItsOwnPage();
    void rendererThatDiesAgainIsSaid();
    void newWindowRequests_data();
    void newWindowRequests();
    void popUpLoopLeavesNoWindowBehind();
    void formPostedIntoANewWindowOpensInOurOwn();
    void pageDialogsCanBeStopped();
    void pageDialogsStandBesideTheirWindow();
    void nextPageEndsAPageThatAsks();
    void pageDialogStopsNoOtherView();
    void boxTextIsCutByTheProgram();
    void boxChannelRaisesOnlyTheSendersBoxes();
    void boxThatCannotShowIsRefusedUnanswered();
    void siteBoxesNameTheirSite_data();
    void siteBoxesNameTheirSite();
    void filePickersAreRefusedWithoutADialog_data();
    void filePickersAreRefusedWithoutADialog();
    void fileInputOpensOnlyOnAClick();
    void hungScriptGivesWayToTheNextPage_data();
    void hungScriptGivesWayToTheNextPage();
    void programLeavesAPageWithoutAsking();
    void permissionsAreRefusedAtOnce_data();
    void permissionsAreRefusedAtOnce();
    void contextMenuOffersOnlyWhatWorks();
    void downloadsAreRefused();
    void engineSpeaksRussian();
    void pageTextReadsInPageOrder_data();
    void pageTextReadsInPageOrder();
    void pageTextTakesPartOnlyWithAReader();
    void pageTextControlLeadsIntoThePage();
    void pageTextLinksGoWhereThePageSends_data();
    void pageTextLinksGoWhereThePageSends();
    void shownPageIsAnnounced();
    void programBrowserLoadsTheWebModule();
    void missingWebModuleIsSaidWhereThePageWouldBe();

private:
    bool show(const QString &html);
    // The text a screen reader reads of the shown page, once it holds something.
    QTextEdit *pageText();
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

// Without a camera or microphone the engine refuses a page at once, before
// the program is asked; its stand-in devices let the request through.
void WebBrowserTest::initTestCase()
{
    // Qt 6.8's qputenv takes a QByteArrayView, which a string builder is not.
    m_engineArguments = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --use-fake-device-for-media-stream";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", m_engineArguments);
}

void WebBrowserTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_shell.opened.clear();
    m_view = shownView();
}

std::unique_ptr<WebBrowserView> WebBrowserTest::shownView()
{
    auto view = std::make_unique<WebBrowserView>(m_shell);
    view->resize(600, 400);
    view->show();
    view->prepare();
    return view;
}

void WebBrowserTest::cleanup()
{
    QAccessible::setActive(false);
    m_view.reset();
    m_dir.reset();
}

bool WebBrowserTest::show(const QString &html)
{
    return show(*m_view, html);
}

bool WebBrowserTest::show(WebBrowserView &view, const QString &html)
{
    QSignalSpy loaded(view.view(), &QWebEngineView::loadFinished);
    if (!ShowHtml(view, html, m_messages))
        return false;
    return loaded.wait(20000) && loaded.first().first().toBool();
}

void WebBrowserTest::rootPathStaysAFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("root, two separators") << u"//infa.html"_s << u"file:///infa.html"_s;
    QTest::newRow("ordinary") << u"/home/u/infa.html"_s << u"file:///home/u/infa.html"_s;
    QTest::newRow("spaces, Cyrillic, # % ?") << u"/tmp/a b/Сайт #1%?/infa.html"_s
                                             << u"file:///tmp/a%20b/%D0%A1%D0%B0%D0%B9%D1%82%20%231%25%3F/infa.html"_s;
}

void WebBrowserTest::rootPathStaysAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    QCOMPARE(localFileUrl(path).toString(QUrl::FullyEncoded), url);
}

// As the engine runs it: Chromium hands --no-sandbox on to a page's
// renderer exactly when that renderer runs without a sandbox.
void WebBrowserTest::sandboxIsOffForRootAlone()
{
    QVERIFY(show(page(u"<p>x</p>"_s)));
    QFile commandLine(u"/proc/%1/cmdline"_s.arg(webPage()->renderProcessPid()));
    QVERIFY(commandLine.open(QIODevice::ReadOnly));
    // Chromium may have rewritten the renderer's title as one line, its
    // arguments apart by spaces (as it does whenever a session bus is named).
    const QList<QByteArray> arguments = commandLine.readAll().replace('\0', ' ').split(' ');
    QVERIFY(arguments.contains("--type=renderer") || arguments.contains("--type=zygote"));
    QCOMPARE(arguments.contains("--no-sandbox"), geteuid() == 0);
}

void WebBrowserTest::eachNavigationShowsTheFileAsItIsNow()
{
    QVERIFY(show(page(u"<p id=t>Первая</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"document.getElementById('t').textContent"_s).toString(), u"Первая"_s);
    QCOMPARE(evaluate(webPage(), u"document.characterSet"_s).toString(), u"windows-1251"_s);
    QVERIFY(show(page(u"<p id=t>Вторая 😀</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"document.getElementById('t').textContent"_s).toString(), u"Вторая 😀"_s);
    QCOMPARE(m_view->view()->url(), QUrl::fromLocalFile(m_dir->filePath(u"infa.html"_s)));
}

// A local page loads from the web what a browser lets it: pictures,
// scripts, styles, frames, and a link followed in the same window.
void WebBrowserTest::remoteContentLoadsAsInABrowser()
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

void WebBrowserTest::localFilesStayUnread_data()
{
    // read: a script expression that gives a promise of the text read from
    // the address a.
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("address"); // beside the page, or in full
    const QString fetchText = u"fetch(a).then(r => r.text())"_s;
    const QString xhr = u"new Promise(done => { const q = new XMLHttpRequest(); q.open('GET', a, false); q.send(); done(q.responseText); })"_s;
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
void WebBrowserTest::localFilesStayUnread()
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

// Both windows show a page in one go, as a page dialog or a busy renderer
// can make them: each view loads after the other window has rewritten
// infa.html, and still shows its own page.
void WebBrowserTest::eachViewShowsItsOwnPage()
{
    const std::unique_ptr<WebBrowserView> otherWindow = shownView();
    WebBrowserView &other = *otherWindow;
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    QSignalSpy otherLoaded(other.view(), &QWebEngineView::loadFinished);
    QVERIFY(ShowHtml(*m_view, page(u"<p id=t>главное окно</p>"_s), m_messages));
    QVERIFY(ShowHtml(other, page(u"<p id=t>конструктор</p>"_s), m_messages));
    QVERIFY(loaded.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(!otherLoaded.isEmpty(), 20000);
    QCOMPARE(text(webPage(), u"t"_s), u"главное окно"_s);
    QCOMPARE(text(other.view()->page(), u"t"_s), u"конструктор"_s);
}

// Once prepared, the view has its page's renderer load the faces the
// built-in pages draw, with nothing to see or read on the screen; the first
// page shows in that renderer and is the page's whole history.
void WebBrowserTest::firstPageFindsItsRendererReady()
{
    // Verdana's stand-in and the look-alikes of Times New Roman and Arial,
    // as fontconfig gives them on Debian.
    const QStringList faces{u"DejaVuSans.ttf"_s, u"DejaVuSans-Bold.ttf"_s, u"DejaVuSans-Oblique.ttf"_s,
                            u"DejaVuSans-BoldOblique.ttf"_s, u"LiberationSerif-Regular.ttf"_s,
                            u"LiberationSans-Regular.ttf"_s};
    const auto mapsAllFaces = [&](qint64 pid) {
        QFile maps(u"/proc/%1/maps"_s.arg(pid));
        const QByteArray mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
        return std::all_of(faces.begin(), faces.end(),
                           [&](const QString &face) { return mapped.contains(QByteArray('/' + face.toUtf8() + '\n')); });
    };
    qint64 ready = 0;
    QTRY_VERIFY_WITH_TIMEOUT((ready = webPage()->renderProcessPid()) > 0 && mapsAllFaces(ready), 10000);
    QCOMPARE(evaluate(webPage(), u"document.body.innerText"_s).toString(), QString());
    QVERIFY(show(page(u"<p id=t>первая</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"первая"_s);
    QCOMPARE(webPage()->renderProcessPid(), ready);
    QCOMPARE(webPage()->history()->count(), 1);
}

void WebBrowserTest::bigPagesShowWhole_data()
{
    QTest::addColumn<QString>("line"); // repeated to make the page
    QTest::addColumn<int>("size");     // about this many bytes of page
    QTest::addColumn<QString>("doctype");
    QTest::addColumn<QString>("mode"); // document.compatMode: standards or quirks
    const QString cyrillic = u"<p>Заработок в сети, строка текста.</p>\n"_s;
    // Letters that an address takes as they are: about the engine's limit
    // for a page held in memory, on either side.
    const QString plain = u"<p>"_s + QString(1000, u'a') + u"</p>"_s;
    const QString quirks = u"BackCompat"_s;
    QTest::newRow("1 MB") << cyrillic << 1'000'000 << QString() << quirks;
    QTest::newRow("just under 2 MB held as an address") << plain << 2'060'000 << QString() << quirks;
    QTest::newRow("just over 2 MB held as an address") << plain << 2'090'000 << QString() << quirks;
    QTest::newRow("3 MB") << cyrillic << 3'000'000 << QString() << quirks;
    QTest::newRow("3 MB with a doctype") << cyrillic << 3'000'000 << u"<!DOCTYPE html>\n"_s << u"CSS1Compat"_s;
    QTest::newRow("10 MB") << cyrillic << 10'000'000 << QString() << quirks;
}

// A page of any size shows to its end, in the mode its doctype asks for,
// its links leading beside it.
void WebBrowserTest::bigPagesShowWhole()
{
    QFETCH(QString, line);
    QFETCH(int, size);
    QFETCH(QString, doctype);
    QFETCH(QString, mode);
    writeFile(m_dir->filePath(u"beside.gif"_s), OnePixelGif);
    QSignalSpy started(m_view->view(), &QWebEngineView::loadStarted);
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    QVERIFY(ShowHtml(*m_view,
                     doctype + page(line.repeated(size / line.size()) + u"<a id=end href=beside.gif>конец</a>"_s),
                     m_messages));
    // Longer than other pages take: ten megabytes on a busy machine.
    QVERIFY(loaded.wait(60000));
    QVERIFY(loaded.first().first().toBool());
    // Once, however long its renderer is busy with it.
    QCOMPARE(started.size(), 1);
    QCOMPARE(evaluate(webPage(), u"document.getElementsByTagName('p').length"_s).toInt(), size / line.size());
    QCOMPARE(text(webPage(), u"end"_s), u"конец"_s);
    QCOMPARE(evaluate(webPage(), u"end.href"_s).toUrl(), QUrl::fromLocalFile(m_dir->filePath(u"beside.gif"_s)));
    QCOMPARE(evaluate(webPage(), u"document.compatMode"_s).toString(), mode);
}

void WebBrowserTest::viewRecoversItsOwnPage_data()
{
    QTest::addColumn<int>("padding"); // bytes of text after the marked line
    QTest::newRow("a page held in memory") << 0;
    QTest::newRow("a page too large for that") << 3'000'000;
}

// The main window and the constructor share infa.html: after its renderer
// dies, a view shows its own page again, not the other window's.
void WebBrowserTest::viewRecoversItsOwnPage()
{
    QFETCH(int, padding);
    const std::unique_ptr<WebBrowserView> otherWindow = shownView();
    WebBrowserView &other = *otherWindow;
    QVERIFY(show(page(u"<p id=t>до</p><p>"_s + QString(padding, u'я') + u"</p>"_s)));
    QVERIFY(show(other, page(u"<p id=t>другое окно</p>"_s)));
    const qint64 renderer = webPage()->renderProcessPid();
    QVERIFY(renderer > 0);
    QSignalSpy died(webPage(), &QWebEnginePage::renderProcessTerminated);
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    QVERIFY(::kill(pid_t(renderer), SIGKILL) == 0);
    QVERIFY(died.wait(10000));

    // At once, without waiting for the next action, the page is back.
    QVERIFY(loaded.wait(20000));
    QCOMPARE(text(webPage(), u"t"_s), u"до"_s);
    QCOMPARE(text(other.view()->page(), u"t"_s), u"другое окно"_s);

    QVERIFY(show(page(u"<p id=t>после</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"после"_s);
    QVERIFY(webPage()->renderProcessPid() != renderer);
}

// A renderer that dies again on the page shown anew (a page that runs out
// of memory each time) leaves a word in the page's place, and the next page
// shows as usual.
void WebBrowserTest::rendererThatDiesAgainIsSaid()
{
    QVERIFY(show(page(u"<p id=t>падает</p>"_s)));
    for (int death = 0; death < 2; ++death) {
        QSignalSpy died(webPage(), &QWebEnginePage::renderProcessTerminated);
        QTRY_VERIFY_WITH_TIMEOUT(webPage()->renderProcessPid() > 0, 10000);
        QVERIFY(::kill(pid_t(webPage()->renderProcessPid()), SIGKILL) == 0);
        QVERIFY(died.wait(10000));
    }
    auto *said = m_view->findChild<QLabel *>();
    QTRY_VERIFY_WITH_TIMEOUT(said && said->isVisible(), 10000);
    QCOMPARE(said->text(), RendererGoneText);
    QVERIFY(!m_view->view()->isVisible());
    // Read as body text (4.5:1) on the backgrounds of both windows that
    // show pages: #261F36 in the main window's frame, #0D1533 in the
    // constructor.
    for (const QColor background : {QColor(0x26, 0x1F, 0x36), QColor(0x0D, 0x15, 0x33)}) {
        QPalette palette = m_view->palette();
        palette.setColor(QPalette::Window, background);
        m_view->setPalette(palette);
        m_view->setAutoFillBackground(true);
        const double shown = textContrast(pixelsOf(m_view->grab(said->geometry()).toImage()));
        QVERIFY2(shown >= 4.5, qPrintable(u"%1:1 on %2"_s.arg(shown).arg(background.name())));
    }

    // The renderer the view starts for it may report a load of its own
    // first (seen under the sanitizers on Qt 6.8), so the page is waited for.
    QVERIFY(show(page(u"<p id=t>новая</p>"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"новая"_s, 10000);
    QVERIFY(m_view->view()->isVisible());
    QVERIFY(!said->isVisible());
}

void WebBrowserTest::newWindowRequests_data()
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
            << uR"x(<button style="position:fixed;left:0;top:0;width:100%;height:100%" onclick="window.open('%1')">b</button>)x"_s.arg(partner)
            << u"click"_s << QStringList{partner} << QString();
    QTest::newRow("%20 stays encoded") << wholePageLink(u"https://example.com/a%20b?q=x%20y"_s) << u"click"_s
                                       << QStringList{u"https://example.com/a%20b?q=x%20y"_s} << QString();
    QTest::newRow("mail, new window") << wholePageLink(mail) << u"click"_s << QStringList{mail} << QString();
    QTest::newRow("mail, same window") << wholePageLink(mail, u"_self"_s) << u"click"_s << QStringList{mail} << QString();
    QTest::newRow("local file, clicked") << wholePageLink(u"file:///etc/passwd"_s) << u"click"_s << QStringList{}
                                         << u"file:///etc/passwd"_s;
    QTest::newRow("smb, clicked") << wholePageLink(u"smb://host/share"_s) << u"click"_s << QStringList{}
                                  << u"smb://host/share"_s;
    QTest::newRow("smb, same window") << wholePageLink(u"smb://host/share"_s, u"_self"_s) << u"click"_s
                                      << QStringList{} << u"smb://host/share"_s;
    QTest::newRow("made-up scheme, clicked") << wholePageLink(u"foo-bar:payload"_s) << u"click"_s << QStringList{}
                                             << u"foo-bar:payload"_s;
    QTest::newRow("window.open without a click") << u"<script>window.open('https://ads.example/')</script>"_s
                                                 << u"script"_s << QStringList{} << QString();
    QTest::newRow("a script's click on a link")
            << wholePageLink(u"https://ads.example/"_s) + u"<script>l.click()</script>"_s << u"script"_s
            << QStringList{} << QString();
    QTest::newRow("javascript: pop-up without a click")
            << uR"x(<script>window.open("javascript:setInterval(function(){window.open('https://ads.example/')},10)")</script>)x"_s
            << u"script"_s << QStringList{} << QString();
}

// Only a window that the participant's click or key started opens, and then
// only a web or mail address reaches the system's opener, as the page gave it.
void WebBrowserTest::newWindowRequests()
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
    evaluate(webPage(), uR"(document.body.insertAdjacentHTML('beforeend', '%1'); document.body.lastChild.style.zIndex = 9)"_s
                                .arg(wholePageLink(sentinel)));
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
void WebBrowserTest::popUpLoopLeavesNoWindowBehind()
{
    LoopbackServer server;
    QVERIFY(show(page(uR"(<form id=f method=post target=_blank action='%1'><input name=n value=x></form>
        <script>for (let i = 0; i < 300; ++i) window.open(); for (let i = 0; i < 20; ++i) f.submit();</script>)"_s
                              .arg(server.url(u"/post"_s).toString())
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
void WebBrowserTest::formPostedIntoANewWindowOpensInOurOwn()
{
    LoopbackServer server;
    server.answer("/post", "text/html", "<p id=t>received</p>");
    const QUrl target = server.url(u"/post"_s);
    QVERIFY(show(page(uR"(<form method=post target=_blank action='%1'><input name=n value=x>
        <input type=submit style="position:fixed;left:0;top:0;width:100%;height:100%"></form>)"_s.arg(target.toString()))));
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

// A page that asks without end: from the second box on, the participant can
// stop it, and the window never waits for the page.
void WebBrowserTest::pageDialogsCanBeStopped()
{
    QList<bool> offeredStop;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        auto *stop = dialog->findChild<QCheckBox *>();
        offeredStop << bool(stop);
        if (stop) {
            QCOMPARE(stop->text(), StopDialogsText.toString());
            stop->setChecked(true);
        }
        dialog->accept();
    });
    ShowHtml(*m_view, page(u"<p id=t>буря</p><script>for (;;) alert('storm')</script>"_s), m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(offeredStop.size(), 2, 10000);

    // Stopped, the storm is a script that never ends: the next page still comes.
    QVERIFY(show(page(u"<p id=t>тишина</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"тишина"_s);
    QCOMPARE(offeredStop, (QList<bool>{false, true}));
    QVERIFY(pageDialogs().isEmpty());
}

void WebBrowserTest::pageDialogsStandBesideTheirWindow()
{
    struct Seen {
        QString title, message, cancel, value;
        Qt::WindowModality modality;
        bool somethingModal;
    };
    QList<Seen> seen;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        auto *value = dialog->findChild<QLineEdit *>();
        seen << Seen{dialog->windowTitle(),
                     QAccessible::queryAccessibleInterface(dialog->findChild<QLabel *>())->text(QAccessible::Name),
                     dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text(),
                     value ? value->text() : QString(), dialog->windowModality(), bool(QApplication::activeModalWidget())};
        if (value)
            value->setText(u"Олег"_s);
        dialog->accept();
    });
    ShowHtml(*m_view, page(u"<p id=t></p><script>t.textContent = confirm('x<b>y z+1') + ' ' + prompt('a&lt;b', 'имя');</script>"_s),
             m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"true Олег"_s, 10000);
    QCOMPARE(seen.size(), 2);
    for (const Seen &box : std::as_const(seen)) {
        QCOMPARE(box.title, AppTitle.toString());
        QCOMPARE(box.cancel, u"Отмена"_s);
        QCOMPARE(box.modality, Qt::NonModal);
        QVERIFY(!box.somethingModal);
    }
    // Shown as the page gave them, never as markup.
    QCOMPARE(seen.at(0).message, u"x<b>y z+1"_s);
    QCOMPARE(seen.at(1).message, u"a&lt;b"_s);
    QCOMPARE(seen.at(1).value, u"имя"_s);

    // A box whose window closes goes with it, and the page goes on.
    answerer.answer = [&](PageDialog *) { m_view->close(); };
    ShowHtml(*m_view, page(u"<p id=t></p><script>alert(1); t.textContent = 'дальше'</script>"_s), m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"дальше"_s, 10000);
    QVERIFY(pageDialogs().isEmpty());
}

// The participant does not have to answer first: the next page takes the
// place of one that keeps asking, box and all.
void WebBrowserTest::nextPageEndsAPageThatAsks()
{
    int boxes = 0;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *) {
        if (++boxes == 1)
            ShowHtml(*m_view, page(u"<p id=t>новая</p>"_s), m_messages);
    });
    ShowHtml(*m_view, page(u"<script>for (;;) confirm('storm')</script>"_s), m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"новая"_s, 10000);
    QVERIFY(pageDialogs().isEmpty());
    QCOMPARE(boxes, 1);
}

// While one window's page waits for its box, the other window shows pages.
void WebBrowserTest::pageDialogStopsNoOtherView()
{
    const std::unique_ptr<WebBrowserView> otherWindow = shownView();
    WebBrowserView &other = *otherWindow;
    QString shownMeanwhile;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        ShowHtml(other, page(u"<p id=t>другое окно</p>"_s), m_messages);
        (void)QTest::qWaitFor([&] { return (shownMeanwhile = text(other.view()->page(), u"t"_s)) == u"другое окно"_s; }, 10000);
        dialog->accept();
    });
    ShowHtml(*m_view, page(u"<p id=t></p><script>alert('жду'); t.textContent = 'дальше'</script>"_s), m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"дальше"_s, 20000);
    QCOMPARE(shownMeanwhile, u"другое окно"_s);
}

// A page that sends its box's request itself, with more text than a box
// takes, gets a box of 100,000 characters.
void WebBrowserTest::boxTextIsCutByTheProgram()
{
    QList<qsizetype> shown;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        shown << dialog->findChild<QLabel *>()->text().size();
        dialog->accept();
    });
    ShowHtml(*m_view, page(KeepBoxChannel + u"<p id=t></p><script>replay('я'.repeat(300000)); t.textContent = 'sent'</script>"_s),
             m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"sent"_s, 20000);
    QCOMPARE(shown, QList<qsizetype>{100'000});
}

// Whatever another page's box sent, a page that sends it again raises a box
// beside its own window, never beside the other page's.
void WebBrowserTest::boxChannelRaisesOnlyTheSendersBoxes()
{
    const std::unique_ptr<WebBrowserView> otherWindow = shownView();
    WebBrowserView &other = *otherWindow;
    QList<QPair<QString, QWidget *>> shown;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        shown << qMakePair(dialog->findChild<QLabel *>()->text(), dialog->parentWidget());
        dialog->accept();
    });
    QVERIFY(show(page(KeepBoxChannel)));
    const QString channel = evaluate(webPage(), u"channel"_s).toString();
    QVERIFY2(channel.startsWith(u"ask-box:"_s), qPrintable(channel));
    QVERIFY(show(other, page(uR"(<p id=t></p><script>const q = new XMLHttpRequest();
        q.open('GET', '%1', false); try { q.send(); } catch (e) {} t.textContent = 'sent';</script>)"_s
                                  .arg(QString(channel).replace(u"MARK-5c2"_s, u"чужое"_s)))));
    QTRY_COMPARE_WITH_TIMEOUT(text(other.view()->page(), u"t"_s), u"sent"_s, 10000);
    QCOMPARE(shown, (QList<QPair<QString, QWidget *>>{{u"чужое"_s, &other}}));
}

// A box that cannot show now (its window is hidden) is refused before it
// reaches the program: the page gets no answer at all, as from a closed
// port, however often it asks; its own alert() returns at once.
void WebBrowserTest::boxThatCannotShowIsRefusedUnanswered()
{
    QVERIFY(show(page(KeepBoxChannel)));
    m_view->hide();
    QCOMPARE(evaluate(webPage(), uR"((() => { const q = new XMLHttpRequest(); q.open('GET', channel, false);
        try { q.send(); return 'answered ' + q.status; } catch (e) { return e.name; } })())"_s).toString(),
             u"NetworkError"_s);
    QCOMPARE(evaluate(webPage(), u"alert('x'), 'returned'"_s).toString(), u"returned"_s);
}

void WebBrowserTest::siteBoxesNameTheirSite_data()
{
    QTest::addColumn<QString>("top");   // the page that holds the frame: ours, or a site's
    QTest::addColumn<QString>("frame"); // the host of the frame's site
    QTest::newRow("a site's frame in the program's page") << QString() << u"127.0.0.1"_s;
    QTest::newRow("another site's frame in a site's page") << u"127.0.0.1"_s << u"localhost"_s;
}

// A frame's box, and the answer typed into its prompt, are the frame's
// site's: its caption says which site asks.
void WebBrowserTest::siteBoxesNameTheirSite()
{
    QFETCH(QString, top);
    QFETCH(QString, frame);
    LoopbackServer server;
    QUrl frameUrl = server.url(u"/frame.html"_s);
    frameUrl.setHost(frame);
    server.answer("/frame.html", "text/html", "<script>fetch('/answer', {method: 'POST', body: prompt('your name?')})</script>");
    const QString holder = uR"(<iframe src="%1"></iframe>)"_s.arg(frameUrl.toString());
    QStringList titles;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        titles << dialog->windowTitle();
        // Said in the box as well, where no window manager shortens it.
        QStringList said;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            said << label->text();
        QVERIFY2(said.contains(dialog->windowTitle()), qPrintable(said.join(u" | "_s)));
        dialog->findChild<QLineEdit *>()->setText(u"Олег"_s);
        dialog->accept();
    });
    if (top.isEmpty()) {
        QVERIFY(show(page(holder)));
    } else {
        server.answer("/top.html", "text/html", holder.toUtf8());
        QUrl topUrl = server.url(u"/top.html"_s);
        topUrl.setHost(top);
        // The view holds its page for good from the first page on.
        QVERIFY(show(page(u"<p>x</p>"_s)));
        m_view->view()->load(topUrl);
    }
    QTRY_VERIFY_WITH_TIMEOUT(server.received("/answer"), 10000);
    QCOMPARE(titles, QStringList{SiteBoxTitle.arg(u"http://%1:%2"_s.arg(frame).arg(frameUrl.port()))});
    QCOMPARE(server.requestsTo("/answer").constFirst().body, u"Олег"_s.toUtf8());
}

void WebBrowserTest::filePickersAreRefusedWithoutADialog_data()
{
    QTest::addColumn<QString>("picker");
    QTest::newRow("save") << u"showSaveFilePicker"_s;
    QTest::newRow("open") << u"showOpenFilePicker"_s;
    QTest::newRow("folder") << u"showDirectoryPicker"_s;
}

// Asked on a click, as a picker must be: the page is refused, and the
// participant sees no file dialog, so no file of theirs is handed over.
void WebBrowserTest::filePickersAreRefusedWithoutADialog()
{
    QFETCH(QString, picker);
    int dialogs = 0;
    DialogAnswerer<QFileDialog> answerer([&](QFileDialog *dialog) {
        ++dialogs;
        dialog->reject();
    });
    QVERIFY(show(page(uR"(<script>addEventListener('click', () => {
        try { window.%1().then(() => document.title = 'picked', e => document.title = 'refused'); }
        catch (e) { document.title = 'refused'; } })</script>)"_s.arg(picker))));
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), u"refused"_s, 10000);
    QCOMPARE(dialogs, 0);
    // What the engine was told for its start, programs started later are not.
    QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), m_engineArguments);
}

// As in a browser: a file input's dialog opens on the participant's click,
// not when the page's script clicks the input.
void WebBrowserTest::fileInputOpensOnlyOnAClick()
{
    int dialogs = 0;
    DialogAnswerer<QFileDialog> answerer([&](QFileDialog *dialog) {
        ++dialogs;
        dialog->reject();
    });
    QVERIFY(show(page(uR"(<input type=file id=f style="position:fixed;left:0;top:0;width:100%;height:100%">
        <script>f.click(); document.title = 'clicked by the page'</script>)"_s)));
    QCOMPARE(webPage()->title(), u"clicked by the page"_s);
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(dialogs, 1, 10000);
}

void WebBrowserTest::hungScriptGivesWayToTheNextPage_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("loads");
    QTest::newRow("while loading") << u"<script>document.title = 'занят'; while (true) {}</script>"_s << false;
    QTest::newRow("once loaded")
            << u"<script>onload = () => setTimeout(() => { document.title = 'занят'; while (true) {} }, 0)</script>"_s
            << true;
}

void WebBrowserTest::hungScriptGivesWayToTheNextPage()
{
    QFETCH(QString, body);
    QFETCH(bool, loads);
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    ShowHtml(*m_view, page(body), m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), u"занят"_s, 10000);
    // Qt WebEngine 6.8 may tell of the finished load after the title: not to
    // be taken for the next page's.
    if (loads)
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
    const qint64 hung = webPage()->renderProcessPid();
    QVERIFY(show(page(u"<p id=t>новая</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"новая"_s);
    QTRY_VERIFY_WITH_TIMEOUT(processIsGone(hung), 10000);
}

// A page's "leave this page?" never holds back the program's next page.
void WebBrowserTest::programLeavesAPageWithoutAsking()
{
    QStringList asked;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        asked << dialog->findChild<QLabel *>()->text();
        dialog->reject();
    });
    QVERIFY(show(page(u"<p id=t>старая</p><script>addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = ''; });"
                      "addEventListener('click', () => document.title = 'clicked')</script>"_s)));
    // The engine asks only a page that the participant has used.
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), u"clicked"_s, 10000);
    QVERIFY(show(page(u"<p id=t>новая</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"новая"_s);
    QCOMPARE(asked, QStringList());
}

void WebBrowserTest::permissionsAreRefusedAtOnce_data()
{
    // ask: a script expression that gives a promise of what the page was told.
    QTest::addColumn<QString>("ask");
    QTest::addColumn<QString>("refusal");
    const QString media = u"navigator.mediaDevices.%1.then(() => 'granted', e => e.name)"_s;
    QTest::newRow("notifications") << u"Notification.requestPermission()"_s << u"denied"_s;
    QTest::newRow("geolocation")
            << u"new Promise(done => navigator.geolocation.getCurrentPosition(() => done('granted'), e => done('code ' + e.code)))"_s
            << u"code 1"_s; // PERMISSION_DENIED
    QTest::newRow("camera") << media.arg(u"getUserMedia({video: true})"_s) << u"NotAllowedError"_s;
    QTest::newRow("microphone") << media.arg(u"getUserMedia({audio: true})"_s) << u"NotAllowedError"_s;
    QTest::newRow("screen") << media.arg(u"getDisplayMedia({video: true})"_s) << u"NotAllowedError"_s;
    QTest::newRow("clipboard") << u"navigator.clipboard.readText().then(() => 'granted', e => e.name)"_s
                               << u"NotAllowedError"_s;
    QTest::newRow("MIDI") << u"navigator.requestMIDIAccess({sysex: true}).then(() => 'granted', e => e.name)"_s
                          << u"SecurityError"_s;
}

// Every permission a page asks for is refused with nobody to answer, so no
// page waits. Asked on a click, as some requests must be.
void WebBrowserTest::permissionsAreRefusedAtOnce()
{
    QFETCH(QString, ask);
    QFETCH(QString, refusal);
    QVERIFY(show(page(uR"(<script>addEventListener('click', () => %1.then(r => document.title = r))</script>)"_s.arg(ask))));
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), refusal, 10000);
}

// The context menu holds nothing that would save or download; "Перезагрузить"
// shows the view's own page, whatever the other window wrote since.
void WebBrowserTest::contextMenuOffersOnlyWhatWorks()
{
    const std::unique_ptr<WebBrowserView> otherWindow = shownView();
    WebBrowserView &other = *otherWindow;
    QVERIFY(show(page(u"<p id=t>своя</p>"_s + wholePageLink(u"https://partner.example/"_s, u"_self"_s))));
    QVERIFY(show(other, page(u"<p id=t>другое окно</p>"_s)));
    QWidget *input = m_view->view()->focusProxy();
    QTest::mouseClick(input, Qt::RightButton, {}, input->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), 10000);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList offered;
    for (QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            offered << action->text();
    for (auto writer : {QWebEnginePage::SavePage, QWebEnginePage::ViewSource, QWebEnginePage::DownloadLinkToDisk,
                        QWebEnginePage::InspectElement})
        QVERIFY2(!offered.contains(webPage()->action(writer)->text()), qPrintable(offered.join(u", "_s)));
    const QString reload = webPage()->action(QWebEnginePage::Reload)->text();
    QVERIFY2(offered.contains(reload), qPrintable(offered.join(u", "_s)));

    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    for (QAction *action : menu->actions())
        if (action->text() == reload)
            action->trigger();
    menu->close();
    QVERIFY(loaded.wait(20000));
    QCOMPARE(text(webPage(), u"t"_s), u"своя"_s);
}

// A download that a page starts, on a click or by itself, writes nothing,
// and says so on standard error.
void WebBrowserTest::downloadsAreRefused()
{
    const QString clicked = u"data:text/plain,clicked"_s;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(clicked)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"«blob:"_s));
    const QDir downloads(webPage()->profile()->downloadPath());
    const QStringList before = downloads.entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    QSignalSpy requested(webPage()->profile(), &QWebEngineProfile::downloadRequested);
    QVERIFY(show(page(wholePageLink(clicked, u"_self"_s).replace(u"<a "_s, u"<a download=x.txt "_s))));
    clickMiddle(m_view->view());
    QVERIFY(requested.wait(10000));
    QVERIFY(show(page(uR"(<script>const a = document.createElement('a'); a.download = 'y.txt';
        a.href = URL.createObjectURL(new Blob(['by itself'])); document.body.append(a); a.click();</script>)"_s)));
    QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 2, 10000);
    for (const QList<QVariant> &arguments : std::as_const(requested))
        QCOMPARE(arguments.first().value<QWebEngineDownloadRequest *>()->state(),
                 QWebEngineDownloadRequest::DownloadCancelled);
    QCOMPARE(downloads.entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

// Whatever LANG says (the test runs under LANG=C.UTF-8), the engine's own
// pages are Russian, and so is what sites are told the reader speaks.
void WebBrowserTest::engineSpeaksRussian()
{
    // The view holds its page for good from the first page on.
    QVERIFY(show(page(u"<p>x</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"navigator.languages.join(',')"_s).toString(), u"ru-RU,ru"_s);
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    m_view->view()->load(QUrl::fromLocalFile(m_dir->filePath(u"missing.html"_s)));
    QVERIFY(loaded.wait(20000));
    QString shown;
    const auto plain = std::make_shared<QString>();
    QTRY_VERIFY_WITH_TIMEOUT((webPage()->toPlainText([plain](const QString &text) { *plain = text; }), !plain->isEmpty()),
                             10000);
    shown = *plain;
    QVERIFY2(shown.contains(QRegularExpression(u"[А-Яа-я]{4}"_s)), qPrintable(shown));
}

// A window whose Tab goes round its stops, as the program's windows do.
struct TabStopWindow : QWidget {
    QList<QWidget *> stops;
    bool focusNextPrevChild(bool next) override { return focusNextPrevStop(stops, next); }
};

QTextEdit *WebBrowserTest::pageText()
{
    auto *text = m_view->findChild<QTextEdit *>();
    if (text && QTest::qWaitFor([&] { return !text->document()->isEmpty(); }, 10000))
        return text;
    return nullptr;
}

// Lines as a reader's arrows move through them, blank ones too.
QStringList lines(const QString &text)
{
    QStringList all;
    for (const QString &line : text.split(u'\n'))
        all << line.simplified();
    return all;
}

void WebBrowserTest::pageTextReadsInPageOrder_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("a table layout, cell by cell")
            << u"<table><tr><td><h1><div>Заголовок<br></div></h1></td><td>справа <b>жирное</b> слово</td></tr>"
               "<tr><td colspan=2><p>первая строка<br>вторая</p></td></tr></table>"_s
            << QStringList{u"Заголовок"_s, u"справа жирное слово"_s, u"первая строка"_s, u"вторая"_s};
    QTest::newRow("what the page hides is left out")
            << u"<p>видно</p><p style='display:none'>скрыто</p><div hidden>тоже</div><p style='visibility:hidden'>нет</p>"
               "<script>document.write('<p>дописано</p>')</script><style>p { color: red }</style>"_s
            << QStringList{u"видно"_s, u"дописано"_s};
    QTest::newRow("an image by its text, a field by its value or hint")
            << u"<p><img alt='Баннер'> и <input placeholder='Ваш код'> и <input value='набрано'> и <input>"
               "<input type=hidden value=скрытое></p>"_s
            << QStringList{u"Баннер и Ваш код и набрано и поле ввода"_s};
    QTest::newRow("the page's markup stays text")
            << u"<p>&lt;img src=x&gt; &amp;amp; <a href='http://a.example/?q=\"&lt;b&gt;'>ссылка</a></p>"_s
            << QStringList{u"<img src=x> &amp; ссылка"_s};
}

// The engine gives a screen reader no text to read in a page; the program's
// own text of it reads as the page does, in the page's order.
void WebBrowserTest::pageTextReadsInPageOrder()
{
    QFETCH(QString, body);
    QFETCH(QStringList, read);
    QAccessible::setActive(true);
    QVERIFY(show(page(body)));
    QTextEdit *text = pageText();
    QVERIFY(text);
    QCOMPARE(lines(text->toPlainText()), read);
    // A text that readers read by its caret, not a label that Orca 48 speaks whole.
    QAccessibleInterface *readAs = QAccessible::queryAccessibleInterface(text);
    QCOMPARE(readAs->role(), QAccessible::EditableText);
    QVERIFY(readAs->state().readOnly);
}

// Sighted keyboard users Tab into the web view as before; with a reader,
// Tab goes to the page's text, which walks the page's headings and links
// in order, then leaves the page.
void WebBrowserTest::pageTextTakesPartOnlyWithAReader()
{
    TabStopWindow window;
    m_view->setParent(&window);
    const auto leaveWithTheWindow = qScopeGuard([&] { m_view.reset(); });
    window.stops = {m_view.get(), new QPushButton(u"после"_s, &window)};
    window.show();
    QVERIFY(show(page(u"<h2><div>Раздел</div></h2><p><a href='http://a.example/'>первая</a> и <a href='http://b.example/'>вторая</a></p>"_s)));
    const QList<QWidget *> &stops = window.stops;
    QWidget *after = stops.last();
    QVERIFY(focusNextPrevStop(stops, true));
    QVERIFY(m_view->view()->isAncestorOf(window.focusWidget()) || window.focusWidget() == m_view->view());

    QAccessible::setActive(true);
    QTextEdit *text = pageText();
    QVERIFY(text);
    QVERIFY(focusNextPrevStop(stops, true) && focusNextPrevStop(stops, true)); // round to the page
    QCOMPARE(window.focusWidget(), text);
    // Each stop puts the caret at its start.
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(text, Qt::Key_Tab);
        QTextCursor word = text->textCursor();
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        reached << word.selectedText();
    }
    QCOMPARE(reached, (QStringList{u"Раздел"_s, u"первая"_s, u"вторая"_s}));
    QTest::keyClick(text, Qt::Key_Backtab);
    QCOMPARE(text->textCursor().position(), text->toPlainText().indexOf(u"первая"_s));
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), after);
}

// A form control is named in the page's text, and Enter there gives the
// page's own control the keyboard, to be filled in.
void WebBrowserTest::pageTextControlLeadsIntoThePage()
{
    QAccessible::setActive(true);
    QVERIFY(show(page(u"<p>Поиск: <input id=other> <label>Имя <input id=name></label></p>"_s)));
    QTextEdit *text = pageText();
    QVERIFY(text);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    QTRY_COMPARE(evaluate(webPage(), u"document.activeElement.id"_s).toString(), u"name"_s);
    QVERIFY(m_view->view()->isAncestorOf(m_view->focusWidget()) || m_view->focusWidget() == m_view->view());
}

void WebBrowserTest::pageTextLinksGoWhereThePageSends_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("refusalLine");
    const QString partner = u"http://partner.example/join?id=7"_s;
    const QString mail = u"mailto:a@example.com"_s;
    QTest::newRow("web, new window") << wholePageLink(partner) << QStringList{partner} << QString();
    QTest::newRow("mail, same window") << wholePageLink(mail, u"_self"_s) << QStringList{mail} << QString();
    QTest::newRow("local file, new window") << wholePageLink(u"file:///etc/passwd"_s) << QStringList{}
                                            << u"file:///etc/passwd"_s;
    QTest::newRow("smb, same window") << wholePageLink(u"smb://host/share"_s, u"_self"_s) << QStringList{}
                                      << u"smb://host/share"_s;
}

// A link followed in the page's text goes where the page's own click would.
void WebBrowserTest::pageTextLinksGoWhereThePageSends()
{
    QFETCH(QString, link);
    QFETCH(QStringList, opened);
    QFETCH(QString, refusalLine);
    if (!refusalLine.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusalLine)));
    QAccessible::setActive(true);
    QVERIFY(show(page(link)));
    QTextEdit *text = pageText();
    QVERIFY(text);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    if (opened.isEmpty())
        QTest::qWait(500);
    QTRY_COMPARE_WITH_TIMEOUT(m_shell.opened, opened, 10000);
    QCOMPARE(m_view->view()->url(), QUrl::fromLocalFile(m_dir->filePath(u"infa.html"_s)));
}

// What the view shows on the accessibility bus as notifications, by name.
QStringList notificationsShown(const QWidget &view)
{
    QStringList names;
    for (QWidget *widget : view.findChildren<QWidget *>()) {
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && shown && shown->role() == QAccessible::Notification)
            names << shown->text(QAccessible::Name);
    }
    return names;
}

// A shown page is told on the accessibility bus as a notification, which
// readers speak as it shows, the focus staying where it is.
void WebBrowserTest::shownPageIsAnnounced()
{
    QAccessible::setActive(true);
    QVERIFY(show(page(u"<title>Проба</title><p>текст</p>"_s)));
    QTRY_COMPARE(notificationsShown(*m_view), QStringList{u"Показана страница: Проба"_s});
}

void WebBrowserTest::programBrowserLoadsTheWebModule()
{
    DeferredWebBrowser browser(m_shell, {u"" TAMRIK_TEST_WEB_MODULE_DIR ""_s}, nullptr);
    browser.resize(400, 300);
    browser.show();
    QVERIFY(!browser.findChild<QWebEngineView *>());
    QVERIFY(WriteTextFile(u"infa.html"_s, page(u"<p id=t>модуль</p>"_s)).outcome.ok());
    browser.navigate(m_dir->filePath(u"infa.html"_s));
    auto *view = browser.findChild<QWebEngineView *>();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(view->page(), u"document.getElementById('t') && t.textContent"_s).toString(),
                              u"модуль"_s, 20000);
}

void WebBrowserTest::missingWebModuleIsSaidWhereThePageWouldBe()
{
    DeferredWebBrowser browser(m_shell, {m_dir->path()}, nullptr);
    browser.navigate(m_dir->filePath(u"infa.html"_s));
    auto *failure = browser.findChild<QLabel *>();
    QVERIFY(failure);
    QVERIFY2(failure->text().startsWith(EngineMissingText.arg(QString())), qPrintable(failure->text()));
    QVERIFY2(failure->text().contains(m_dir->path()), qPrintable(failure->text()));
    QVERIFY(!browser.findChild<QWebEngineView *>());
}

TAMRIK_GUI_TEST_MAIN(WebBrowserTest)
#include "test_webbrowser.moc"
