// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "facts/accessibletexts.h"
#include "facts/addresses.h"
#include "files/fileoutcome.h"
#include "letter/composerwindow.h"
#include "pages/pagekeys.h"
#include "pages/pagelibrary.h"
#include "site/constructorwindow.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/focuswalk.h"
#include "support/guitestmain.h"
#include "support/workdir.h"
#include "widgets/colouredbutton.h"
#include "widgets/linkbutton.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// The program's name and the version of the build, as the package carries it.
const QString MainTitle = u"ПРОЕКТ Tamrik. v." TAMRIK_VERSION ". "_s;

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void readsItsImagesWithTheirOwnPluginAlone(); // first: what a process loads stays loaded
    void laysOutTheWindow();
    void pageControlShowsItsPage_data();
    void pageControlShowsItsPage();
    void sameKeyTwiceRewritesAndNavigatesAgain();
    void webLinksOpenTheirAddresses_data();
    void webLinksOpenTheirAddresses();
    void siteConstructorFirstShowsAnEmptyBrowser();
    void letterComposerLeavesTheContentArea();
    void pageActionsHideTheComposerAndKeepIt();
    void failedWriteTellsAndDoesNotNavigate();
    void closingEndsTheProgramWithItsWindows();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void linksPresentThemselvesAsLinks_data();
    void linksPresentThemselvesAsLinks();
    void windowsPresentThemselvesAsFrames_data();
    void windowsPresentThemselvesAsFrames();
    void enterAndSpacePressEveryButton_data();
    void enterAndSpacePressEveryButton();

private:
    void click(const QString &name) { clickControl(m_window.get(), name); }
    void press(const QString &name, const QString &way);
    QWidget *openWindow(const QString &opener);
    FakeBrowserView *browser() const { return static_cast<FakeBrowserView *>(m_window->browser()); }
    bool browserShown() const;

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<MainWindow> m_window;
};

void MainWindowTest::init()
{
    cleanup(); // what an init() that failed left behind: QtTest runs no cleanup() after it
    m_dir = std::make_unique<WorkDir>();
    m_fakes = std::make_unique<FakePlatform>();
    m_window = std::make_unique<MainWindow>(m_fakes->platform());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void MainWindowTest::cleanup()
{
    m_window.reset();
    m_fakes.reset();
    m_dir.reset();
}

// A mouse click, a key on the focused control, or a screen reader's "press".
void MainWindowTest::press(const QString &name, const QString &way)
{
    auto *widget = m_window->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    const QMap<QString, Qt::Key> keys = {
            {u"Return"_s, Qt::Key_Return}, {u"Enter"_s, Qt::Key_Enter}, {u"Space"_s, Qt::Key_Space}};
    if (way == u"click"_s) {
        click(name);
    } else if (keys.contains(way)) {
        widget->setFocus();
        QTest::keyClick(widget, keys.value(way));
    } else {
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(widget)->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
}

// The main window, or the window that its button opener opens.
QWidget *MainWindowTest::openWindow(const QString &opener)
{
    if (opener.isEmpty())
        return m_window.get();
    click(opener);
    if (opener == u"Command15"_s)
        return m_window->constructor();
    return m_window->composer();
}

// The browser's host may stand ready under Frame2; it shows once on top.
bool MainWindowTest::browserShown() const
{
    auto *frame2 = m_window->findChild<QWidget *>(u"Frame2"_s);
    auto *frame5 = m_window->findChild<QWidget *>(u"Frame5"_s);
    const QObjectList &stacking = m_window->children(); // bottom to top
    return frame5->isVisible() && stacking.indexOf(frame5) > stacking.indexOf(frame2);
}

// The icon and the banner are there, and reading them loaded no image
// plugin but GIF's: each plugin brings its libraries into the start-up.
void MainWindowTest::readsItsImagesWithTheirOwnPluginAlone()
{
    QCOMPARE(m_window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QVERIFY(!m_window->findChild<LinkButton *>(u"Image1"_s)->pixmap().isNull());

    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("no /proc/self/maps to read the loaded libraries from");
    QSet<QString> plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins << QFileInfo(QString::fromLocal8Bit(line.mid(line.indexOf('/')))).fileName();
    }
    QCOMPARE(plugins, QSet<QString>{u"libqgif.so"_s});
}

void MainWindowTest::laysOutTheWindow()
{
    QCOMPARE(m_window->windowTitle(), MainTitle);
    QCOMPARE(m_window->geometry(), QRect(47, 29, 825, 535)); // the client area, not the frame
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0x00, 0x40, 0x00));
    QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    struct Expected {
        QString name;
        QRect geometry;
        QString caption;
    };
    const QList<Expected> controls = {
            {u"Command4"_s, {8, 8, 81, 23}, u"О проекте"_s},
            {u"Command2"_s, {8, 73, 81, 23}, u"О WebMoney"_s},
            {u"Command6"_s, {8, 260, 81, 23}, u"Создать Email!"_s},
            {u"Command19"_s, {8, 406, 81, 23}, u"Полезности"_s},
            {u"Command9"_s,
             {2, 440, 100, 77},
             u"Новые версии программы, полезный софт и сопутствующая информация на "_s + Address::SITE_HOST},
            {u"Label25"_s,
             {368, 518, 449, 17},
             u"Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!"_s},
            {u"Label26"_s, {0, 520, 113, 17}, u"11000 CD, DVD, MP3"_s},
            {u"Frame2"_s, {104, 8, 713, 457}, QString()},
            {u"Frame5"_s, {104, 8, 713, 457}, QString()},
            {u"Image1"_s, {112, 472, 241, 57}, QString()},
    };
    for (const Expected &control : controls) {
        auto *widget = m_window->findChild<QWidget *>(control.name);
        QVERIFY2(widget, qPrintable(control.name));
        QCOMPARE(widget->geometry(), control.geometry);
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), control.caption);
        QVERIFY2(!widget->accessibleName().isEmpty() || control.caption.isEmpty(), qPrintable(control.name));
    }
    const auto buttons = m_window->findChildren<ColouredButton *>();
    QCOMPARE(buttons.size(), 14);
    for (ColouredButton *button : buttons) {
        const QColor expected = button->objectName() == u"Command9"_s ? QColor(0xD5, 0xFF, 0xFF)
                                                                      : QColor(0xFF, 0xFF, 0x00);
        QCOMPARE(button->background(), expected);
    }
    QCOMPARE(m_window->findChild<LinkButton *>(u"Image1"_s)->pixmap().size(), QSize(241, 57));

    // What each control is drawn with: a stand-in of the same metrics for
    // the Windows font its layout names.
    struct Drawn {
        QString name;
        QString family;
        qreal points;
        bool bold;
    };
    const QList<Drawn> fonts = {
            {u"Command4"_s, u"Liberation Sans"_s, 8.25, false},        // MS Sans Serif
            {u"Command2"_s, u"Liberation Sans Narrow"_s, 8.25, false}, // Arial Narrow
            {u"Command6"_s, u"Liberation Serif"_s, 6.75, false},       // MS Serif
            {u"Command9"_s, u"Liberation Sans"_s, 6.75, false},        // Tahoma
            {u"Label25"_s, u"Liberation Sans"_s, 8.25, true},          // MS Sans Serif
    };
    for (const Drawn &expected : fonts) {
        const QFontInfo drawn(m_window->findChild<QWidget *>(expected.name)->font());
        QCOMPARE(drawn.family(), expected.family);
        QCOMPARE(drawn.pointSizeF(), expected.points);
        QCOMPARE(drawn.bold(), expected.bold);
    }
    // The captions' fonts look for no fallback: each letter must be in them.
    for (const QAbstractButton *control : m_window->findChildren<QAbstractButton *>()) {
        const QFontMetrics metrics(control->font());
        for (const QChar letter : control->text())
            QVERIFY2(metrics.inFont(letter), qPrintable(control->objectName() + u' ' + letter));
    }
    QVERIFY(!browserShown());
    QVERIFY(browser()->navigations.isEmpty());
}

void MainWindowTest::pageControlShowsItsPage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("way");
    const QList<std::pair<const char *, QStringView>> controls = {
            {"Command4", PageKey::AboutProject}, {"Command2", PageKey::WebMoney}, {"Command3", PageKey::Earn},
            {"Command5", PageKey::NextSteps},    {"Command16", PageKey::Bonuses}, {"Command7", PageKey::OwnSite},
            {"Command8", PageKey::ActiveAds},    {"Command11", PageKey::Soft},    {"Command10", PageKey::Questions},
            {"Command12", PageKey::Newsletter},  {"Command19", PageKey::Useful},  {"Label25", PageKey::Czech},
    };
    for (const auto &[control, key] : controls)
        QTest::newRow(control) << QString::fromLatin1(control) << key.toString() << u"click"_s;
    for (const char *way : {"Return", "Enter", "Space", "press action"})
        QTest::addRow("Label25 by %s", way) << u"Label25"_s << PageKey::Czech.toString() << QString::fromLatin1(way);
}

void MainWindowTest::pageControlShowsItsPage()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, way);
    press(control, way);
    QVERIFY(browserShown());
    QCOMPARE(m_dir->read(u"infa.html"_s), cp1251Line(*PageLibrary::pageFor(key)));
    QCOMPARE(browser()->navigations, QStringList{QDir::currentPath() + u"/infa.html"_s});
    QVERIFY(m_fakes->messages.shown.isEmpty());
}

void MainWindowTest::sameKeyTwiceRewritesAndNavigatesAgain()
{
    click(u"Command11"_s);
    QFile::remove(m_dir->filePath(u"infa.html"_s));
    click(u"Command11"_s);
    QCOMPARE(m_dir->read(u"infa.html"_s), cp1251Line(*PageLibrary::pageFor(PageKey::Soft)));
    QCOMPARE(browser()->navigations.size(), 2);
    QCOMPARE(browser()->navigations.at(0), browser()->navigations.at(1));
}

void MainWindowTest::webLinksOpenTheirAddresses_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("way");
    const QList<std::tuple<const char *, QString, QString>> links = {
            {"website button", u"Command9"_s, Address::SITE.toString()},
            {"banner", u"Image1"_s, Address::SITE + u"/opros.exe"_s},
            {"shop line", u"Label26"_s, Address::SHOP_MUSIC.toString()},
    };
    for (const auto &[row, control, address] : links) {
        for (const char *way : {"click", "Return", "Enter", "Space", "press action"})
            QTest::addRow("%s by %s", row, way) << control << address << QString::fromLatin1(way);
    }
}

void MainWindowTest::webLinksOpenTheirAddresses()
{
    QFETCH(QString, control);
    QFETCH(QString, address);
    QFETCH(QString, way);
    press(control, way);
    // A button's "press" action clicks it as an animated click, a moment later.
    QTRY_COMPARE(m_fakes->shell.opened, QStringList{address});
    QVERIFY(browser()->navigations.isEmpty());
    QVERIFY(!browserShown());
    QVERIFY(m_fakes->messages.shown.isEmpty());
}

void MainWindowTest::siteConstructorFirstShowsAnEmptyBrowser()
{
    click(u"Command15"_s);
    QVERIFY(browserShown());
    QVERIFY(browser()->navigations.isEmpty());
    QPointer<ConstructorWindow> first = m_window->constructor();
    QVERIFY(first && first->isVisible());
    click(u"Command15"_s);
    QCOMPARE(m_window->constructor(), first.data());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget *w) { return w->objectName() == u"Form10"_s; }),
             1);
}

void MainWindowTest::letterComposerLeavesTheContentArea()
{
    click(u"Command6"_s);
    QVERIFY(m_window->composer() && m_window->composer()->isVisible());
    QVERIFY(!browserShown());
    QVERIFY(browser()->navigations.isEmpty());
}

void MainWindowTest::pageActionsHideTheComposerAndKeepIt()
{
    click(u"Command6"_s);
    QPointer<ComposerWindow> composer = m_window->composer();
    click(u"Command10"_s);
    QVERIFY(composer && !composer->isVisible());
    click(u"Label25"_s);
    QVERIFY(composer && !composer->isVisible());
    click(u"Command6"_s);
    QCOMPARE(m_window->composer(), composer.data());
    QVERIFY(composer->isVisible());
}

void MainWindowTest::failedWriteTellsAndDoesNotNavigate()
{
    QVERIFY(QDir().mkdir(m_dir->filePath(u"infa.html"_s)));
    click(u"Command4"_s);
    QCOMPARE(m_fakes->messages.shown,
             QStringList{FileOutcome::failure(u"infa.html"_s, systemErrorReason(EISDIR)).message()});
    QCOMPARE(m_fakes->messages.speakers, QList<const QWidget *>{m_window.get()});
    QVERIFY(browser()->navigations.isEmpty());
    QVERIFY(m_window->isVisible());
}

void MainWindowTest::closingEndsTheProgramWithItsWindows()
{
    click(u"Command6"_s);
    click(u"Command15"_s);
    QPointer<ComposerWindow> composer = m_window->composer();
    QPointer<ConstructorWindow> constructor = m_window->constructor();
    QTimer::singleShot(0, m_window.get(), [this] { m_window->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!composer || !composer->isVisible());
    QVERIFY(!constructor || !constructor->isVisible());
}

void MainWindowTest::tabFollowsReadingOrder_data()
{
    QTest::addColumn<QString>("firstClick");
    QTest::addColumn<QStringList>("stops");
    const QStringList column = {u"Command4"_s,  u"Command2"_s,  u"Command3"_s, u"Command5"_s, u"Command16"_s,
                                u"Command7"_s,  u"Command15"_s, u"Command8"_s, u"Command6"_s, u"Command11"_s,
                                u"Command10"_s, u"Command12"_s, u"Command19"_s};
    const QStringList bottomStrip = {u"Command9"_s, u"Image1"_s, u"Label26"_s, u"Label25"_s};
    QTest::newRow("before any page") << QString() << column + bottomStrip;
    QTest::newRow("browser shown without a page") << u"Command15"_s << column + bottomStrip;
    QTest::newRow("with a page") << u"Command11"_s << column + QStringList{u"WB_engine"_s} + bottomStrip;
}

void MainWindowTest::tabFollowsReadingOrder()
{
    QFETCH(QString, firstClick);
    QFETCH(QStringList, stops);
    QTRY_VERIFY(browser()->engineWidget); // made ready once the window is painted
    if (!firstClick.isEmpty())
        click(firstClick);
    const TabWalk walk = walkTabStops(m_window.get(), m_window->findChild<QWidget *>(stops.first()), int(stops.size()));
    QCOMPARE(walk.forwards, stops.mid(1) + stops.first(1));
    QCOMPARE(walk.backwards, stops);
    QCOMPARE(walk.unnamed, QStringList());

    if (stops.contains(u"WB_engine"_s))
        QCOMPARE(accessibleName(browser()->engineWidget), AccessibleText::MainPageView.toString());
}

void MainWindowTest::linksPresentThemselvesAsLinks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name"); // none: the caption it shows
    QTest::newRow("Czech line") << u"Label25"_s << QString();
    QTest::newRow("shop line") << u"Label26"_s << QString();
    QTest::newRow("banner") << u"Image1"_s << AccessibleText::Banner.toString();
}

void MainWindowTest::linksPresentThemselvesAsLinks()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto *label = m_window->findChild<LinkButton *>(control);
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), name.isEmpty() ? label->text() : name);
    QVERIFY(link->state().focusable);
    QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(label->focusPolicy() & Qt::TabFocus);
}

void MainWindowTest::windowsPresentThemselvesAsFrames_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << QString() << MainTitle;
    QTest::newRow("site constructor") << u"Command15"_s << u"Конструктор Сайтов."_s;
    QTest::newRow("letter composer") << u"Command6"_s << u"Создание E-mail-сообщения"_s;
}

void MainWindowTest::windowsPresentThemselvesAsFrames()
{
    QFETCH(QString, opener);
    QFETCH(QString, title);
    QWidget *window = openWindow(opener);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), title);
    // The accessibility bus calls a border a frame too, as it calls a window.
    // (A combo box's list is a window of its own, a popup.)
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->isWindow())
            continue;
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(child)->role();
        QVERIFY2(role != QAccessible::Window && role != QAccessible::Border, child->metaObject()->className());
    }
}

void MainWindowTest::enterAndSpacePressEveryButton_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<Qt::Key>("key");
    const QList<std::pair<const char *, QString>> windows = {
            {"main window", QString()}, {"site constructor", u"Command15"_s}, {"letter composer", u"Command6"_s}};
    const QList<std::pair<const char *, Qt::Key>> keys = {
            {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const auto &[window, opener] : windows) {
        for (const auto &[name, key] : keys)
            QTest::addRow("%s, %s", window, name) << opener << key;
    }
}

void MainWindowTest::enterAndSpacePressEveryButton()
{
    QFETCH(QString, opener);
    QFETCH(Qt::Key, key);
    QWidget *window = openWindow(opener);
    m_fakes->messages.shown.clear();
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    for (QPushButton *button : buttons) {
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(button, key);
        QVERIFY2(clicks.size() == 1, qPrintable(button->objectName()));
    }
}

TAMRIK_GUI_TEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
