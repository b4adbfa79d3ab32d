// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/localurl.h"

#include <QDir>

QUrl localFileUrl(const QString &fullPath)
{
    return QUrl::fromLocalFile(QDir::cleanPath(fullPath));
}
