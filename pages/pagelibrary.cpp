// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pagelibrary.h"

#include "files/embeddedtext.h"
#include "pages/pagekeys.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;

namespace PageLibrary {
namespace {

struct Entry {
    QStringView key;
    QStringView resource;
};

// In lookup order; the first equal key wins.
constexpr std::array entries{
        Entry{PageKey::AboutProject, u":/pages/about-project.html"},
        Entry{PageKey::WebMoney, u":/pages/webmoney.html"},
        Entry{PageKey::Earn, u":/pages/earn.html"},
        Entry{PageKey::NextSteps, u":/pages/next-steps.html"},
        Entry{PageKey::OwnSite, u":/pages/own-site.html"},
        Entry{PageKey::ActiveAds, u":/pages/active-ads.html"},
        Entry{PageKey::Soft, u":/pages/soft.html"},
        Entry{PageKey::Questions, u":/pages/questions.html"},
        Entry{PageKey::Newsletter, u":/pages/newsletter.html"},
        Entry{PageKey::Useful, u":/pages/useful.html"},
        Entry{PageKey::Bonuses, u":/pages/bonuses.html"},
        Entry{PageKey::Czech, u":/pages/czech.html"},
};

// Each page is decoded once, at its first showing; after that a lookup hands
// out the shared text without copying it.
const QString &builtInText(QStringView resource)
{
    static QHash<QStringView, QString> decoded;
    auto page = decoded.find(resource);
    if (page == decoded.end())
        page = decoded.insert(resource, embeddedText(resource));
    return *page;
}

} // namespace

std::optional<QString> pageFor(QStringView key)
{
    for (const Entry &entry : entries) {
        if (key == entry.key)
            return builtInText(entry.resource);
    }
    return std::nullopt;
}

QString constructorGuide()
{
    return builtInText(u":/pages/constructor-guide.html");
}

QStringList keys()
{
    QStringList all;
    for (const Entry &entry : entries)
        all << entry.key.toString();
    return all;
}

} // namespace PageLibrary
