// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/colourvalue.h"
#include "site/sitevalues.h"

#include <QString>

// "#" and six uppercase hexadecimal digits, red first. The colour's digits
// are set right-justified into a six-place field of zeros; a value of more
// than six digits leaves its first six, as the field holds no more.
QString RGB2Hex(ColourValue colour);

// The promotional page: the site template joined with the values, in their
// fixed order, with nothing escaped, trimmed or checked. The text has no
// line break of its own at its end.
QString BuildSitePage(const SiteValues &values);
