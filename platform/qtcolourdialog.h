// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/seams.h"

#include <QColor>
#include <QPointer>

class QColorDialog;
class QWidget;

// CD1 as Qt's own colour dialog (the native one is unreliable here). One
// dialog serves all the colour boxes for the life of its window, made when
// it is first asked for: Qt's dialog reads its icons at construction, which
// loads every image plugin (on Debian 13 the PDF one with 35 libraries),
// and a window that never asks for a colour need not pay that. It opens on
// the colour last confirmed in it and, after a cancel, still reports that
// colour, as a colour dialog's current colour stays unchanged by a cancel.
class QtColourDialog : public ColourDialog
{
public:
    explicit QtColourDialog(QWidget *parent);
    ~QtColourDialog() override;

    ColourValue run() override;

private:
    QColorDialog &dialog();

    QPointer<QWidget> m_parent;
    QPointer<QColorDialog> m_dialog;
    QColor m_confirmed;
};
