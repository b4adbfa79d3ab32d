// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

// A folder of the user's own for what this run keeps while it runs (the web
// engine's storage), removed when the run ends. Each run's folder lies in
// one parent and is locked while its run lives; a new run removes every
// folder there whose lock nobody holds, which is what a killed run leaves,
// and never one of a run that still goes. The last run to end takes the
// parent with it.
class RunFolder
{
public:
    explicit RunFolder(const QString &parent = defaultParent());
    ~RunFolder();
    RunFolder(const RunFolder &) = delete;
    RunFolder &operator=(const RunFolder &) = delete;

    // Empty when no folder could be made.
    QString path() const { return m_path; }

    // In the user's runtime folder ($XDG_RUNTIME_DIR), which is private,
    // not in the home folder, and emptied at logout; without one, in the
    // temporary folder.
    static QString defaultParent();

private:
    struct HeldLock;
    std::unique_ptr<HeldLock> m_lock;
    QString m_parent;
    QString m_path;
};

// Makes folder the home of this process and of what it starts from now on,
// where the web engine reads it (NSS on Linux), while the desktop's folders
// (configuration, data, cache) stay the user's own; elsewhere nothing.
void useAsEngineHome(const QString &folder);
