// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

class QLabel;
class QWidget;

// What the program's three windows have in common.

// The font of every control whose layout names no font of its own.
inline constexpr QStringView WindowFontFamily = u"MS Sans Serif";
inline constexpr qreal WindowFontPoints = 8.25;

// Gives a window its object name, its title, the program's icon, the
// default font and its background colour.
void dressWindow(QWidget *window, const QString &name, const QString &title, const QColor &background);

// One of the program's own images, read as the format it is in. A reader
// left to guess asks every installed image plugin whether it can read the
// file, and so loads each one with the libraries it links: Qt's PDF plugin
// alone brings 35 of them on Debian 13.
QImage readImage(const QString &path, const char *format);

// Palette colours: the window's own background (filled in, not inherited),
// a field's background with its text, which go together (a theme's text,
// made for the theme's fields, can vanish on this background), and the
// colour of a label's text.
void setBackground(QWidget *widget, const QColor &colour);
void setFieldColours(QWidget *widget, const QColor &background, const QColor &text);
void setTextColour(QWidget *widget, const QColor &colour);

// A label of plain, wrapped text in colour, with no background of its own,
// so the window shows through; placeInTwips as the layouts give it, its
// caption fitted to it (fitCaption).
QLabel *transparentLabel(const QString &name, const QString &text, const QRect &placeInTwips, const QColor &colour,
                         QWidget *parent);

// The layouts size each label for its Windows font. Where the font standing
// in for it is wider, so that the caption would wrap into more lines than
// the label holds, the caption is condensed just enough to fit its box (to
// 85% of its width at most), and keeps its place, size and height. A line
// that would lose its last pixel counts as held: the layouts give two lines
// of their 13 px font 25 px.
void fitCaption(QLabel *label);

// Names field by label, both as its accessible name and through the label
// relation, which screen readers follow from a field to its label.
void nameByLabel(QWidget *field, QLabel *label);
