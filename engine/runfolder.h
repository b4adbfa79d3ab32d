// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

#include <memory>

// A folder of the user's own for what this run keeps while it runs (the web
// engine's storage), removed when the run ends. Each run's folder lies in a
// parent that is locked while a run makes or removes its folder there; a new
// run removes every run folder whose lock nobody holds, which is what a
// killed run leaves, and never one of a run that still goes. The last run to
// end takes the parent with it.
//
// The parent is "tamrik" in the user's runtime folder when that folder is
// the user's own and no one else may enter it, as the XDG rules ask: in any
// other, its owner could rename the run's folder away and keep what is in
// it. Otherwise each run's parent is a folder of an unpredictable name in
// the temporary folder, provided no one else can rename what lies there.
class RunFolder
{
public:
    explicit RunFolder(const QString &runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"),
                       const QString &temporary = QDir::tempPath());
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    // Empty when no folder could be made.
    QString path() const { return m_path; }

private:
    void makeIn(const QByteArray &parent);

    struct HeldLock;
    std::unique_ptr<HeldLock> m_lock;
    QString m_parent;
    QString m_path;
};

// Makes folder the home of this process and of what it starts from now on,
// where the web engine reads it (NSS on Linux), while the desktop's folders
// (configuration, data, cache) stay the user's own; elsewhere nothing.
void useAsEngineHome(const QString &folder);
