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

} // namespace AccessibleText
