// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor: a bare Qt Widgets window of the main window's shape,
// with the same controls at the same places (fourteen buttons, the two
// frames of the content area, the banner and the two link lines), built
// with Qt's defaults and nothing of the program's own start-up. What the
// program takes beyond it to show its window is what its own code costs.

#include "common/trace.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The navigation column: captions and tops in pixels, each at left 8, 81 × 23.
const std::pair<QStringView, int> NavigationButtons[] = {
    {u"О проекте", 8},   {u"О WebMoney", 73},     {u"Заработать", 100}, {u"Что дальше", 126},
    {u"Бонусы!", 153},   {u"Свой сайт", 180},     {u"Создать Сайт!", 206}, {u"САР", 233},
    {u"Создать Email!", 260}, {u"Софт", 326},     {u"Вопросы?", 353},   {u"Рассылка", 380},
    {u"Полезности", 406},
};

class BareWindow : public QWidget
{
public:
    BareWindow()
    {
        setWindowTitle(u"ПРОЕКТ Tamrik. v." TAMRIK_VERSION ". "_s);
        setGeometry(47, 29, 825, 535);
        for (const auto &[caption, top] : NavigationButtons)
            (new QPushButton(caption.toString(), this))->setGeometry(8, top, 81, 23);
        (new QPushButton(u"Новые версии программы, полезный софт и сопутствующая информация"_s, this))
                ->setGeometry(2, 440, 100, 77);
        for (int frame = 0; frame < 2; ++frame)
            (new QFrame(this))->setGeometry(104, 8, 713, 457);
        auto *banner = new QLabel(this);
        banner->setPixmap(QPixmap(u":/images/banner.gif"_s));
        banner->setGeometry(112, 472, 241, 57);
        (new QLabel(u"Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!"_s, this))
                ->setGeometry(368, 518, 449, 17);
        (new QLabel(u"11000 CD, DVD, MP3"_s, this))->setGeometry(0, 520, 113, 17);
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
