// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/startup.h"

#include "engine/sandbox.h"
#include "engine/sessionbus.h"
#include "trace/trace.h"
#include "widgets/accessibility.h"

#include <QApplication>
#include <QByteArray>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QTranslator>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// Read by Qt's X11 platform when the application object connects to the display.
constexpr char XcbGlIntegration[] = "QT_XCB_GL_INTEGRATION";
// Its Wayland counterpart, read when the application object makes its GL context.
constexpr char WaylandGlIntegration[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr char QtPlatform[] = "QT_QPA_PLATFORM";

// What Qt says when there is no GL, which the program goes without on purpose.
// Qt WebEngine 6.8 also asks for the GPU's vendor whenever it starts, to pick
// workarounds for some drivers, and nothing turns that check off: it asks GL
// and, when GL cannot answer, Vulkan, which is asked only for this. The
// answer is never used here, since Chromium gets no GPU.
constexpr QLatin1StringView NoGlNotices[] = {
        "QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled"_L1,
        "No suitable graphics backend found\n"_L1,
        "QRhiGles2: Failed to create temporary context"_L1,
        "QXcbIntegration: Cannot create platform offscreen surface, neither GLX nor EGL are enabled"_L1,
        "QRhiGles2: Failed to create context"_L1,
        "Failed to create Vulkan instance: -9"_L1, // VK_ERROR_INCOMPATIBLE_DRIVER: no Vulkan driver
        "Failed to create platform Vulkan instance"_L1,
        "Unable to detect GPU vendor."_L1,
};

// The same on Wayland, each followed by names.
constexpr QLatin1StringView NoWaylandGlNotices[] = {
        "Failed to load client buffer integration: "_L1,
        "Available client buffer integrations: "_L1,
};

QtMessageHandler passOn = nullptr;
bool platformChosenHere = false;

bool isNoGlNotice(const QString &message)
{
    return std::find(std::begin(NoGlNotices), std::end(NoGlNotices), message) != std::end(NoGlNotices)
            || std::any_of(std::begin(NoWaylandGlNotices), std::end(NoWaylandGlNotices),
                           [&](QLatin1StringView notice) { return message.startsWith(notice); });
}

void dropNoGlNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!isNoGlNotice(message))
        passOn(type, context, message);
}

// In a Wayland session the windows go to XWayland where it is there: on
// native Wayland the compositor places them and Qt draws their title bars,
// and the desktop's frames and the windows' places are lost. A platform
// the user chose is kept.
void preferXWayland()
{
    platformChosenHere = qEnvironmentVariableIsEmpty(QtPlatform) && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (platformChosenHere)
        qputenv(QtPlatform, "xcb");
}

// The web views draw with Qt Quick's software renderer (WebBrowserView) and
// nothing else draws with GL, so on X11 and Wayland Qt loads no GL at all:
// the driver, which took 60-80 ms before the first paint, never loads. Qt WebEngine 6.4
// still wants an application-wide share context to exist, if only to ask
// what it is (without one it warns, and crashes logging it); with no GL its
// creation fails at once, and that is all the engine needs.
void drawWithoutGl()
{
    qputenv(XcbGlIntegration, "none");
    qputenv(WaylandGlIntegration, "none");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    passOn = qInstallMessageHandler(dropNoGlNotices);
}

// Qt WebEngine reports how it started on every start: its context dump at
// info level in qt.webenginecontext, and, when the sandbox is off, "Sandboxing
// disabled by user." through a plain qInfo(). Neither is a fault, so info
// goes unprinted; warnings and errors still reach stderr, and QT_LOGGING_RULES
// overrides these rules for a look inside.
void quietenStartupReports()
{
    QLoggingCategory::setFilterRules(u"qt.webenginecontext.info=false\n"
                                     u"default.info=false"_s);
}

// Qt WebEngine 6.4 builds no accessibility tree for its pages on Linux unless
// this is set, so a screen reader finds each page empty; later versions build
// it by default and read "0" as a refusal, which a user's own setting keeps.
// The engine builds the tree only once Qt's accessibility is active, that is,
// while a screen reader listens.
void openPagesToScreenReaders()
{
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}

} // namespace

const QProcessEnvironment &environmentAtStart()
{
    static const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

void prepareProcess()
{
    environmentAtStart();
    enableTraceFromEnvironment();
    trace("main");
    quietenStartupReports();
    prepareWebEngineSandbox();
    keepSessionBusFromAutolaunching();
    preferXWayland();
    openPagesToScreenReaders();
    drawWithoutGl();
}

void prepareApplication(QApplication &app)
{
    // Read by now; nothing the program starts later inherits them.
    qunsetenv(XcbGlIntegration);
    qunsetenv(WaylandGlIntegration);
    if (platformChosenHere)
        qunsetenv(QtPlatform);
    app.setQuitOnLastWindowClosed(false);
    auto *qtTexts = new QTranslator(&app);
    if (qtTexts->load(u"qtbase_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtTexts);
    installAccessibleInterfaces();
}
