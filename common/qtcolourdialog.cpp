// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtcolourdialog.h"

#include "common/qtcolours.h"

#include <QColorDialog>

namespace {

// The colour reported after a cancel when nothing was confirmed yet.
constexpr QRgb InitialColour = 0xFF000000; // black

} // namespace

QtColourDialog::QtColourDialog(QWidget *parent)
    : m_dialog(new QColorDialog(parent))
    , m_confirmed(QColor::fromRgb(InitialColour))
{
    m_dialog->setOption(QColorDialog::DontUseNativeDialog);
}

QtColourDialog::~QtColourDialog()
{
    delete m_dialog;
}

ColourValue QtColourDialog::run()
{
    // Qt's dialog keeps whatever was clicked before a cancel as its current
    // colour, so the confirmed colour is kept here.
    m_dialog->setCurrentColor(m_confirmed);
    if (m_dialog->exec() == QDialog::Accepted)
        m_confirmed = m_dialog->selectedColor();
    return toColourValue(m_confirmed);
}
