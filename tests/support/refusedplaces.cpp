// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/refusedplaces.h"

#include "files/fileoutcome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr uid_t Nobody = 65534;

void makeFifo(const QString &path)
{
    QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
}

void makeSocket(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(name.size()) < sizeof address.sun_path);
    qstrcpy(address.sun_path, name.constData());
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(listening >= 0);
    const int bound = bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address);
    close(listening);
    QVERIFY(bound == 0);
}

// Root can give a file away, so the victim lies in the tree the test
// watches; anyone else links to a file of root's.
void linkToSomeoneElsesFile(const QString &path)
{
    QString target = u"/etc/passwd"_s;
    if (geteuid() == 0) {
        target = u"victim.txt"_s;
        const QString victim = QFileInfo(path).dir().filePath(target);
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("PRECIOUS") == 8);
        file.close();
        const QByteArray name = QFile::encodeName(victim);
        QVERIFY(chown(name.constData(), Nobody, Nobody) == 0);
        QVERIFY(chmod(name.constData(), 0640) == 0);
    }
    QVERIFY(QFile::link(target, path));
}

// A shared folder such as /tmp, where someone else has pointed the name at
// a file of the user's own. Only root can give a link away.
void linkPlantedBySomeoneElse(const QString &path)
{
    const QDir folder = QFileInfo(path).dir();
    QVERIFY(chmod(QFile::encodeName(folder.path()).constData(), 01777) == 0);
    QFile own(folder.filePath(u"own.txt"_s));
    QVERIFY(own.open(QIODevice::WriteOnly) && own.write("the user's own") == 14);
    QVERIFY(QFile::link(u"own.txt"_s, path));
    QVERIFY(lchown(QFile::encodeName(path).constData(), Nobody, Nobody) == 0);
}

void linkToItself(const QString &path)
{
    QVERIFY(symlink(QFile::encodeName(QFileInfo(path).fileName()).constData(), QFile::encodeName(path).constData())
            == 0);
}

// The participant's folder, deleted while the program runs in it.
void leaveADeletedFolder(const QString &)
{
    QVERIFY(QDir().mkdir(u"gone"_s));
    QVERIFY(QDir::setCurrent(u"gone"_s));
    QVERIFY(rmdir("../gone") == 0);
}

} // namespace

QList<RefusedPlace> refusedPlaces()
{
    const QString here;
    QList<RefusedPlace> places{
            {"FIFO", FileReason::NotRegularFile.toString(), here, makeFifo},
            {"socket", FileReason::NotRegularFile.toString(), here, makeSocket},
            {"link to another user's file", FileReason::OtherUsersFile.toString(), here, linkToSomeoneElsesFile},
            {"link to itself", systemErrorReason(ELOOP), here, linkToItself},
            {"current folder deleted", systemErrorReason(ENOENT), u"gone"_s, leaveADeletedFolder},
    };
    if (geteuid() == 0) {
        places.append({"another user's link in a shared folder", FileReason::OtherUsersLink.toString(), here,
                       linkPlantedBySomeoneElse});
    }
    return places;
}
