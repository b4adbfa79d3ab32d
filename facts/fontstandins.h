// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// The Windows fonts that the layouts and the built-in pages name, and the
// fonts of the same metrics, with Cyrillic letters, that stand in for them
// where they are missing. Liberation matches Arial's metrics; DejaVu Sans is
// as wide as Verdana.
struct FontStandIns {
    QStringView windowsFamily;
    QStringView first;
    QStringView second;
};

inline constexpr FontStandIns FontStandInTable[] = {
        {u"MS Sans Serif", u"Liberation Sans", u"DejaVu Sans"},
        {u"Tahoma", u"Liberation Sans", u"DejaVu Sans"},
        {u"Arial", u"Liberation Sans", u"DejaVu Sans"},
        {u"Arial Narrow", u"Liberation Sans Narrow", u"DejaVu Sans Condensed"},
        {u"Verdana", u"DejaVu Sans", u"Liberation Sans"},
        {u"MS Serif", u"Liberation Serif", u"DejaVu Serif"},
};
