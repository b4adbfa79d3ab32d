// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/runfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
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
    // Stays keeps the process and its folder alive beside the test; Killed leaves only the folder.
    enum Ending { Stays, Killed };

    // Returns only after the child has told its path or ended, so callers can use path() at once.
    // The path is empty if the child's RunFolder found no place or the child could not write.
    OtherRun(const QString &runtime, const QString &temporary, Ending ending)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            qFatal("no pipe");
        m_pid = fork();
        if (m_pid == 0) {
            close(pipeFds[0]);
            // The folder is made before the path is written, so it already stands when the parent
            // reads the line.
            const RunFolder folder(runtime, temporary);
            const QByteArray path = QFile::encodeName(folder.path()) + '\n';
            if (write(pipeFds[1], path.constData(), size_t(path.size())) != path.size())
                _exit(1);
            // SIGKILL cannot be caught, so the destructor of folder does not run and the folder
            // stays on disk.
            if (ending == Killed)
                raise(SIGKILL);
            pause();
            // Leaves without running destructors or the exit handlers copied from the test program
            // by fork().
            _exit(0);
        }
        // While the parent held its own copy of the write end, readLine() would never see the end
        // of the pipe and would hang if the child died without writing.
        close(pipeFds[1]);
        QFile told;
        if (!told.open(pipeFds[0], QIODevice::ReadOnly, QFile::AutoCloseHandle))
            qFatal("no pipe to read");
        m_path = QFile::decodeName(told.readLine().trimmed());
        // Waits until the process is really gone, so that a RunFolder made next meets a dead run
        // and not one still dying.
        if (ending == Killed)
            waitpid(m_pid, nullptr, 0);
    }

    ~OtherRun()
    {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }

    QString path() const { return m_path; }

private:
    pid_t m_pid = -1;
    QString m_path;
};

// Hidden and System bring in dot files and dangling links, so a stray entry of either sort is
// noticed. A folder that does not exist gives an empty list, which lets the tests compare before
// and after even where prepare() removed it.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Serves as both user and group number, so no account has to be looked up.
constexpr uid_t Nobody = 65534;

// chmod() is not subject to the umask, unlike the mode given when a folder is made, so the tests
// get the exact bits. A failed check here is recorded but returns only from this helper, not from
// the test.
void setMode(const QString &path, mode_t mode)
{
    QVERIFY(chmod(QFile::encodeName(path).constData(), mode) == 0);
}

// Needs root, so the rows that use it are added only when the test runs as root.
void giveToNobody(const QString &path)
{
    QVERIFY(lchown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
}

// Whether the user nobody can rename path away, as another user renamed a
// run's folder away mid-run and kept what was in it.
bool nobodyCanRename(const QString &path)
{
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = from + ".stolen";
    // A process of its own, because giving up root cannot be undone and the test still needs it
    // afterwards.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is nobody, the process may no longer change its
        // group.
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(2);
        _exit(rename(from.constData(), to.constData()) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The places a run may use, in a scratch folder that the user nobody may enter.
struct Places {
    QString runtime;
    QString temporary;
    QString elsewhere;  // holds "kept", which is to stay
    QString formerName; // the temporary parent's name of old, which anyone could take first
};

enum class Where { Runtime, Temporary, Nowhere };

} // namespace

class RunFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void isPrivateAndGoesWithTheRun();
    void lastRunTakesTheParentAlong();
    void goesWhereNoOneElseCanTakeIt_data();
    void goesWhereNoOneElseCanTakeIt();
    void killedRunsFolderGoesAtTheNextStart_data();
    void killedRunsFolderGoesAtTheNextStart();
    void runningRunsFolderStays_data();
    void runningRunsFolderStays();
    void touchesNothingElseInItsParent_data();
    void touchesNothingElseInItsParent();
    void sharedOrForeignParentIsNotUsed_data();
    void sharedOrForeignParentIsNotUsed();

private:
    // Shared by the _data functions of the two tests that run in both places. It is outside the
    // slots section, so Qt Test does not take it for a test.
    void placesData();
    std::optional<QTemporaryDir> m_scratch;
    Places m_places;
    QString m_parent; // in the runtime folder
};

void RunFolderTest::init()
{
    // Runs before every row of every test; emplace() destroys the previous scratch folder, so no
    // row sees what another left.
    m_scratch.emplace();
    // QTemporaryDir makes its folder 0700. Without this nobody could not even enter it, and
    // nobodyCanRename() would fail for the wrong reason.
    setMode(m_scratch->path(), 0755);
    // For user 1000 the last of these is tmp/tamrik-1000.
    m_places = {m_scratch->filePath(u"runtime"_s), m_scratch->filePath(u"tmp"_s), m_scratch->filePath(u"elsewhere"_s),
                m_scratch->filePath(u"tmp/tamrik-%1"_s.arg(geteuid()))};
    QVERIFY(QDir().mkpath(m_places.runtime) && QDir().mkpath(m_places.temporary)
            && QDir().mkpath(m_places.elsewhere + u"/kept"_s));
    setMode(m_places.runtime, 0700);
    // The sticky bit, as on /tmp: all may create entries, but only an entry's owner, the folder's
    // owner or root may rename or remove one.
    setMode(m_places.temporary, 01777);
    // Must match the name RunFolder gives its parent in the runtime folder, as several tests make
    // or inspect that parent themselves.
    m_parent = m_places.runtime + u"/tamrik"_s;
}

void RunFolderTest::isPrivateAndGoesWithTheRun()
{
    QString path;
    {
        const RunFolder folder(m_places.runtime, m_places.temporary);
        path = folder.path();
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).absolutePath(), m_parent);
        QVERIFY(QFileInfo(path).isDir());
        // The User flags speak of whoever runs the test and repeat the owner's here, so they are
        // masked out; what remains must be 0700.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFileInfo(m_parent).permissions(), QFileInfo(path).permissions());
        // Gives the run something nested to leave behind, so that removing an empty folder would
        // not be enough.
        QVERIFY(QDir(path).mkpath(u"storage/IndexedDB/deep"_s));
    }
    QVERIFY(!QFileInfo::exists(m_parent));
}

void RunFolderTest::lastRunTakesTheParentAlong()
{
    auto first = std::make_unique<RunFolder>(m_places.runtime, m_places.temporary);
    auto second = std::make_unique<RunFolder>(m_places.runtime, m_places.temporary);
    first.reset();
    // The first run ends while the second still has its folder in the shared parent, so only the
    // first one's folder may go.
    QCOMPARE(entries(m_parent), QStringList{QFileInfo(second->path()).fileName()});
    second.reset();
    QVERIFY(!QFileInfo::exists(m_parent));
}

void RunFolderTest::goesWhereNoOneElseCanTakeIt_data()
{
    // Qt Test builds the rows before init() makes the folders they will run in. Each row therefore
    // carries a function that changes the places later, when the test hands them over.
    QTest::addColumn<std::function<void(const Places &)>>("prepare");
    QTest::addColumn<Where>("expected");
    using Prepare = std::function<void(const Places &)>;
    // Each lambda has a type of its own, and the column takes only the declared one, hence the
    // Prepare around every row.
    const auto asItIs = [](const Places &) {};
    QTest::newRow("a private runtime folder") << Prepare(asItIs) << Where::Runtime;
    QTest::newRow("no runtime folder") << Prepare([](const Places &places) {
        QVERIFY(QDir(places.runtime).removeRecursively());
    }) << Where::Temporary;
    QTest::newRow("a runtime folder open to others")
            << Prepare([](const Places &places) { setMode(places.runtime, 0777); }) << Where::Temporary;
    QTest::newRow("a runtime folder that is a link") << Prepare([](const Places &places) {
        // Made private so that being a link is the one thing wrong with it; with a wider mode the
        // row could pass for that reason instead.
        setMode(places.elsewhere, 0700);
        QVERIFY(QDir(places.runtime).removeRecursively() && QFile::link(places.elsewhere, places.runtime));
    }) << Where::Temporary;
    // The runtime folder is removed in this and the following rows so that the run has to turn to
    // the temporary folder, where the obstacle is.
    QTest::newRow("the former name taken by a link") << Prepare([](const Places &places) {
        QVERIFY(QDir(places.runtime).removeRecursively() && QFile::link(places.elsewhere, places.formerName));
    }) << Where::Temporary;
    QTest::newRow("the former name taken by a file") << Prepare([](const Places &places) {
        QVERIFY(QDir(places.runtime).removeRecursively());
        QFile file(places.formerName);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }) << Where::Temporary;
    QTest::newRow("the former name open to all") << Prepare([](const Places &places) {
        QVERIFY(QDir(places.runtime).removeRecursively() && QDir().mkdir(places.formerName));
        setMode(places.formerName, 0777);
    }) << Where::Temporary;
    QTest::newRow("a temporary folder where others may rename") << Prepare([](const Places &places) {
        QVERIFY(QDir(places.runtime).removeRecursively());
        // Without the sticky bit, anyone who may write to the folder can rename entries of others
        // in it. With the runtime folder gone too, no place is left.
        setMode(places.temporary, 0777);
    }) << Where::Nowhere;
    // Only root can give a folder to another user, so an ordinary user's run ends with the rows
    // above.
    if (geteuid() != 0)
        return;
    QTest::newRow("a runtime folder of another user's")
            << Prepare([](const Places &places) { giveToNobody(places.runtime); }) << Where::Temporary;
    QTest::newRow("a runtime folder of another user's, open to all") << Prepare([](const Places &places) {
        giveToNobody(places.runtime);
        setMode(places.runtime, 0777);
    }) << Where::Temporary;
    QTest::newRow("the former name taken by another user") << Prepare([](const Places &places) {
        QVERIFY(QDir(places.runtime).removeRecursively() && QDir().mkpath(places.formerName + u"/run-abcdef"_s));
        giveToNobody(places.formerName);
    }) << Where::Temporary;
}

// The run's folder lies in a parent that only the user can rename, and
// whatever else is in its places stays as it was.
void RunFolderTest::goesWhereNoOneElseCanTakeIt()
{
    QFETCH(std::function<void(const Places &)>, prepare);
    QFETCH(Where, expected);
    prepare(m_places);
    // Listed after prepare(), so the row's own obstacles count as part of what must stay.
    const QStringList runtimeBefore = entries(m_places.runtime);
    const QStringList temporaryBefore = entries(m_places.temporary);
    const QFileInfo formerBefore(m_places.formerName);

    auto folder = std::make_unique<RunFolder>(m_places.runtime, m_places.temporary);

    const QFileInfo parent(QFileInfo(folder->path()).absolutePath());
    switch (expected) {
    case Where::Runtime:
        QCOMPARE(parent.absoluteFilePath(), m_parent);
        break;
    case Where::Temporary:
        QCOMPARE(parent.absolutePath(), m_places.temporary);
        // The former name can be worked out in advance and taken first, so the parent must bear
        // another name even though it begins alike.
        QVERIFY2(parent.fileName().startsWith(u"tamrik-"_s) && parent.absoluteFilePath() != m_places.formerName,
                 qPrintable(folder->path()));
        QCOMPARE(entries(m_places.runtime), runtimeBefore);
        break;
    case Where::Nowhere:
        // With no fit place the path is empty, and nothing may have been left behind in the
        // attempt. There is no parent to examine, so the test ends here.
        QCOMPARE(folder->path(), QString());
        QCOMPARE(entries(m_places.temporary), temporaryBefore);
        return;
    }
    struct stat info {
    };
    // lstat() does not follow links, so a link to a proper folder would fail the S_ISDIR check
    // below.
    QVERIFY(lstat(QFile::encodeName(parent.absoluteFilePath()).constData(), &info) == 0);
    QVERIFY(S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 0777) == 0700);
    if (geteuid() == 0)
        QVERIFY(!nobodyCanRename(parent.absoluteFilePath()));
    // In the link rows this folder is the link's target, so anything written through the link
    // would show up here.
    QCOMPARE(entries(m_places.elsewhere), QStringList{u"kept"_s});
    QCOMPARE(QFileInfo(m_places.formerName).exists(), formerBefore.exists());
    QCOMPARE(QFileInfo(m_places.formerName).isSymLink(), formerBefore.isSymLink());

    folder.reset();
    // The parent made for the run must be gone along with the run's folder, or the list would be
    // one entry longer.
    QCOMPARE(entries(m_places.temporary), temporaryBefore);
    QCOMPARE(entries(m_places.runtime), runtimeBefore);
}

void RunFolderTest::placesData()
{
    QTest::addColumn<bool>("inRuntime");
    QTest::newRow("in the runtime folder") << true;
    QTest::newRow("in the temporary folder") << false;
}

void RunFolderTest::killedRunsFolderGoesAtTheNextStart_data()
{
    placesData();
}

void RunFolderTest::killedRunsFolderGoesAtTheNextStart()
{
    QFETCH(bool, inRuntime);
    // An empty runtime path sends the run to the temporary folder.
    const QString runtime = inRuntime ? m_places.runtime : QString();
    const QStringList temporaryBefore = entries(m_places.temporary);
    const OtherRun killed(runtime, m_places.temporary, OtherRun::Killed);
    QVERIFY(!killed.path().isEmpty());
    // Filled after the process has died, so the next start has to clear a folder with contents.
    QVERIFY(QDir(killed.path()).mkpath(u"storage/Service Worker"_s));

    auto next = std::make_unique<RunFolder>(runtime, m_places.temporary);

    QVERIFY(!QFileInfo::exists(killed.path()));
    const QString nextParent = QFileInfo(next->path()).absolutePath();
    // The new run's folder is alone in its parent: nothing of the killed run is left beside it.
    QCOMPARE(entries(nextParent), QStringList{QFileInfo(next->path()).fileName()});
    next.reset();
    // Also shows that the killed run's parent does not outlive the next run.
    QCOMPARE(entries(m_places.temporary), temporaryBefore);
}

void RunFolderTest::runningRunsFolderStays_data()
{
    placesData();
}

void RunFolderTest::runningRunsFolderStays()
{
    QFETCH(bool, inRuntime);
    const QString runtime = inRuntime ? m_places.runtime : QString();
    // Its process waits in pause() until the end of the test, so its folder is in use the whole
    // time the next run starts.
    const OtherRun running(runtime, m_places.temporary, OtherRun::Stays);
    // A subfolder shows that the contents stay too, not just the folder itself.
    QVERIFY(QDir(running.path()).mkpath(u"storage"_s));

    const RunFolder next(runtime, m_places.temporary);

    QVERIFY(QFileInfo(running.path() + u"/storage"_s).isDir());
    QVERIFY(!next.path().isEmpty() && next.path() != running.path());
}

void RunFolderTest::touchesNothingElseInItsParent_data()
{
    // The parent and the other folder come as arguments because they exist only once init() has
    // run for the row.
    QTest::addColumn<std::function<void(const QString &parent, const QString &elsewhere)>>("place");
    using Place = std::function<void(const QString &, const QString &)>;
    QTest::newRow("a folder of another name")
            << Place([](const QString &parent, const QString &) { QVERIFY(QDir(parent).mkpath(u"notes"_s)); });
    // The name alone must not mark a leftover: a run makes a folder, so a file of that name
    // belongs to someone else.
    QTest::newRow("a file named like a run folder") << Place([](const QString &parent, const QString &) {
        QFile file(parent + u"/run-abcdef"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
    });
    QTest::newRow("a link named like a run folder") << Place([](const QString &parent, const QString &elsewhere) {
        QVERIFY(QFile::link(elsewhere, parent + u"/run-abcdef"_s));
    });
    QTest::newRow("a run folder others may enter") << Place([](const QString &parent, const QString &) {
        QVERIFY(QDir(parent).mkdir(u"run-abcdef"_s));
        // The mode comes to 0705, while a run's own folder is 0700, as
        // isPrivateAndGoesWithTheRun() checks.
        QVERIFY(QFile::setPermissions(parent + u"/run-abcdef"_s,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther));
    });
}

// What a killed run cannot have made is not a leftover of ours, and stays.
void RunFolderTest::touchesNothingElseInItsParent()
{
    QFETCH(std::function<void(const QString &, const QString &)>, place);
    const QString &elsewhere = m_places.elsewhere;
    QVERIFY(QDir().mkdir(m_parent));
    // Set by hand because mkdir() leaves what the umask allows, and a parent open to others would
    // not be used at all.
    QVERIFY(QFile::setPermissions(m_parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    place(m_parent, elsewhere);
    const QStringList before = entries(m_parent);

    const RunFolder next(m_places.runtime, m_places.temporary);

    QStringList expected = before;
    expected << QFileInfo(next.path()).fileName();
    // entries() sorts by name, and the new folder's name may fall before or after the one already
    // there.
    expected.sort();
    QCOMPARE(entries(m_parent), expected);
    // Following the link while clearing up would have deleted "kept".
    QCOMPARE(entries(elsewhere), QStringList{u"kept"_s});
}

void RunFolderTest::sharedOrForeignParentIsNotUsed_data()
{
    QTest::addColumn<bool>("openToOthers");
    QTest::addColumn<bool>("aLink");
    QTest::newRow("open to others") << true << false;
    QTest::newRow("a link to a folder") << false << true;
}

// What stands at the parent's name in the runtime folder is not used; the
// run's folder goes to the temporary folder instead.
void RunFolderTest::sharedOrForeignParentIsNotUsed()
{
    QFETCH(bool, openToOthers);
    QFETCH(bool, aLink);
    // The link's target in the second row; in the first it merely stays empty.
    const QString target = m_scratch->filePath(u"target"_s);
    QVERIFY(QDir().mkdir(target));
    if (aLink)
        QVERIFY(QFile::link(target, m_parent));
    else
        QVERIFY(QDir().mkdir(m_parent));
    if (openToOthers)
        setMode(m_parent, 0777);

    const RunFolder folder(m_places.runtime, m_places.temporary);

    QVERIFY2(folder.path().startsWith(m_places.temporary + u"/tamrik-"_s), qPrintable(folder.path()));
    // Nothing may be created through the link. The next check covers the row where a real folder
    // stands at the parent's name.
    QCOMPARE(entries(target), QStringList());
    QCOMPARE(entries(m_parent), QStringList());
}

// Folders and processes need no display, so a core application will do.
QTEST_GUILESS_MAIN(RunFolderTest)
#include "test_runfolder.moc"
