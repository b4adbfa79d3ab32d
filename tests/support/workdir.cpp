// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/workdir.h"

#include "files/cp1251.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

// Two at once would undo each other's current directory, and a test would
// write where it was started: into the build tree.
bool oneIsAlive = false;

void giveBackPermissions(const QString &directory)
{
    QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfoList entries = QDir(directory).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink())
            giveBackPermissions(entry.filePath());
    }
}

} // namespace

WorkDir::WorkDir() : m_previous(QDir::currentPath())
{
    if (oneIsAlive)
        qFatal("a WorkDir is already the current directory");
    oneIsAlive = true;
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        qFatal("no temporary directory to work in");
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(m_previous);
    giveBackPermissions(m_dir.path());
    oneIsAlive = false;
}

QString WorkDir::filePath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QByteArray WorkDir::read(const QString &name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray cp1251Line(const QString &text)
{
    return Cp1251::encode(text, Cp1251::Fallback::CharacterReference).bytes + "\r\n";
}

bool permissionBitsAreIgnored()
{
    return geteuid() == 0;
}
