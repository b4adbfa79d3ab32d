// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/deferredwebbrowser.h"

#include "pages/webmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DeferredWebBrowser::DeferredWebBrowser(Shell &shell, QStringList moduleDirs, QWidget *parent)
    : BrowserView(parent)
    , m_shell(shell)
    , m_moduleDirs(std::move(moduleDirs))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void DeferredWebBrowser::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_engine = loadEngine();
    if (m_engine) {
        m_engine->setObjectName(objectName() + u"_engine"_s);
        layout()->addWidget(m_engine);
        m_engine->prepare();
    }
}

void DeferredWebBrowser::navigate(const QString &fullPath)
{
    prepare();
    if (m_engine)
        m_engine->navigate(fullPath);
}

QStringList DeferredWebBrowser::programModuleDirs()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.path(), QDir::cleanPath(programDir.filePath(QStringLiteral(TAMRIK_WEB_MODULE_DIR)))};
}

BrowserView *DeferredWebBrowser::loadEngine()
{
    const QString name = QString::fromLatin1(WebModuleName);
    QStringList errors;
    for (const QString &dir : std::as_const(m_moduleDirs)) {
        QLibrary module(QDir(dir).filePath(name));
        if (auto create = reinterpret_cast<WebModuleFactoryFunction>(module.resolve(WebModuleFactory))) {
            BrowserView *engine = create(m_shell, this);
            if (!engine)
                sayEngineFailed(EngineWithoutFolderReason.toString());
            return engine;
        }
        errors << module.errorString();
    }
    sayEngineFailed(errors.join(u"; "_s));
    return nullptr;
}

void DeferredWebBrowser::sayEngineFailed(const QString &reasons)
{
    auto *failure = new QLabel(EngineMissingText.arg(reasons), this);
    failure->setWordWrap(true);
    failure->setAlignment(Qt::AlignCenter);
    layout()->addWidget(failure);
}
