// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programmodules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

using namespace Qt::StringLiterals;

// Finds a function in a loadable library, trying the program's own folder first, then
// TAMRIK_MODULE_DIR resolved against it.
QStringList programModuleDirs()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.path(), QDir::cleanPath(programDir.filePath(u"" TAMRIK_MODULE_DIR ""_s))};
}

// The first folder whose library yields the function wins; each failure before it appends to
// errors, which can therefore be non-empty on success.
QFunctionPointer moduleFunction(const char *module, const char *function, const QStringList &dirs, QStringList &errors)
{
    const QString name = QString::fromLatin1(module);
    for (const QString &dir : dirs) {
        // A QLibrary going leaves its library loaded.
        QLibrary library(QDir(dir).filePath(name));
        if (QFunctionPointer found = library.resolve(function))
            return found;
        errors << library.errorString();
    }
    return nullptr;
}
