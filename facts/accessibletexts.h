// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// What screen readers read for the controls that show no text of their own.

namespace AccessibleText {

inline constexpr QStringView MainPageView = u"Страница проекта";
inline constexpr QStringView ContentArea = u"Область страниц";
inline constexpr QStringView Banner = u"Баннер: бесплатная электронная книга о заработке на платных опросах";
inline constexpr QStringView PreviewView = u"Предпросмотр сайта";
// Said when a page or the preview has been shown; %1 is the page's title.
inline constexpr QStringView PageShown = u"Показана страница: %1";
// A page's link and heading as Tab reaches them in the page's text.
inline constexpr QStringView PageLink = u"%1, ссылка";
inline constexpr QStringView PageHeading = u"%1, заголовок %2";
// A page's form control there, as %1 (its label), %2 (its kind, below);
// Enter takes the user to the page's own.
inline constexpr QStringView PageControl = u"%1, %2";
inline constexpr QStringView PageField = u"поле ввода";
inline constexpr QStringView PageButton = u"кнопка";
inline constexpr QStringView PageChoice = u"флажок";

} // namespace AccessibleText
