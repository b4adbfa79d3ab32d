#include "support/fakes.h"

ColourValue FakeColourDialog::run()
{
    ++runs;
    if (!confirmations.isEmpty())
        m_current = confirmations.takeFirst();
    return m_current;
}

Platform FakePlatform::platform()
{
    return Platform{
        shell,
        messages,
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
