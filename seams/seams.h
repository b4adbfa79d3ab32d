// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/colourvalue.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program reaches the platform only through these small interfaces, so
// that the text logic stays free of widgets and tests can stand in for them.

// Pages reach a browser by way of one file, infa.html in the current
// directory, which the main window and the site constructor share.
inline constexpr QStringView ViewerFileName = u"infa.html";
// What it holds, as a browser is told it.
inline constexpr QByteArrayView ViewerFileType = "text/html;charset=windows-1251";

// An embedded web browser, of which only "navigate to a local file" is used.
class Browser
{
public:
    virtual ~Browser() = default;
    // fullPath is the file's full path exactly as the program built it.
    virtual void navigate(const QString &fullPath) = 0;
};

// Modal message box with an OK button only, captioned with the program's title.
class Messages
{
public:
    virtual ~Messages() = default;
    virtual void show(const QString &text) = 0;
};

// The shell's "open": a web address in the default browser, or a file
// (relative names resolve against the current directory) in its default
// application. An address comes encoded (QUrl::FullyEncoded), so that "%20"
// in it stays as it was. Whether it worked is not examined.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual void open(const QString &target) = 0;
};

// The colour dialog: shown modally; afterwards its current colour is read,
// whether the participant confirmed a colour or cancelled.
class ColourDialog
{
public:
    virtual ~ColourDialog() = default;
    virtual ColourValue run() = 0;
};
