// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/runfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Another run of the program, in a process of its own: it makes its run
// folder in parent, tells its path, and then either stays until it is
// ended or is killed at once, leaving the folder behind as SIGKILL does.
class OtherRun
{
public:
    enum Ending { Stays, Killed };

    // Returns only once the child has told its path or ended, so the tests need no waiting of
    // their own. For Killed the child is also gone by then.
    OtherRun(const QString &parent, Ending ending)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            qFatal("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            close(pipeFds[0]);
            // The folder's destructor never runs in the child: both SIGKILL and _exit end the
            // process without unwinding the stack. That is what leaves the folder behind.
            const RunFolder folder(parent);
            // The line break marks the end of the path for readLine in the parent, which would
            // otherwise wait for the pipe to close.
            const QByteArray path = QFile::encodeName(folder.path()) + '\n';
            if (write(pipeFds[1], path.constData(), size_t(path.size())) != path.size())
                _exit(1);
            // The kill comes after the write, so the parent learns the path even of a run that is
            // already dead.
            if (ending == Killed)
                raise(SIGKILL);
            pause();
            _exit(0);
        }
        // The parent has to give up its own copy of the writing end. While it is open, a child
        // that dies without writing would leave readLine waiting forever.
        close(pipeFds[1]);
        QFile told;
        // From here the QFile owns the reading end and closes it when the constructor is done.
        if (!told.open(pipeFds[0], QIODevice::ReadOnly, QFile::AutoCloseHandle))
            qFatal("no pipe to read");
        m_path = QFile::decodeName(told.readLine().trimmed());
        // The path arrives just before the child dies, so without this wait the next RunFolder
        // could still find the run alive and keep its folder.
        if (ending == Killed)
            waitpid(m_pid, nullptr, 0);
    }

    ~OtherRun()
    {
        // A run that stays sits in pause() until this signal. Waiting for it afterwards leaves no
        // zombie; its folder goes with the scratch directory.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    QString path() const { return m_path; }

private:
    pid_t m_pid = -1;
    QString m_path;
};

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a dotfile or a dangling link cannot go
    // unnoticed. A folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

class RunFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void isPrivateAndGoesWithTheRun();
    void lastRunTakesTheParentAlong();
    void killedRunsFolderGoesAtTheNextStart();
    void runningRunsFolderStays();
    void touchesNothingElseInItsParent_data();
    void touchesNothingElseInItsParent();
    void sharedOrForeignParentIsNotUsed_data();
    void sharedOrForeignParentIsNotUsed();

private:
    std::optional<QTemporaryDir> m_scratch;
    QString m_parent;
};

void RunFolderTest::init()
{
    // Replacing the old value removes the previous test's scratch directory, so each test and each
    // data row starts from an empty one.
    m_scratch.emplace();
    // Only the path is set. The parent itself does not exist yet, and RunFolder has to make it
    // unless the test does so first.
    m_parent = m_scratch->filePath(u"tamrik"_s);
}

void RunFolderTest::isPrivateAndGoesWithTheRun()
{
    QString path;
    {
        const RunFolder folder(m_parent);
        path = folder.path();
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).absolutePath(), m_parent);
        QVERIFY(QFileInfo(path).isDir());
        // Qt also reports what the current user may do, as separate flags. With these masked out,
        // what remains must be 0700: all for the owner, nothing for group or others.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFileInfo(m_parent).permissions(), QFileInfo(path).permissions());
        // Files nested a few levels down make sure the destructor removes a whole tree, not just
        // an empty folder.
        QVERIFY(QDir(path).mkpath(u"storage/IndexedDB/deep"_s));
    }
    QVERIFY(!QFileInfo::exists(m_parent));
}

void RunFolderTest::lastRunTakesTheParentAlong()
{
    auto first = std::make_unique<RunFolder>(m_parent);
    auto second = std::make_unique<RunFolder>(m_parent);
    first.reset();
    // The first run takes only its own folder; the parent has to stay as long as another run's
    // folder is in it.
    QCOMPARE(entries(m_parent), QStringList{QFileInfo(second->path()).fileName()});
    second.reset();
    QVERIFY(!QFileInfo::exists(m_parent));
}

void RunFolderTest::killedRunsFolderGoesAtTheNextStart()
{
    const OtherRun killed(m_parent, OtherRun::Killed);
    QVERIFY(!killed.path().isEmpty());
    // Filled by the test after the run's death, so the next start has to clear a leftover that is
    // not empty.
    QVERIFY(QDir(killed.path()).mkpath(u"storage/Service Worker"_s));

    const RunFolder next(m_parent);

    QVERIFY(!QFileInfo::exists(killed.path()));
    QCOMPARE(entries(m_parent), QStringList{QFileInfo(next.path()).fileName()});
}

void RunFolderTest::runningRunsFolderStays()
{
    const OtherRun running(m_parent, OtherRun::Stays);
    QVERIFY(QDir(running.path()).mkpath(u"storage"_s));

    const RunFolder next(m_parent);

    // The folder's contents are checked, not just its presence: a cleanup that emptied it and made
    // it anew would fail.
    QVERIFY(QFileInfo(running.path() + u"/storage"_s).isDir());
    QVERIFY(next.path() != running.path());
}

void RunFolderTest::touchesNothingElseInItsParent_data()
{
    // Each row brings a function that puts one thing into the parent. A QVERIFY failing inside it
    // marks the test as failed but returns only from that function.
    QTest::addColumn<std::function<void(const QString &parent, const QString &elsewhere)>>("place");
    using Place = std::function<void(const QString &, const QString &)>;
    QTest::newRow("a folder of another name") << Place([](const QString &parent, const QString &) {
        QVERIFY(QDir(parent).mkpath(u"notes"_s));
    });
    QTest::newRow("a file named like a run folder") << Place([](const QString &parent, const QString &) {
        QFile file(parent + u"/run-abcdef"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
    });
    // The link leads to the folder "elsewhere", so a cleanup that followed it would delete what is
    // kept there.
    QTest::newRow("a link named like a run folder") << Place([](const QString &parent, const QString &elsewhere) {
        QVERIFY(QFile::link(elsewhere, parent + u"/run-abcdef"_s));
    });
    // The name and the kind are right here and only the mode differs: 0705 instead of the 0700
    // that a run gives its folder.
    QTest::newRow("a run folder others may enter") << Place([](const QString &parent, const QString &) {
        QVERIFY(QDir(parent).mkdir(u"run-abcdef"_s));
        QVERIFY(QFile::setPermissions(parent + u"/run-abcdef"_s, QFile::ReadOwner | QFile::WriteOwner
                                              | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    });
}

// What a killed run cannot have made is not a leftover of ours, and stays.
void RunFolderTest::touchesNothingElseInItsParent()
{
    QFETCH(std::function<void(const QString &, const QString &)>, place);
    const QString elsewhere = m_scratch->filePath(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(elsewhere + u"/kept"_s));
    QVERIFY(QDir().mkdir(m_parent));
    // What mkdir grants depends on the umask, and a parent open to others is refused. Without this
    // the run might make no folder and the test would not reach the cleanup.
    QVERIFY(QFile::setPermissions(m_parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    place(m_parent, elsewhere);
    const QStringList before = entries(m_parent);

    const RunFolder next(m_parent);

    // Exactly one entry may be added and none lost. The list is sorted again because entries()
    // goes by name, and the new folder's name may belong anywhere in it.
    QStringList expected = before;
    expected << QFileInfo(next.path()).fileName();
    expected.sort();
    QCOMPARE(entries(m_parent), expected);
    QCOMPARE(entries(elsewhere), QStringList{u"kept"_s});
}

void RunFolderTest::sharedOrForeignParentIsNotUsed_data()
{
    QTest::addColumn<bool>("openToOthers");
    QTest::addColumn<bool>("aLink");
    QTest::newRow("open to others") << true << false;
    QTest::newRow("a link to a folder") << false << true;
}

void RunFolderTest::sharedOrForeignParentIsNotUsed()
{
    QFETCH(bool, openToOthers);
    QFETCH(bool, aLink);
    const QString target = m_scratch->filePath(u"target"_s);
    // Made in both rows, but only the link leads to it; for the open parent the last check on it
    // holds by itself.
    QVERIFY(QDir().mkdir(target));
    if (aLink)
        QVERIFY(QFile::link(target, m_parent));
    else
        QVERIFY(QDir().mkdir(m_parent));
    // Mode 0707, which lets others write into the parent as well as read it.
    if (openToOthers)
        QVERIFY(QFile::setPermissions(m_parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));

    const RunFolder folder(m_parent);

    // Refusal shows as an empty path, not as a failure to construct, so a user of RunFolder has to
    // check path() before building on it.
    QCOMPARE(folder.path(), QString());
    // Nothing may have been made through the link either.
    QCOMPARE(entries(target), QStringList());
}

// OtherRun forks and goes on in the child without an exec, where only the forking thread exists,
// so the test is best kept without a GUI.
QTEST_GUILESS_MAIN(RunFolderTest)
#include "test_runfolder.moc"
