// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/workfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Each case has a home of its own, with the desktop's folders as a user
// might have them, and starts in its home as a launcher would.
class WorkFolderTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row, so no row sees folders or a working
    // directory left by another.
    void init();
    void cleanup();

    void menuStartWorksInTheDocumentsFolder_data();
    void menuStartWorksInTheDocumentsFolder();
    void unusableFolderLeavesTheStartFolder_data();
    void unusableFolderLeavesTheStartFolder();

private:
    // Working directory of the test process before the case, put back by cleanup().
    QString m_start;
    std::unique_ptr<QTemporaryDir> m_home;
};

void WorkFolderTest::init()
{
    m_start = QDir::currentPath();
    m_home = std::make_unique<QTemporaryDir>();
    // The home folder is looked up through HOME, so this keeps the cases out of the real home of
    // whoever runs them.
    qputenv("HOME", QFile::encodeName(m_home->path()));
    // If this were inherited from the session, user-dirs.dirs would be looked for there and not in
    // .config under the temporary home.
    qunsetenv("XDG_CONFIG_HOME");
    QVERIFY(QDir::setCurrent(m_home->path()));
}

void WorkFolderTest::cleanup()
{
    // Step out of the temporary home before reset() deletes it, or the process would be left in a
    // directory that no longer exists.
    QVERIFY(QDir::setCurrent(m_start));
    m_home.reset();
}

void WorkFolderTest::menuStartWorksInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("userDirs");  // ~/.config/user-dirs.dirs, empty for none
    QTest::addColumn<QString>("existing");  // made before the start, relative to the home
    QTest::addColumn<QString>("workFolder"); // relative to the home
    // With no user-dirs.dirs the expected folder falls back to Documents, and both levels have to
    // be created.
    QTest::newRow("no desktop folders") << QString() << QString() << u"Documents/Tamrik"_s;
    QTest::newRow("Russian desktop folders")
            << u"XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n"_s << u"Документы"_s << u"Документы/Tamrik"_s;
    // Nothing is made beforehand, so the start must create the configured folder too, with a space
    // in its name.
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
    if (!userDirs.isEmpty()) {
        QVERIFY(home.mkpath(u".config"_s));
        // The file's destructor closes it at the end of this block, so the text is on disk before
        // enterWorkFolder() runs.
        QFile file(home.filePath(u".config/user-dirs.dirs"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs.toUtf8());
    }
    if (!existing.isEmpty())
        QVERIFY(home.mkpath(existing));

    enterWorkFolder({u"tamrik"_s, u"--from-menu"_s});

    QCOMPARE(QDir::currentPath(), home.filePath(workFolder));
    // What was there before must survive the start, such as the site folder inside
    // Documents/Tamrik in the last row.
    if (!existing.isEmpty())
        QVERIFY(QFileInfo(home.filePath(existing)).isDir());
}

void WorkFolderTest::unusableFolderLeavesTheStartFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fileInTheWay"); // relative to the home
    // Nothing is in the way here, so only the absent --from-menu keeps the start folder.
    QTest::newRow("started from a terminal") << QStringList{u"tamrik"_s} << QString();
    QTest::newRow("a file where the documents folder would be")
            << QStringList{u"tamrik"_s, u"--from-menu"_s} << u"Documents"_s;
    QTest::newRow("a file where the program's folder would be")
            << QStringList{u"tamrik"_s, u"--from-menu"_s} << u"Documents/Tamrik"_s;
}

void WorkFolderTest::unusableFolderLeavesTheStartFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileInTheWay);
    QDir home(m_home->path());
    if (!fileInTheWay.isEmpty()) {
        // Opening a file does not create its parents: "Documents/Tamrik" needs Documents first,
        // while "Documents" gives ".", which already exists.
        QVERIFY(home.mkpath(QFileInfo(fileInTheWay).path()));
        QFile file(home.filePath(fileInTheWay));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Must be set before the call. It also makes the warning compulsory, as Qt Test fails the
        // case if no matching message arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^cannot work in "_s));
    }

    enterWorkFolder(arguments);

    QCOMPARE(QDir::currentPath(), m_home->path());
}

QTEST_GUILESS_MAIN(WorkFolderTest)
#include "test_workfolder.moc"
