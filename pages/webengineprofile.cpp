// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webengineprofile.h"

#include "common/runfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace {

// The engine keeps nothing once the program ends, yet makes folders as it
// goes: its storage (IndexedDB, service workers) under the profile's path,
// even off the record, and NSS's certificate database in $HOME/.pki, which
// Chromium reads from the environment when the first https address is
// verified. Both go into this run's own folder, which goes with the run.
// The shell's programs are started with the environment as it was before.
QString withEngineHome(const RunFolder &runFolder)
{
    const QDir folder(runFolder.path());
    if (runFolder.path().isEmpty() || !folder.mkdir(u"home"_s))
        return {};
    useAsEngineHome(folder.filePath(u"home"_s));
    return runFolder.path();
}

void keepEngineStorageIn(const QString &runFolder, QWebEngineProfile &profile)
{
    if (runFolder.isEmpty())
        return;
    const QDir folder(runFolder);
    profile.setPersistentStoragePath(folder.filePath(u"storage"_s));
    profile.setCachePath(folder.filePath(u"cache"_s));
}

} // namespace

QString runFolderPath()
{
    static const RunFolder runFolder;
    // Before the engine starts, while no thread of its reads $HOME.
    static const QString path = withEngineHome(runFolder);
    return path;
}

void prepareWebEngineProfile()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // The engine takes its language from the default locale when it starts,
    // not from Qt's translators.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto *engineTexts = new QTranslator(QCoreApplication::instance());
    if (engineTexts->load(u"qtwebengine_ru"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(engineTexts);
    QWebEngineProfile &profile = *QWebEngineProfile::defaultProfile();
    profile.setHttpAcceptLanguage(u"ru-RU,ru"_s);
    keepEngineStorageIn(runFolderPath(), profile);
    // Where the engine would put a download or a saved page, were one ever
    // accepted: the folder the program writes its files in, not ~/Downloads.
    profile.setDownloadPath(QDir::currentPath());
}
