// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/fonts.h"

#include <QStringList>

namespace {

struct StandIns {
    const char16_t *layoutFamily;
    const char16_t *first;
    const char16_t *second;
};

QStringList familiesFor(const QString &layoutFamily)
{
#ifndef Q_OS_WIN // on Windows the layouts' own fonts are there
    // Liberation matches Arial's metrics; DejaVu Sans is as wide as Verdana.
    static constexpr StandIns table[] = {
        {u"MS Sans Serif", u"Liberation Sans", u"DejaVu Sans"},
        {u"Tahoma", u"Liberation Sans", u"DejaVu Sans"},
        {u"Arial", u"Liberation Sans", u"DejaVu Sans"},
        {u"Arial Narrow", u"Liberation Sans Narrow", u"DejaVu Sans Condensed"},
        {u"Verdana", u"DejaVu Sans", u"Liberation Sans"},
        {u"MS Serif", u"Liberation Serif", u"DejaVu Serif"},
    };
    for (const StandIns &entry : table) {
        if (layoutFamily == entry.layoutFamily)
            return {QString::fromUtf16(entry.first), QString::fromUtf16(entry.second), layoutFamily};
    }
#endif
    return {layoutFamily};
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
