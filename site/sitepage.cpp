#include "site/sitepage.h"

#include "site/sitetemplate.h"

using namespace Qt::StringLiterals;

QString RGB2Hex(ColourValue colour)
{
    constexpr int fieldWidth = 6;
    const QString digits = QString::number(colour, 16).toUpper();
    const QString field = digits.size() > fieldWidth ? digits.left(fieldWidth)
                                                     : digits.rightJustified(fieldWidth, u'0');
    // The field holds blue, green, red; the notation wants red first.
    return u'#' + field.mid(4, 2) + field.mid(2, 2) + field.mid(0, 2);
}

QString BuildSitePage(const SiteValues &v)
{
    using namespace SiteTemplate;
    return Text1 + v.headerText + Text2 + v.keywords + Text3 + v.description
         + Text4 + v.shadowSize + Text5 + RGB2Hex(v.shadowColour)
         + Text6 + RGB2Hex(v.backgroundColour)
         + Text7 + v.borderThickness + Text8 + v.borderThickness
         + Text9 + RGB2Hex(v.outerBorderColour) + Text10 + RGB2Hex(v.innerBorderColour)
         + Text11 + v.headerSize + Text12 + RGB2Hex(v.headerColour) + Text13 + Text14 + v.headerText
         + Text15 + RGB2Hex(v.mainTextColour) + Text16 + v.mainTextSize + Text24 + v.mainText
         + Text17 + v.email + Text18 + v.email + Text19 + v.downloadLink
         + Text20 + v.invitationCode
         + Text21 + v.email + Text22 + v.email
         + Text23 + v.additionalCode + Text27;
}
