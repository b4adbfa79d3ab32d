// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/runfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QUuid>

using namespace Qt::StringLiterals;

// Elsewhere a lock file tells a later run whether the folder's run still
// goes, by its process as QLockFile knows it.
namespace {

const QString RunPrefix = u"run-"_s;

QString lockPath(const QString &folder)
{
    return folder + u"/lock"_s;
}

} // namespace

struct RunFolder::HeldLock {
    explicit HeldLock(const QString &path) : file(path) { file.setStaleLockTime(0); }
    QLockFile file;
};

// Elsewhere there is no runtime folder: the parent lies in the temporary folder.
RunFolder::RunFolder(const QString &, const QString &temporary)
{
    makeIn(QFile::encodeName(temporary + u"/tamrik"_s));
}

void RunFolder::makeIn(const QByteArray &encodedParent)
{
    const QString parent = QFile::decodeName(encodedParent);
    QDir place(parent);
    if (!place.mkpath(u"."_s))
        return;
    QLockFile parentLock(place.filePath(u".lock"_s));
    if (!parentLock.lock())
        return;
    for (const QString &name : place.entryList({RunPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = place.filePath(name);
        if (HeldLock(lockPath(folder)).file.tryLock(0))
            QDir(folder).removeRecursively();
    }
    const QString folder = place.filePath(RunPrefix + QUuid::createUuid().toString(QUuid::Id128));
    if (!place.mkdir(folder))
        return;
    m_lock = std::make_unique<HeldLock>(lockPath(folder));
    if (m_lock->file.tryLock(0)) {
        m_parent = parent;
        m_path = folder;
    }
}

RunFolder::~RunFolder()
{
    if (m_path.isEmpty())
        return;
    m_lock.reset();
    QDir(m_path).removeRecursively();
    QDir().rmdir(m_parent);
}

void useAsEngineHome(const QString &) { }
