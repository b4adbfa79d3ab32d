// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/texteditormodule.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

// GLib names a member "signals", which Qt defines as a keyword; no class
// here has signals.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <fcntl.h>
#include <unistd.h>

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
// the name of their executable. Both read "WINDOWS-1251" as iconv does.
struct EncodingOption {
    const char *executable;
    const char *option;
};
constexpr EncodingOption EditorsTakingTheEncoding[] = {
    {"mousepad", "--encoding=WINDOWS-1251"},
    {"gedit", "--encoding=WINDOWS-1251"},
};

const char *encodingOptionOf(GAppInfo *application)
{
    const QString executable = QFileInfo(QString::fromUtf8(g_app_info_get_executable(application))).fileName();
    for (const EncodingOption &editor : EditorsTakingTheEncoding) {
        if (executable == QLatin1StringView(editor.executable))
            return editor.option;
    }
    return nullptr;
}

// The application the desktop opens file with, as xdg-open and the file
// managers find it (mimeapps.list).
GOwned<GAppInfo> defaultApplicationFor(GFile *file)
{
    const GOwned<GFileInfo> info(g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                   G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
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

} // namespace

// openAsWindows1251Text() of common/texteditor.h.
extern "C" Q_DECL_EXPORT bool tamrikOpenAsWindows1251Text(const QString &path, const QProcessEnvironment &environment)
{
    const GOwned<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
    const GOwned<GAppInfo> application = defaultApplicationFor(file.get());
    const char *option = application ? encodingOptionOf(application.get()) : nullptr;
    if (!option)
        return false;
    const GText executable(g_shell_quote(g_app_info_get_executable(application.get())));
    const GText commandLine(g_strdup_printf("%s %s %%f", executable.get(), option));
    const GOwned<GAppInfo> editor(g_app_info_create_from_commandline(
            commandLine.get(), g_app_info_get_name(application.get()), G_APP_INFO_CREATE_NONE, nullptr));
    return editor && launch(editor.get(), file.get(), launchContextWith(environment).get());
}

static_assert(std::is_same_v<decltype(&tamrikOpenAsWindows1251Text), TextEditorModuleFunctionType>);
