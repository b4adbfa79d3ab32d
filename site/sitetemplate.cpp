// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/sitetemplate.h"

#include "facts/addresses.h"
#include "files/embeddedtext.h"

using namespace Qt::StringLiterals;

namespace SiteTemplate {
namespace {

// The page's own sentences, each broken across two source lines by a CR LF.
const QString ReadyAfterInstalling =
        u"Программа готова к работе сразу после скачивания и установки, а при регистрации\r\n"
        u"в ней укажите код приглашения, который Вы видите ниже."_s;
const QString HowItWorks = u"Узнать, как работает программа, Вы можете из её встроенной справки\r\n"
                           u"или по ссылке ниже:"_s;
const QString LearnMore = u"УЗНАТЬ\r\nПОДРОБНЕЕ"_s;
const QString DetailsInHelp = u"Подробное описание программы находится\r\n"
                              u"в её встроенной справке."_s;
const QString InvitationCodeCaption = u"При регистрации в программе Tamrik укажите\r\n"
                                      u"код приглашения из поля ниже:"_s;
const QString WriteWithQuestions = u"Если у Вас возникли вопросы о скачивании, установке или работе с программой,\r\n"
                                   u"пишите мне по адресу: "_s;

QString creditLine()
{
    const QString site = Address::SITE.toString();
    return u"Сайт создан программой проекта Tamrik: <a href=\""_s + site + u"\">"_s + site + u"</a>"_s;
}

} // namespace

const QString Text1 =
        u"<html><head><meta http-equiv=\"Content-Language\" content=\"ru\"><meta http-equiv=\"Content-Type\" "
        u"content=\"text/html; charset=windows-1251\"><title>"_s;
const QString Text2 = u"</title><meta name=\"keywords\" content=\""_s;
const QString Text3 = u"\"><meta name=\"description\" content=\""_s;
const QString Text4 = u"\"><STYLE type=text/css>.pr1 {FILTER: Glow(Strength="_s;
const QString Text5 = u", Color="_s;
const QString Text6 = u")}</STYLE><STYLE type=text/css>.pr2 {\tFILTER: Glow(Strength=12, Color=\"red\")}</STYLE>"
                      u"<STYLE type=text/css>.pr3 {\t\r\n"
                      u"FILTER: Glow(Strength=10, Color=\"yellow\")</STYLE></head><body bgcolor="_s;
const QString Text7 = u"><div align=\"center\">\t<table border=\""_s;
const QString Text8 = u"\" width=\""_s;
const QString Text9 = u"\" id=\"table1\" bordercolorlight=\""_s;
const QString Text10 = u"\" bordercolordark=\""_s;
const QString Text11 = u"\" style=\"border-collapse: collapse\" bordercolor=\"#FF0000\" bgcolor=\"#F7F7F7\"><tr><td>"
                       u"<div align=\"center\"><TABLE cellSpacing=1 \r\n"
                       u"borderColorDark=#ffff00 width=\"100%\" borderColorLight=#ff0000 border=1 id=\"table2\"><TBODY>"
                       u"<TR><TD width=\"100%\" colspan=\"2\"><h1 \r\n"
                       u"align=\"center\"><DIV class=pr1 style=\"FONT-WEIGHT: bold; FONT-SIZE: \r\n"_s;
const QString Text12 = u"pt; WIDTH: 764px; COLOR:"_s;
const QString Text13 = u"; FONT-STYLE: normal; HEIGHT: "_s;
const QString Text14 = u"px; FONT-VARIANT: normal\" align=center><P align=center>"_s;
const QString Text15 = u"</P></DIV></h1><font color=\""_s;
const QString Text16 = u"\" face=\"Arial\" size=\""_s;
const QString Text24 = u"pt\">"_s;
const QString Text17 = u"</font>\t<p>&nbsp;</TD></TR><TR><TD width=\"47%\"><P align=center><font face=\"Arial\">"
                       u"Прямо сейчас и совершенно\tбесплатно Вы можете скачать программу; или запросить её по почте"
                       u"</font><FONT face=Arial size=3> <A href=\"mailto:"_s;
const QString Text18 = u"\">"_s;
const QString Text19 = u"</A></FONT><B><DIV class=pr2 style=\"FONT-WEIGHT: bold; FONT-SIZE: 28pt;  COLOR: blue; "
                       u"FONT-STYLE: normal; HEIGHT: 13px; FONT-VARIANT: normal; width:462px\" align=center>"
                       u"<P align=center><a href=\""_s;
const QString Text20 = u"\">скачать</a></P></DIV><p align=\"center\"><FONT face=Arial color= #ff0000 size=2>"_s
        + ReadyAfterInstalling
        + u"</FONT></p></P></TD><TD width=\"52%\"><P \r\n"
          u"align=center><FONT face=Arial size=3>"_s
        + HowItWorks
        + u"</FONT></P><B><DIV class=pr3 style=\"FONT-WEIGHT: bold; FONT-SIZE: 14pt;  COLOR: blue; \r\n"
          u"FONT-STYLE: normal; HEIGHT: 13px; FONT-VARIANT: normal; width:462px\" align=center>"
          u"<P align=center><a href=\"about.htm\">"_s
        + LearnMore + u"</a></P></DIV><p align=\"center\"><B><FONT face=Arial color=#ff0000 size=2>"_s + DetailsInHelp
        + u"</FONT></B></p></P></TD></TR><TR><TD width=\"100%\" colSpan=2 height=\"60\"><P \r\n"
          u"align=center><FONT face=Arial size=2><B>"_s
        + InvitationCodeCaption
        + u"</B></FONT></P><P \r\n"
          u"align=center><input type=\"text\" name=\"T1\" size=\"104\" value=\"\r\n"_s;
const QString Text21 = u"\"></P></TD></TR><TR><TD width=\"100%\" colspan=\"2\">"_s + WriteWithQuestions
        + u"<FONT face=Arial size=3> &nbsp;<A href=\"mailto:\r\n"_s;
const QString Text22 = u"\">"_s;
const QString Text23 = u"</A></FONT></TD></TR></TBODY></TABLE></div></td></tr></table></div><p align=\"right\">"
                       u"<font color=\"#00FFFF\" size=\"1\"><span lang=\"en-us\">"_s
        + creditLine() + u"</font></p><p align=\"center\">"_s;
const QString Text27 = u"</p></body></html>"_s;

QString aboutPage()
{
    QString page = embeddedText(u":/site/about.htm");
    // The source file ends its last line as text files do; the page itself
    // ends at "</html>", and the writer adds the file's final CR LF.
    if (page.endsWith(u"\r\n"_s))
        page.chop(2);
    return page;
}

} // namespace SiteTemplate
