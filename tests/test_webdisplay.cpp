// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textfile.h"
#include "pages/deferredwebbrowser.h"
#include "pages/localurl.h"
#include "pages/pageviewer.h"
#include "support/guitestmain.h"
#include "support/webviewtest.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineHistory>

#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Pages as the program shows them: where they load from, in which
// renderer, in Russian, and the web module that holds the view.
class WebDisplayTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void rootPathStaysAFile_data();
    void rootPathStaysAFile();
    void sandboxIsOffForRootAlone();
    void eachNavigationShowsTheFileAsItIsNow();
    void firstPageFindsItsRendererReady();
    void eachViewShowsItsOwnPage();
    void engineSpeaksRussian();
    void programBrowserLoadsTheWebModule();
    void missingWebModuleIsSaidWhereThePageWouldBe();
};

void WebDisplayTest::rootPathStaysAFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("root, two separators") << u"//infa.html"_s << u"file:///infa.html"_s;
    QTest::newRow("ordinary") << u"/home/u/infa.html"_s << u"file:///home/u/infa.html"_s;
    QTest::newRow("spaces, Cyrillic, # % ?") << u"/tmp/a b/Сайт #1%?/infa.html"_s
                                             << u"file:///tmp/a%20b/%D0%A1%D0%B0%D0%B9%D1%82%20%231%25%3F/infa.html"_s;
}

void WebDisplayTest::rootPathStaysAFile()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    QCOMPARE(localFileUrl(path).toString(QUrl::FullyEncoded), url);
}

// As the engine runs it: Chromium hands --no-sandbox on to a page's
// renderer exactly when that renderer runs without a sandbox.
void WebDisplayTest::sandboxIsOffForRootAlone()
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

void WebDisplayTest::eachNavigationShowsTheFileAsItIsNow()
{
    QVERIFY(show(page(u"<p id=t>Первая</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"document.getElementById('t').textContent"_s).toString(), u"Первая"_s);
    QCOMPARE(evaluate(webPage(), u"document.characterSet"_s).toString(), u"windows-1251"_s);
    QVERIFY(show(page(u"<p id=t>Вторая 😀</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"document.getElementById('t').textContent"_s).toString(), u"Вторая 😀"_s);
    QCOMPARE(m_view->view()->url(), QUrl::fromLocalFile(m_dir->filePath(u"infa.html"_s)));
}

// Once prepared, the view has its page's renderer load the faces the
// built-in pages draw, with nothing to see or read on the screen; the first
// page shows in that renderer and is the page's whole history.
void WebDisplayTest::firstPageFindsItsRendererReady()
{
    // Verdana's stand-in and the look-alikes of Times New Roman and Arial,
    // as fontconfig gives them on Debian.
    const QStringList faces{u"DejaVuSans.ttf"_s,
                            u"DejaVuSans-Bold.ttf"_s,
                            u"DejaVuSans-Oblique.ttf"_s,
                            u"DejaVuSans-BoldOblique.ttf"_s,
                            u"LiberationSerif-Regular.ttf"_s,
                            u"LiberationSans-Regular.ttf"_s};
    const auto mapsAllFaces = [&](qint64 pid) {
        QFile maps(u"/proc/%1/maps"_s.arg(pid));
        const QByteArray mapped = maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
        return std::all_of(faces.begin(), faces.end(), [&](const QString &face) {
            return mapped.contains(QByteArray('/' + face.toUtf8() + '\n'));
        });
    };
    qint64 ready = 0;
    QTRY_VERIFY_WITH_TIMEOUT((ready = webPage()->renderProcessPid()) > 0 && mapsAllFaces(ready), 10000);
    QCOMPARE(evaluate(webPage(), u"document.body.innerText"_s).toString(), QString());
    QVERIFY(show(page(u"<p id=t>первая</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"первая"_s);
    QCOMPARE(webPage()->renderProcessPid(), ready);
    QCOMPARE(webPage()->history()->count(), 1);
}

// Both windows show a page in one go, as a page dialog or a busy renderer
// can make them: each view loads after the other window has rewritten
// infa.html, and still shows its own page.
void WebDisplayTest::eachViewShowsItsOwnPage()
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

// Whatever LANG says (the test runs under LANG=C.UTF-8), the engine's own
// pages are Russian, and so is what sites are told the reader speaks.
void WebDisplayTest::engineSpeaksRussian()
{
    // The view holds its page for good from the first page on.
    QVERIFY(show(page(u"<p>x</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"navigator.languages.join(',')"_s).toString(), u"ru-RU,ru"_s);
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    m_view->view()->load(QUrl::fromLocalFile(m_dir->filePath(u"missing.html"_s)));
    QVERIFY(loaded.wait(20000));
    QString shown;
    const auto plain = std::make_shared<QString>();
    QTRY_VERIFY_WITH_TIMEOUT(
            (webPage()->toPlainText([plain](const QString &text) { *plain = text; }), !plain->isEmpty()), 10000);
    shown = *plain;
    QVERIFY2(shown.contains(QRegularExpression(u"[А-Яа-я]{4}"_s)), qPrintable(shown));
}

void WebDisplayTest::programBrowserLoadsTheWebModule()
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

void WebDisplayTest::missingWebModuleIsSaidWhereThePageWouldBe()
{
    DeferredWebBrowser browser(m_shell, {m_dir->path()}, nullptr);
    browser.navigate(m_dir->filePath(u"infa.html"_s));
    auto *failure = browser.findChild<QLabel *>();
    QVERIFY(failure);
    QVERIFY2(failure->text().startsWith(EngineMissingText.arg(QString())), qPrintable(failure->text()));
    QVERIFY2(failure->text().contains(m_dir->path()), qPrintable(failure->text()));
    QVERIFY(!browser.findChild<QWebEngineView *>());
}

TAMRIK_GUI_TEST_MAIN(WebDisplayTest)
#include "test_webdisplay.moc"
