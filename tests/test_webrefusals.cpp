// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/dialoganswerer.h"
#include "support/guitestmain.h"
#include "support/webviewtest.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

// What a page asks of the participant's machine and is refused: file
// pickers, permissions, downloads and what the context menu would save.
class WebRefusalsTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void filePickersAreRefusedWithoutADialog_data();
    void filePickersAreRefusedWithoutADialog();
    void fileInputOpensOnlyOnAClick();
    void permissionsAreRefusedAtOnce_data();
    void permissionsAreRefusedAtOnce();
    void contextMenuOffersOnlyWhatWorks();
    void downloadsAreRefused();
};

void WebRefusalsTest::filePickersAreRefusedWithoutADialog_data()
{
    QTest::addColumn<QString>("picker");
    QTest::newRow("save") << u"showSaveFilePicker"_s;
    QTest::newRow("open") << u"showOpenFilePicker"_s;
    QTest::newRow("folder") << u"showDirectoryPicker"_s;
}

// Asked on a click, as a picker must be: the page is refused, and the
// participant sees no file dialog, so no file of theirs is handed over.
void WebRefusalsTest::filePickersAreRefusedWithoutADialog()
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
void WebRefusalsTest::fileInputOpensOnlyOnAClick()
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

void WebRefusalsTest::permissionsAreRefusedAtOnce_data()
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
void WebRefusalsTest::permissionsAreRefusedAtOnce()
{
    QFETCH(QString, ask);
    QFETCH(QString, refusal);
    QVERIFY(show(
            page(uR"(<script>addEventListener('click', () => %1.then(r => document.title = r))</script>)"_s.arg(ask))));
    clickMiddle(m_view->view());
    QTRY_COMPARE_WITH_TIMEOUT(webPage()->title(), refusal, 10000);
}

// The context menu holds nothing that would save or download; "Перезагрузить"
// shows the view's own page, whatever the other window wrote since.
void WebRefusalsTest::contextMenuOffersOnlyWhatWorks()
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
void WebRefusalsTest::downloadsAreRefused()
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

TAMRIK_GUI_TEST_MAIN(WebRefusalsTest)
#include "test_webrefusals.moc"
