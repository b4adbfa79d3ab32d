// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/browserview.h"

#include <QByteArray>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

class PageNotice;
class QLabel;
class QWebEngineView;
class ReadingSurface;
class Shell;
class WebPage;

// Said in place of a page whose renderer died again after it was shown anew.
inline constexpr QStringView RendererGoneText =
        u"Страница не показана: встроенный браузер дважды прекратил её работу (например, ей не хватило памяти).";

// Whether the engine takes the page from memory, as an address.
bool fitsAnAddress(const QByteArray &page);

// The web engine behind a BrowserView; it lives in the web module. The
// engine's view is made only by prepare() or the first navigate(). Each
// view shows the page as it was when it was navigated to: infa.html is
// shared, and may hold the other window's page by the time this view loads,
// reloads or recovers its own. So a view shows the bytes it read, from
// memory, or from a copy of its own where a page is too large for that.
class WebBrowserView : public BrowserView
{
    Q_OBJECT
public:
    WebBrowserView(Shell &shell, QWidget *parent = nullptr);
    ~WebBrowserView() override;

    void prepare() override;
    void navigate(const QString &fullPath) override;

    // The engine's view, once prepared (for tests and measurements); it holds
    // the page for good from the first navigation on.
    QWebEngineView *view() const { return m_view; }

private:
    WebPage *makePage();
    void warmUp();
    void load();
    void checkRenderer();
    void replacePage();
    void recoverFromCrash(QWebEnginePage::RenderProcessTerminationStatus status);
    void showPage(bool shown);
    void prepareReading();
    void readPage();
    QUrl keepOwnCopy();
    void dropOwnCopy();

    Shell &m_shell;
    QWebEngineView *m_view = nullptr;
    WebPage *m_page = nullptr;
    // The page last navigated to, the bytes it held then, and where the
    // view loads them from.
    QString m_path;
    QByteArray m_shown;
    QUrl m_source;
    QString m_ownCopy; // this view's copy of a page too large to be held as an address
    const int m_serial;
    QLabel *m_rendererGone = nullptr;
    ReadingSurface *m_surface = nullptr;
    PageNotice *m_notice = nullptr;
    bool m_loadToTell = false;
    // The sample of the page fonts in the first page's page (see warmUp()).
    enum class WarmUp { Loading, Shown, Over };
    WarmUp m_warmUp = WarmUp::Over;
    bool m_recoveredThisPage = false;
    bool m_replacedThisPage = false;
    // Watches a navigation until it has loaded; see checkRenderer().
    QTimer m_watchdog;
    int m_probesUnanswered = 0;
    int m_probe = 0;
};
