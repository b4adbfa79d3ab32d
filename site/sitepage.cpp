// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/sitepage.h"

#include "site/sitetemplate.h"

#include <iterator>

using namespace Qt::StringLiterals;

QString RGB2Hex(ColourValue colour)
{
    constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
    // Digits beyond six do not fit the field: it takes the first six.
    ColourValue value = colour;
    while (value > 0xFFFFFF)
        value >>= 4;
    // The six-character field, right-justified, zeros to the left of the digits.
    char16_t field[6];
    for (int i = 5; i >= 0; --i, value >>= 4)
        field[i] = hexDigits[value & 0xF];
    // The field holds blue, green, red; the notation wants red first.
    const char16_t notation[] = {u'#', field[4], field[5], field[2], field[3], field[0], field[1]};
    return QString(reinterpret_cast<const QChar *>(notation), std::size(notation));
}

QString BuildSitePage(const SiteValues &v)
{
    using namespace SiteTemplate;
    return Text1 + v.headerText + Text2 + v.keywords + Text3 + v.description + Text4 + v.shadowSize + Text5
            + RGB2Hex(v.shadowColour) + Text6 + RGB2Hex(v.backgroundColour) + Text7 + v.borderThickness + Text8
            + v.borderThickness + Text9 + RGB2Hex(v.outerBorderColour) + Text10 + RGB2Hex(v.innerBorderColour) + Text11
            + v.headerSize + Text12 + RGB2Hex(v.headerColour) + Text13 + Text14 + v.headerText + Text15
            + RGB2Hex(v.mainTextColour) + Text16 + v.mainTextSize + Text24 + v.mainText + Text17 + v.email + Text18
            + v.email + Text19 + v.downloadLink + Text20 + v.invitationCode + Text21 + v.email + Text22 + v.email
            + Text23 + v.additionalCode + Text27;
}
