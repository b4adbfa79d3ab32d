// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the three windows as a user sees it, on a light desktop and
// on a dark one: each control's text grabbed from the screen and weighed
// against the control's background by WCAG's contrast ratio; and every
// caption whole in its box, at the scale the run is given (QT_SCALE_FACTOR).

#include "app/mainwindow.h"
#include "letter/composerwindow.h"
#include "site/constructorwindow.h"
#include "support/contrast.h"
#include "support/fakes.h"
#include "support/guitestmain.h"
#include "widgets/colouredbutton.h"
#include "widgets/linkbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextLayout>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Adwaita:dark as Qt's GTK 3 theme gives it on Debian 12
// (QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark), read off
// QApplication::palette() there.
QPalette adwaitaDark()
{
    QPalette dark;
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
            {QPalette::Window, 0x323232},     {QPalette::WindowText, 0xf0f0f0},
            {QPalette::Base, 0x242424},       {QPalette::AlternateBase, 0x2b2b2b},
            {QPalette::Text, 0xf0f0f0},       {QPalette::Button, 0x323232},
            {QPalette::ButtonText, 0xf0f0f0}, {QPalette::Light, 0x4b4b4b},
            {QPalette::Midlight, 0x2a2a2a},   {QPalette::Mid, 0x262626},
            {QPalette::Dark, 0x212121},       {QPalette::Shadow, 0x191919},
            {QPalette::Highlight, 0x308cc6},  {QPalette::HighlightedText, 0xf0f0f0},
            {QPalette::BrightText, 0x4b4b4b}, {QPalette::PlaceholderText, 0xf0f0f0},
    };
    for (const auto &[role, colour] : roles)
        dark.setColor(role, QColor(colour));
    return dark;
}

std::unique_ptr<QWidget> makeWindow(const QString &name, FakePlatform &fakes)
{
    if (name == u"main"_s)
        return std::make_unique<MainWindow>(fakes.platform());
    if (name == u"constructor"_s)
        return std::make_unique<ConstructorWindow>(fakes.platform());
    return std::make_unique<ComposerWindow>(fakes.platform());
}

// The widgets of window that show a text of their own, each with the part
// of it where the text is drawn, in its own coordinates: inside a
// button's or a field's edge.
std::vector<std::pair<QWidget *, QRect>> textAreas(QWidget *window)
{
    std::vector<std::pair<QWidget *, QRect>> areas;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->text().isEmpty())
            areas.emplace_back(label, label->contentsRect());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !button->text().isEmpty())
            areas.emplace_back(button, button->rect().adjusted(3, 3, -3, -3));
        else if (auto *field = qobject_cast<QLineEdit *>(widget); field && !field->text().isEmpty())
            areas.emplace_back(field, field->rect().adjusted(3, 3, -3, -3));
        else if (auto *text = qobject_cast<QPlainTextEdit *>(widget); text && !text->toPlainText().isEmpty())
            areas.emplace_back(text->viewport(), text->viewport()->rect());
    }
    return areas;
}

QString nameOf(QWidget *widget)
{
    QWidget *named = qobject_cast<QPlainTextEdit *>(widget->parentWidget()) ? widget->parentWidget() : widget;
    QWidget *owner = named->objectName().isEmpty() ? named->parentWidget() : named;
    return owner->objectName();
}

// The contrast of widget's text in area, as the screen shows it; pixels
// where another control lies in front are left out.
double shownContrast(QWidget *window, const QImage &screen, QWidget *widget, const QRect &area)
{
    std::vector<QRgb> pixels;
    const qreal scale = screen.devicePixelRatio();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint inWindow = widget->mapTo(window, QPoint(x, y));
            QWidget *front = window->childAt(inWindow);
            if (front == widget || widget->isAncestorOf(front))
                pixels.push_back(screen.pixel(QPointF(inWindow * scale).toPoint()));
        }
    }
    return textContrast(pixels);
}

// Each text's contrast in window, made anew under palette.
std::map<QString, double> contrasts(const QString &windowName, const QPalette &palette)
{
    QApplication::setPalette(palette);
    FakePlatform fakes;
    const std::unique_ptr<QWidget> window = makeWindow(windowName, fakes);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return {};
    // Some fields start empty: given a text, they show theirs.
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        if (field->text().isEmpty() && field->isVisible() && !field->isReadOnly())
            field->setText(u"Привет"_s);
    for (QPlainTextEdit *field : window->findChildren<QPlainTextEdit *>())
        if (field->toPlainText().isEmpty() && field->isVisible())
            field->setPlainText(u"Привет"_s);
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    window->repaint();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);

    std::map<QString, double> found;
    for (const auto &[widget, area] : textAreas(window.get()))
        found[nameOf(widget)] = shownContrast(window.get(), screen, widget, area);
    return found;
}

// How far a caption's letters reach, laid out in widget's font in lines of
// width (wrapped at words, or in one line): across, the widest line; down,
// from the top of the first line to the lowest letter of the last.
QSizeF inkSize(const QWidget *widget, const QString &text, int width, bool wrapped)
{
    QTextLayout layout(text, widget->font(), const_cast<QWidget *>(widget));
    QTextOption option;
    option.setWrapMode(wrapped ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0, widest = 0;
    QTextLine last;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, top});
        top += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        last = line;
    }
    layout.endLayout();
    const QString lastLine = text.mid(last.textStart(), last.textLength());
    const qreal lowest = QFontMetricsF(widget->font(), widget).tightBoundingRect(lastLine).bottom();
    return {widest, last.y() + last.ascent() + std::max<qreal>(lowest, 0)};
}

} // namespace

class WindowTexts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void textsStandOutOnADarkDesktop_data();
    void textsStandOutOnADarkDesktop();
    void captionsShowWhole_data();
    void captionsShowWhole();
};

void WindowTexts::cleanup()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void WindowTexts::textsStandOutOnADarkDesktop_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << u"main"_s;
    QTest::newRow("constructor") << u"constructor"_s;
    QTest::newRow("composer") << u"composer"_s;
}

// A text readable on a light desktop (3:1, or 4.5:1 as WCAG asks of body
// text) stays so on a dark one.
void WindowTexts::textsStandOutOnADarkDesktop()
{
    QFETCH(QString, window);
    const std::map<QString, double> light = contrasts(window, QApplication::style()->standardPalette());
    const std::map<QString, double> dark = contrasts(window, adwaitaDark());
    QVERIFY(!light.empty());

    QStringList faint;
    for (const auto &[name, lightContrast] : light) {
        const double darkContrast = dark.count(name) ? dark.at(name) : 0;
        const double least = lightContrast >= 4.5 ? 4.5 : lightContrast >= 3 ? 3 : 1;
        if (darkContrast < least)
            faint << u"%1: %2:1 light, %3:1 dark"_s.arg(name)
                             .arg(lightContrast, 0, 'f', 2)
                             .arg(darkContrast, 0, 'f', 2);
    }
    if (!faint.isEmpty())
        QFAIL(qPrintable(u"texts that fade on a dark desktop:\n"_s + faint.join(u'\n')));
}

void WindowTexts::captionsShowWhole_data()
{
    textsStandOutOnADarkDesktop_data();
}

// A caption's lines, as its font lays them out in its box, fit the box.
void WindowTexts::captionsShowWhole()
{
    QFETCH(QString, window);
    FakePlatform fakes;
    const std::unique_ptr<QWidget> shown = makeWindow(window, fakes);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    QStringList cut;
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        QString text;
        QRect box;
        int flags = Qt::AlignLeft | Qt::AlignTop;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            text = label->text();
            box = label->contentsRect();
            flags |= label->wordWrap() ? Qt::TextWordWrap : 0;
        } else if (auto *coloured = qobject_cast<ColouredButton *>(widget)) {
            text = coloured->text();
            // Wrapped inside the edge it draws, 2 px each side.
            box = coloured->rect().adjusted(2, 2, -2, -2);
            flags |= Qt::TextWordWrap;
        } else if (auto *link = qobject_cast<LinkButton *>(widget)) {
            text = link->text();
            box = link->rect();
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            text = button->text();
            box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        if (text.isEmpty() || !widget->isVisible())
            continue;
        const QSizeF needed = inkSize(widget, text, box.width(), flags & Qt::TextWordWrap);
        // The layouts themselves give two lines of 13 px 25 px: a line may
        // lose its last pixel.
        if (needed.width() > box.width() || needed.height() > box.height() + 1)
            cut << u"%1 \"%2\": %3×%4 in %5×%6"_s.arg(widget->objectName(), text.left(40))
                            .arg(needed.width(), 0, 'f', 1)
                            .arg(needed.height(), 0, 'f', 1)
                            .arg(box.width())
                            .arg(box.height());
    }
    if (!cut.isEmpty())
        QFAIL(qPrintable(u"captions cut at %1×:\n"_s.arg(shown->devicePixelRatioF()) + cut.join(u'\n')));
}

TAMRIK_GUI_TEST_MAIN(WindowTexts)
#include "test_windowtexts.moc"
