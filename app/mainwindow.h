// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/platform.h"

#include <QPointer>
#include <QWidget>

class BrowserView;
class ComposerWindow;
class ConstructorWindow;
class QFrame;

// Form1: the navigation column, the content area with the browser WB, and
// the web links along the bottom. Its life is the life of the program.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(const Platform &platform);
    ~MainWindow() override;

    BrowserView *browser() const { return m_browser; }
    ComposerWindow *composer() const;
    ConstructorWindow *constructor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createNavigationColumn();
    void createContentArea();
    void createBottomStrip();

    void showPageFor(const QString &key);
    void showSiteConstructor();
    void showLetterComposer();
    void showBrowser();
    void prepareBrowser();

    Platform m_platform;
    std::unique_ptr<Messages> m_messages;
    QFrame *m_frame2 = nullptr;
    QFrame *m_frame5 = nullptr; // the browser's host
    BrowserView *m_browser = nullptr;
    QPointer<ComposerWindow> m_composer;
    QPointer<ConstructorWindow> m_constructor;
    QList<QWidget *> m_tabStops; // in reading order
    bool m_painted = false;
};
