// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webengineprofile.h"
#include "support/guitestmain.h"
#include "support/workdir.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A page that stores in IndexedDB and registers a service worker, the two
// that made the engine's folders, and says so in its title.
constexpr char StoringPage[] = R"(<!DOCTYPE html><title>loading</title><script>
const open = indexedDB.open('kept', 1);
open.onupgradeneeded = () => open.result.createObjectStore('things');
open.onsuccess = () => {
  const put = open.result.transaction('things', 'readwrite').objectStore('things').put('value', 'key');
  put.onsuccess = () => navigator.serviceWorker.register('/worker.js')
      .then(() => navigator.serviceWorker.ready).then(() => { document.title = 'stored'; },
                                                      e => { document.title = 'failed: ' + e; });
};
</script>)";
// Registration needs a script served with a JavaScript type; the listener may do nothing.
constexpr char Worker[] = "self.addEventListener('fetch', () => {});";

// Content-Length is the body's size in bytes, and "Connection: close" matches serve(), which ends
// the connection after one answer.
QByteArray response(const QByteArray &type, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
}

// Answers every request the engine sends to it, after the request's head.
void serve(QTcpServer &server)
{
    // For a QSslServer this signal comes after the TLS handshake, so the same code answers plain
    // and encrypted connections.
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&server] {
        // One signal can stand for several queued connections, so the queue is drained until it
        // gives null.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray request = socket->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                // Any other path, a request for an icon included, gets the storing page.
                const bool worker = request.startsWith("GET /worker.js");
                socket->write(worker ? response("text/javascript", Worker) : response("text/html", StoringPage));
                // The socket closes once the written bytes have gone out, so the answer is not cut
                // short; the disconnected signal below then frees it.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

// Hidden and system entries count too, as a stray .cache or .pki would otherwise go unseen. A
// folder that does not exist also gives an empty list.
QStringList everythingUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class EngineStorageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void engineKeepsItsFilesInTheRunFolder();

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
    // Optional, so that it is built in initTestCase() after the environment is set, not together
    // with the test object.
    std::optional<WorkDir> m_dir;
};

// The engine is to write nothing in the home folder, wherever the desktop's
// folders point: here they all point into a home of the test's own.
void EngineStorageTest::initTestCase()
{
    QVERIFY(m_home.isValid() && m_runtime.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    // Without these variables the defaults apply, such as .cache and .config under HOME, which is
    // the folder the test inspects at the end.
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        qunsetenv(variable);
    m_dir.emplace();
}

// Makes the engine write by two routes, page storage and a certificate check, then looks at where
// the files landed. The home and work folders must stay empty while the run folder has content.
void EngineStorageTest::engineKeepsItsFilesInTheRunFolder()
{
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    serve(plain);
    QSslServer secure;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Dropping the last path component turns ".../data/loopback-cert.pem" into ".../data", where
    // the key lies as well.
    const QString data = QFINDTESTDATA("data/loopback-cert.pem").section(u'/', 0, -2);
    QFile cert(data + u"/loopback-cert.pem"_s), key(data + u"/loopback-key.pem"_s);
    QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    tls.setLocalCertificate(QSslCertificate(&cert));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    secure.setSslConfiguration(tls);
    QVERIFY(secure.listen(QHostAddress::LocalHost));
    serve(secure);

    // Comes before the default profile is first asked for, so that the profile and the page start
    // out with the prepared settings.
    prepareWebEngineProfile();
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    QWebEnginePage page(profile);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    // Service workers need a secure context; a loopback address counts as one even over plain
    // http.
    page.load(QUrl(u"http://127.0.0.1:%1/"_s.arg(plain.serverPort())));
    // The script sets this title after both the database write and the worker's registration. A
    // failed registration leaves "failed: ..." in the title, which the comparison then prints.
    QTRY_COMPARE_WITH_TIMEOUT(page.title(), u"stored"_s, 30000);

    // A page the engine cannot verify; checking it opens NSS's database.
    bool certificateChecked = false;
    connect(&page, &QWebEnginePage::certificateError, this,
            [&certificateChecked](QWebEngineCertificateError error) {
                certificateChecked = true;
                // Rejecting ends the load as a failure, and loadFinished is still emitted, which
                // the wait below relies on.
                error.rejectCertificate();
            });
    // Forgets the first page's signal, so that the wait below is for the https load.
    loaded.clear();
    page.load(QUrl(u"https://127.0.0.1:%1/"_s.arg(secure.serverPort())));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QVERIFY(certificateChecked);

    // The run folder is the parent of the storage folder: the last path component is dropped.
    const QString runFolder = profile->persistentStoragePath().section(u'/', 0, -2);
    QVERIFY2(runFolder.startsWith(m_runtime.path() + u"/tamrik/run-"_s), qPrintable(runFolder));
    // Shows that the engine did store something; without this the checks for empty folders could
    // pass because nothing was written.
    QVERIFY(!everythingUnder(profile->persistentStoragePath()).isEmpty());
    QVERIFY(QFileInfo(runFolder + u"/home/.pki/nssdb"_s).isDir());
    QCOMPARE(profile->downloadPath(), m_dir->path());
    QCOMPARE(everythingUnder(m_home.path()), QStringList());
    QCOMPARE(everythingUnder(m_dir->path()), QStringList());
}

TAMRIK_GUI_TEST_MAIN(EngineStorageTest)
#include "test_enginestorage.moc"
