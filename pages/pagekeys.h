// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// The keys of the built-in pages. A key is a fixed text, compared exactly;
// it is not always the caption of the control that shows the page.
namespace PageKey {
inline constexpr QStringView AboutProject = u"О проекте";
inline constexpr QStringView WebMoney = u"О webmoney"; // Cyrillic О, Latin webmoney
inline constexpr QStringView Earn = u"Заработать";
inline constexpr QStringView NextSteps = u"Что дальше";
inline constexpr QStringView OwnSite = u"Свой сайт";
inline constexpr QStringView ActiveAds = u"САР"; // Cyrillic Es, A, Er
inline constexpr QStringView Soft = u"Софт";
inline constexpr QStringView Questions = u"Вопросы?";
inline constexpr QStringView Newsletter = u"Рассылка";
inline constexpr QStringView Useful = u"Полезности";
inline constexpr QStringView Bonuses = u"Бонусы";
inline constexpr QStringView Czech = u"Чехия";
} // namespace PageKey
