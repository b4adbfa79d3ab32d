// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/xprobe.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> owned(Reply *reply)
{
    return Owned<Reply>(reply, &std::free);
}

xcb_connection_t *qtConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t idOf(const QWindow *window)
{
    return static_cast<xcb_window_t>(window->winId());
}

// Every request so far on connection has reached the server.
void roundTrip(xcb_connection_t *connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

XProbe::XProbe()
{
    if (!qtConnection())
        return; // not on an X server
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const quint32 events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    roundTrip(m_connection);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XProbe::readEvents);
}

XProbe::~XProbe()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XProbe::windowManagerRuns() const
{
    const auto reply = owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, m_root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
            nullptr));
    return reply && xcb_get_property_value_length(reply.get()) > 0;
}

int XProbe::mapsOf(const QString &title)
{
    waitForWindowManager();
    return m_maps.value(title);
}

int XProbe::windowsMapped()
{
    readEvents();
    return m_allMaps;
}

int XProbe::destroysOf(const QString &title)
{
    waitForWindowManager();
    return m_destroys.value(title);
}

// Qt's requests first; then, where a window manager runs, one of the probe's
// own that the manager answers only after all that came before it (EWMH
// _NET_REQUEST_FRAME_EXTENTS on a window never mapped); then the events.
void XProbe::waitForWindowManager()
{
    roundTrip(qtConnection());
    if (windowManagerRuns()) {
        const xcb_window_t marker = xcb_generate_id(m_connection);
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, marker, m_root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = marker;
        request.type = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(m_connection, false, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
        xcb_flush(m_connection);
        const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS");
        const QDeadlineTimer deadline(5000);
        bool answered = false;
        while (!answered && !deadline.hasExpired()) {
            readEvents();
            const auto reply = owned(xcb_get_property_reply(
                    m_connection, xcb_get_property(m_connection, false, marker, extents, XCB_ATOM_ANY, 0, 4), nullptr));
            answered = reply && xcb_get_property_value_length(reply.get()) > 0;
            pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            if (!answered)
                poll(&socket, 1, 50); // short: a reply may have brought events in with it
        }
        xcb_destroy_window(m_connection, marker);
    }
    roundTrip(m_connection);
    readEvents();
}

void XProbe::readEvents()
{
    while (auto event = owned(xcb_poll_for_event(m_connection))) {
        switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            if (map->event != m_root)
                break;
            const QString title = titleWithin(map->window);
            m_titles.insert(map->window, title);
            ++m_maps[title];
            ++m_allMaps;
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *destroy = reinterpret_cast<xcb_destroy_notify_event_t *>(event.get());
            if (destroy->event == m_root && m_titles.contains(destroy->window))
                ++m_destroys[m_titles.take(destroy->window)];
            break;
        }
        default:
            break;
        }
    }
}

// The title of window, or under a window manager of the program's window
// that its frame holds.
QString XProbe::titleWithin(quint32 window) const
{
    const auto reply = owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
            nullptr));
    if (reply && xcb_get_property_value_length(reply.get()) > 0)
        return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                                 xcb_get_property_value_length(reply.get()));
    const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (const QString title = titleWithin(children[i]); !title.isEmpty())
            return title;
    }
    return {};
}

QPoint XProbe::clientOrigin(const QWindow *window) const
{
    const auto reply = owned(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, idOf(window), m_root, 0, 0), nullptr));
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
}

QSize XProbe::clientSize(const QWindow *window) const
{
    const auto reply =
            owned(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, idOf(window)), nullptr));
    return reply ? QSize(reply->width, reply->height) : QSize();
}

bool XProbe::viewable(const QWindow *window) const
{
    const auto reply = owned(xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, idOf(window)), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QStringList XProbe::atomNames(const QWindow *window, const char *property) const
{
    QStringList names;
    for (quint32 value : cardinals(window, property)) {
        const auto reply =
                owned(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, value), nullptr));
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                         xcb_get_atom_name_name_length(reply.get()));
    }
    return names;
}

QList<quint32> XProbe::cardinals(const QWindow *window, const char *property) const
{
    const auto reply = owned(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, false, idOf(window), atom(property), XCB_ATOM_ANY, 0, 1024),
            nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

QColor XProbe::pixel(const QWindow *window, QPoint at) const
{
    const auto reply = owned(xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, idOf(window), at.x(), at.y(), 1, 1, ~0u), nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) < 4)
        return {};
    const quint8 *bgrx = xcb_get_image_data(reply.get());
    return QColor(bgrx[2], bgrx[1], bgrx[0]);
}

bool XProbe::hasFocus(const QWindow *window) const
{
    const auto focus = owned(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    xcb_window_t at = focus ? focus->focus : xcb_window_t(XCB_WINDOW_NONE);
    while (at != XCB_WINDOW_NONE && at != XCB_INPUT_FOCUS_POINTER_ROOT && at != m_root) {
        if (at == idOf(window))
            return true;
        const auto tree = owned(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr));
        at = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    }
    return false;
}

QList<quint32> XProbe::clientList() const
{
    const auto reply = owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, false, m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024),
            nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

bool XProbe::pressKeys(const QStringList &xdotoolArguments)
{
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, xdotoolArguments);
    return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

void XProbe::askWindowManager(const QWindow *window, const char *message, std::array<quint32, 5> data) const
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = idOf(window);
    request.type = atom(message);
    std::memcpy(request.data.data32, data.data(), sizeof request.data.data32);
    xcb_send_event(m_connection, false, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(m_connection);
}

quint32 XProbe::atom(const char *name) const
{
    const auto reply = owned(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, std::strlen(name), name), nullptr));
    return reply ? reply->atom : 0;
}
