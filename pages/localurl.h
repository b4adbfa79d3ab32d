// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

// A local path as the browser needs it. Paths built as "directory + separator
// + name" hold two separators at the root ("//infa.html"), which QUrl would
// read as a host name; cleaning the path first keeps it a file.
QUrl localFileUrl(const QString &fullPath);
