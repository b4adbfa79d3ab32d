// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/pagedialog.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QWebEnginePage>

// What the pages are refused or miss, on standard error;
// QT_LOGGING_RULES="tamrik.pages=false" hushes it.
Q_DECLARE_LOGGING_CATEGORY(pagesLog)

class QWebEngineNavigationRequest;
class QWebEngineNewWindowRequest;
class QWebEngineUrlRequestInfo;
class QWebEngineUrlRequestJob;
class Shell;

// The page behind every web view of the program; shown pages may be anyone's
// code. A page loads from the web what a browser lets it, but a script may
// not read local files. A new window opens only on a user's click or key: a
// link to a web or mail address goes to the default browser or mail
// program, a form posted into a new window opens in a window of ours, so
// that what was posted arrives; anything else opens nothing. The page's
// alert, confirm and prompt ask beside their own window, never in front of
// the whole program, naming the site that asks, and the participant can
// stop them. No permission is granted, nothing is downloaded, no file
// picker opens, and the context menu offers no saving.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(Shell &shell, QObject *parent);
    ~WebPage() override;

    // Before the engine starts: the scheme by which pages ask their boxes.
    static void registerSchemes();
    // A box that this page let through (see gateAsk); the job is answered
    // once the participant has.
    void ask(QWebEngineUrlRequestJob *job);

    // The program shows a page of its own here: the boxes the next page
    // shows are counted afresh. Boxes the participant stopped stay stopped.
    void beginProgramNavigation();
    // Whether a box of this page waits for the participant; its renderer
    // then waits too, and is not hung.
    bool isAsking() const { return bool(m_openDialog); }
    // Whether the page asked for a box since the last call: its renderer
    // was alive then, between boxes it waits for.
    bool takeAskedMeanwhile();
    void closeDialog();

    // "Перезагрузить" on the page the program showed: the view shows it
    // again, which infa.html may no longer hold.
    void triggerAction(WebAction action, bool checked = false) override;

    // A link of this page followed outside it (in the reading surface): it
    // goes where the page's own click would take it.
    void followLink(const QUrl &url, bool newWindow);

signals:
    void reloadRequested();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    // Every new window is decided on newWindowRequested; what is left is refused.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

    void javaScriptAlert(const QUrl &origin, const QString &text) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &text) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &text, const QString &value, QString *result) override;

    // Opens an address of a clicked link with the system's opener when it is
    // a web or mail address; says on standard error why not otherwise.
    void openOutside(const QUrl &url);
    Shell &m_shell;

private:
    class AskGate;
    void gateAsk(QWebEngineUrlRequestInfo &info);
    bool canShowBox() const;
    // The window that shows this page; none while it is hidden.
    QWidget *ownWindow() const;
    void handleNewWindow(QWebEngineNewWindowRequest &request);
    void refuseEveryPermission();
    void offerOnlyWhatWorks();
    void askBoxesBesideTheWindow();
    QPointer<PageDialog> m_openDialog;
    int m_dialogsShown = 0;
    bool m_dialogsStopped = false;
    // The one box request on its way to the handler, and since when.
    QString m_pass;
    QElapsedTimer m_passGiven;
    bool m_askedMeanwhile = false;
};

// The page of a new window until its first navigation tells what it is: a
// form post gets a window of ours, shown beside the one that opened it and
// closed with it; anything else is passed on or refused, and the page goes.
class NewWindowPage : public WebPage
{
    Q_OBJECT
public:
    // The page in a hidden window of its own, beside openerWindow.
    static NewWindowPage *create(Shell &shell, QWidget *openerWindow, QObject *opener);

private:
    NewWindowPage(Shell &shell, QWidget *window, QObject *parent);
    void decide(QWebEngineNavigationRequest &request);

    QWidget *m_window;
    bool m_decided = false;
};
