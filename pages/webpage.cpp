// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webpage.h"

#include "common/pagefonts.h"
#include "common/seams.h"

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
// participant has. The address names the page, the kind, the text and the
// value: ask-box:confirm?page=...&text=...&value=...
constexpr char AskScheme[] = "ask-box";
constexpr QByteArrayView YesAnswer = "1", NoAnswer = "0", StoppedAnswer = "s";

QString dialogScript(const QString &pageKey)
{
    return uR"((() => {
  let stopped = false;
  const ask = (kind, text, value) => {
    if (stopped)
      return '0';
    const query = 'page=%1&text=' + encodeURIComponent(String(text).slice(0, 100000))
                  + '&value=' + encodeURIComponent(String(value));
    try {
      const request = new XMLHttpRequest();
      request.open('GET', '%2:' + kind + '?' + query, false);
      request.send();
      stopped = request.responseText === 's';
      return request.responseText;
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
})();)"_s.arg(pageKey, QLatin1StringView(AskScheme));
}

struct AskedBox {
    PageDialog::Kind kind;
    QString text, value;
};

AskedBox askedBox(const QUrl &address)
{
    const QUrlQuery query(address);
    const QString kind = address.path();
    return {kind == "prompt"_L1 ? PageDialog::Kind::Prompt
                                : kind == "confirm"_L1 ? PageDialog::Kind::Confirm : PageDialog::Kind::Alert,
            query.queryItemValue(u"text"_s, QUrl::FullyDecoded), query.queryItemValue(u"value"_s, QUrl::FullyDecoded)};
}

void answer(QWebEngineUrlRequestJob *job, QByteArrayView text)
{
    auto *body = new QBuffer(job);
    body->setData(text.toByteArray());
    body->open(QIODevice::ReadOnly);
    job->reply("text/plain;charset=utf-8", body);
}

// Pages by the key that their script names.
QHash<QString, WebPage *> &pagesByKey()
{
    static QHash<QString, WebPage *> pages;
    return pages;
}

// Hands each asked box to the page that asked.
class AskHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QString key = QUrlQuery(job->requestUrl()).queryItemValue(u"page"_s);
        if (WebPage *page = pagesByKey().value(key))
            page->ask(job);
        else
            answer(job, NoAnswer);
    }
};

} // namespace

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

WebPage::WebPage(Shell &shell, QObject *parent)
    : QWebEnginePage(parent)
    , m_shell(shell)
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
    m_key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    pagesByKey().insert(m_key, this);
    QWebEngineScript script;
    script.setName(u"ask-box"_s);
    script.setSourceCode(dialogScript(m_key));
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
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) { setFeaturePermission(origin, feature, PermissionDeniedByUser); });
#endif
}

// Saving a page or a download would write where the participant did not
// ask, and the program writes only its own files: such menu entries are not
// offered, and a download that a page starts is refused.
void WebPage::offerOnlyWhatWorks()
{
    for (WebAction writer : {SavePage, ViewSource, DownloadLinkToDisk, DownloadImageToDisk, DownloadMediaToDisk, InspectElement})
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
    pagesByKey().remove(m_key);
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
void WebPage::javaScriptAlert(const QUrl &, const QString &) {}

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

void WebPage::ask(QWebEngineUrlRequestJob *job)
{
    m_askedMeanwhile = true;
    const AskedBox box = askedBox(job->requestUrl());
    QWidget *window = ownWindow();
    if (m_dialogsStopped || m_openDialog || !window || !window->isVisible()) {
        answer(job, m_dialogsStopped ? StoppedAnswer : NoAnswer);
        return;
    }
    auto *dialog = new PageDialog(box.kind, box.text, box.value, m_dialogsShown++ > 0, window);
    m_openDialog = dialog;
    // The page waits in its renderer for the answer; the program runs on.
    connect(dialog, &PageDialog::gone, this, [this, dialog, job = QPointer(job)] {
        m_openDialog = nullptr;
        m_dialogsStopped = m_dialogsStopped || dialog->stopAsked();
        if (job)
            answer(job, dialog->result() == QDialog::Accepted ? YesAnswer.toByteArray() + dialog->value().toUtf8()
                                                              : NoAnswer.toByteArray());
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

NewWindowPage::NewWindowPage(Shell &shell, QWidget *window, QObject *parent)
    : WebPage(shell, parent)
    , m_window(window)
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
