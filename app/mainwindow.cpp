// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"

#include "facts/accessibletexts.h"
#include "facts/addresses.h"
#include "letter/composerwindow.h"
#include "pages/pagekeys.h"
#include "pages/pageviewer.h"
#include "platform/desktophints.h"
#include "seams/browserview.h"
#include "site/constructorwindow.h"
#include "trace/trace.h"
#include "widgets/colouredbutton.h"
#include "widgets/fonts.h"
#include "widgets/linkbutton.h"
#include "widgets/tabstops.h"
#include "widgets/twips.h"
#include "widgets/windowlook.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// The window title, set when the window loads; the version is the project's.
constexpr QStringView WindowTitle = u"ПРОЕКТ Tamrik. v." TAMRIK_VERSION ". ";

// The bottom strip's captions; the website button's names the site's host as %1.
constexpr QStringView WebsiteCaption = u"Новые версии программы, полезный софт и сопутствующая информация на %1";
constexpr QStringView CzechLineCaption = u"Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!";
constexpr QStringView ShopLineCaption = u"11000 CD, DVD, MP3";

const QColor WindowColour(0x00, 0x40, 0x00);
const QColor NavigationColour(0xFF, 0xFF, 0x00);
const QColor NavigationTextColour(0x00, 0x00, 0x00);
const QColor ContentColour(0x26, 0x1F, 0x36);
const QColor WebsiteButtonColour(0xD5, 0xFF, 0xFF);
const QColor WebsiteButtonTextColour(0x00, 0x00, 0x00);
const QColor CzechLineColour(0xC0, 0x40, 0x00);
const QColor ShopLineColour(0x00, 0xFF, 0xFF);

enum class Opens { Page, SiteConstructor, LetterComposer };

struct NavigationButton {
    const char *name;
    QStringView caption;
    int top;
    Opens opens;
    QStringView pageKey = {};
    QStringView fontFamily = WindowFontFamily;
    qreal fontPoints = WindowFontPoints;
};

// Top to bottom, each at left 120, 1215 × 350 twips.
const NavigationButton navigationColumn[] = {
        {"Command4", u"О проекте", 120, Opens::Page, PageKey::AboutProject},
        {"Command2", u"О WebMoney", 1100, Opens::Page, PageKey::WebMoney, u"Arial Narrow"},
        {"Command3", u"Заработать", 1500, Opens::Page, PageKey::Earn},
        {"Command5", u"Что дальше", 1900, Opens::Page, PageKey::NextSteps},
        {"Command16", u"Бонусы!", 2300, Opens::Page, PageKey::Bonuses},
        {"Command7", u"Свой сайт", 2700, Opens::Page, PageKey::OwnSite},
        {"Command15", u"Создать Сайт!", 3100, Opens::SiteConstructor},
        {"Command8", u"САР", 3500, Opens::Page, PageKey::ActiveAds},
        {"Command6", u"Создать Email!", 3900, Opens::LetterComposer, {}, u"MS Serif", 6.75},
        {"Command11", u"Софт", 4900, Opens::Page, PageKey::Soft},
        {"Command10", u"Вопросы?", 5300, Opens::Page, PageKey::Questions},
        {"Command12", u"Рассылка", 5700, Opens::Page, PageKey::Newsletter},
        {"Command19", u"Полезности", 6100, Opens::Page, PageKey::Useful},
};

// On the screen.
const QRect ClientArea = rectFromTwips(705, 435, 12375, 8025);

const QRect ContentArea = rectFromTwips(1560, 120, 10695, 6855);

// The font of a caption of the window's own, drawn before anything else on
// the screen. Each is wholly in the letters of its font, so Qt is told not
// to prepare fallbacks for missing ones: that costs a sort of every
// installed font for each face, in the first paint.
QFont captionFont(const QString &family, qreal points, bool bold = false, bool underline = false)
{
    QFont font = layoutFont(family, points, bold, underline);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

LinkButton *linkButton(const QString &caption, const QColor &colour, bool bold, QWidget *parent)
{
    auto *label = new LinkButton(caption, parent);
    label->setFont(captionFont(WindowFontFamily.toString(), WindowFontPoints, bold, true));
    setTextColour(label, colour);
    label->setAccessibleName(caption);
    return label;
}

} // namespace

MainWindow::MainWindow(const Platform &platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_platform(platform), m_messages(platform.makeMessages(this))
{
    dressWindow(this, u"Form1"_s, WindowTitle.toString(), WindowColour);
    // The client area's place, not the frame's (which move() would give).
    setGeometry(ClientArea);
    setFixedSize(ClientArea.size());

    createNavigationColumn();
    createContentArea();
    createBottomStrip();
    keepInNormalState(*this);
}

MainWindow::~MainWindow()
{
    delete m_composer;
    delete m_constructor;
}

ComposerWindow *MainWindow::composer() const
{
    return m_composer;
}

ConstructorWindow *MainWindow::constructor() const
{
    return m_constructor;
}

void MainWindow::createNavigationColumn()
{
    for (const NavigationButton &entry : navigationColumn) {
        auto *button = new ColouredButton(entry.caption.toString(), NavigationColour, NavigationTextColour, this);
        m_tabStops << button;
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setGeometry(rectFromTwips(120, entry.top, 1215, 350));
        button->setFont(captionFont(entry.fontFamily.toString(), entry.fontPoints));
        switch (entry.opens) {
        case Opens::Page: {
            const QString key = entry.pageKey.toString();
            connect(button, &QPushButton::clicked, this, [this, key] { showPageFor(key); });
            break;
        }
        case Opens::SiteConstructor:
            connect(button, &QPushButton::clicked, this, &MainWindow::showSiteConstructor);
            break;
        case Opens::LetterComposer:
            connect(button, &QPushButton::clicked, this, &MainWindow::showLetterComposer);
            break;
        }
    }
}

void MainWindow::createContentArea()
{
    m_frame2 = new QFrame(this);
    m_frame2->setObjectName(u"Frame2"_s);
    m_frame2->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_frame2->setGeometry(ContentArea);
    m_frame2->setAccessibleName(AccessibleText::ContentArea.toString());
    setBackground(m_frame2, ContentColour);

    // Frame5 hosts the browser and covers Frame2, its border included. Until
    // the browser has a page, it takes no focus.
    m_frame5 = new QFrame(this);
    m_frame5->setObjectName(u"Frame5"_s);
    m_frame5->setGeometry(ContentArea);
    m_browser = m_platform.makeBrowser(m_frame5);
    m_browser->setObjectName(u"WB"_s);
    m_browser->setAccessibleName(AccessibleText::MainPageView.toString());
    m_browser->setGeometry(0, 0, ContentArea.width(), ContentArea.height());
    m_frame5->setEnabled(false);
    m_frame5->hide();
    m_tabStops << m_browser;
}

void MainWindow::createBottomStrip()
{
    auto *website = new ColouredButton(WebsiteCaption.arg(Address::SITE_HOST), WebsiteButtonColour,
                                       WebsiteButtonTextColour, this);
    website->setObjectName(u"Command9"_s);
    website->setGeometry(rectFromTwips(30, 6600, 1500, 1155));
    website->setFont(captionFont(u"Tahoma"_s, 6.75));
    connect(website, &QPushButton::clicked, this, [this] { m_platform.shell.open(Address::SITE.toString()); });
    m_tabStops << website;

    auto *banner = new LinkButton(this);
    banner->setObjectName(u"Image1"_s);
    banner->setGeometry(rectFromTwips(1680, 7080, 3615, 855));
    banner->setPixmap(QPixmap::fromImage(readImage(u":/images/banner.gif"_s, "gif")));
    banner->setAccessibleName(AccessibleText::Banner.toString());
    connect(banner, &LinkButton::clicked, this, [this] { m_platform.shell.open(Address::SURVEY_BOOK.toString()); });

    auto *czech = linkButton(CzechLineCaption.toString(), CzechLineColour, true, this);
    czech->setObjectName(u"Label25"_s);
    czech->setGeometry(rectFromTwips(5520, 7770, 6735, 255));
    connect(czech, &LinkButton::clicked, this, [this] { showPageFor(PageKey::Czech.toString()); });

    auto *shop = linkButton(ShopLineCaption.toString(), ShopLineColour, false, this);
    shop->setObjectName(u"Label26"_s);
    shop->setGeometry(rectFromTwips(0, 7800, 1695, 255));
    connect(shop, &LinkButton::clicked, this, [this] { m_platform.shell.open(Address::SHOP_MUSIC.toString()); });

    // The last line reads from left to right.
    m_tabStops << banner << shop << czech;
}

void MainWindow::showPageFor(const QString &key)
{
    trace("page-click");
    if (m_composer)
        m_composer->hide();
    showBrowser();
    if (ShowPage(*m_browser, key, *m_messages))
        m_frame5->setEnabled(true);
}

void MainWindow::showSiteConstructor()
{
    showBrowser();
    if (!m_constructor) {
        m_constructor = new ConstructorWindow(m_platform);
        m_constructor->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_constructor->show();
    m_constructor->raise();
    m_constructor->activateWindow();
}

void MainWindow::showLetterComposer()
{
    if (!m_composer) {
        m_composer = new ComposerWindow(m_platform);
        m_composer->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_composer->show();
    m_composer->raise();
    m_composer->activateWindow();
}

void MainWindow::showBrowser()
{
    m_frame5->show();
    m_frame5->raise();
}

void MainWindow::prepareBrowser()
{
    m_browser->prepare();
    // A web view's first showing sets up its scene graph, some 25 ms. Done
    // now, under Frame2, which still covers it, that no longer falls in the
    // middle of the first page's click.
    if (!m_frame5->isVisible()) {
        m_frame5->stackUnder(m_frame2);
        m_frame5->show();
    }
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_painted)
        return;
    m_painted = true;
    trace("first-paint");
    // The web engine starts once the window is on screen, so neither the
    // first paint nor the first page waits for it.
    QMetaObject::invokeMethod(this, &MainWindow::prepareBrowser, Qt::QueuedConnection);
}

// Down the navigation column, the page, then the bottom strip.
bool MainWindow::focusNextPrevChild(bool next)
{
    return focusNextPrevStop(m_tabStops, next);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_composer)
        m_composer->close();
    if (m_constructor)
        m_constructor->close();
    QCoreApplication::quit();
}
