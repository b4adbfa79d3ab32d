// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textfile.h"

#include "files/filesystem.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace {

// errno right after a failed call says why; where the platform leaves it
// unset, Qt's own words are the best there is.
FileOutcome failedBecause(const QString &path, int errorNumber, const QFileDevice &file)
{
    return FileOutcome::failure(path, errorNumber ? systemErrorReason(errorNumber) : file.errorString());
}

FileOutcome writeAll(const QString &path, QFileDevice &file, const QByteArray &bytes)
{
    errno = 0;
    if (file.write(bytes) != bytes.size())
        return failedBecause(path, errno, file);
    return FileOutcome::success();
}

// Devices such as /dev/full have no directory to hold a temporary file.
FileOutcome writeInPlace(const QString &path, const QString &device, const QByteArray &bytes)
{
    QFile file;
    const FileOutcome opened = openDevice(path, device, file);
    return opened.ok() ? writeAll(path, file, bytes) : opened;
}

// Unbuffered, so that write() reports what reached the file: a buffered
// write that a full disk cut short would only fail unseen at close.
FileOutcome writeThroughTemporary(const QString &path, const QString &target, const QByteArray &bytes)
{
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failedBecause(path, errno, file);
    if (FileOutcome written = writeAll(path, file, bytes); !written.ok())
        return written;
    errno = 0;
    if (!file.commit())
        return failedBecause(path, errno, file);
    return FileOutcome::success();
}

} // namespace

FileOutcome WriteEncodedFile(const QString &path, const QByteArray &bytes)
{
    const WritePlace place = examineWritePlace(path);
    switch (place.kind) {
    case WritePlace::Kind::Refused:
        return FileOutcome::failure(path, place.reason);
    case WritePlace::Kind::Device:
        return writeInPlace(path, place.target, bytes);
    case WritePlace::Kind::Replace:
        break;
    }
    return writeThroughTemporary(path, place.target, bytes);
}

TextFileResult WriteTextFile(const QString &path, const QString &text, Cp1251::Fallback fallback)
{
    Cp1251::Encoded encoded = Cp1251::encode(text, fallback);
    encoded.bytes.append("\r\n");
    return {WriteEncodedFile(path, encoded.bytes), encoded.unencodable};
}
