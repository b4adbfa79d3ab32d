#pragma once

#include "common/platform.h"

#include <QWidget>

// Form9, the letter composer. (Placeholder until the composer lands.)
class ComposerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ComposerWindow(const Platform &platform, QWidget *parent = nullptr);
};
