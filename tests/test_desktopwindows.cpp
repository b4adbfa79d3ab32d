// SPDX-License-Identifier: GPL-3.0-or-later
// The program's three windows as a desktop sees them, asked of the X server
// on a connection of the test's own. Run on a private Xvfb, bare and under a
// window manager, by tests/on-desktop.sh; under Qt's offscreen platform
// there is no X server, and the test is skipped.

#include "app/mainwindow.h"
#include "letter/composerwindow.h"
#include "pages/deferredwebbrowser.h"
#include "platform/qtplatform.h"
#include "site/constructorwindow.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/guitestmain.h"
#include "support/workdir.h"
#include "support/xprobe.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

namespace {

enum class Window { Main, Constructor, Composer };

// ICCCM and EWMH requests, as a pager or a title-bar button makes them.
enum class Request { Minimise, Maximise, FullScreen };

// _MOTIF_WM_HINTS: flags, functions, decorations, ...
constexpr int MotifFunctions = 1;
constexpr quint32 MotifMinimise = 8;
constexpr quint32 MotifMaximise = 16;

constexpr quint32 IconicState = 3;
constexpr quint32 NetWmStateAdd = 1;
constexpr quint32 FromAPager = 2;

constexpr char NoWindowManager[] = "needs a window manager on the display";

// What the desktop made of one of the program's real message boxes.
struct BoxSeen {
    QString text;
    quint32 transientFor = 0; // WM_TRANSIENT_FOR: the window it stands over
};

// The program's own boxes, each shown, looked at from outside and closed
// with Enter as a participant closes it (by the test where there is no
// window manager to give it the keyboard).
class LookedAtMessages : public Messages
{
public:
    LookedAtMessages(QWidget *window, const XProbe &probe, QList<BoxSeen> &seen)
        : m_window(window), m_probe(probe), m_seen(seen)
    { }

    void show(const QString &text) override
    {
        const auto box = QtMessages(m_window).box(text);
        box->show();
        if (!QTest::qWaitForWindowExposed(box.get()))
            return;
        m_seen << BoxSeen{text, m_probe.cardinals(box->windowHandle(), "WM_TRANSIENT_FOR").value(0)};
        const auto closed = [&] { return !box->isVisible(); };
        if (!m_probe.windowManagerRuns()
            || !QTest::qWaitFor([&] { return m_probe.hasFocus(box->windowHandle()); }, 20000)
            || !XProbe::pressKeys({u"key"_s, u"Return"_s}) || !QTest::qWaitFor(closed, 20000))
            box->done(QMessageBox::Ok);
    }

private:
    QWidget *m_window;
    const XProbe &m_probe;
    QList<BoxSeen> &m_seen;
};

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Request)

class DesktopWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachWindowIsMappedOnceAndKept();
    void pagesReachTheScreen();
    void windowsStandWhereTheyArePlaced_data();
    void windowsStandWhereTheyArePlaced();
    void desktopIsToldWhatEachWindowMayDo_data();
    void desktopIsToldWhatEachWindowMayDo();
    void windowsWithoutTheseBoxesComeBack_data();
    void windowsWithoutTheseBoxesComeBack();
    void composerCanBeMinimised();
    void mainWindowHasTheKeyboardAtStart();
    void altTabReachesEveryWindow();
    void keyboardComesBackWhenAWindowCloses_data();
    void keyboardComesBackWhenAWindowCloses();
    void messagesStandOverAWindowOfTheProgram_data();
    void messagesStandOverAWindowOfTheProgram();

private:
    void showFirstPage();
    ConstructorWindow *openConstructor();
    ComposerWindow *openComposer();
    QWidget *open(Window window);
    // The program's window that has the keyboard, if any.
    QWidget *focusedWindow() const;
    bool altTab(int tabs);

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<XProbe> m_probe;
    std::unique_ptr<MainWindow> m_window;
    QList<BoxSeen> m_boxes;
};

void DesktopWindowsTest::initTestCase()
{
    if (!XProbe().connected())
        QSKIP("needs an X server; tests/on-desktop.sh gives it one");
}

void DesktopWindowsTest::init()
{
    cleanup(); // what an init() that failed left behind: QtTest runs no cleanup() after it
    m_dir = std::make_unique<WorkDir>();
    m_fakes = std::make_unique<FakePlatform>();
    Platform platform = m_fakes->platform();
    platform.makeBrowser = [this](QWidget *parent) {
        return new DeferredWebBrowser(m_fakes->shell, {u"" TAMRIK_TEST_WEB_MODULE_DIR ""_s}, parent);
    };
    m_probe = std::make_unique<XProbe>(); // before the first window
    platform.makeMessages = [this](QWidget *window) {
        return std::make_unique<LookedAtMessages>(window, *m_probe, m_boxes);
    };
    m_window = std::make_unique<MainWindow>(platform);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void DesktopWindowsTest::cleanup()
{
    m_window.reset();
    m_boxes.clear();
    m_probe.reset();
    m_fakes.reset();
    m_dir.reset();
}

// The engine arrives after the first paint; the first page shows its view.
void DesktopWindowsTest::showFirstPage()
{
    QWebEngineView *view = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((view = m_window->findChild<QWebEngineView *>()), 20000);
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    clickControl(m_window.get(), u"Command4"_s);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 20000);
}

// With its preview loaded.
ConstructorWindow *DesktopWindowsTest::openConstructor()
{
    clickControl(m_window.get(), u"Command15"_s);
    ConstructorWindow *constructor = m_window->constructor();
    auto *view = constructor ? constructor->findChild<QWebEngineView *>() : nullptr;
    if (!view)
        return nullptr;
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    if (!loaded.wait(20000) || !QTest::qWaitForWindowExposed(constructor))
        return nullptr;
    return constructor;
}

ComposerWindow *DesktopWindowsTest::openComposer()
{
    clickControl(m_window.get(), u"Command6"_s);
    ComposerWindow *composer = m_window->composer();
    return composer && QTest::qWaitForWindowExposed(composer) ? composer : nullptr;
}

QWidget *DesktopWindowsTest::open(Window window)
{
    switch (window) {
    case Window::Main:
        return m_window.get();
    case Window::Constructor:
        return openConstructor();
    case Window::Composer:
        return openComposer();
    }
    return nullptr;
}

QWidget *DesktopWindowsTest::focusedWindow() const
{
    for (QWidget *window : {static_cast<QWidget *>(m_window.get()), static_cast<QWidget *>(m_window->constructor()),
                            static_cast<QWidget *>(m_window->composer())}) {
        if (window && window->isVisible() && m_probe->hasFocus(window->windowHandle()))
            return window;
    }
    return nullptr;
}

// Alt held, Tab pressed tabs times, Alt let go. Both window managers show
// their list of windows on the first Tab and hold the keyboard till Alt is
// let go, so the list is waited for before that. Under load openbox now and
// then takes no notice of the first Alt+Tab at all (no list, no grab): as
// a user would, the keys are pressed again.
bool DesktopWindowsTest::altTab(int tabs)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_probe->waitForWindowManager();
        const int mapped = m_probe->windowsMapped();
        if (!XProbe::pressKeys({u"keydown"_s, u"alt"_s, u"key"_s, u"Tab"_s}))
            return false;
        const bool listShown = QTest::qWaitFor([&] { return m_probe->windowsMapped() > mapped; }, 10000);
        for (int more = 1; listShown && more < tabs; ++more)
            XProbe::pressKeys({u"key"_s, u"Tab"_s});
        if (!XProbe::pressKeys({u"keyup"_s, u"alt"_s}))
            return false;
        if (listShown)
            return true;
    }
    return false;
}

// Neither the engine's arrival nor a web view's first showing makes Qt throw
// a window's native window away and make another: each is mapped once.
void DesktopWindowsTest::eachWindowIsMappedOnceAndKept()
{
    showFirstPage();
    QWidget *constructor = openConstructor();
    QVERIFY(constructor);
    QWidget *composer = openComposer();
    QVERIFY(composer);
    for (QWidget *window : {static_cast<QWidget *>(m_window.get()), constructor, composer}) {
        QCOMPARE(m_probe->mapsOf(window->windowTitle()), 1);
        QCOMPARE(m_probe->destroysOf(window->windowTitle()), 0);
    }
}

// What the engine draws in software lands in the window the desktop shows:
// the preview's page background, read back from the X server.
void DesktopWindowsTest::pagesReachTheScreen()
{
    ConstructorWindow *constructor = openConstructor();
    QVERIFY(constructor);
    auto *view = constructor->findChild<QWebEngineView *>();
    const QPoint insideTheBodyMargin = view->mapTo(constructor, QPoint(3, 3));
    QTRY_COMPARE_WITH_TIMEOUT(m_probe->pixel(constructor->windowHandle(), insideTheBodyMargin),
                              QColor(0xDE, 0xE0, 0xE9), 20000);
}

void DesktopWindowsTest::windowsStandWhereTheyArePlaced_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QRect>("clientArea");
    QTest::newRow("main window") << Window::Main << QRect(47, 29, 825, 535);
    QTest::newRow("letter composer") << Window::Composer << QRect(155, 137, 602, 449);
}

// The client area, where a window manager's frame goes around it.
void DesktopWindowsTest::windowsStandWhereTheyArePlaced()
{
    QFETCH(Window, window);
    QFETCH(QRect, clientArea);
    QWidget *widget = open(window);
    QVERIFY(widget);
    const QWindow *native = widget->windowHandle();
    QTRY_COMPARE(QRect(m_probe->clientOrigin(native), m_probe->clientSize(native)), clientArea);
}

void DesktopWindowsTest::desktopIsToldWhatEachWindowMayDo_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<bool>("taskbarEntry");
    QTest::addColumn<bool>("minimiseAndMaximise");
    QTest::addColumn<bool>("resize");
    QTest::newRow("main window") << Window::Main << true << false << false;
    QTest::newRow("site constructor") << Window::Constructor << true << false << true;
    QTest::newRow("letter composer") << Window::Composer << true << true << true;
}

// In the window's own hints (EWMH state, Motif functions), and in what the
// window manager then allows, where openbox and xfwm4 agree: openbox offers
// minimise and maximise whatever the Motif hints say.
void DesktopWindowsTest::desktopIsToldWhatEachWindowMayDo()
{
    QFETCH(Window, window);
    QFETCH(bool, taskbarEntry);
    QFETCH(bool, minimiseAndMaximise);
    QFETCH(bool, resize);
    QWidget *widget = open(window);
    QVERIFY(widget);
    const QWindow *native = widget->windowHandle();

    // A window off the taskbar is also left out of Alt+Tab, and openbox gives
    // it no focus unless it is clicked: every window has an entry.
    QCOMPARE(!m_probe->atomNames(native, "_NET_WM_STATE").contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s), taskbarEntry);
    const quint32 functions = m_probe->cardinals(native, "_MOTIF_WM_HINTS").value(MotifFunctions);
    QCOMPARE(bool(functions & MotifMinimise), minimiseAndMaximise);
    QCOMPARE(bool(functions & MotifMaximise), minimiseAndMaximise);

    if (!m_probe->windowManagerRuns())
        QSKIP(NoWindowManager);
    QStringList allowed;
    QTRY_VERIFY(!(allowed = m_probe->atomNames(native, "_NET_WM_ALLOWED_ACTIONS")).isEmpty());
    QCOMPARE(allowed.contains(u"_NET_WM_ACTION_RESIZE"_s), resize);
    if (minimiseAndMaximise) {
        QVERIFY(allowed.contains(u"_NET_WM_ACTION_MINIMIZE"_s));
        QVERIFY(allowed.contains(u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s));
    } else if (!resize) {
        QVERIFY(!allowed.contains(u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s));
    }
}

void DesktopWindowsTest::windowsWithoutTheseBoxesComeBack_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<Request>("request");
    QTest::newRow("main window, minimise") << Window::Main << Request::Minimise;
    QTest::newRow("main window, maximise") << Window::Main << Request::Maximise;
    QTest::newRow("main window, full screen") << Window::Main << Request::FullScreen;
    QTest::newRow("site constructor, minimise") << Window::Constructor << Request::Minimise;
    QTest::newRow("site constructor, maximise") << Window::Constructor << Request::Maximise;
}

// Whether the window manager refuses the request (xfwm4 reads the Motif
// hints) or carries it out (openbox), the window is back as it was.
void DesktopWindowsTest::windowsWithoutTheseBoxesComeBack()
{
    QFETCH(Window, window);
    QFETCH(Request, request);
    if (!m_probe->windowManagerRuns())
        QSKIP(NoWindowManager);
    QWidget *widget = open(window);
    QVERIFY(widget);
    const QWindow *native = widget->windowHandle();
    const QSize size = widget->size();

    switch (request) {
    case Request::Minimise:
        m_probe->askWindowManager(native, "WM_CHANGE_STATE", {IconicState});
        break;
    case Request::Maximise:
        m_probe->askWindowManager(native, "_NET_WM_STATE",
                                  {NetWmStateAdd, m_probe->atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                   m_probe->atom("_NET_WM_STATE_MAXIMIZED_HORZ"), FromAPager});
        break;
    case Request::FullScreen:
        m_probe->askWindowManager(native, "_NET_WM_STATE",
                                  {NetWmStateAdd, m_probe->atom("_NET_WM_STATE_FULLSCREEN"), 0, FromAPager});
        break;
    }
    m_probe->waitForWindowManager();

    const QStringList changedStates = {u"_NET_WM_STATE_HIDDEN"_s, u"_NET_WM_STATE_MAXIMIZED_VERT"_s,
                                       u"_NET_WM_STATE_MAXIMIZED_HORZ"_s, u"_NET_WM_STATE_FULLSCREEN"_s};
    const auto asLaidOut = [&] {
        const QStringList states = m_probe->atomNames(native, "_NET_WM_STATE");
        return m_probe->viewable(native) && m_probe->clientSize(native) == size
                && std::none_of(changedStates.begin(), changedStates.end(),
                                [&](const QString &state) { return states.contains(state); });
    };
    QTRY_VERIFY(asLaidOut());
}

void DesktopWindowsTest::composerCanBeMinimised()
{
    if (!m_probe->windowManagerRuns())
        QSKIP(NoWindowManager);
    ComposerWindow *composer = openComposer();
    QVERIFY(composer);
    m_probe->askWindowManager(composer->windowHandle(), "WM_CHANGE_STATE", {IconicState});
    QTRY_VERIFY(!m_probe->viewable(composer->windowHandle()));
    // Qt hears of the new state after the X server has it.
    QTRY_VERIFY(composer->isMinimized());
}

// As the window manager starts it, without a click: a keyboard user starts on it.
void DesktopWindowsTest::mainWindowHasTheKeyboardAtStart()
{
    if (!m_probe->windowManagerRuns())
        QSKIP(NoWindowManager);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), m_window.get(), 20000);
}

// Alt held, Tab once goes back to the window used before, Tab twice to the
// one before that: from the composer, opened last, each window in turn.
void DesktopWindowsTest::altTabReachesEveryWindow()
{
    if (!m_probe->windowManagerRuns())
        QSKIP(NoWindowManager);
    QVERIFY(openConstructor());
    ComposerWindow *composer = openComposer();
    QVERIFY(composer);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), composer, 20000);
    for (const quint32 id : {m_window->winId(), m_window->constructor()->winId(), composer->winId()})
        QVERIFY(m_probe->clientList().contains(id));

    QSet<QWidget *> reached{composer};
    for (int tabs = 1; tabs <= 2; ++tabs) {
        QWidget *before = focusedWindow();
        QVERIFY(altTab(tabs));
        QTRY_VERIFY2_WITH_TIMEOUT(focusedWindow() && focusedWindow() != before,
                                  qPrintable(u"after %1 Tab(s), still in «%2»"_s.arg(tabs).arg(
                                          before ? before->windowTitle() : u"no window of ours"_s)),
                                  20000);
        reached << focusedWindow();
    }
    QCOMPARE(reached, (QSet<QWidget *>{m_window.get(), m_window->constructor(), composer}));
}

void DesktopWindowsTest::keyboardComesBackWhenAWindowCloses_data()
{
    QTest::addColumn<Window>("window");
    QTest::newRow("site constructor") << Window::Constructor;
    QTest::newRow("letter composer") << Window::Composer;
}

// Closed as a user closes it, with Alt+F4 (both window managers bind it).
void DesktopWindowsTest::keyboardComesBackWhenAWindowCloses()
{
    QFETCH(Window, window);
    if (!m_probe->windowManagerRuns())
        QSKIP(NoWindowManager);
    const QPointer<QWidget> widget = open(window);
    QVERIFY(widget);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), widget.data(), 20000);
    QVERIFY(XProbe::pressKeys({u"key"_s, u"alt+F4"_s}));
    // Closed with its close box, the window goes with its values.
    QTRY_VERIFY_WITH_TIMEOUT(!widget, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), m_window.get(), 20000);
}

void DesktopWindowsTest::messagesStandOverAWindowOfTheProgram_data()
{
    QTest::addColumn<QString>("greeting");
    QTest::addColumn<bool>("composerHides");
    QTest::newRow("greeting missing") << QString() << false;
    QTest::newRow("letter written, the composer hidden") << u"Привет, Коля!"_s << true;
}

// A box that stands over no window gets a taskbar entry of its own. Once
// the letter is written the composer has hidden itself, and its messages
// stand over the main window; once they close, the keyboard is back there.
void DesktopWindowsTest::messagesStandOverAWindowOfTheProgram()
{
    QFETCH(QString, greeting);
    QFETCH(bool, composerHides);
    ComposerWindow *composer = openComposer();
    QVERIFY(composer);
    auto *field = composer->findChild<QLineEdit *>(u"Text1"_s);
    QVERIFY(field);
    field->setText(greeting);
    clickControl(composer, u"Command2"_s);

    QWidget *speaksOver = composerHides ? static_cast<QWidget *>(m_window.get()) : composer;
    QVERIFY(!m_boxes.isEmpty());
    for (const BoxSeen &box : std::as_const(m_boxes))
        QCOMPARE(box.transientFor, quint32(speaksOver->winId()));
    QCOMPARE(composer->isVisible(), !composerHides);
    if (m_probe->windowManagerRuns())
        QTRY_COMPARE_WITH_TIMEOUT(focusedWindow(), speaksOver, 20000);
}

TAMRIK_GUI_TEST_MAIN(DesktopWindowsTest)
#include "test_desktopwindows.moc"
