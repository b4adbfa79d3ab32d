// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every built-in page into the folder given, as the page viewer
// writes infa.html, so that the outside checkers read the very bytes the
// browser gets: "<key>.html" for each page, "ПОМОЩЬ.html" for the guide.
#include "files/textfile.h"
#include "pages/pagelibrary.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

bool write(const QDir &folder, const QString &name, const QString &page)
{
    const TextFileResult result = WriteTextFile(folder.filePath(name + u".html"_s), page);
    if (!result.outcome.ok())
        std::fprintf(stderr, "%s\n", qPrintable(result.outcome.message()));
    return result.outcome.ok();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = write(folder, u"ПОМОЩЬ"_s, PageLibrary::constructorGuide());
    for (const QString &key : PageLibrary::keys())
        ok = write(folder, key, *PageLibrary::pageFor(key)) && ok;
    return ok ? 0 : 1;
}
