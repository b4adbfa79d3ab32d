#include "common/localurl.h"

#include <QDir>

QUrl localFileUrl(const QString &fullPath)
{
    return QUrl::fromLocalFile(QDir::cleanPath(fullPath));
}
