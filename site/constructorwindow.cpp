#include "site/constructorwindow.h"

ConstructorWindow::ConstructorWindow(const Platform &, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form10"));
}
