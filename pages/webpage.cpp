// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webpage.h"

#include "common/pagefonts.h"
#include "common/seams.h"

#include <QEventLoop>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// What a refused request leaves on standard error: the address, then why.
constexpr char16_t RefusedRequestLine[] = u"Tamrik: «%1» не открыт: %2";
constexpr char16_t RefusedWithoutClick[] = u"новое окно просил не щелчок пользователя";
constexpr char16_t RefusedScheme[] = u"это не веб-адрес и не адрес почты";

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

} // namespace

WebPage::WebPage(Shell &shell, QObject *parent)
    : QWebEnginePage(parent)
    , m_shell(shell)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // The engine's own pop-up rule: a window that no click or key started
    // never reaches the program.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    usePageFonts(*this);
    connect(this, &QWebEnginePage::newWindowRequested, this, &WebPage::handleNewWindow);
}

WebPage::~WebPage()
{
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
    if (!request.isUserInitiated()) {
        logRefusal(url, RefusedWithoutClick);
        return;
    }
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

bool WebPage::javaScriptConfirm(const QUrl &, const QString &text)
{
    return ask(PageDialog::Kind::Confirm, text, nullptr);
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
}

bool NewWindowPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (m_decided || !isMainFrame)
        return WebPage::acceptNavigationRequest(url, type, isMainFrame);
    m_decided = true;
    if (type != NavigationTypeFormSubmitted) {
        openOutside(url);
    } else if (isWebAddress(url)) {
        // Only beside a window that is there to close it again.
        if (m_window->parentWidget()) {
            // Not from inside the engine's callback: showing the view there crashes it.
            QMetaObject::invokeMethod(m_window, &QWidget::show, Qt::QueuedConnection);
            return true;
        }
    } else {
        logRefusal(url, RefusedScheme);
    }
    m_window->deleteLater();
    return false;
}
