// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webpage.h"

#include "engine/pagefonts.h"
#include "seams/seams.h"

#include <QBuffer>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(pagesLog, "tamrik.pages")

namespace {

// A refused request's line: the address, then why.
constexpr QStringView RefusedRequestLine = u"«%1» не открыт: %2";
constexpr QStringView RefusedScheme = u"это не веб-адрес и не адрес почты";
constexpr QStringView RefusedDownload = u"программа ничего не загружает";

void logRefusal(const QUrl &url, QStringView reason)
{
    qCWarning(pagesLog).noquote() << RefusedRequestLine.toString().arg(url.toString(QUrl::FullyEncoded),
                                                                       reason.toString());
}

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == "http"_L1 || url.scheme() == "https"_L1;
}

// What the system's opener may be handed: web and mail addresses.
bool isOutsideAddress(const QUrl &url)
{
    return isWebAddress(url) || url.scheme() == "mailto"_L1;
}

// What the engine shows by itself; any other scheme it would hand to the
// system's opener.
bool engineShows(const QUrl &url)
{
    static const QStringList schemes{u"http"_s, u"https"_s, u"file"_s, u"data"_s, u"about"_s, u"blob"_s};
    return schemes.contains(url.scheme());
}

// Whether a navigation carries a posted form. Qt 6.8 announces a form posted
// into a new window as a clicked link that carries form data; earlier
// releases tell it by the navigation's type alone.
bool postsForm(const QWebEngineNavigationRequest &request)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return request.hasFormData();
#else
    return request.navigationType() == QWebEngineNavigationRequest::FormSubmittedNavigation;
#endif
}

// A page's alert, confirm and prompt wait for their answer in the page's
// renderer, by a synchronous request that the program answers when the
// participant has: ask-box:confirm?text=...&value=... The page's scripts see
// and may send such requests themselves, as often as they like; so each
// request is judged by the page it came from, as the engine tells it to the
// page's own interceptor, never by anything it carries. See WebPage::gateAsk.
constexpr char AskScheme[] = "ask-box";
constexpr QByteArrayView YesAnswer = "1", NoAnswer = "0", StoppedMark = "s";

QString dialogScript()
{
    return uR"((() => {
  let stopped = false;
  const ask = (kind, text, value) => {
    if (stopped)
      return '0';
    const query = 'text=' + encodeURIComponent(String(text).slice(0, %1))
                  + '&value=' + encodeURIComponent(String(value).slice(0, %1));
    try {
      const request = new XMLHttpRequest();
      request.open('GET', '%2:' + kind + '?' + query, false);
      request.send();
      stopped = request.responseText[0] === 's';
      return stopped ? request.responseText.slice(1) : request.responseText;
    } catch (e) {
      return '0';
    }
  };
  window.alert = (text = '') => { ask('alert', text, ''); };
  window.confirm = (text = '') => ask('confirm', text, '') === '1';
  window.prompt = (text = '', value = '') => {
    const answer = ask('prompt', text, value);
    return answer[0] === '1' ? answer.slice(1) : null;
  };
})();)"_s.arg(MaxBoxText)
            .arg(QLatin1StringView(AskScheme));
}

struct AskedBox {
    PageDialog::Kind kind;
    QString text, value;
};

// The text and value are cut to the box's limit here, whatever the request
// carried.
AskedBox askedBox(const QUrl &address)
{
    const QUrlQuery query(address);
    const QString kind = address.path().section(u'/', 0, 0);
    return {kind == "prompt"_L1            ? PageDialog::Kind::Prompt
                    : kind == "confirm"_L1 ? PageDialog::Kind::Confirm
                                           : PageDialog::Kind::Alert,
            query.queryItemValue(u"text"_s, QUrl::FullyDecoded).left(MaxBoxText),
            query.queryItemValue(u"value"_s, QUrl::FullyDecoded).left(MaxBoxText)};
}

void answer(QWebEngineUrlRequestJob *job, QByteArrayView text)
{
    auto *body = new QBuffer(job);
    body->setData(text.toByteArray());
    body->open(QIODevice::ReadOnly);
    job->reply("text/plain;charset=utf-8", body);
}

// The pages by the pass that each gave the one request it let through.
QHash<QString, WebPage *> &pagesByPass()
{
    static QHash<QString, WebPage *> pages;
    return pages;
}

// Hands each box that a page let through to that page; a request that no
// page let through is refused.
class AskHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (WebPage *page = pagesByPass().take(job->requestUrl().path().section(u'/', 1)))
            page->ask(job);
        else
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// A box from a web page or frame says which site asks; one from the
// program's own page (a local file, whose origin the engine keeps opaque)
// does not.
QString askingSite(const QUrl &initiator)
{
    return isWebAddress(initiator) ? initiator.toString(QUrl::FullyEncoded) : QString();
}

} // namespace

// Sees every request of its page's frames before the engine starts it.
class WebPage::AskGate : public QWebEngineUrlRequestInterceptor
{
public:
    explicit AskGate(WebPage &page) : QWebEngineUrlRequestInterceptor(&page), m_page(page) { }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override { m_page.gateAsk(info); }

private:
    WebPage &m_page;
};

void WebPage::registerSchemes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme(AskScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Asked by pages of every origin, local ones included.
    scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

WebPage::WebPage(Shell &shell, QObject *parent) : QWebEnginePage(parent), m_shell(shell)
{
    // A shown page is a file, which a browser lets load from the web
    // (banners, counters, forms) but not read other files.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // The engine's own pop-up rule: a window that no click or key started
    // never reaches the program, so newWindowRequested has only clicked ones.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    usePageFonts(*this);
    connect(this, &QWebEnginePage::newWindowRequested, this, &WebPage::handleNewWindow);
    refuseEveryPermission();
    offerOnlyWhatWorks();
    askBoxesBesideTheWindow();
}

void WebPage::askBoxesBesideTheWindow()
{
    if (!profile()->urlSchemeHandler(AskScheme))
        profile()->installUrlSchemeHandler(AskScheme, new AskHandler(profile()));
    setUrlRequestInterceptor(new AskGate(*this));
    QWebEngineScript script;
    script.setName(u"ask-box"_s);
    script.setSourceCode(dialogScript());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    scripts().insert(script);
}

// Refused at once, so that no page waits for an answer that nobody gives.
// Qt 6.8 asks with a QWebEnginePermission, earlier releases with a feature.
void WebPage::refuseEveryPermission()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    connect(this, &QWebEnginePage::permissionRequested, this,
            [](QWebEnginePermission permission) { permission.deny(); });
#else
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
#endif
}

// Saving a page or a download would write where the participant did not
// ask, and the program writes only its own files: such menu entries are not
// offered, and a download that a page starts is refused.
void WebPage::offerOnlyWhatWorks()
{
    for (WebAction writer :
         {SavePage, ViewSource, DownloadLinkToDisk, DownloadImageToDisk, DownloadMediaToDisk, InspectElement})
        action(writer)->setVisible(false);
    connect(profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *download) {
        if (download->page() != this)
            return;
        logRefusal(download->url(), RefusedDownload);
        download->cancel();
    });
}

// A page the participant went on to from there reloads as in a browser.
void WebPage::triggerAction(WebAction action, bool checked)
{
    if ((action == Reload || action == ReloadAndBypassCache) && url().isLocalFile())
        emit reloadRequested();
    else
        QWebEnginePage::triggerAction(action, checked);
}

WebPage::~WebPage()
{
    // The gate, a child, would outlive the engine's page by a moment.
    setUrlRequestInterceptor(nullptr);
    pagesByPass().remove(m_pass);
    delete m_openDialog;
}

void WebPage::beginProgramNavigation()
{
    m_dialogsShown = 0;
}

void WebPage::closeDialog()
{
    if (m_openDialog)
        m_openDialog->reject();
}

void WebPage::openOutside(const QUrl &url)
{
    if (!isOutsideAddress(url)) {
        logRefusal(url, RefusedScheme);
        return;
    }
    // Encoded, exactly as the page gave it: decoded, "%20" would be a space.
    m_shell.open(url.toString(QUrl::FullyEncoded));
}

void WebPage::followLink(const QUrl &url, bool newWindow)
{
    // A new window of a clicked link, not a form's, opens outside, as does
    // what the engine does not show.
    if (newWindow || !engineShows(url))
        openOutside(url);
    else
        setUrl(url);
}

// A link to a scheme the engine cannot show (mailto:, smb:, ...) would go
// straight to the system's opener; mail addresses go there through the shell
// seam, the rest stays closed.
bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    if (engineShows(url))
        return true;
    openOutside(url);
    return false;
}

void WebPage::handleNewWindow(QWebEngineNewWindowRequest &request)
{
    const QUrl url = request.requestedUrl();
    // A mail address has nothing to post: it goes out at once. A web address
    // may be a form post, which only its first navigation tells.
    if (!isWebAddress(url)) {
        openOutside(url);
        return;
    }
    request.openIn(NewWindowPage::create(m_shell, ownWindow(), this));
}

QWidget *WebPage::ownWindow() const
{
    QWebEngineView *view = QWebEngineView::forPage(this);
    return view ? view->window() : nullptr;
}

// The engine's own boxes would have the program wait inside the engine,
// which stops every page of it meanwhile; the script below asks through the
// scheme instead. What still comes here (a page that went round the script)
// is answered at once: nothing to say, "leave" to a leave prompt, which the
// engine asks as a confirm, and no value.
void WebPage::javaScriptAlert(const QUrl &, const QString &) { }

bool WebPage::javaScriptConfirm(const QUrl &, const QString &)
{
    return true;
}

bool WebPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}

bool WebPage::takeAskedMeanwhile()
{
    return std::exchange(m_askedMeanwhile, false);
}

bool WebPage::canShowBox() const
{
    const QWidget *window = ownWindow();
    return !m_dialogsStopped && !m_openDialog && window && window->isVisible();
}

// Every box request of this page's frames comes here first, on the GUI
// thread. One that cannot become a box now (one is open or on its way, the
// participant stopped them, the window is hidden) is blocked here, before
// the engine makes a job of it, and is read no further: a page that sends
// them without end costs what any flood of requests costs. One that can is
// sent on with a pass that is good for that one request, which the handler
// takes to find this page.
void WebPage::gateAsk(QWebEngineUrlRequestInfo &info)
{
    const QUrl &url = info.requestUrl();
    if (url.scheme() != QLatin1StringView(AskScheme))
        return;
    m_askedMeanwhile = true;
    if (!m_pass.isEmpty() && url.path().section(u'/', 1) == m_pass)
        return; // the one sent on below, back from its redirect
    // A request the page dropped on the way never arrives: its pass lapses.
    constexpr qint64 PassLifetimeMs = 1000;
    const bool boxOnItsWay = !m_pass.isEmpty() && m_passGiven.elapsed() < PassLifetimeMs;
    if (boxOnItsWay || !canShowBox()) {
        info.block(true);
        return;
    }
    pagesByPass().remove(m_pass);
    m_pass = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_passGiven.start();
    pagesByPass().insert(m_pass, this);
    QUrl passed = url;
    passed.setPath(url.path().section(u'/', 0, 0) + u'/' + m_pass);
    info.redirect(passed);
}

void WebPage::ask(QWebEngineUrlRequestJob *job)
{
    m_pass.clear();
    if (!canShowBox()) {
        answer(job, NoAnswer);
        return;
    }
    const AskedBox box = askedBox(job->requestUrl());
    auto *dialog = new PageDialog(box.kind, box.text, box.value, askingSite(job->initiator()), m_dialogsShown++ > 0,
                                  ownWindow());
    m_openDialog = dialog;
    // The page waits in its renderer for the answer; the program runs on.
    connect(dialog, &PageDialog::gone, this, [this, dialog, job = QPointer(job)] {
        m_openDialog = nullptr;
        m_dialogsStopped = m_dialogsStopped || dialog->stopAsked();
        if (job) {
            const QByteArray given = dialog->result() == QDialog::Accepted
                    ? YesAnswer.toByteArray() + dialog->value().toUtf8()
                    : NoAnswer.toByteArray();
            // Marked, the answer stops the page's script from asking again.
            answer(job, m_dialogsStopped ? StoppedMark.toByteArray() + given : given);
        }
        dialog->deleteLater();
    });
    // The page left, or its renderer went: nobody waits any more.
    connect(job, &QObject::destroyed, dialog, &QDialog::reject);
    dialog->show();
}

NewWindowPage *NewWindowPage::create(Shell &shell, QWidget *openerWindow, QObject *opener)
{
    // The view comes first and the page is its child, as the engine wants
    // it: the view lets go of its page before the page goes. A child of the
    // window that opened it, the window closes with it; it cannot outlive
    // the page that opened it either.
    auto *window = new QWidget(openerWindow, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(900, 650);
    auto *view = new QWebEngineView(window);
    auto *page = new NewWindowPage(shell, window, view);
    view->setPage(page);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    connect(opener, &QObject::destroyed, window, &QObject::deleteLater);
    connect(page, &QWebEnginePage::titleChanged, window, &QWidget::setWindowTitle);
    connect(page, &QWebEnginePage::windowCloseRequested, window, &QWidget::close);
    return page;
}

NewWindowPage::NewWindowPage(Shell &shell, QWidget *window, QObject *parent) : WebPage(shell, parent), m_window(window)
{
    // Asked only for what WebPage lets through: web addresses, here.
    connect(this, &QWebEnginePage::navigationRequested, this, &NewWindowPage::decide);
}

void NewWindowPage::decide(QWebEngineNavigationRequest &request)
{
    if (m_decided || !request.isMainFrame())
        return;
    m_decided = true;
    // Only beside a window that is there to close it again.
    if (postsForm(request) && m_window->parentWidget()) {
        // Not from inside the engine's callback: showing the view there crashes it.
        QMetaObject::invokeMethod(m_window, &QWidget::show, Qt::QueuedConnection);
        return;
    }
    request.reject();
    if (!postsForm(request))
        openOutside(request.url());
    m_window->deleteLater();
}
