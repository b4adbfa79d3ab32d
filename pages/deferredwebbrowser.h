// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/browserview.h"

#include <QStringList>

class Shell;

// Said where the page would be when the web module cannot be loaded; %1
// holds the loader's reasons.
inline constexpr QStringView EngineMissingText = u"Не удалось запустить встроенный браузер: %1";
// The reason when the engine has no folder of its own for its files.
inline constexpr QStringView EngineWithoutFolderReason =
        u"не удалось создать для его данных папку, недоступную другим пользователям";

// The program's browser. It loads the web module on prepare() (or on the
// first navigate()) and places the module's web view inside itself; should
// the module fail to load or the engine refuse to start, it says so where
// the page would be.
class DeferredWebBrowser : public BrowserView
{
public:
    // moduleDirs: where to look for the module, in order (programModuleDirs()).
    DeferredWebBrowser(Shell &shell, QStringList moduleDirs, QWidget *parent);

    void prepare() override;
    void navigate(const QString &fullPath) override;

private:
    BrowserView *loadEngine();
    void sayEngineFailed(const QString &reasons);

    Shell &m_shell;
    QStringList m_moduleDirs;
    BrowserView *m_engine = nullptr;
    bool m_prepared = false;
};
