// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/fileoutcome.h"

#include <QString>

class QFile;

// The parts of writing a file that differ from one platform to another.

// What stands where a file is about to be written, and where its content goes.
struct WritePlace {
    enum class Kind {
        Replace, // nothing yet, or a regular file of the user's: a new file is renamed over it
        Device,  // such as /dev/full: written in place, never waited on
        Refused, // `reason` says why
    };
    Kind kind;
    QString target; // the final target of a link, or the path itself
    QString reason;
};

// Looks at path without opening it: a FIFO or a device that waits would
// stop the program at the open.
WritePlace examineWritePlace(const QString &path);

// Opens the device found by examineWritePlace for unbuffered writing that
// never waits; path is the name the participant knows it by.
FileOutcome openDevice(const QString &path, const QString &device, QFile &file);

// The current directory's full path, also after it has been deleted.
QString currentDirectoryPath();

// The error number's own name ("ENOMEM"), which a helper can look up, never
// the system's English description of it; the number itself where the
// system names none.
QString errorNumberName(int errorNumber);
