// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fonts.h"

#include "facts/fontstandins.h"

#include <QStringList>

namespace {

QStringList familiesFor(const QString &layoutFamily)
{
#ifndef Q_OS_WIN // on Windows the layouts' own fonts are there
    // The name must match exactly; one that is not in the table is asked for as it stands.
    for (const FontStandIns &entry : FontStandInTable) {
        if (layoutFamily == entry.windowsFamily)
            return {entry.first.toString(), entry.second.toString(), layoutFamily};
    }
#endif
    return {layoutFamily};
}

} // namespace

QFont layoutFont(const QString &family, qreal points, bool bold, bool underline)
{
    QFont font;
    // Qt takes the families in order, so the layout's own name is only the last resort.
    font.setFamilies(familiesFor(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
