// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pageviewer.h"
#include "support/contrast.h"
#include "support/guitestmain.h"
#include "support/webviewtest.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// A page's renderer that dies or hangs: the view shows its own page again,
// says so when that fails, and never waits for a hung script.
class WebRendererTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void viewRecoversItsOwnPage_data();
    void viewRecoversItsOwnPage();
    void rendererThatDiesAgainIsSaid();
    void hungScriptGivesWayToTheNextPage_data();
    void hungScriptGivesWayToTheNextPage();
};

void WebRendererTest::viewRecoversItsOwnPage_data()
{
    QTest::addColumn<int>("padding"); // bytes of text after the marked line
    QTest::newRow("a page held in memory") << 0;
    QTest::newRow("a page too large for that") << 3'000'000;
}

// The main window and the constructor share infa.html: after its renderer
// dies, a view shows its own page again, not the other window's.
void WebRendererTest::viewRecoversItsOwnPage()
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
void WebRendererTest::rendererThatDiesAgainIsSaid()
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

void WebRendererTest::hungScriptGivesWayToTheNextPage_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("loads");
    QTest::newRow("while loading") << u"<script>document.title = 'занят'; while (true) {}</script>"_s << false;
    QTest::newRow("once loaded")
            << u"<script>onload = () => setTimeout(() => { document.title = 'занят'; while (true) {} }, 0)</script>"_s
            << true;
}

void WebRendererTest::hungScriptGivesWayToTheNextPage()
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

TAMRIK_GUI_TEST_MAIN(WebRendererTest)
#include "test_webrenderer.moc"
