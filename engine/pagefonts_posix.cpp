// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pagefonts.h"

#include "facts/fontstandins.h"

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

void useChromiumDefaults(QWebEngineSettings &settings)
{
    static constexpr std::pair<QWebEngineSettings::FontFamily, QStringView> chromiumDefaults[] = {
            {QWebEngineSettings::StandardFont, u"Times New Roman"},
            {QWebEngineSettings::SerifFont, u"Times New Roman"},
            {QWebEngineSettings::SansSerifFont, u"Arial"},
            {QWebEngineSettings::FixedFont, u"Monospace"},
    };
    for (const auto &[font, family] : chromiumDefaults)
        settings.setFontFamily(font, family.toString());
}

// Empty where Verdana is there.
QString verdanaStandInSource()
{
    const auto verdana = std::find_if(std::begin(FontStandInTable), std::end(FontStandInTable),
                                      [](const FontStandIns &entry) { return entry.windowsFamily == u"Verdana"; });
    const QString missing = verdana->windowsFamily.toString();
    if (QFontDatabase::hasFamily(missing))
        return {};
    // Each face by its full name, as DejaVu names them: one face for all
    // would be made bold and slanted by the engine, wider than the real ones.
    return uR"(for (const [face, descriptors] of [
    ['', {}], [' Bold', {weight: 'bold'}], [' Oblique', {style: 'italic'}],
    [' Bold Oblique', {weight: 'bold', style: 'italic'}]])
  document.fonts.add(new FontFace('%1', `local("%2${face}")`, descriptors));)"_s.arg(missing, verdana->first);
}

} // namespace

void usePageFonts(QWebEnginePage &page)
{
    useChromiumDefaults(*page.settings());
    const QString standIn = verdanaStandInSource();
    if (standIn.isEmpty())
        return;
    // Before the page's scripts and first paint, so in the page's own world:
    // nothing of the page can have touched FontFace yet, and its names stay
    // in the loop. A world of its own would give every renderer a second
    // script context (2 MB with Qt 6.4, 4 MB with 6.8) and every page 3-4 ms
    // of setting it up.
    QWebEngineScript script;
    script.setName(u"font stand-ins"_s);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(standIn);
    page.scripts().insert(script);
}
