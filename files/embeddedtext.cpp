// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/embeddedtext.h"

#include <QFile>

// Reads the resource in one go and decodes it; after a failed open, readAll() yields no bytes.
QString embeddedText(QStringView resource)
{
    QFile file(resource.toString());
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT_X(opened, qPrintable(file.fileName()), "a built-in text is missing from the resources");
    return QString::fromUtf8(file.readAll());
}
