// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/messagebox.h"

#include "platform/qtplatform.h"

#include <QMessageBox>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

QString messageBoxOverflow(const QString &text)
{
    const auto box = QtMessages(nullptr).box(text);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return u"the box was never shown"_s;
    // The box itself, without the frame: on a small screen Qt makes a box
    // of unbreakable text exactly as wide as the screen.
    const QSize size = box->size();
    const QSize screen = box->screen()->availableGeometry().size();
    if (size.width() <= screen.width() && size.height() <= screen.height())
        return QString();
    return u"a box of %1×%2 on a screen of %3×%4"_s.arg(size.width())
            .arg(size.height())
            .arg(screen.width())
            .arg(screen.height());
}
