// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webpage.h"

#include "common/seams.h"

#include <QEventLoop>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNavigationRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEnginePermission>
#endif

using namespace Qt::StringLiterals;

namespace {

// What a refused request leaves on standard error: the address, then why.
constexpr char16_t RefusedRequestLine[] = u"Tamrik: «%1» не открыт: %2";
constexpr char16_t RefusedScheme[] = u"это не веб-адрес и не адрес почты";
constexpr char16_t RefusedDownload[] = u"программа ничего не загружает";

void logRefusal(const QUrl &url, const char16_t *reason)
{
    qWarning().noquote() << QString::fromUtf16(RefusedRequestLine)
                                .arg(url.toString(QUrl::FullyEncoded), QString::fromUtf16(reason));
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

} // namespace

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
    // The pages ask for Verdana and Tahoma, which Linux lacks. The engine
    // takes no look-alike for them, only its standard font, so make that the
    // sans-serif that is as wide as Verdana.
    settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("DejaVu Sans"));
    connect(this, &QWebEnginePage::newWindowRequested, this, &WebPage::handleNewWindow);
    connect(this, &QWebEnginePage::loadStarted, this, [this] { m_leavingForProgram = false; });
    refuseEveryPermission();
    offerOnlyWhatWorks();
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

void WebPage::triggerAction(WebAction action, bool checked)
{
    if (action == Reload || action == ReloadAndBypassCache)
        emit reloadRequested();
    else
        QWebEnginePage::triggerAction(action, checked);
}

WebPage::~WebPage()
{
    delete m_openDialog;
}

void WebPage::beginProgramNavigation()
{
    m_dialogsShown = 0;
    m_leavingForProgram = true;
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

void WebPage::javaScriptAlert(const QUrl &, const QString &text)
{
    ask(PageDialog::Kind::Alert, text, nullptr);
}

// The engine asks a page's beforeunload through here too: when the program
// leaves the page, the answer is yes, at once.
bool WebPage::javaScriptConfirm(const QUrl &, const QString &text)
{
    return m_leavingForProgram || ask(PageDialog::Kind::Confirm, text, nullptr);
}

bool WebPage::javaScriptPrompt(const QUrl &, const QString &text, const QString &value, QString *result)
{
    *result = value;
    return ask(PageDialog::Kind::Prompt, text, result);
}

bool WebPage::ask(PageDialog::Kind kind, const QString &text, QString *value)
{
    QWidget *window = ownWindow();
    if (m_dialogsStopped || m_openDialog || !window || !window->isVisible())
        return false;
    auto *dialog = new PageDialog(kind, text, value ? *value : QString(), m_dialogsShown++ > 0, window);
    m_openDialog = dialog;
    // The engine waits for the answer; the program does not: a local loop
    // keeps every window working meanwhile. Quitting the program ends it too.
    QEventLoop waiting;
    connect(dialog, &PageDialog::gone, &waiting, &QEventLoop::quit);
    dialog->show();
    waiting.exec();
    if (!m_openDialog)
        return false;
    const bool accepted = dialog->result() == QDialog::Accepted;
    m_dialogsStopped = dialog->stopAsked();
    if (value && accepted)
        *value = dialog->value();
    delete dialog;
    return accepted;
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
