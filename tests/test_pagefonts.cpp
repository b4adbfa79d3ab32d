// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts a shown page is drawn in: what names no font as Chromium draws
// it (the families it names, as fontconfig itself resolves them, asked of
// fc-match), and the built-in pages' Verdana as its stand-in. A font is told by the width of
// a line drawn in it, against the same line in a font named outright.

#include "pages/webbrowserview.h"
#include "support/guitestmain.h"
#include "support/seamfakes.h"
#include "support/workdir.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView Line = u"Заработать на сайте ПРОЕКТ Tamrik, WWW 1234567890";

// What fontconfig gives a browser for a family, or "" if fc-match is missing.
QString fontconfigFamily(const QString &generic)
{
    QProcess fcMatch;
    fcMatch.start(u"fc-match"_s, {u"-f"_s, u"%{family[0]}"_s, generic});
    if (!fcMatch.waitForFinished(30000) || fcMatch.exitCode() != 0)
        return {};
    return QString::fromUtf8(fcMatch.readAllStandardOutput());
}

QString evaluate(QWebEnginePage *page, const QString &script)
{
    QString result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, 30000) ? result : QString();
}

} // namespace

class PageFontsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void textIsDrawnAsBrowsersDrawIt_data();
    void textIsDrawnAsBrowsersDrawIt();
    void verdanaKeepsItsStandIn_data();
    void verdanaKeepsItsStandIn();

private:
    // Widths in px of Line in each style (CSS), keyed by the style.
    QJsonObject widthsOf(const QStringList &styles);

    std::unique_ptr<WorkDir> m_dir;
    FakeShell m_shell;
    std::unique_ptr<WebBrowserView> m_view;
};

void PageFontsTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_view = std::make_unique<WebBrowserView>(m_shell);
    m_view->resize(900, 400);
    m_view->show();
    m_view->prepare();
}

void PageFontsTest::cleanup()
{
    m_view.reset();
    m_dir.reset();
}

QJsonObject PageFontsTest::widthsOf(const QStringList &styles)
{
    QString body;
    for (const QString &style : styles)
        body += uR"(<p><span style="%1">%2</span></p>)"_s.arg(style, Line);
    const QString path = m_dir->filePath(u"fonts.html"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // One size for all: left to itself, monospace is drawn smaller.
    file.write((u"<html><head><meta charset=utf-8><style>span { font-size: 20px }</style></head><body>"_s + body
                + u"</body></html>"_s)
                       .toUtf8());
    file.close();

    QSignalSpy loaded(m_view->view(), &QWebEngineView::loadFinished);
    m_view->navigate(path);
    if (!loaded.wait(30000))
        return {};
    QWebEnginePage *page = m_view->view()->page();
    // The stand-in's faces load as the text first asks for them.
    if (!QTest::qWaitFor([&] { return evaluate(page, u"document.fonts.status"_s) == "loaded"_L1; }, 30000))
        return {};
    const QString json = evaluate(page, uR"(JSON.stringify(Object.fromEntries(Array.from(
        document.querySelectorAll('span'), s => [s.getAttribute('style'), s.getBoundingClientRect().width]))))"_s);
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

void PageFontsTest::textIsDrawnAsBrowsersDrawIt_data()
{
    // Chromium's own defaults, as its resources name them.
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("generic");
    QTest::newRow("no font named") << u"color: black"_s << u"Times New Roman"_s;
    QTest::newRow("serif") << u"font-family: serif"_s << u"Times New Roman"_s;
    QTest::newRow("sans-serif") << u"font-family: sans-serif"_s << u"Arial"_s;
    QTest::newRow("monospace") << u"font-family: monospace"_s << u"Monospace"_s;
    QTest::newRow("a missing family") << u"font-family: 'No Such Family'"_s << u"Times New Roman"_s;
}

void PageFontsTest::textIsDrawnAsBrowsersDrawIt()
{
    QFETCH(QString, style);
    QFETCH(QString, generic);
    const QString family = fontconfigFamily(generic);
    if (family.isEmpty())
        QSKIP("needs fc-match (fontconfig)");
    const QString named = u"font-family: '%1'"_s.arg(family);
    // Unlike fontconfig's own serif (DejaVu Serif here), which Qt would have
    // chosen, or its sans-serif for a serif.
    const QString other = u"font-family: '%1'"_s.arg(
            fontconfigFamily(generic == "Times New Roman"_L1 ? u"serif"_s : u"sans-serif"_s));
    const QJsonObject widths = widthsOf({style, named, other});
    QVERIFY(widths.contains(named));
    QVERIFY(widths.value(named).toDouble() != widths.value(other).toDouble());
    QCOMPARE(widths.value(style).toDouble(), widths.value(named).toDouble());
}

void PageFontsTest::verdanaKeepsItsStandIn_data()
{
    QTest::addColumn<QString>("face");
    QTest::newRow("regular") << QString();
    QTest::newRow("bold") << u"; font-weight: bold"_s;
    QTest::newRow("italic") << u"; font-style: italic"_s;
    QTest::newRow("bold italic") << u"; font-weight: bold; font-style: italic"_s;
}

// As the built-in pages name it (<font face="Verdana">), in each face.
void PageFontsTest::verdanaKeepsItsStandIn()
{
    QFETCH(QString, face);
    if (fontconfigFamily(u"Verdana"_s) == "Verdana"_L1)
        QSKIP("Verdana itself is installed");
    const QString verdana = u"font-family: Verdana"_s + face;
    const QString standIn = u"font-family: 'DejaVu Sans'"_s + face;
    const QString serif = u"font-family: serif"_s + face;
    const QJsonObject widths = widthsOf({verdana, standIn, serif});
    QVERIFY(widths.contains(standIn));
    QVERIFY(widths.value(standIn).toDouble() != widths.value(serif).toDouble());
    QCOMPARE(widths.value(verdana).toDouble(), widths.value(standIn).toDouble());
}

TAMRIK_GUI_TEST_MAIN(PageFontsTest)
#include "test_pagefonts.moc"
