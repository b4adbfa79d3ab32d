// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/fonts.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct StandIns {
    const char16_t *layoutFamily;
    const char16_t *first;
    const char16_t *second;
};

// Liberation matches Arial's metrics; DejaVu Sans is as wide as Verdana.
constexpr StandIns standInTable[] = {
    {u"MS Sans Serif", u"Liberation Sans", u"DejaVu Sans"},
    {u"Tahoma", u"Liberation Sans", u"DejaVu Sans"},
    {u"Arial", u"Liberation Sans", u"DejaVu Sans"},
    {u"Arial Narrow", u"Liberation Sans Narrow", u"DejaVu Sans Condensed"},
    {u"Verdana", u"DejaVu Sans", u"Liberation Sans"},
    {u"MS Serif", u"Liberation Serif", u"DejaVu Serif"},
};

QStringList familiesFor(const QString &layoutFamily)
{
#ifdef Q_OS_WIN
    return {layoutFamily};
#else
    const auto entry = std::find_if(std::begin(standInTable), std::end(standInTable),
                                    [&](const StandIns &s) { return layoutFamily == s.layoutFamily; });
    if (entry == std::end(standInTable))
        return {layoutFamily};
    return {QString::fromUtf16(entry->first), QString::fromUtf16(entry->second), layoutFamily};
#endif
}

} // namespace

QFont layoutFont(const QString &family, qreal points, bool bold, bool underline)
{
    QFont font;
    font.setFamilies(familiesFor(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
