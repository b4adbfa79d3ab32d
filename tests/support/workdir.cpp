#include "support/workdir.h"

#include "common/cp1251.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

WorkDir::WorkDir()
    : m_previous(QDir::currentPath())
{
    Q_ASSERT(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(m_previous);
}

QByteArray WorkDir::read(const QString &name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray cp1251Line(const QString &text)
{
    return Cp1251::encode(text, Cp1251::Fallback::CharacterReference).bytes + "\r\n";
}

bool permissionBitsAreIgnored()
{
#ifdef Q_OS_UNIX
    return geteuid() == 0;
#else
    return false;
#endif
}
