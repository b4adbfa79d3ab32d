// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webbrowserview.h"

#include "engine/pagefonts.h"
#include "facts/accessibletexts.h"
#include "files/textfile.h"
#include "pages/localurl.h"
#include "pages/pagenotice.h"
#include "pages/readingsurface.h"
#include "pages/webengineprofile.h"
#include "pages/webpage.h"
#include "seams/seams.h"
#include "trace/trace.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The engine's view is a Qt Quick widget. Drawn by Qt Quick's software
// renderer, it paints into its window like any widget. With the default,
// OpenGL, Qt destroys the window's native window the first time a web view
// shows in it and makes a new one with a GL surface: the window blinks, the
// window manager places it again, and the GL driver loads. Chromium then
// composites in software as well, which the program's local pages never
// notice.
void drawWithSoftwareSceneGraph()
{
    // Only before the first view: Qt Quick warns at a choice made too late.
    if (QQuickWindow::sceneGraphBackend() != QLatin1StringView("software"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

// How long a renderer may leave a probe unanswered while a page waits to be
// shown, before it counts as hung.
constexpr auto RendererPatience = 700ms;
// Where the engine puts a navigation's progress when it starts it, before
// any renderer has a part in it.
constexpr int NavigationStartedPercent = 10;

// The message shows on the window's own dark background, whatever the
// desktop's theme: white reads at 15:1 or more on both windows'.
const QColor RendererGoneColour(0xFF, 0xFF, 0xFF);

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page as it reads from a copy elsewhere: its relative addresses lead
// where they led from its own place. A base address of the page's own is
// left to rule; one of ours follows a leading doctype, which must stay first.
QByteArray withBaseAddress(const QByteArray &page, const QUrl &place)
{
    const QByteArray lower = page.toLower();
    if (lower.contains("<base"))
        return page;
    const QByteArray base = "<base href=\"" + place.toEncoded() + "\">";
    qsizetype at = 0;
    const qsizetype doctype = lower.indexOf("<!doctype");
    if (doctype >= 0 && lower.left(doctype).trimmed().isEmpty())
        at = lower.indexOf('>', doctype) + 1;
    return QByteArray(page).insert(at, base);
}

int viewsMade = 0;

} // namespace

// The engine takes a page from memory as a data: address, which it refuses
// beyond 2 MB; such a page is shown from a copy (see keepOwnCopy()).
bool fitsAnAddress(const QByteArray &page)
{
    constexpr qsizetype EngineAddressLimit = 2 * 1024 * 1024;
    const auto addressSize = [&] {
        return QByteArrayView("data:,").size() + ViewerFileType.size() + page.toPercentEncoding().size();
    };
    // Encoding only grows a page: one already over the limit is not encoded to see.
    return page.size() <= EngineAddressLimit && addressSize() <= EngineAddressLimit;
}

WebBrowserView::WebBrowserView(Shell &shell, QWidget *parent)
    : BrowserView(parent), m_shell(shell), m_serial(++viewsMade)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_watchdog.setInterval(RendererPatience);
    connect(&m_watchdog, &QTimer::timeout, this, &WebBrowserView::checkRenderer);
}

// The view goes first, while this object is whole: its pages answer their
// pending probes as they go.
WebBrowserView::~WebBrowserView()
{
    delete m_view;
    dropOwnCopy();
}

void WebBrowserView::prepare()
{
    if (m_view)
        return;
    drawWithSoftwareSceneGraph();
    WebPage::registerSchemes();
    prepareWebEngineProfile();
    prepareReading();
    m_view = new QWebEngineView(this);
    m_view->setObjectName(objectName() + u"_view"_s);
    makePage();
    warmUp();
    layout()->addWidget(m_view);
    m_rendererGone = new QLabel(RendererGoneText.toString(), this);
    m_rendererGone->setWordWrap(true);
    m_rendererGone->setAlignment(Qt::AlignCenter);
    QPalette rendererGonePalette = m_rendererGone->palette();
    rendererGonePalette.setColor(QPalette::WindowText, RendererGoneColour);
    m_rendererGone->setPalette(rendererGonePalette);
    m_rendererGone->hide();
    layout()->addWidget(m_rendererGone);
    connect(m_view, &QWebEngineView::loadFinished, this, [this] {
        m_watchdog.stop();
        if (std::exchange(m_warmUp, WarmUp::Over) == WarmUp::Shown)
            m_page->history()->clear();
        trace("load-finished");
        m_loadToTell = true;
        readPage();
    });
    // Progress past the engine's own start comes from the renderer, once it
    // has taken the page: however long it is then busy with it (a page of
    // megabytes), it holds back nothing but that page.
    connect(m_view, &QWebEngineView::loadProgress, this, [this](int percent) {
        if (percent > NavigationStartedPercent)
            m_watchdog.stop();
    });
}

// The first page would wait for its renderer to start, for the engine to
// load the page fonts and for the view to take its page. Once the window
// is painted, the page it will be shown in loads a sample of those fonts
// that shows nothing, off the view, and only then goes on the view; it is
// gone from the page's history with the first page.
void WebBrowserView::warmUp()
{
    m_warmUp = WarmUp::Loading;
    connect(
            m_page, &QWebEnginePage::loadFinished, this,
            [this, page = m_page] {
                if (page == m_page && m_warmUp == WarmUp::Loading) {
                    m_view->setPage(page);
                    m_warmUp = WarmUp::Shown;
                }
            },
            Qt::SingleShotConnection);
    m_page->setContent(PageFontsSample.toUtf8(), u"text/html"_s);
}

// Made before the engine's view, so that the surface, while it takes part,
// is the first stop in the view (see focusNextPrevStop()).
void WebBrowserView::prepareReading()
{
    m_surface = new ReadingSurface(this);
    m_notice = new PageNotice(this);
    connect(m_surface, &ReadingSurface::wanted, this, &WebBrowserView::readPage);
    connect(m_surface, &ReadingSurface::done, this, [this](const QString &title) {
        // A page a reader comes up to is there already: only a load is told.
        if (std::exchange(m_loadToTell, false))
            m_notice->announce(AccessibleText::PageShown.arg(title));
    });
    connect(m_surface, &ReadingSurface::stopReached, m_notice, &PageNotice::announce);
    connect(m_surface, &ReadingSurface::controlChosen, this, [this](int control) {
        ReadingSurface::focusControl(m_page, control);
        m_view->setFocus();
    });
    connect(m_surface, &ReadingSurface::linkFollowed, this,
            [this](const QUrl &url, bool newWindow) { m_page->followLink(url, newWindow); });
}

void WebBrowserView::readPage()
{
    if (m_surface->takesPart() && m_view->isVisible() && !m_path.isEmpty())
        m_surface->readFrom(m_page);
}

WebPage *WebBrowserView::makePage()
{
    auto *page = new WebPage(m_shell, m_view);
    m_page = page;
    // Not from inside the engine's own notice; and only while it is this
    // view's page.
    connect(
            page, &QWebEnginePage::renderProcessTerminated, this,
            [this, page](QWebEnginePage::RenderProcessTerminationStatus status) {
                if (page == m_page && m_view->page() == page)
                    recoverFromCrash(status);
            },
            Qt::QueuedConnection);
    connect(page, &WebPage::reloadRequested, this, &WebBrowserView::load);
    return page;
}

void WebBrowserView::navigate(const QString &fullPath)
{
    prepare();
    m_path = fullPath;
    m_shown = fileBytes(fullPath);
    dropOwnCopy();
    m_source = fitsAnAddress(m_shown) ? QUrl() : keepOwnCopy();
    m_recoveredThisPage = false;
    m_replacedThisPage = false;
    // A page that is asking waits for its answer, and may ask again at once
    // (a loop of alerts): it would hold the next page back. It goes, box and all.
    if (m_page->isAsking())
        replacePage();
    load();
}

void WebBrowserView::load()
{
    // A page still warming up gives way to a fresh one, so that the end of
    // its sample is never taken for this load's.
    if (m_view->page() != m_page)
        replacePage();
    showPage(true);
    m_surface->forget();
    m_page->beginProgramNavigation();
    // Relative addresses in the page still lead to the files beside it.
    if (m_source.isEmpty())
        m_page->setContent(m_shown, QString::fromLatin1(ViewerFileType), localFileUrl(m_path));
    else
        m_view->load(m_source);
    m_probesUnanswered = 0;
    m_watchdog.start();
}

// A page whose script never ends keeps its renderer from taking the next
// page, and the engine would wait for it without end. Until the renderer
// has taken the navigation, it is asked a trivial question now and then;
// one that leaves it unanswered for a whole round is replaced.
void WebBrowserView::checkRenderer()
{
    if (m_page->isAsking() || m_page->takeAskedMeanwhile()) {
        m_probesUnanswered = 0;
        return;
    }
    if (m_probesUnanswered > 0) {
        m_watchdog.stop();
        // Once a navigation: where a fresh renderer cannot take the page
        // either, the page's own script holds it, until the next page.
        if (!m_replacedThisPage) {
            m_replacedThisPage = true;
            replacePage();
            load();
        }
        return;
    }
    ++m_probesUnanswered;
    m_page->runJavaScript(u"0"_s, QWebEngineScript::ApplicationWorld, [this, probe = ++m_probe](const QVariant &) {
        if (probe == m_probe)
            m_probesUnanswered = 0;
    });
}

// A fresh page gets a renderer of its own; the old one goes with its page.
void WebBrowserView::replacePage()
{
    WebPage *old = m_page;
    old->closeDialog();
    ++m_probe;
    m_view->setPage(makePage());
    // Later: the page may be answering a box of its own further down the stack.
    old->deleteLater();
}

// A renderer that died leaves the view blank: the page is shown again at
// once, but once only, so that a page that kills its renderer every time
// (running out of memory, say) does not keep the view trying; it is then
// said in its place.
void WebBrowserView::recoverFromCrash(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    if (m_recoveredThisPage) {
        m_watchdog.stop();
        showPage(false);
        return;
    }
    m_recoveredThisPage = true;
    load();
}

void WebBrowserView::showPage(bool shown)
{
    m_view->setVisible(shown);
    m_rendererGone->setVisible(!shown);
}

// A page too large to be held as an address is written, as read, into this
// run's own folder, where nothing else writes it. Where it cannot be, the
// view shows infa.html itself, which the other window may rewrite.
QUrl WebBrowserView::keepOwnCopy()
{
    const QString folder = runFolderPath();
    if (!folder.isEmpty()) {
        m_ownCopy = QDir(folder).filePath(u"page-%1.html"_s.arg(m_serial));
        const FileOutcome written = WriteEncodedFile(m_ownCopy, withBaseAddress(m_shown, localFileUrl(m_path)));
        if (written.ok())
            return localFileUrl(m_ownCopy);
        qCWarning(pagesLog).noquote() << written.message();
        m_ownCopy.clear();
    }
    return localFileUrl(m_path);
}

void WebBrowserView::dropOwnCopy()
{
    if (!m_ownCopy.isEmpty())
        QFile::remove(std::exchange(m_ownCopy, QString()));
}
