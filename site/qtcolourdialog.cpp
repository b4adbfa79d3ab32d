#include "site/qtcolourdialog.h"

QtColourDialog::QtColourDialog(QWidget *parent)
    : m_parent(parent)
{
}

ColourValue QtColourDialog::run()
{
    return 0;
}
