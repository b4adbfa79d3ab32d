// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/apptitle.h"
#include "pages/pagedialog.h"
#include "pages/pageviewer.h"
#include "support/dialoganswerer.h"
#include "support/guitestmain.h"
#include "support/loopbackserver.h"
#include "support/webviewtest.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QList<PageDialog *> pageDialogs()
{
    QList<PageDialog *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<PageDialog *>(window); dialog && dialog->isVisible())
            shown << dialog;
    return shown;
}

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

} // namespace

// The boxes a page raises (alert, confirm, prompt, "leave this page?") and
// the channel they come by: who may raise one, beside which window, with
// what text, and how a page that asks without end is stopped.
class WebDialogsTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void pageDialogsCanBeStopped();
    void pageDialogsStandBesideTheirWindow();
    void nextPageEndsAPageThatAsks();
    void pageDialogStopsNoOtherView();
    void boxTextIsCutByTheProgram();
    void boxChannelRaisesOnlyTheSendersBoxes();
    void boxThatCannotShowIsRefusedUnanswered();
    void siteBoxesNameTheirSite_data();
    void siteBoxesNameTheirSite();
    void programLeavesAPageWithoutAsking();
};

// A page that asks without end: from the second box on, the participant can
// stop it, and the window never waits for the page.
void WebDialogsTest::pageDialogsCanBeStopped()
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

void WebDialogsTest::pageDialogsStandBesideTheirWindow()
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
                     value ? value->text() : QString(),
                     dialog->windowModality(),
                     bool(QApplication::activeModalWidget())};
        if (value)
            value->setText(u"Олег"_s);
        dialog->accept();
    });
    ShowHtml(
            *m_view,
            page(u"<p id=t></p><script>t.textContent = confirm('x<b>y z+1') + ' ' + prompt('a&lt;b', 'имя');</script>"_s),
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
void WebDialogsTest::nextPageEndsAPageThatAsks()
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
void WebDialogsTest::pageDialogStopsNoOtherView()
{
    const std::unique_ptr<WebBrowserView> otherWindow = shownView();
    WebBrowserView &other = *otherWindow;
    QString shownMeanwhile;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        ShowHtml(other, page(u"<p id=t>другое окно</p>"_s), m_messages);
        (void)QTest::qWaitFor([&] { return (shownMeanwhile = text(other.view()->page(), u"t"_s)) == u"другое окно"_s; },
                              10000);
        dialog->accept();
    });
    ShowHtml(*m_view, page(u"<p id=t></p><script>alert('жду'); t.textContent = 'дальше'</script>"_s), m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"дальше"_s, 20000);
    QCOMPARE(shownMeanwhile, u"другое окно"_s);
}

// A page that sends its box's request itself, with more text than a box
// takes, gets a box of 100,000 characters.
void WebDialogsTest::boxTextIsCutByTheProgram()
{
    QList<qsizetype> shown;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        shown << dialog->findChild<QLabel *>()->text().size();
        dialog->accept();
    });
    ShowHtml(
            *m_view,
            page(KeepBoxChannel + u"<p id=t></p><script>replay('я'.repeat(300000)); t.textContent = 'sent'</script>"_s),
            m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"sent"_s, 20000);
    QCOMPARE(shown, QList<qsizetype>{100'000});
}

// Whatever another page's box sent, a page that sends it again raises a box
// beside its own window, never beside the other page's.
void WebDialogsTest::boxChannelRaisesOnlyTheSendersBoxes()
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
    QVERIFY(show(other,
                 page(uR"(<p id=t></p><script>const q = new XMLHttpRequest();
        q.open('GET', '%1', false); try { q.send(); } catch (e) {} t.textContent = 'sent';</script>)"_s.arg(
                         QString(channel).replace(u"MARK-5c2"_s, u"чужое"_s)))));
    QTRY_COMPARE_WITH_TIMEOUT(text(other.view()->page(), u"t"_s), u"sent"_s, 10000);
    QCOMPARE(shown, (QList<QPair<QString, QWidget *>>{{u"чужое"_s, &other}}));
}

// A box that cannot show now (its window is hidden) is refused before it
// reaches the program: the page gets no answer at all, as from a closed
// port, however often it asks; its own alert() returns at once.
void WebDialogsTest::boxThatCannotShowIsRefusedUnanswered()
{
    QVERIFY(show(page(KeepBoxChannel)));
    m_view->hide();
    QCOMPARE(evaluate(webPage(), uR"((() => { const q = new XMLHttpRequest(); q.open('GET', channel, false);
        try { q.send(); return 'answered ' + q.status; } catch (e) { return e.name; } })())"_s)
                     .toString(),
             u"NetworkError"_s);
    QCOMPARE(evaluate(webPage(), u"alert('x'), 'returned'"_s).toString(), u"returned"_s);
}

void WebDialogsTest::siteBoxesNameTheirSite_data()
{
    QTest::addColumn<QString>("top");   // the page that holds the frame: ours, or a site's
    QTest::addColumn<QString>("frame"); // the host of the frame's site
    QTest::newRow("a site's frame in the program's page") << QString() << u"127.0.0.1"_s;
    QTest::newRow("another site's frame in a site's page") << u"127.0.0.1"_s << u"localhost"_s;
}

// A frame's box, and the answer typed into its prompt, are the frame's
// site's: its caption says which site asks.
void WebDialogsTest::siteBoxesNameTheirSite()
{
    QFETCH(QString, top);
    QFETCH(QString, frame);
    LoopbackServer server;
    QUrl frameUrl = server.url(u"/frame.html"_s);
    frameUrl.setHost(frame);
    server.answer("/frame.html", "text/html",
                  "<script>fetch('/answer', {method: 'POST', body: prompt('your name?')})</script>");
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

// A page's "leave this page?" never holds back the program's next page.
void WebDialogsTest::programLeavesAPageWithoutAsking()
{
    QStringList asked;
    DialogAnswerer<PageDialog> answerer([&](PageDialog *dialog) {
        asked << dialog->findChild<QLabel *>()->text();
        dialog->reject();
    });
    QVERIFY(show(page(
            u"<p id=t>старая</p><script>addEventListener('beforeunload', e => { e.preventDefault(); e.returnValue = ''; });"
            "addEventListener('click', () => document.title = 'clicked')</script>"_s)));
    // The engine asks only a page that the participant has used.
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), u"clicked"_s, 10000);
    QVERIFY(show(page(u"<p id=t>новая</p>"_s)));
    QCOMPARE(text(webPage(), u"t"_s), u"новая"_s);
    QCOMPARE(asked, QStringList());
}

TAMRIK_GUI_TEST_MAIN(WebDialogsTest)
#include "test_webdialogs.moc"
