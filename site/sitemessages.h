// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// What the site constructor tells the participant when it writes a site.
// %1 is the project name as typed, or the full path in question; %2 is the
// reason, in the words of systemErrorReason.
namespace SiteMessage {

inline constexpr QStringView NameMissing = u"Введите название нового проекта";
inline constexpr QStringView NameTaken = u"дирректория с именем %1 уже существует";
inline constexpr QStringView Created = u"Сайт успешно создан. Он находится в дирректории %1 текущей папки проекта.";
// The line under Created: the current folder is not always one the
// participant chose (started from the menu, it is the program's folder in
// their documents), so the folder's full path follows.
inline constexpr QStringView CreatedAt = u"Полный путь к папке сайта: %1";

inline QString created(const QString &projectName, const QString &fullPath)
{
    return Created.arg(projectName) + u'\n' + CreatedAt.arg(fullPath);
}

// A name the participant could neither see nor type as a folder's name.
// %1 names the character: its code point, and what it is for the three that
// a paste brings in.
inline constexpr QStringView NameHasControl =
        u"В названии проекта есть управляющий символ %1: в имени папки его не видно и не набрать. "
        u"Уберите его из названия.";
inline constexpr QStringView LineFeed = u"перевод строки";
inline constexpr QStringView CarriageReturn = u"возврат каретки";
inline constexpr QStringView Tab = u"табуляция";
inline constexpr QStringView NameOnlySpaces =
        u"Название проекта состоит из одних пробелов: у такой папки не было бы видимого имени. "
        u"Введите название.";

inline constexpr QStringView CannotTestName = u"Не удалось проверить, свободно ли имя «%1»: %2.";
inline constexpr QStringView CannotMakeDirectory = u"Не удалось создать папку «%1»: %2.";

} // namespace SiteMessage
