// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pageviewer.h"

#include "files/textfile.h"
#include "pages/pagelibrary.h"

#include <QDir>

bool ShowHtml(Browser &browser, const QString &html, Messages &messages)
{
    const QString fileName = ViewerFileName.toString();
    const TextFileResult written = WriteTextFile(fileName, html);
    if (!written.outcome.ok()) {
        messages.show(written.outcome.message());
        return false;
    }
    // Joined as plain text: at the root this gives two separators in a row,
    // which the browser side cleans up.
    browser.navigate(QDir::currentPath() + u'/' + fileName);
    return true;
}

bool ShowPage(Browser &mainBrowser, const QString &key, Messages &messages)
{
    return ShowHtml(mainBrowser, PageLibrary::pageFor(key).value_or(QString()), messages);
}
