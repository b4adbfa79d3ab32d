// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QWindow>

#include <array>

struct xcb_connection_t;
class QSocketNotifier;

// What the X server, and through it a desktop, sees of the program's
// windows, asked on a connection of its own: top-level windows mapped and
// destroyed from the probe's making on (by title, as a window manager's
// frame holds the program's window), where a window's client area stands,
// its EWMH and Motif properties, and requests to the window manager such
// as a pager or a title-bar button would make.
class XProbe : public QObject
{
public:
    XProbe(); // connects to the display Qt uses, if Qt uses one
    ~XProbe() override;

    bool connected() const { return m_connection != nullptr; }
    bool windowManagerRuns() const;

    // Returns once every request of Qt's so far has reached the server, and
    // the window manager has done with all that it was sent till now.
    void waitForWindowManager();

    // Since the probe was made, as of now (after waitForWindowManager()).
    int mapsOf(const QString &title);
    int destroysOf(const QString &title);
    int windowsMapped(); // any top-level window, the window manager's own too

    QPoint clientOrigin(const QWindow *window) const; // on the screen
    QSize clientSize(const QWindow *window) const;
    bool viewable(const QWindow *window) const;
    QStringList atomNames(const QWindow *window, const char *property) const;
    QList<quint32> cardinals(const QWindow *window, const char *property) const;
    QColor pixel(const QWindow *window, QPoint at) const; // on a 24-bit screen

    // Whether the keyboard goes to window, or to a window inside it.
    bool hasFocus(const QWindow *window) const;
    // The windows the window manager manages (EWMH _NET_CLIENT_LIST).
    QList<quint32> clientList() const;
    // Presses and lets go of keys as a user does, through the real keyboard
    // path (xdotool's XTest): "alt+Tab", or several in a row held together.
    static bool pressKeys(const QStringList &xdotoolArguments);

    // A client message to the root window, about window (EWMH, ICCCM).
    void askWindowManager(const QWindow *window, const char *message, std::array<quint32, 5> data) const;
    quint32 atom(const char *name) const;

private:
    void readEvents();
    QString titleWithin(quint32 window) const;

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    QSocketNotifier *m_notifier = nullptr;
    QHash<quint32, QString> m_titles; // of the root's children, as they were mapped
    QHash<QString, int> m_maps;
    int m_allMaps = 0;
    QHash<QString, int> m_destroys;
};
