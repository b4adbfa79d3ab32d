// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/loopbackserver.h"

#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

// One whole request in buffer, if it has arrived: head and body.
std::optional<LoopbackServer::Request> parseRequest(const QByteArray &buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 2)
        return std::nullopt;
    qsizetype length = 0;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    const qsizetype bodyStart = headEnd + 4;
    if (buffer.size() < bodyStart + length)
        return std::nullopt;
    return LoopbackServer::Request{requestLine.at(0), requestLine.at(1), buffer.mid(bodyStart, length)};
}

} // namespace

LoopbackServer::LoopbackServer()
{
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("LoopbackServer: %s", qPrintable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
}

QUrl LoopbackServer::url(const QString &path) const
{
    return QUrl(u"http://127.0.0.1:%1%2"_s.arg(m_server.serverPort()).arg(path));
}

void LoopbackServer::answer(const QByteArray &path, const QByteArray &contentType, const QByteArray &body)
{
    m_answers.insert(path, {contentType, body});
}

QList<LoopbackServer::Request> LoopbackServer::requestsTo(const QByteArray &path) const
{
    QList<Request> found;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(found),
                 [&](const Request &request) { return request.path.split('?').first() == path; });
    return found;
}

void LoopbackServer::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer = QByteArray()]() mutable {
        const QByteArray arrived = socket->readAll();
        buffer += arrived;
        m_everything += arrived;
        const std::optional<Request> request = parseRequest(buffer);
        if (!request)
            return;
        buffer.clear();
        m_requests << *request;
        const Answer answer =
                m_answers.value(request->path.split('?').first(), {"text/html", "<html><body>ok</body></html>"});
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + answer.contentType
                      + "\r\nContent-Length: " + QByteArray::number(answer.body.size())
                      + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
        emit requestArrived();
    });
}
