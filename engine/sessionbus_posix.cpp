// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sessionbus.h"

#include <QByteArray>
#include <QStringBuilder>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char BusAddress[] = "DBUS_SESSION_BUS_ADDRESS";
// A transport D-Bus's libraries know and never connect to.
constexpr char NoBus[] = "disabled:";

// The bus that D-Bus's libraries find by themselves before they start one:
// a socket of the user's in the runtime folder.
QByteArray userBusAddress()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray socket = runtime + "/bus";
    struct stat info {
    };
    if (runtime.isEmpty() || stat(socket.constData(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid())
        return {};
    // Escaped as D-Bus addresses are: all but [-0-9A-Za-z_/.*] as %XX.
    return "unix:path=" + socket.toPercentEncoding("/*", "~");
}

} // namespace

void keepSessionBusFromAutolaunching()
{
    if (!qEnvironmentVariableIsEmpty(BusAddress))
        return;
    const QByteArray userBus = userBusAddress();
    if (!userBus.isEmpty()) {
        qputenv(BusAddress, userBus);
        return;
    }
    qputenv(BusAddress, NoBus);
    // No bus, so no desktop portal either: Qt 6.8's desktop services would
    // ask it all the same, wait for an answer that never comes, and keep the
    // question's watcher to the end.
    qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
}
