// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams/texteditormodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringDecoder>
#include <QTemporaryDir>

// GLib names a member "signals", which Qt defines as a keyword; no class
// here has signals.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GOwned = std::unique_ptr<T, GObjectUnref>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GText = std::unique_ptr<gchar, GFree>;

// Editors whose command line takes the encoding of the files it names, by
// the name of their executable. The first three read "WINDOWS-1251" as
// iconv does; vim runs its -c commands once the file is read, and this one
// reads it again as windows-1251 (its ++enc is an option of :edit only).
struct EncodingOption {
    const char *executable;
    const char *option;
};
constexpr EncodingOption EditorsTakingTheEncoding[] = {
        {"mousepad", "--encoding=WINDOWS-1251"},
        {"gedit", "--encoding=WINDOWS-1251"},
        {"pluma", "--encoding=WINDOWS-1251"},
        {"vim", "-c 'edit ++enc=cp1251'"},
};

// Editors that read a file as UTF-8, the locale's encoding or ISO-8859-15
// and can be told no other: not on their command line, in their settings,
// nor in the file's GIO metadata. They are given a UTF-8 rendering instead.
constexpr const char *EditorsReadingUtf8Only[] = {"gnome-text-editor"};

QString executableOf(GAppInfo *application)
{
    return QFileInfo(QString::fromUtf8(g_app_info_get_executable(application))).fileName();
}

const char *encodingOptionOf(GAppInfo *application)
{
    const QString executable = executableOf(application);
    for (const EncodingOption &editor : EditorsTakingTheEncoding) {
        if (executable == QLatin1StringView(editor.executable))
            return editor.option;
    }
    return nullptr;
}

bool readsUtf8Only(GAppInfo *application)
{
    const QString executable = executableOf(application);
    return std::any_of(std::begin(EditorsReadingUtf8Only), std::end(EditorsReadingUtf8Only),
                       [&](const char *name) { return executable == QLatin1StringView(name); });
}

// The application the desktop opens file with, as xdg-open and the file
// managers find it (mimeapps.list).
GOwned<GAppInfo> defaultApplicationFor(GFile *file)
{
    const GOwned<GFileInfo> info(
            g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    const char *type = info ? g_file_info_get_content_type(info.get()) : nullptr;
    return GOwned<GAppInfo>(type ? g_app_info_get_default_for_type(type, false) : nullptr);
}

// GLib's spawn closes every descriptor above the three it is given, and
// reaps the child through one of its own, so the editor outlives the
// program as a process of its own.
bool launch(GAppInfo *editor, GFile *file, GAppLaunchContext *context)
{
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return false;
    const GText uri(g_file_get_uri(file));
    GList uris{uri.get(), nullptr, nullptr};
    GError *error = nullptr;
    const bool started = g_desktop_app_info_launch_uris_as_manager_with_fds(
            G_DESKTOP_APP_INFO(editor), &uris, context, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
            devNull, devNull, devNull, &error);
    ::close(devNull);
    g_clear_error(&error);
    return started;
}

// The editor's environment is the one the program started with, not the
// program's own now (the web engine's home folder lies in the program's run
// folder, which goes when it ends).
GOwned<GAppLaunchContext> launchContextWith(const QProcessEnvironment &environment)
{
    GOwned<GAppLaunchContext> context(g_app_launch_context_new());
    gchar **current = g_get_environ();
    for (gchar **variable = current; *variable; ++variable) {
        const QString name = QString::fromLocal8Bit(*variable).section(u'=', 0, 0);
        if (!environment.contains(name))
            g_app_launch_context_unsetenv(context.get(), name.toLocal8Bit().constData());
    }
    g_strfreev(current);
    for (const QString &name : environment.keys())
        g_app_launch_context_setenv(context.get(), name.toLocal8Bit().constData(),
                                    environment.value(name).toLocal8Bit().constData());
    return context;
}

// The editor told the encoding: its own command line with the option, in a
// terminal where its desktop entry asks for one.
GOwned<GAppInfo> toldTheEncoding(GAppInfo *application, const char *option)
{
    const GText executable(g_shell_quote(g_app_info_get_executable(application)));
    const GText commandLine(g_strdup_printf("%s %s %%f", executable.get(), option));
    const bool inTerminal = G_IS_DESKTOP_APP_INFO(application)
            && g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(application), G_KEY_FILE_DESKTOP_KEY_TERMINAL);
    return GOwned<GAppInfo>(g_app_info_create_from_commandline(
            commandLine.get(), g_app_info_get_name(application),
            inTerminal ? G_APP_INFO_CREATE_NEEDS_TERMINAL : G_APP_INFO_CREATE_NONE, nullptr));
}

// The file's text in UTF-8 with its own name, in a new private folder of the
// temporary one, read-only: it outlives the program, as the editor showing
// it may. Empty when it cannot be made.
QString utf8Rendering(const QString &path)
{
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder windows1251("windows-1251");
    const QString text = windows1251(original.readAll());
    if (windows1251.hasError())
        return {};
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(u"tamrik-letter-XXXXXX"_s));
    if (!folder.isValid())
        return {};
    QFile rendering(folder.filePath(QFileInfo(path).fileName()));
    if (!rendering.open(QIODevice::WriteOnly | QIODevice::NewOnly) || rendering.write(text.toUtf8()) < 0
        || !rendering.flush() || !rendering.setPermissions(QFileDevice::ReadOwner))
        return {};
    folder.setAutoRemove(false);
    return rendering.fileName();
}

} // namespace

// openAsWindows1251Text() of platform/texteditor.h.
extern "C" Q_DECL_EXPORT bool tamrikOpenAsWindows1251Text(const QString &path, const QProcessEnvironment &environment)
{
    const GOwned<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    const GOwned<GAppInfo> application = defaultApplicationFor(file.get());
    if (!application)
        return false;
    if (const char *option = encodingOptionOf(application.get())) {
        const GOwned<GAppInfo> editor = toldTheEncoding(application.get(), option);
        return editor && launch(editor.get(), file.get(), launchContextWith(environment).get());
    }
    if (readsUtf8Only(application.get())) {
        const QString rendering = utf8Rendering(path);
        const GOwned<GFile> shown(g_file_new_for_path(QFile::encodeName(rendering).constData()));
        return !rendering.isEmpty() && launch(application.get(), shown.get(), launchContextWith(environment).get());
    }
    return false;
}

static_assert(std::is_same_v<decltype(&tamrikOpenAsWindows1251Text), TextEditorModuleFunctionType>);
