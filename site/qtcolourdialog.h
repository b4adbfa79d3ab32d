#pragma once

#include "common/seams.h"

class QColorDialog;
class QWidget;

// CD1 as Qt's own colour dialog. (Placeholder until the constructor lands.)
class QtColourDialog : public ColourDialog
{
public:
    explicit QtColourDialog(QWidget *parent);
    ColourValue run() override;

private:
    QWidget *m_parent;
};
