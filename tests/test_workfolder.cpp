// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each case has a home of its own, with the desktop's folders as a user
// might have them, and starts in its home as a launcher would.
class WorkFolderTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuStartWorksInTheDocumentsFolder_data();
    void menuStartWorksInTheDocumentsFolder();
    void terminalStartStaysInTheStartFolder();
    void unusableDocumentsFolderFallsBackToTheHome_data();
    void unusableDocumentsFolderFallsBackToTheHome();
    void noUsableFolderLeavesTheStartFolder();
    void noticeNamesBothFolders();

private:
    void writeUserDirs(const QString &userDirs);
    void putFileAt(const QString &relativePath);

    // The process's current folder as it was before the case, so that cleanup can go back to it.
    QString m_start;
    std::unique_ptr<QTemporaryDir> m_home;
};

// Qt Test calls this before each case, once for every data row, so no row sees the folders another
// row made.
void WorkFolderTest::init()
{
    // Read before the move below; afterwards it would name the temporary home.
    m_start = QDir::currentPath();
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", QFile::encodeName(m_home->path()));
    // The configuration folder then defaults to .config under HOME, where writeUserDirs puts its
    // file; a value from the environment of the run would point elsewhere.
    qunsetenv("XDG_CONFIG_HOME");
    QVERIFY(QDir::setCurrent(m_home->path()));
}

void WorkFolderTest::cleanup()
{
    // Out of the home before it is deleted, or the process would be left in a folder that no
    // longer exists.
    QVERIFY(QDir::setCurrent(m_start));
    m_home.reset();
}

// The file is closed when this returns, so its text is on disk before the case starts the
// program's search for a folder.
void WorkFolderTest::writeUserDirs(const QString &userDirs)
{
    QDir home(m_home->path());
    QVERIFY(home.mkpath(u".config"_s));
    QFile file(home.filePath(u".config/user-dirs.dirs"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(userDirs.toUtf8());
}

// Makes an empty file along with the folders above it: "Documents/Tamrik" gives a folder Documents
// holding a file Tamrik, so no folder of that name can be made there.
void WorkFolderTest::putFileAt(const QString &relativePath)
{
    QDir home(m_home->path());
    QVERIFY(home.mkpath(QFileInfo(relativePath).path()));
    QFile file(home.filePath(relativePath));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void WorkFolderTest::menuStartWorksInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("userDirs");   // ~/.config/user-dirs.dirs, empty for none
    QTest::addColumn<QString>("existing");   // made before the start, relative to the home
    QTest::addColumn<QString>("workFolder"); // relative to the home
    QTest::newRow("no desktop folders") << QString() << QString() << u"Documents/Tamrik"_s;
    QTest::newRow("Russian desktop folders")
            << u"XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n"_s << u"Документы"_s << u"Документы/Tamrik"_s;
    // Neither the documents folder nor the one inside it exists, so both have to be made; the name
    // also has a space in it.
    QTest::newRow("documents folder not made yet")
            << u"XDG_DOCUMENTS_DIR=\"$HOME/Мои документы\"\n"_s << QString() << u"Мои документы/Tamrik"_s;
    QTest::newRow("the program's folder from an earlier start")
            << QString() << u"Documents/Tamrik/Мой сайт"_s << u"Documents/Tamrik"_s;
}

void WorkFolderTest::menuStartWorksInTheDocumentsFolder()
{
    QFETCH(QString, userDirs);
    QFETCH(QString, existing);
    QFETCH(QString, workFolder);
    QDir home(m_home->path());
    if (!userDirs.isEmpty())
        writeUserDirs(userDirs);
    if (!existing.isEmpty())
        QVERIFY(home.mkpath(existing));

    const WorkFolder entered = enterWorkFolder({u"tamrik"_s, u"--from-menu"_s});

    // A process can only be in a folder that exists, so this also shows that the folder was made.
    QCOMPARE(QDir::currentPath(), home.filePath(workFolder));
    QCOMPARE(entered.entered, home.filePath(workFolder));
    QVERIFY(entered.notice().isEmpty());
    // What an earlier start left in the folder is still there.
    if (!existing.isEmpty())
        QVERIFY(QFileInfo(home.filePath(existing)).isDir());
}

void WorkFolderTest::terminalStartStaysInTheStartFolder()
{
    // With a file in the way, trying the documents folder would fail and give a notice; the empty
    // notice below shows that a start without --from-menu does not try it.
    putFileAt(u"Documents"_s);

    const WorkFolder entered = enterWorkFolder({u"tamrik"_s});

    QCOMPARE(QDir::currentPath(), m_home->path());
    QVERIFY(entered.notice().isEmpty());
}

void WorkFolderTest::unusableDocumentsFolderFallsBackToTheHome_data()
{
    QTest::addColumn<QString>("userDirs");     // empty for none
    QTest::addColumn<QString>("fileInTheWay"); // relative to the home, empty for none
    QTest::addColumn<QString>("refused");      // absolute, or relative to the home
    // Nobody can make a folder in /proc, nor write there, root included.
    QTest::newRow("documents folder that cannot be made")
            << u"XDG_DOCUMENTS_DIR=\"/proc/Документы\"\n"_s << QString() << u"/proc/Документы/Tamrik"_s;
    QTest::newRow("documents folder where nothing can be written")
            << u"XDG_DOCUMENTS_DIR=\"/proc\"\n"_s << QString() << u"/proc/Tamrik"_s;
    QTest::newRow("a file where the documents folder would be") << QString() << u"Documents"_s << u"Documents/Tamrik"_s;
    QTest::newRow("a file where the program's folder would be")
            << QString() << u"Documents/Tamrik"_s << u"Documents/Tamrik"_s;
}

void WorkFolderTest::unusableDocumentsFolderFallsBackToTheHome()
{
    QFETCH(QString, userDirs);
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, refused);
    QDir home(m_home->path());
    if (!userDirs.isEmpty())
        writeUserDirs(userDirs);
    if (!fileInTheWay.isEmpty())
        putFileAt(fileInTheWay);
    // The warning is required as well as silenced: Qt Test fails the case if it never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^cannot work in "_s));

    const WorkFolder entered = enterWorkFolder({u"tamrik"_s, u"--from-menu"_s});

    QCOMPARE(QDir::currentPath(), home.filePath(u"Tamrik"_s));
    QCOMPARE(entered.entered, home.filePath(u"Tamrik"_s));
    // filePath returns an absolute path unchanged, so the /proc rows and those relative to the
    // home share this line.
    QCOMPARE(entered.refused, home.filePath(refused));
    QVERIFY(!entered.notice().isEmpty());
}

// Both choices are blocked, the documents folder by /proc and Tamrik in the home by a file, which
// leaves the folder that init moved to.
void WorkFolderTest::noUsableFolderLeavesTheStartFolder()
{
    writeUserDirs(u"XDG_DOCUMENTS_DIR=\"/proc/Документы\"\n"_s);
    putFileAt(u"Tamrik"_s);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^cannot work in /proc/"_s));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^cannot work in .*/Tamrik$"_s));

    const WorkFolder entered = enterWorkFolder({u"tamrik"_s, u"--from-menu"_s});

    QCOMPARE(QDir::currentPath(), m_home->path());
    QCOMPARE(entered.entered, m_home->path());
    // Of the two folders that failed, the documents one is reported, not the fallback.
    QCOMPARE(entered.refused, u"/proc/Документы/Tamrik"_s);
}

void WorkFolderTest::noticeNamesBothFolders()
{
    // Filled in by hand, the folder entered first and the refused one second, so the wording is
    // checked without touching the disk.
    const WorkFolder moved{u"/home/коля/Tamrik"_s, u"/mnt/сеть/Документы/Tamrik"_s};
    QCOMPARE(moved.notice(),
             u"Папка «/mnt/сеть/Документы/Tamrik» недоступна: её нельзя создать или в неё нельзя "
             u"записывать. Сайт и письмо программа сохраняет в папке «/home/коля/Tamrik»."_s);
}

QTEST_GUILESS_MAIN(WorkFolderTest)
#include "test_workfolder.moc"
