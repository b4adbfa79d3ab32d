// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/accessibility.h"

#include "widgets/linkbutton.h"

#include <QAccessibleWidget>
#include <QFrame>

using namespace Qt::StringLiterals;

namespace {

class AccessibleLink : public QAccessibleWidget
{
public:
    explicit AccessibleLink(LinkButton *label) : QAccessibleWidget(label, QAccessible::Link) { }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            static_cast<LinkButton *>(widget())->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

bool isFrameWindow(const QWidget *widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Tool);
}

// Qt asks with each class name of the object in turn, most derived first;
// a window made of a plain QWidget reaches the name "QWidget" with nothing
// more specific found for it (dialogs and message boxes are found earlier).
// The name alone says what the object is, so the object is only touched
// once the name is one of ours: Qt asks for the engine's own objects too.
QAccessibleInterface *programInterface(const QString &className, QObject *object)
{
    if (className == u"LinkButton"_s)
        return new AccessibleLink(static_cast<LinkButton *>(object));
    if (className == u"QWidget"_s && isFrameWindow(static_cast<QWidget *>(object)))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // Qt gives a plain QFrame the role of a border, which the accessibility
    // bus calls a frame, as it calls a window: the page area is a panel.
    if (className == u"QFrame"_s && object->metaObject() == &QFrame::staticMetaObject)
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    QAccessible::installFactory(programInterface);
}
