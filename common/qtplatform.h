#pragma once

#include "common/seams.h"

class QWidget;

// The real forms of the seams.

class QtMessages : public Messages
{
public:
    void show(const QString &text) override;
};

// QDesktopServices: addresses go to the default browser, files to the
// application registered for them.
class QtShell : public Shell
{
public:
    void open(const QString &target) override;
};
