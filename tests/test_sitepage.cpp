// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/sitepage.h"
#include "site/sitevalues.h"
#include "support/workdir.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// The promotional page as the site template and the eighteen values make it.
class SitePageTest : public QObject
{
    Q_OBJECT
private slots:
    void rgb2Hex_data();
    void rgb2Hex();
    void defaultPageHoldsTheLayoutValues_data();
    void defaultPageHoldsTheLayoutValues();
    void defaultPageIsTheGoldenPage();
    void emptyFieldLeavesItsNeighboursTouching_data();
    void emptyFieldLeavesItsNeighboursTouching();
    void typedTextGoesInUnchanged_data();
    void typedTextGoesInUnchanged();
};

void SitePageTest::rgb2Hex_data()
{
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<QString>("notation");
    QTest::newRow("zero") << ColourValue(0) << u"#000000"_s;
    QTest::newRow("red") << ColourValue(255) << u"#FF0000"_s;
    QTest::newRow("blue") << ColourValue(16711680) << u"#0000FF"_s;
    QTest::newRow("dark greyish blue") << ColourValue(5719601) << u"#314657"_s;
    QTest::newRow("light grey") << ColourValue(15327454) << u"#DEE0E9"_s;
    QTest::newRow("yellow") << ColourValue(65535) << u"#FFFF00"_s;
    QTest::newRow("orange, four digits") << ColourValue(33023) << u"#FF8000"_s;
    QTest::newRow("one digit") << ColourValue(0xA) << u"#0A0000"_s;
    QTest::newRow("letters are uppercase") << ColourValue(0xabcdef) << u"#EFCDAB"_s;
    QTest::newRow("white") << ColourValue(0xFFFFFF) << u"#FFFFFF"_s;
    QTest::newRow("seven digits keep the first six") << ColourValue(0x1234567) << u"#563412"_s;
    QTest::newRow("eight digits keep the first six") << ColourValue(0xFFABCDEF) << u"#CDABFF"_s;
}

void SitePageTest::rgb2Hex()
{
    QFETCH(ColourValue, colour);
    QFETCH(QString, notation);
    QCOMPARE(RGB2Hex(colour), notation);
}

void SitePageTest::defaultPageHoldsTheLayoutValues_data()
{
    QTest::addColumn<QString>("expected");
    QTest::newRow("title") << u"<title>Текст Заголовка\r\n</title>"_s;
    QTest::newRow("glow") << u".pr1 {FILTER: Glow(Strength=10, Color=#0000FF)}"_s;
    QTest::newRow("body") << u"<body bgcolor=#DEE0E9>"_s;
    QTest::newRow("outer table") << u"<table border=\"5\" width=\"5\" id=\"table1\" bordercolorlight=\"#FFFF00\" "
                                    u"bordercolordark=\"#FF8000\" style=\"border-collapse: collapse\""_s;
    QTest::newRow("header style")
            << u"FONT-SIZE: \r\n42pt; WIDTH: 764px; COLOR:#FF0000; FONT-STYLE: normal; HEIGHT: px; "
               u"FONT-VARIANT: normal\""_s;
    QTest::newRow("main text font") << u"<font color=\"#314657\" face=\"Arial\" size=\"3pt\">"_s;
    QTest::newRow("end") << u"<p align=\"center\"></p></body></html>"_s;
}

void SitePageTest::defaultPageHoldsTheLayoutValues()
{
    QFETCH(QString, expected);
    const QString page = BuildSitePage(SiteValues{});
    QVERIFY2(page.contains(expected), qPrintable(expected));
}

// The bytes index.html gets for the defaults, checked once by hand.
void SitePageTest::defaultPageIsTheGoldenPage()
{
    QFile golden(QFINDTESTDATA("data/default-site-page.html"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(cp1251Line(BuildSitePage(SiteValues{})), golden.readAll());
}

void SitePageTest::emptyFieldLeavesItsNeighboursTouching_data()
{
    QTest::addColumn<QString SiteValues::*>("field");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("e-mail") << &SiteValues::email
                            << QStringList{u" <A href=\"mailto:\"></A></FONT><B>"_s,
                                           u"&nbsp;<A href=\"mailto:\r\n\"></A></FONT></TD>"_s};
    QTest::newRow("invitation code") << &SiteValues::invitationCode
                                     << QStringList{u"size=\"104\" value=\"\r\n\"></P>"_s};
    QTest::newRow("additional code") << &SiteValues::additionalCode
                                     << QStringList{u"<p align=\"center\"></p></body></html>"_s};
    QTest::newRow("header text") << &SiteValues::headerText
                                 << QStringList{u"<title></title>"_s, u"<P align=center></P></DIV></h1>"_s};
    QTest::newRow("border thickness") << &SiteValues::borderThickness
                                      << QStringList{u"<table border=\"\" width=\"\" id=\"table1\""_s};
}

void SitePageTest::emptyFieldLeavesItsNeighboursTouching()
{
    QFETCH(QString SiteValues::*, field);
    QFETCH(QStringList, expected);
    SiteValues values;
    values.*field = QString();
    const QString page = BuildSitePage(values);
    for (const QString &piece : expected)
        QVERIFY2(page.contains(piece), qPrintable(piece));
}

void SitePageTest::typedTextGoesInUnchanged_data()
{
    QTest::addColumn<QString SiteValues::*>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quote ends the attribute early") << &SiteValues::downloadLink << u"http://a.example/\"x"_s
                                                    << u"<a href=\"http://a.example/\"x\">скачать</a>"_s;
    QTest::newRow("markup in the main text")
            << &SiteValues::mainText << u"<b>жирно</b> & <i>"_s << u"size=\"3pt\"><b>жирно</b> & <i></font>"_s;
    QTest::newRow("counter in the additional code")
            << &SiteValues::additionalCode << u"<img src=\"counter.gif\">\r\n<a href=x>"_s
            << u"<p align=\"center\"><img src=\"counter.gif\">\r\n<a href=x></p></body></html>"_s;
    QTest::newRow("unlisted header size") << &SiteValues::headerSize << u"300"_s << u"FONT-SIZE: \r\n300pt;"_s;
    QTest::newRow("header size that is no number")
            << &SiteValues::headerSize << u"огромный"_s << u"FONT-SIZE: \r\nогромныйpt;"_s;
    QTest::newRow("spaces are kept") << &SiteValues::shadowSize << u" 7 "_s << u"Glow(Strength= 7 , Color="_s;
}

void SitePageTest::typedTextGoesInUnchanged()
{
    QFETCH(QString SiteValues::*, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    SiteValues values;
    values.*field = typed;
    const QString page = BuildSitePage(values);
    QVERIFY2(page.contains(expected), qPrintable(page));
}

QTEST_GUILESS_MAIN(SitePageTest)
#include "test_sitepage.moc"
