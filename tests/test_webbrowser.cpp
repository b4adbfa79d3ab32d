// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/appinfo.h"
#include "common/localurl.h"
#include "common/textfile.h"
#include "pages/deferredwebbrowser.h"
#include "pages/pagedialog.h"
#include "pages/pageviewer.h"
#include "pages/webbrowserview.h"
#include "pages/webpage.h"
#include "support/dialoganswerer.h"
#include "support/fakes.h"
#include "support/guitestmain.h"
#include "support/workdir.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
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

// Where the test forms post: this machine, on a port where nothing answers,
// so that no test reaches the network. The engine shows its error page there.
const QString FormTarget = u"http://127.0.0.1:9/post"_s;

} // namespace

class WebBrowserTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rootPathStaysAFile_data();
    void rootPathStaysAFile();
    void sandboxIsOffForRootAlone();
    void eachNavigationShowsTheFileAsItIsNow();
    void scriptsCannotReadLocalFiles();
    void viewRecoversItsOwnPage();
    void newWindowRequests_data();
    void newWindowRequests();
    void popUpLoopLeavesNoWindowBehind();
    void formPostedIntoANewWindowOpensInOurOwn();
    void pageDialogsCanBeStopped();
    void pageDialogsStandBesideTheirWindow();
    void nextPageEndsAPageThatAsks();
    void hungScriptGivesWayToTheNextPage_data();
    void hungScriptGivesWayToTheNextPage();
    void engineSpeaksRussian();
    void programBrowserLoadsTheWebModule();
    void missingWebModuleIsSaidWhereThePageWouldBe();

private:
    bool show(const QString &html);
    bool show(WebBrowserView &view, const QString &html);
    QWebEnginePage *webPage() const { return m_view->view()->page(); }

    std::unique_ptr<WorkDir> m_dir;
    FakeShell m_shell;
    FakeMessages m_messages;
    std::unique_ptr<WebBrowserView> m_view;
};

void WebBrowserTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_shell.opened.clear();
    m_view = std::make_unique<WebBrowserView>(m_shell);
    m_view->resize(600, 400);
    m_view->show();
    m_view->prepare();
}

void WebBrowserTest::cleanup()
{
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
    const QList<QByteArray> arguments = commandLine.readAll().split('\0');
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

void WebBrowserTest::scriptsCannotReadLocalFiles()
{
    QFile secret(m_dir->filePath(u"secret.txt"_s));
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("secret") == 6);
    secret.close();
    const QString target = QUrl::fromLocalFile(secret.fileName()).toString();
    QVERIFY(show(page(uR"(<p id=f>pending</p><p id=x>pending</p><script>
        fetch('%1').then(r => r.text()).then(t => { f.textContent = 'read:' + t; },
                                            () => { f.textContent = 'blocked'; });
        try { const q = new XMLHttpRequest(); q.open('GET', '%1', false); q.send();
              x.textContent = 'read:' + q.responseText; } catch (e) { x.textContent = 'blocked'; }
        </script>)"_s.arg(target))));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(webPage(), u"f.textContent"_s).toString(), u"blocked"_s, 10000);
    QCOMPARE(evaluate(webPage(), u"x.textContent"_s).toString(), u"blocked"_s);
}

// The main window and the constructor share infa.html: after its renderer
// dies, a view shows its own page again, not the other window's.
void WebBrowserTest::viewRecoversItsOwnPage()
{
    WebBrowserView other(m_shell);
    other.resize(300, 200);
    other.show();
    other.prepare();
    QVERIFY(show(page(u"<p id=t>до</p>"_s)));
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
    QVERIFY(show(page(uR"(<form id=f method=post target=_blank action='%1'><input name=n value=x></form>
        <script>for (let i = 0; i < 300; ++i) window.open(); for (let i = 0; i < 20; ++i) f.submit();</script>)"_s
                              .arg(FormTarget)
                      + wholePageLink(u"https://partner.example/"_s))));
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(m_shell.opened, QStringList{u"https://partner.example/"_s}, 10000);
    // Hidden or shown, a pop-up is a window of the opener's with a view.
    QTRY_VERIFY_WITH_TIMEOUT(!popUpOf(m_view.get()), 10000);
}

// ... and a form that a click posts into a new window opens in a window of
// ours (what was posted goes with it; the default browser could not take
// it), which the page may close again, and which closes with its opener.
void WebBrowserTest::formPostedIntoANewWindowOpensInOurOwn()
{
    QVERIFY(show(page(uR"(<form method=post target=_blank action='%1'><input name=n value=x>
        <input type=submit style="position:fixed;left:0;top:0;width:100%;height:100%"></form>)"_s.arg(FormTarget))));
    clickMiddle(m_view->view());
    QTRY_VERIFY_WITH_TIMEOUT(popUpOf(m_view.get()) && popUpOf(m_view.get())->isVisible(), 10000);
    QPointer<QWidget> opened = popUpOf(m_view.get());
    auto *popUp = opened->findChild<QWebEngineView *>()->page();
    QTRY_COMPARE_WITH_TIMEOUT(popUp->url(), QUrl(FormTarget), 10000);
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
            QCOMPARE(stop->text(), QString::fromUtf16(StopDialogsText));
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
    ShowHtml(*m_view, page(u"<p id=t></p><script>t.textContent = confirm('x<b>y') + ' ' + prompt('a&lt;b', 'имя');</script>"_s),
             m_messages);
    QTRY_COMPARE_WITH_TIMEOUT(text(webPage(), u"t"_s), u"true Олег"_s, 10000);
    QCOMPARE(seen.size(), 2);
    for (const Seen &box : std::as_const(seen)) {
        QCOMPARE(box.title, QString::fromUtf16(AppTitle));
        QCOMPARE(box.cancel, u"Отмена"_s);
        QCOMPARE(box.modality, Qt::NonModal);
        QVERIFY(!box.somethingModal);
    }
    // Shown as the page gave them, never as markup.
    QCOMPARE(seen.at(0).message, u"x<b>y"_s);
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

// Whatever LANG says (the test runs under LANG=C.UTF-8), the engine's own
// pages are Russian, and so is what sites are told the reader speaks.
void WebBrowserTest::engineSpeaksRussian()
{
    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    m_view->view()->load(QUrl::fromLocalFile(m_dir->filePath(u"missing.html"_s)));
    QVERIFY(loaded.wait(20000));
    QString shown;
    const auto plain = std::make_shared<QString>();
    QTRY_VERIFY_WITH_TIMEOUT((webPage()->toPlainText([plain](const QString &text) { *plain = text; }), !plain->isEmpty()),
                             10000);
    shown = *plain;
    QVERIFY2(shown.contains(QRegularExpression(u"[А-Яа-я]{4}"_s)), qPrintable(shown));
    QVERIFY(show(page(u"<p>x</p>"_s)));
    QCOMPARE(evaluate(webPage(), u"navigator.languages.join(',')"_s).toString(), u"ru-RU,ru"_s);
}

void WebBrowserTest::programBrowserLoadsTheWebModule()
{
    DeferredWebBrowser browser(m_shell, {QStringLiteral(TAMRIK_TEST_WEB_MODULE_DIR)}, nullptr);
    browser.resize(400, 300);
    browser.show();
    QVERIFY(!browser.findChild<QWebEngineView *>());
    QVERIFY(WriteTextFile(u"infa.html"_s, page(u"<p id=t>модуль</p>"_s)).file.ok());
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
