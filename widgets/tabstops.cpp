// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tabstops.h"

#include <QWidget>

namespace {

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(widget->window());
}

// The stop itself, or the first of its children that takes Tab focus.
QWidget *focusTarget(QWidget *stop)
{
    if (!stop->isEnabled() || !stop->isVisibleTo(stop->window()))
        return nullptr;
    if (takesTabFocus(stop))
        return stop;
    for (QWidget *child : stop->findChildren<QWidget *>()) {
        if (takesTabFocus(child))
            return child;
    }
    return nullptr;
}

// A screen reader announces the widget that has the focus: the child, or
// the widget it hands its focus on to.
void lendAccessibleName(const QWidget *stop, QWidget *child)
{
    for (QWidget *widget = child; widget; widget = widget->focusProxy()) {
        if (widget->accessibleName().isEmpty())
            widget->setAccessibleName(stop->accessibleName());
    }
}

qsizetype stopHolding(const QList<QWidget *> &stops, const QWidget *focused)
{
    for (qsizetype i = 0; focused && i < stops.size(); ++i) {
        if (stops.at(i) == focused || stops.at(i)->isAncestorOf(focused))
            return i;
    }
    return -1;
}

} // namespace

bool focusNextPrevStop(const QList<QWidget *> &stops, bool next)
{
    const qsizetype count = stops.size();
    if (count == 0)
        return false;
    qsizetype from = stopHolding(stops, stops.first()->window()->focusWidget());
    if (from < 0)
        from = next ? -1 : count; // from outside the stops: the first, or the last
    for (qsizetype step = 1; step <= count; ++step) {
        const qsizetype index = ((next ? from + step : from - step) % count + count) % count;
        QWidget *stop = stops.at(index);
        if (QWidget *target = focusTarget(stop)) {
            if (target != stop)
                lendAccessibleName(stop, target);
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}
