// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor: a bare Qt Widgets window of the main window's shape,
// with the same controls at the same places (fourteen buttons, the two
// frames of the content area, the banner and the two link lines), their
// captions in the fonts the main window draws them in, built with Qt's
// defaults and nothing of the program's own start-up. What the program takes
// beyond it to show its window is what its own code costs.

#include "facts/addresses.h"
#include "facts/fontstandins.h"
#include "trace/trace.h"
#include "widgets/windowlook.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

struct Caption {
    QStringView text;
    int top;
    QStringView family = WindowFontFamily;
    qreal points = WindowFontPoints;
};

// The navigation column: each button at left 8, 81 × 23.
const Caption NavigationButtons[] = {
        {u"О проекте", 8},
        {u"О WebMoney", 73, u"Arial Narrow"},
        {u"Заработать", 100},
        {u"Что дальше", 126},
        {u"Бонусы!", 153},
        {u"Свой сайт", 180},
        {u"Создать Сайт!", 206},
        {u"САР", 233},
        {u"Создать Email!", 260, u"MS Serif", 6.75},
        {u"Софт", 326},
        {u"Вопросы?", 353},
        {u"Рассылка", 380},
        {u"Полезности", 406},
};

// The font that stands in for a Windows font the main window names; its
// captions are all in its letters, so it needs no fallbacks.
QFont standInFont(QStringView windowsFamily, qreal points, bool bold = false, bool underline = false)
{
    QFont font;
    for (const FontStandIns &entry : FontStandInTable) {
        if (entry.windowsFamily == windowsFamily)
            font.setFamily(entry.first.toString());
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

class BareWindow : public QWidget
{
public:
    BareWindow()
    {
        setWindowTitle(u"ПРОЕКТ Tamrik. v." TAMRIK_VERSION ". "_s);
        setGeometry(47, 29, 825, 535);
        for (const Caption &caption : NavigationButtons) {
            auto *button = new QPushButton(caption.text.toString(), this);
            button->setGeometry(8, caption.top, 81, 23);
            button->setFont(standInFont(caption.family, caption.points));
        }
        auto *website = new QPushButton(
                u"Новые версии программы, полезный софт и сопутствующая информация на "_s + Address::SITE_HOST, this);
        website->setGeometry(2, 440, 100, 77);
        website->setFont(standInFont(u"Tahoma", 6.75));
        for (int frame = 0; frame < 2; ++frame)
            (new QFrame(this))->setGeometry(104, 8, 713, 457);
        auto *banner = new QLabel(this);
        banner->setPixmap(QPixmap(u":/images/banner.gif"_s));
        banner->setGeometry(112, 472, 241, 57);
        auto *czech = new QLabel(u"Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!"_s, this);
        czech->setGeometry(368, 518, 449, 17);
        czech->setFont(standInFont(WindowFontFamily, WindowFontPoints, true, true));
        auto *shop = new QLabel(u"11000 CD, DVD, MP3"_s, this);
        shop->setGeometry(0, 520, 113, 17);
        shop->setFont(standInFont(WindowFontFamily, WindowFontPoints, false, true));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_painted)
            trace("first-paint");
        m_painted = true;
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    enableTraceFromEnvironment();
    trace("main");
    QApplication app(argc, argv);
    BareWindow window;
    window.show();
    return app.exec();
}
