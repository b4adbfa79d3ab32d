#pragma once

#include "common/platform.h"

#include <QWidget>

// Form10, the site constructor. (Placeholder until the constructor lands.)
class ConstructorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ConstructorWindow(const Platform &platform, QWidget *parent = nullptr);
};
