// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/deferredwebbrowser.h"
#include "pages/webengineprofile.h"
#include "support/guitestmain.h"
#include "support/seamfakes.h"
#include "support/workdir.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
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

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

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
// The handler never calls respondWith, so a fetch goes on to the network as if no worker stood in
// between.
constexpr char Worker[] = "self.addEventListener('fetch', () => {});";

// Content-Length counts the body's bytes, 41 for Worker, and "Connection: close" tells the engine
// that serve() hangs up after one answer.
QByteArray response(const QByteArray &type, const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
}

// Answers every request the engine sends to it, after the request's head.
void serve(QTcpServer &server)
{
    // QSslServer queues a socket once its TLS handshake is done, and this signal comes when a
    // socket is queued, so the same code serves the plain and the TLS server.
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [&server] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const QByteArray request = socket->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                // A path other than /worker.js gets the storing page, a request for an icon
                // included.
                const bool worker = request.startsWith("GET /worker.js");
                socket->write(worker ? response("text/javascript", Worker) : response("text/html", StoringPage));
                // The close waits until the written bytes are sent; the disconnected signal then
                // frees the socket, which would otherwise live as long as its server.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

// Set in the process that runs one case of its parent's.
constexpr char InOwnProcess[] = "TAMRIK_TEST_CASE_IN_OWN_PROCESS";

// Uses chmod because QFile's permissions have no flag for the sticky bit in 01777. A failed
// QVERIFY returns from this function alone, so the caller runs on with the test already marked as
// failed.
void setMode(const QString &path, mode_t mode)
{
    QVERIFY(chmod(QFile::encodeName(path).constData(), mode) == 0);
}

QStringList everythingUnder(const QString &folder)
{
    QStringList found;
    // Hidden is needed to see dot folders such as .pki or .cache; System adds sockets and broken
    // links.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

// Each row passes through engineKeepsNothingInTheHome() in two processes: the parent starts this
// program again for that one row, and the child, marked by InOwnProcess, runs initTestCase()
// afresh and does the checks on scratch folders of its own.
class EngineStorageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void engineKeepsNothingInTheHome_data();
    void engineKeepsNothingInTheHome();

private:
    void runInOwnProcess();
    void storeThroughTheEngine(const QString &expectedParent);
    void engineRefusesToStart();

    QTemporaryDir m_scratch;
    QString m_home;
    QString m_runtime;
    QString m_temporary;
    // Made at the end of initTestCase(), not with the object, so that the environment already
    // points into m_scratch by then.
    std::optional<WorkDir> m_dir;
};

// The engine is to write nothing in the home folder, wherever the desktop's
// folders point: here they all point into a home of the test's own.
void EngineStorageTest::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    m_home = m_scratch.filePath(u"home"_s);
    m_runtime = m_scratch.filePath(u"runtime"_s);
    m_temporary = m_scratch.filePath(u"tmp"_s);
    for (const QString &folder : {m_home, m_runtime, m_temporary})
        QVERIFY(QDir().mkdir(folder));
    // The XDG specification asks 0700 of a runtime folder, and 01777 is the usual mode of /tmp:
    // anyone may add entries, but the sticky bit keeps other users from removing them. Rows that
    // need a less private place loosen these modes.
    setMode(m_runtime, 0700);
    setMode(m_temporary, 01777);
    qputenv("HOME", QFile::encodeName(m_home));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    qputenv("TMPDIR", QFile::encodeName(m_temporary));
    // Without these variables the XDG defaults apply, which lie under HOME: .local/share, .cache
    // and .config. A stray write to them then shows up in m_home.
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        qunsetenv(variable);
    m_dir.emplace();
}

void EngineStorageTest::engineKeepsNothingInTheHome_data()
{
    QTest::addColumn<std::function<void(const QString &runtime, const QString &temporary)>>("prepare");
    QTest::addColumn<QString>("expectedParent"); // empty: the engine does not start
    using Prepare = std::function<void(const QString &, const QString &)>;
    QTest::newRow("a private runtime folder")
            << Prepare([](const QString &, const QString &) {}) << u"runtime/tamrik/run-"_s;
    // With 0777 the runtime folder is no longer the user's alone, so the run folder is expected
    // under the temporary folder instead.
    QTest::newRow("a runtime folder open to others")
            << Prepare([](const QString &runtime, const QString &) { setMode(runtime, 0777); }) << u"tmp/tamrik-"_s;
    // For user 1000 this puts a regular file at tmp/tamrik-1000. A file cannot hold a run folder,
    // so the folder has to appear under another name with the same prefix.
    QTest::newRow("the temporary folder's former name taken") << Prepare([](const QString &, const QString &tmp) {
        qunsetenv("XDG_RUNTIME_DIR");
        QFile file(tmp + u"/tamrik-"_s + QString::number(geteuid()));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }) << u"tmp/tamrik-"_s;
    QTest::newRow("no private place at all") << Prepare([](const QString &, const QString &temporary) {
        qunsetenv("XDG_RUNTIME_DIR");
        setMode(temporary, 0777);
    }) << QString();
}

// A process makes one run folder, so each case runs in a process of its own.
void EngineStorageTest::engineKeepsNothingInTheHome()
{
    QFETCH(std::function<void(const QString &, const QString &)>, prepare);
    QFETCH(QString, expectedParent);
    // The mark stops the recursion: the parent hands the row over and returns before prepare()
    // touches its folders, while the child goes on.
    if (!qEnvironmentVariableIsSet(InOwnProcess)) {
        runInOwnProcess();
        return;
    }
    prepare(m_runtime, m_temporary);
    if (expectedParent.isEmpty())
        engineRefusesToStart();
    else
        storeThroughTheEngine(m_scratch.filePath(expectedParent));
    // Checked after a refusal too: an engine that does not start must leave nothing behind either.
    QCOMPARE(everythingUnder(m_home), QStringList());
    QCOMPARE(everythingUnder(m_dir->path()), QStringList());
}

void EngineStorageTest::runInOwnProcess()
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InOwnProcess), u"1"_s);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The argument has QTest's form function:tag, as in "engineKeepsNothingInTheHome:no private
    // place at all", which limits the child to that row.
    run.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(QTest::currentTestFunction()) + u':' + QString::fromUtf8(QTest::currentDataTag())});
    // Two minutes leave room for both 30-second waits in storeThroughTheEngine().
    QVERIFY(run.waitForFinished(120000));
    const QByteArray said = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, said.constData());
}

void EngineStorageTest::storeThroughTheEngine(const QString &expectedParent)
{
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    serve(plain);
    QSslServer secure;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Cuts off the file name, so that a path ending in data/loopback-cert.pem ends in data and the
    // key is found beside the certificate.
    const QString data = QFINDTESTDATA("data/loopback-cert.pem").section(u'/', 0, -2);
    QFile cert(data + u"/loopback-cert.pem"_s), key(data + u"/loopback-key.pem"_s);
    QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    tls.setLocalCertificate(QSslCertificate(&cert));
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa));
    secure.setSslConfiguration(tls);
    QVERIFY(secure.listen(QHostAddress::LocalHost));
    serve(secure);

    prepareWebEngineProfile();
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    QWebEnginePage page(profile);
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    // Browsers count a loopback address as a secure context, so the worker can be registered over
    // plain HTTP.
    page.load(QUrl(u"http://127.0.0.1:%1/"_s.arg(plain.serverPort())));
    // The title turns to "stored" after both the database write and the worker's activation; a
    // refused registration leaves "failed: ..." there, which the failed comparison prints.
    QTRY_COMPARE_WITH_TIMEOUT(page.title(), u"stored"_s, 30000);

    // A page the engine cannot verify; checking it opens NSS's database.
    bool certificateChecked = false;
    connect(&page, &QWebEnginePage::certificateError, this, [&certificateChecked](QWebEngineCertificateError error) {
        certificateChecked = true;
        error.rejectCertificate();
    });
    // Drops the first page's signal, so that the wait below is for the https load, which ends even
    // though its certificate is rejected.
    loaded.clear();
    page.load(QUrl(u"https://127.0.0.1:%1/"_s.arg(secure.serverPort())));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QVERIFY(certificateChecked);

    const QString runFolder = profile->persistentStoragePath().section(u'/', 0, -2);
    QVERIFY2(runFolder.startsWith(expectedParent), qPrintable(runFolder));
    // Proves that the engine did write something; without it an empty home folder would say
    // nothing.
    QVERIFY(!everythingUnder(profile->persistentStoragePath()).isEmpty());
    // NSS keeps this database under the home folder, so finding it here shows that the engine was
    // given a home inside the run folder.
    QVERIFY(QFileInfo(runFolder + u"/home/.pki/nssdb"_s).isDir());
    QCOMPARE(profile->downloadPath(), m_dir->path());
}

// The program's browser says why, where the page would be.
void EngineStorageTest::engineRefusesToStart()
{
    FakeShell shell;
    // The macro's plain literal joins its neighbours u"" and ""_s into one QString literal.
    DeferredWebBrowser browser(shell, {u"" TAMRIK_TEST_WEB_MODULE_DIR ""_s}, nullptr);
    browser.prepare();
    auto *said = browser.findChild<QLabel *>();
    QVERIFY(said);
    QCOMPARE(said->text(), EngineMissingText.arg(EngineWithoutFolderReason));
}

TAMRIK_GUI_TEST_MAIN(EngineStorageTest)
#include "test_enginestorage.moc"
