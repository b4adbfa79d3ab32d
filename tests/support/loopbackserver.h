// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

// A web server on 127.0.0.1 that a test starts, standing for a partner's
// site: it answers what it was given for a path, and keeps every request
// that arrived, so a test sees what a page sent out.
class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path; // with its query
        QByteArray body;
    };

    LoopbackServer();

    // The address of path on this server, e.g. url("/banner.gif").
    QUrl url(const QString &path) const;
    // What path answers; any other path gets an empty HTML page.
    void answer(const QByteArray &path, const QByteArray &contentType, const QByteArray &body);

    const QList<Request> &requests() const { return m_requests; }
    // The requests for path, its query left out.
    QList<Request> requestsTo(const QByteArray &path) const;
    bool received(const QByteArray &path) const { return !requestsTo(path).isEmpty(); }
    // Every byte that arrived, requests and bodies alike.
    QByteArray everythingReceived() const { return m_everything; }

signals:
    void requestArrived();

private:
    struct Answer {
        QByteArray contentType, body;
    };
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QList<Request> m_requests;
    QByteArray m_everything;
};
