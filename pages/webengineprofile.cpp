// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/webengineprofile.h"

#include "engine/runfolder.h"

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

// The File System Access pickers hand a page a file of the participant's to
// write, and a save picker empties the file it is given before the page
// writes a byte; a browser asks first, the program has nobody to ask. Blink
// leaves them out of every page when the engine's arguments say so, which
// the engine reads once, as it starts: they are added for that moment alone,
// so that no program started later inherits them. Chromium 102 (Qt 6.4)
// names them FileSystemAccess, later releases FileSystemAccessLocal. A file
// input is not one of them, and opens its dialog on a click as in a browser.
QWebEngineProfile &startEngineWithoutFilePickers()
{
    constexpr char EngineArguments[] = "QTWEBENGINE_CHROMIUM_FLAGS";
    const bool given = qEnvironmentVariableIsSet(EngineArguments);
    const QByteArray givenArguments = qgetenv(EngineArguments);
    qputenv(EngineArguments,
            QByteArray(givenArguments + " --disable-blink-features=FileSystemAccess,FileSystemAccessLocal"));
    QWebEngineProfile &profile = *QWebEngineProfile::defaultProfile();
    if (given)
        qputenv(EngineArguments, givenArguments);
    else
        qunsetenv(EngineArguments);
    return profile;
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
    QWebEngineProfile &profile = startEngineWithoutFilePickers();
    profile.setHttpAcceptLanguage(u"ru-RU,ru"_s);
    keepEngineStorageIn(runFolderPath(), profile);
    // Where the engine would put a download or a saved page, were one ever
    // accepted: the folder the program writes its files in, not ~/Downloads.
    profile.setDownloadPath(QDir::currentPath());
}
