// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/pagefonts.h"

#include "common/fontstandins.h"

#include <QFontDatabase>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

void useChromiumDefaults([[maybe_unused]] QWebEngineSettings &settings)
{
#ifndef Q_OS_WIN
    static constexpr std::pair<QWebEngineSettings::FontFamily, const char16_t *> chromiumDefaults[] = {
        {QWebEngineSettings::StandardFont, u"Times New Roman"},
        {QWebEngineSettings::SerifFont, u"Times New Roman"},
        {QWebEngineSettings::SansSerifFont, u"Arial"},
        {QWebEngineSettings::FixedFont, u"Monospace"},
    };
    for (const auto &[font, family] : chromiumDefaults)
        settings.setFontFamily(font, QString::fromUtf16(family));
#endif
}

// Empty where Verdana is there (Windows).
QString verdanaStandInSource()
{
    const auto verdana = std::find_if(std::begin(FontStandInTable), std::end(FontStandInTable),
                                      [](const FontStandIns &entry) { return entry.windowsFamily == u"Verdana"_s; });
    const QString missing = QString::fromUtf16(verdana->windowsFamily);
    if (QFontDatabase::hasFamily(missing))
        return {};
    // Each face by its full name, as DejaVu names them: one face for all
    // would be made bold and slanted by the engine, wider than the real ones.
    return uR"(for (const [face, descriptors] of [
    ['', {}], [' Bold', {weight: 'bold'}], [' Oblique', {style: 'italic'}],
    [' Bold Oblique', {weight: 'bold', style: 'italic'}]])
  document.fonts.add(new FontFace('%1', `local("%2${face}")`, descriptors));)"_s
            .arg(missing, QString::fromUtf16(verdana->first));
}

} // namespace

void usePageFonts(QWebEnginePage &page)
{
    useChromiumDefaults(*page.settings());
    const QString standIn = verdanaStandInSource();
    if (standIn.isEmpty())
        return;
    // Before the page's scripts and first paint, in the page's own world:
    // a world of its own would give every page a script context of its own
    // to set up, 3-4 ms of each preview refresh. Its names stay in the loop.
    QWebEngineScript script;
    script.setName(u"font stand-ins"_s);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(standIn);
    page.scripts().insert(script);
}
