// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pagenotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

using namespace Qt::StringLiterals;

namespace {

QAccessibleInterface *noticeInterface(const QString &className, QObject *object)
{
    if (className == u"PageNotice"_s)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

PageNotice::PageNotice(QWidget *parent) : QWidget(parent)
{
    static const bool installed = (QAccessible::installFactory(noticeInterface), true);
    Q_UNUSED(installed);
    setObjectName(u"pageNotice"_s);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// A notification is spoken as it comes into view (Orca 43 and 48 both).
void PageNotice::announce(const QString &text)
{
    setAccessibleName(text);
    hide();
    lower();
    show();
}
