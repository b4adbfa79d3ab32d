#include "letter/composerwindow.h"

ComposerWindow::ComposerWindow(const Platform &, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form9"));
}
