// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// Makes a fresh temporary directory the current one for the life of the
// object, since the program writes its files into the current directory.
// At the end it gives back the permissions a test took from its folders,
// so that the directory can be removed.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const; // name may also be absolute
    QByteArray read(const QString &name) const;

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// The bytes WriteTextFile gives for text: windows-1251 and CR LF.
QByteArray cp1251Line(const QString &text);

// Whether the process can ignore permission bits (root can).
bool permissionBitsAreIgnored();

// For a case that needs permission bits to hold: skipped as root, and run
// again as nobody by the suite's _unprivileged entry (run-unprivileged.sh).
#define SKIP_IF_PERMISSION_BITS_ARE_IGNORED()                                                                          \
    do {                                                                                                               \
        if (permissionBitsAreIgnored())                                                                                \
            QSKIP("running as root, which ignores permission bits; the suite's _unprivileged "                         \
                  "entry runs this case as nobody");                                                                   \
    } while (false)
