// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/windowlook.h"

#include "widgets/fonts.h"
#include "widgets/twips.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // Changes one role in a copy of the widget's palette, so roles set earlier stay:
    // setFieldColours relies on this for its two calls in a row.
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
    // Without this the format is only a first guess, and the reader may go on to try others. An
    // image that cannot be read comes back null.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void setBackground(QWidget *widget, const QColor &colour)
{
    setColour(widget, QPalette::Window, colour);
    // A child widget does not fill its background from the palette unless told to.
    widget->setAutoFillBackground(true);
}

void setFieldColours(QWidget *widget, const QColor &background, const QColor &text)
{
    setColour(widget, QPalette::Base, background);
    setColour(widget, QPalette::Text, text);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    setColour(widget, QPalette::WindowText, colour);
}

QLabel *transparentLabel(const QString &name, const QString &text, const QRect &placeInTwips, const QColor &colour,
                         QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Keeps Qt from taking a caption that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(rectFromTwips(placeInTwips));
    setTextColour(label, colour);
    // Comes after the text, alignment and geometry are set, since the fit is measured from them.
    fitCaption(label);
    return label;
}

void fitCaption(QLabel *label)
{
    constexpr int NarrowestStretch = 85;
    const QRect box = label->contentsRect();
    const auto fits = [label, &box](const QFont &font) {
        const QFontMetricsF metrics(font, label);
        // With lines of 13 px, a box of 25 px holds (25 + 1) / 13 = 2 lines; without the added
        // pixel it would be 1. A box lower than one line still counts as holding one.
        const int heldLines = std::max(1, int((box.height() + 1) / metrics.lineSpacing()));
        const QRectF needed = metrics.boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, label->text());
        return needed.width() <= box.width() && needed.height() <= heldLines * metrics.lineSpacing();
    };
    QFont font = label->font();
    // Goes down from 100 one percent at a time and stops at the first width that fits, so the
    // caption is narrowed no more than it must be. The last width tried is 85.
    for (int stretch = QFont::Unstretched; !fits(font) && stretch > NarrowestStretch; --stretch)
        font.setStretch(stretch - 1);
    // A caption too long even at 85% keeps the label's font as it was, rather than being condensed
    // and still cut.
    if (fits(font))
        label->setFont(font);
}

void nameByLabel(QWidget *field, QLabel *label)
{
    // The name is a copy of the label's text at this moment; a later change of the text needs
    // another call.
    field->setAccessibleName(label->text());
    label->setBuddy(field);
}
