// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/windowlook.h"

#include "common/fonts.h"
#include "common/twips.h"

#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

void dressWindow(QWidget *window, const QString &name, const QString &title, const QColor &background)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowIcon(QIcon(QPixmap::fromImage(readImage(u":/images/tamrik.png"_s, "png"))));
    window->setFont(layoutFont(WindowFontFamily.toString(), WindowFontPoints));
    setBackground(window, background);
}

QImage readImage(const QString &path, const char *format)
{
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void setBackground(QWidget *widget, const QColor &colour)
{
    setColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

void setBase(QWidget *widget, const QColor &colour)
{
    setColour(widget, QPalette::Base, colour);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    setColour(widget, QPalette::WindowText, colour);
}

QLabel *transparentLabel(const QString &name, const QString &text, const QRect &placeInTwips,
                         const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(rectFromTwips(placeInTwips));
    setTextColour(label, colour);
    return label;
}

void nameByLabel(QWidget *field, QLabel *label)
{
    field->setAccessibleName(label->text());
    label->setBuddy(field);
}
