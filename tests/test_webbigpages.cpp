// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pageviewer.h"
#include "support/guitestmain.h"
#include "support/webviewtest.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Pages of megabytes, on either side of what the engine takes as an
// address: the longest of the web view's suites, so it runs on its own.
class WebBigPagesTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void bigPagesShowWhole_data();
    void bigPagesShowWhole();
};

void WebBigPagesTest::bigPagesShowWhole_data()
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
void WebBigPagesTest::bigPagesShowWhole()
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

TAMRIK_GUI_TEST_MAIN(WebBigPagesTest)
#include "test_webbigpages.moc"
