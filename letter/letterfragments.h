// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed texts of the invitation letter, numbered as the boxes of the
// data-only form Form2 that holds them. Each one opens with the line breaks
// that end the line of the field value before it, and ends with CR LF so
// that the next field value starts a line of its own. Numbers 5 and 8 are
// not part of the letter and do not exist.
#include <QString>

namespace LetterFragment {

using namespace Qt::StringLiterals;

// 0: the invitation, then the program and the download link that follows.
inline const QString Invitation =
        u" \r\n \r\n"
        u"Приглашаю Вас принять участие в ПРОЕКТЕ Tamrik — проекте, участники которого "
        u"зарабатывают, приглашая в него новых участников.\r\n"
        u"\r\n"
        u"Проект работает на собственной программе Tamrik, её можно бесплатно скачать по ссылке:"
        u"\r\n"_s;

// 1: introduces the invitation code.
inline const QString CodeIntroduction = u"  \r\n \t\r\n"
                                        u"При регистрации в программе укажите мой код приглашения:"
                                        u"\r\n"_s;

// 2: the description of the project, then the site with details that follows.
inline const QString ProjectDescription =
        u" \r\n \r\n"
        u"ПРОЕКТ Tamrik объединяет людей, которые зарабатывают в Интернете, приглашая новых "
        u"участников. Каждый участник получает свой код приглашения и передаёт его тем, кого "
        u"зовёт в проект: письмами вроде этого или со страниц собственного сайта.\r\n"
        u"\r\n"
        u"Всё нужное для работы собрано в программе Tamrik. В ней есть подробное описание "
        u"проекта и советы начинающим, конструктор, который за несколько минут делает "
        u"страницу сайта с Вашим кодом, и составитель писем для приглашений. Программа "
        u"бесплатна и не требует особых знаний.\r\n"
        u"\r\n"
        u"Чем больше людей приходит в проект по Вашему коду, тем больше Ваш доход. Начать "
        u"можно в любой день, а работать в удобное Вам время и из любого места, где есть "
        u"Интернет.\r\n"
        u"\r\n"
        u"Подробнее о проекте рассказано на сайте:"
        u"\r\n"_s;

// 3: asks the reader to download the program through the link that follows.
inline const QString DownloadRequest = u"\r\n\r\n"
                                       u"Скачайте программу Tamrik по ссылке:"
                                       u"\r\n"_s;

// 4: introduces the invitation code a second time.
inline const QString CodeReminder = u"\r\n\r\n"
                                    u"И не забудьте указать при регистрации мой код приглашения:"
                                    u"\r\n"_s;

// 6: where further answers are, ending with the reply address that follows.
inline const QString FurtherQuestions =
        u"\r\n\r\n  \r\n"
        u"Ответы на другие вопросы Вы найдёте в справке программы или получите у меня по адресу:"
        u"\r\n"_s;

// 7: the closing wish of success, before the signature.
inline const QString Farewell = u"\r\n \r\n"
                                u"УДАЧИ!"
                                u"\r\n \r\n"_s;

} // namespace LetterFragment
