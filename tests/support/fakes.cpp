// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakes.h"

using namespace Qt::StringLiterals;

void FakeBrowserView::navigate(const QString &fullPath)
{
    prepare();
    navigations << fullPath;
}

void FakeBrowserView::prepare()
{
    if (engineWidget)
        return;
    engineWidget = new QWidget(this);
    engineWidget->setObjectName(objectName() + u"_engine"_s);
    engineWidget->setFocusPolicy(Qt::StrongFocus);
    engineWidget->resize(size());
    engineWidget->show();
}

Platform FakePlatform::platform()
{
    return Platform{
            shell,
            [this](QWidget *window) { return std::make_unique<FakeWindowMessages>(messages, window); },
            [this](QWidget *parent) {
                auto *browser = new FakeBrowserView(parent);
                browsers << browser;
                return browser;
            },
            [this](QWidget *) {
                auto dialog = std::make_unique<FakeColourDialog>(dialogInitialColour);
                colourDialogs << dialog.get();
                return dialog;
            },
    };
}
