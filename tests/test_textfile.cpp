// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/cp1251.h"
#include "files/textfile.h"
#include "support/disk.h"
#include "support/refusedplaces.h"
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using Cp1251::Fallback;

class TextFileTest : public QObject
{
    Q_OBJECT
private slots:
    void writesWindows1251FollowedByCrLf_data();
    void writesWindows1251FollowedByCrLf();
    void questionMarksNameTheLostCharacters();
    void replacesAnOldFileWhole();
    void writesThroughALinkAndKeepsIt();
    void newFileGetsTheUsualPermissions();
    void failureNamesTheReasonAndKeepsWhatWasThere_data();
    void failureNamesTheReasonAndKeepsWhatWasThere();
    void everySystemErrorIsToldInRussian();
    void failureWithoutWordsIsStillAFailure();
    void refusedPlaceIsLeftAsItWas_data();
    void refusedPlaceIsLeftAsItWas();
};

void TextFileTest::writesWindows1251FollowedByCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray("\r\n");
    QTest::newRow("ascii with its own breaks") << u"<p>\r\nx\ty"_s << QByteArray("<p>\r\nx\ty\r\n");
    QTest::newRow("cyrillic, yo, numero, euro")
            << u"Привет ёЁ№€"_s << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xB8\xA8\xB9\x88\r\n");
    QTest::newRow("outside the code page") << u"a😀b中"_s << QByteArray("a&#128512;b&#20013;\r\n");
    QTest::newRow("lone high surrogate") << (u"x"_s + QChar(0xD800) + u"y"_s) << QByteArray("x&#65533;y\r\n");
    QTest::newRow("lone low surrogate at the end") << (u"x"_s + QChar(0xDC00)) << QByteArray("x&#65533;\r\n");
    QTest::newRow("NUL kept") << QString(QChar(0)) << QByteArray("\0\r\n", 3);
}

void TextFileTest::writesWindows1251FollowedByCrLf()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    WorkDir dir;
    const TextFileResult result = WriteTextFile(u"infa.html"_s, text);
    QVERIFY(result.outcome.ok());
    QCOMPARE(dir.read(u"infa.html"_s), bytes);
}

void TextFileTest::questionMarksNameTheLostCharacters()
{
    WorkDir dir;
    const TextFileResult result = WriteTextFile(u"email.txt"_s, u"Я😀 и 😀, ✓"_s, Fallback::QuestionMark);
    QVERIFY(result.outcome.ok());
    QCOMPARE(dir.read(u"email.txt"_s), QByteArray("\xDF? \xE8 ?, ?\r\n"));
    QCOMPARE(result.unencodable, u"😀✓"_s);
}

void TextFileTest::replacesAnOldFileWhole()
{
    WorkDir dir;
    QVERIFY(WriteTextFile(u"email.txt"_s, QString(500, u'x')).outcome.ok());
    QVERIFY(WriteTextFile(u"email.txt"_s, u"short"_s).outcome.ok());
    QCOMPARE(dir.read(u"email.txt"_s), QByteArray("short\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"email.txt"_s});
}

void TextFileTest::writesThroughALinkAndKeepsIt()
{
    WorkDir dir;
    QVERIFY(QFile(dir.filePath(u"real.html"_s)).open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(u"real.html"_s, dir.filePath(u"infa.html"_s)));
    QVERIFY(WriteTextFile(u"infa.html"_s, u"new"_s).outcome.ok());
    QVERIFY(QFileInfo(dir.filePath(u"infa.html"_s)).isSymLink());
    QCOMPARE(dir.read(u"real.html"_s), QByteArray("new\r\n"));
}

void TextFileTest::newFileGetsTheUsualPermissions()
{
    WorkDir dir;
    const mode_t mask = umask(0);
    umask(mask);
    QVERIFY(WriteTextFile(u"infa.html"_s, u"x"_s).outcome.ok());
    struct stat info {
    };
    QCOMPARE(stat(QFile::encodeName(dir.filePath(u"infa.html"_s)).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0666 & ~mask);
}

enum class Fault {
    DirectoryInPlace,
    FullDisk,
    DanglingLink,
    ThroughAFile,
    MissingParent,
    NameTooLong,
    ReadOnlyDirectory,
    ReadOnlyFile
};
Q_DECLARE_METATYPE(Fault)

void TextFileTest::failureNamesTheReasonAndKeepsWhatWasThere_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("directory in place") << Fault::DirectoryInPlace << u"infa.html"_s << systemErrorReason(EISDIR);
    QTest::newRow("full disk") << Fault::FullDisk << u"infa.html"_s << systemErrorReason(ENOSPC);
    QTest::newRow("dangling link") << Fault::DanglingLink << u"infa.html"_s << FileReason::DanglingLink.toString();
    QTest::newRow("through a file") << Fault::ThroughAFile << u"plain/infa.html"_s << systemErrorReason(ENOTDIR);
    QTest::newRow("missing parent") << Fault::MissingParent << u"nowhere/infa.html"_s << systemErrorReason(ENOENT);
    QTest::newRow("name too long") << Fault::NameTooLong << QString(300, u'n') << systemErrorReason(ENAMETOOLONG);
    QTest::newRow("read-only directory") << Fault::ReadOnlyDirectory << u"infa.html"_s << systemErrorReason(EACCES);
    QTest::newRow("read-only file") << Fault::ReadOnlyFile << u"infa.html"_s << FileReason::ReadOnlyFile.toString();
}

void TextFileTest::failureNamesTheReasonAndKeepsWhatWasThere()
{
    QFETCH(Fault, fault);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    const bool needsPermissionBits = fault == Fault::ReadOnlyDirectory || fault == Fault::ReadOnlyFile;
    if (needsPermissionBits)
        SKIP_IF_PERMISSION_BITS_ARE_IGNORED();

    WorkDir dir;
    const QString full = dir.filePath(path);
    switch (fault) {
    case Fault::DirectoryInPlace:
        QVERIFY(QDir().mkdir(full));
        break;
    case Fault::FullDisk:
        QVERIFY(QFile::link(u"/dev/full"_s, full));
        break;
    case Fault::DanglingLink:
        QVERIFY(QFile::link(u"missing/target.html"_s, full));
        break;
    case Fault::ThroughAFile: {
        QFile plain(dir.filePath(u"plain"_s));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        break;
    }
    case Fault::MissingParent:
    case Fault::NameTooLong:
        break;
    case Fault::ReadOnlyDirectory:
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        break;
    case Fault::ReadOnlyFile: {
        QFile old(full);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QVERIFY(QFile::setPermissions(full, QFile::ReadOwner));
        break;
    }
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    const TextFileResult result = WriteTextFile(path, u"Новая страница"_s);

    QVERIFY(!result.outcome.ok());
    QCOMPARE(result.outcome.reason(), reason);
    QVERIFY2(result.outcome.message().contains(path), qPrintable(result.outcome.message()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    if (fault == Fault::ReadOnlyFile)
        QCOMPARE(dir.read(path), QByteArray("old"));
}

// Not the system's English description, whatever the errno: Russian
// words, and the errno's name where the program has none of its own.
void TextFileTest::everySystemErrorIsToldInRussian()
{
    for (int error = 1; error < 134; ++error) {
        const QString reason = systemErrorReason(error);
        QVERIFY2(!reason.contains(QString::fromLocal8Bit(std::strerror(error))), qPrintable(reason));
        QVERIFY2(reason.contains(QRegularExpression(u"^[а-яё ,-]+( \\([A-Z0-9]+\\))?$"_s)), qPrintable(reason));
    }
}

// Qt's errorString() can be empty where the system set no errno.
void TextFileTest::failureWithoutWordsIsStillAFailure()
{
    QVERIFY(!FileOutcome::failure(u"infa.html"_s, QString()).ok());
    QVERIFY(FileOutcome::success().ok());
}

void TextFileTest::refusedPlaceIsLeftAsItWas_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("place"); // in refusedPlaces()
    const QList<RefusedPlace> places = refusedPlaces();
    for (const QString &path : {u"infa.html"_s, u"email.txt"_s, u"site/index.html"_s, u"site/about.htm"_s}) {
        for (int place = 0; place < places.size(); ++place)
            QTest::addRow("%s, %s", qPrintable(path), places.at(place).name) << path << place;
    }
}

void TextFileTest::refusedPlaceIsLeftAsItWas()
{
    QFETCH(QString, path);
    QFETCH(int, place);
    const RefusedPlace special = refusedPlaces().at(place);
    WorkDir dir;
    if (path.contains(u'/'))
        QVERIFY(QDir().mkdir(QFileInfo(path).path()));
    special.make(path);
    if (QTest::currentTestFailed())
        return;
    const QStringList before = snapshot(dir.path());

    const TextFileResult result = WriteTextFile(path, u"Новая страница"_s);

    const QString shown = QDir(dir.path()).filePath(special.folder.isEmpty() ? path : special.folder + u'/' + path);
    QCOMPARE(result.outcome.message(), FileMessage::CannotWrite.arg(shown, special.reason));
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "test_textfile.moc"
