// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/startup.h"
#include "facts/apptitle.h"
#include "platform/qtplatform.h"
#include "platform/shellmessages.h"
#include "support/guitestmain.h"
#include "support/seamfakes.h"
#include "support/workdir.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Stands in for the desktop's opener, first on PATH: it writes down what it
// was given and what it holds (its arguments, its descriptors and where
// they lead, its environment, its process, whether it leads a session of
// its own). A broken one names an interpreter that is not there.
class FakeOpener
{
public:
    enum Kind { Working, Broken };

    explicit FakeOpener(Kind kind = Working) : m_path(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(u"xdg-open"_s);
        QFile file(script);
        const QByteArray text = kind == Working ? QByteArray(Script) : QByteArray("#!/nonexistent/python3\n");
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write the fake opener");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QByteArray(QFile::encodeName(m_dir.path()) + ':' + m_path));
        qputenv(RecordVariable, QFile::encodeName(recordPath()));
    }
    ~FakeOpener()
    {
        qputenv("PATH", m_path);
        qunsetenv(RecordVariable);
    }

    QString recordPath() const { return m_dir.filePath(u"record.json"_s); }
    // What each run was given, one line a run.
    QByteArray runs() const
    {
        QFile file(recordPath() + u".runs"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QJsonObject record() const
    {
        QFile file(recordPath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

private:
    static constexpr char RecordVariable[] = "TAMRIK_TEST_OPENER_RECORD";
    // Not through env(1): a python3 found on PATH may be a wrapper that
    // changes the environment.
    static constexpr char Script[] = R"(#!/usr/bin/python3
import json, os, sys
fds = {}
for fd in os.listdir('/proc/self/fd'):
    try:
        fds[fd] = os.readlink('/proc/self/fd/' + fd)
    except OSError:
        pass  # the listing's own, closed by now
record = os.environ['TAMRIK_TEST_OPENER_RECORD']
with open(record + '.runs', 'a') as runs:
    runs.write(' '.join(sys.argv[1:]) + '\n')
with open(record + '.part', 'w') as out:
    json.dump({'arguments': sys.argv[1:], 'fds': fds, 'environment': dict(os.environ),
               'pid': os.getpid(), 'ownSession': os.getsid(0) == os.getpid()}, out)
os.rename(record + '.part', record)
)";
    QTemporaryDir m_dir;
    const QByteArray m_path;
};

class QtPlatformTest : public QObject
{
    Q_OBJECT
private slots:
    void shellHandsTheTargetToTheOpenerAlone_data();
    void shellHandsTheTargetToTheOpenerAlone();
    void shellStoppedForTheEndOpensNothing();
    void shellTellsWhatItCannotOpen_data();
    void shellTellsWhatItCannotOpen();
    void finishedOpenerLeavesNoWarning();
    void environmentAtStartIsTheProgramsOwn();
    void messagesShowTheirTextAsTyped_data();
    void messagesShowTheirTextAsTyped();
};

void QtPlatformTest::shellHandsTheTargetToTheOpenerAlone_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected"); // empty: the file's full path in the current directory

    QTest::newRow("%20 in path and query")
            << u"https://example.com/a%20b?q=x%20y"_s << u"https://example.com/a%20b?q=x%20y"_s;
    QTest::newRow("a space as typed stays an address")
            << u"https://example.com/a b"_s << u"https://example.com/a%20b"_s;
    QTest::newRow("mail") << u"mailto:a@example.com?subject=%D0%9F"_s << u"mailto:a@example.com?subject=%D0%9F"_s;
    QTest::newRow("a file name") << u"email.txt"_s << QString();
}

// The program holds descriptors that are not marked close-on-exec (as the
// engine's files and sockets were) and writes to a pipe; the opener gets
// none of it, and the shell's environment, not the program's of the moment.
void QtPlatformTest::shellHandsTheTargetToTheOpenerAlone()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    WorkDir dir;
    FakeOpener opener;
    const QByteArray home = qgetenv("HOME");
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    FakeMessages messages;
    QtShell shell(environment, messages);
    qputenv("HOME", "/elsewhere");
    const int inherited = ::open("/dev/zero", O_RDONLY);
    int pipeFds[2];
    QVERIFY(inherited >= 0 && ::pipe(pipeFds) == 0);
    const int savedOutput = ::dup(STDOUT_FILENO);
    ::dup2(pipeFds[1], STDOUT_FILENO);

    shell.open(target);

    ::dup2(savedOutput, STDOUT_FILENO);
    for (int fd : {inherited, pipeFds[0], pipeFds[1], savedOutput})
        ::close(fd);
    qputenv("HOME", home);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(opener.recordPath()), 10000);
    const QJsonObject record = opener.record();
    QCOMPARE(record[u"arguments"_s].toArray(), QJsonArray{expected.isEmpty() ? dir.filePath(target) : expected});
    const QJsonObject nowhere{{u"0"_s, u"/dev/null"_s}, {u"1"_s, u"/dev/null"_s}, {u"2"_s, u"/dev/null"_s}};
    QCOMPARE(record[u"fds"_s].toObject(), nowhere);
    QJsonObject expectedEnvironment;
    for (const QString &name : environment.keys())
        expectedEnvironment.insert(name, environment.value(name));
    QCOMPARE(record[u"environment"_s].toObject(), expectedEnvironment);
    QVERIFY(record[u"ownSession"_s].toBool());
    QCOMPARE(messages.shown, QStringList());
}

// A logout while a message box waits: the handler goes on once the box
// closes, and what it would open then is not started. A shell that goes on
// opens its address after the stopped one's, and is the only run.
void QtPlatformTest::shellStoppedForTheEndOpensNothing()
{
    FakeOpener opener;
    FakeMessages messages;
    QtShell stopped(QProcessEnvironment::systemEnvironment(), messages);
    stopped.stopOpening();
    stopped.open(u"https://example.com/after-the-end"_s);
    QtShell(QProcessEnvironment::systemEnvironment(), messages).open(u"https://example.com/still-open"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(opener.recordPath()), 10000);
    QCOMPARE(opener.runs(), QByteArray("https://example.com/still-open\n"));
}

void QtPlatformTest::shellTellsWhatItCannotOpen_data()
{
    QTest::addColumn<FakeOpener::Kind>("opener");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected");
    const QString site = u"https://example.com/"_s;
    // Longer than one argument of a command line may be (128 KiB on Linux).
    QTest::newRow("a 1 MB address") << FakeOpener::Working << site + QString(1 << 20, u'a')
                                    << ShellMessage::CannotOpen.arg(site + QString(280, u'a') + u'…'
                                                                            + QString(300, u'a'),
                                                                    ShellMessage::TooLong);
    QTest::newRow("an opener that cannot run")
            << FakeOpener::Broken << site << ShellMessage::CannotOpen.arg(site, ShellMessage::OpenerNotStarted);
}

// Said once the handler that asked has returned, not from inside it.
void QtPlatformTest::shellTellsWhatItCannotOpen()
{
    QFETCH(FakeOpener::Kind, opener);
    QFETCH(QString, target);
    QFETCH(QString, expected);
    const FakeOpener fake(opener);
    FakeMessages messages;
    QtShell shell(QProcessEnvironment::systemEnvironment(), messages);

    shell.open(target);

    QCOMPARE(messages.shown, QStringList());
    QTRY_COMPARE(messages.shown, QStringList{expected});
    QCOMPARE(fake.runs(), QByteArray());
}

// The opener is reaped once it ends, with no word on standard error.
void QtPlatformTest::finishedOpenerLeavesNoWarning()
{
    QTest::failOnWarning(QRegularExpression(u"."_s));
    FakeOpener opener;
    FakeMessages messages;
    QtShell(QProcessEnvironment::systemEnvironment(), messages).open(u"https://example.com/"_s);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(opener.recordPath()), 10000);
    const QString process = u"/proc/%1"_s.arg(opener.record()[u"pid"_s].toInt());
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(process), 10000);
    // Qt warns when it next looks at the descriptors it watches.
    QTest::qWait(200);
}

// What the program starts gets the environment the system started the
// program with, without what prepareProcess() set (this test's main runs
// it, as the program's does): the engine's switches would reach a browser
// built on the same engine, the sandbox's turned off for root.
void QtPlatformTest::environmentAtStartIsTheProgramsOwn()
{
    QFile atExec(u"/proc/self/environ"_s);
    QVERIFY(atExec.open(QIODevice::ReadOnly));
    QStringList expected;
    for (const QByteArray &variable : atExec.readAll().split('\0')) {
        if (!variable.isEmpty())
            expected << QString::fromLocal8Bit(variable);
    }
    expected.sort();
    QStringList actual = environmentAtStart().toStringList();
    actual.sort();
    QCOMPARE(actual, expected);
}

void QtPlatformTest::messagesShowTheirTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a tag") << u"Сайт успешно создан. Он находится в дирректории x<b>y текущей папки проекта."_s;
    QTest::newRow("an entity") << u"дирректория с именем a&lt;b уже существует"_s;
}

// What the box shows is what a screen reader reads off its label: markup
// would be rendered, and read, without its tags.
void QtPlatformTest::messagesShowTheirTextAsTyped()
{
    QFETCH(QString, text);
    const auto box = QtMessages(nullptr).box(text);
    QCOMPARE(box->windowTitle(), AppTitle.toString());
    auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
    QVERIFY(label);
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
}

TAMRIK_GUI_TEST_MAIN(QtPlatformTest)
#include "test_qtplatform.moc"
