// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/disk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString describeEntry(const QString &root, const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {
    };
    if (lstat(encoded.constData(), &info) != 0)
        return path + u" cannot be examined"_s;
    QString entry = QDir(root).relativeFilePath(path) + u" mode "_s + QString::number(info.st_mode, 8) + u" owner "_s
            + QString::number(info.st_uid);
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = readlink(encoded.constData(), target, sizeof target);
        entry += u" -> "_s + QFile::decodeName(QByteArray(target, int(qMax<ssize_t>(length, 0))));
    } else if (S_ISREG(info.st_mode)) {
        QFile file(path);
        entry += file.open(QIODevice::ReadOnly)
                ? u" = "_s
                        + QString::fromLatin1(
                                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                : u" unreadable"_s;
    }
    return entry;
}

} // namespace

QStringList snapshot(const QString &root)
{
    QStringList entries{describeEntry(root, root)};
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << describeEntry(root, it.next());
    entries.sort();
    return entries;
}

void makeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

FileSizeLimit::FileSizeLimit(rlim_t room)
{
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit lowered = m_previous;
    lowered.rlim_cur = room;
    setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_previous);
}
