#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Makes a fresh temporary directory the current one for the life of the
// object, since the program writes its files into the current directory.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QByteArray read(const QString &name) const;

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// The bytes WriteTextFile gives for text: windows-1251 and CR LF.
QByteArray cp1251Line(const QString &text);

// Whether the process can ignore permission bits (root can).
bool permissionBitsAreIgnored();
