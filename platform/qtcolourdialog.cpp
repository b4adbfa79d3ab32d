// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtcolourdialog.h"

#include "platform/qtcolours.h"

#include <QColorDialog>

namespace {

// The colour reported after a cancel when nothing was confirmed yet.
constexpr QRgb InitialColour = 0xFF000000; // black

} // namespace

QtColourDialog::QtColourDialog(QWidget *parent) : m_parent(parent), m_confirmed(QColor::fromRgb(InitialColour)) { }

QtColourDialog::~QtColourDialog()
{
    delete m_dialog;
}

QColorDialog &QtColourDialog::dialog()
{
    if (!m_dialog) {
        m_dialog = new QColorDialog(m_parent);
        m_dialog->setOption(QColorDialog::DontUseNativeDialog);
    }
    return *m_dialog;
}

ColourValue QtColourDialog::run()
{
    // Qt's dialog keeps whatever was clicked before a cancel as its current
    // colour, so the confirmed colour is kept here.
    QColorDialog &shown = dialog();
    shown.setCurrentColor(m_confirmed);
    if (shown.exec() == QDialog::Accepted)
        m_confirmed = shown.selectedColor();
    return toColourValue(m_confirmed);
}
