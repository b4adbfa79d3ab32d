// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "facts/accessibletexts.h"
#include "pages/pagelibrary.h"
#include "platform/qtcolourdialog.h"
#include "site/constructorwindow.h"
#include "site/sitemessages.h"
#include "site/sitepage.h"
#include "support/controls.h"
#include "support/dialoganswerer.h"
#include "support/fakes.h"
#include "support/focuswalk.h"
#include "support/guitestmain.h"
#include "support/workdir.h"
#include "widgets/colouredbutton.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Typing as a keyboard layout does it: QTest::keyClicks knows Latin-1 only.
void type(QWidget *widget, const QString &text)
{
    // The whole string travels as the text of one press and release, with no real key code, so
    // Cyrillic letters and emoji arrive unchanged. Line breaks are not sent this way: the tests
    // click Key_Return separately.
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

} // namespace

// Drives a real ConstructorWindow by the object names of its controls and judges it from outside:
// by the bytes of infa.html, the navigations the fake browser recorded, the messages and the
// colour dialog runs. Expected pages come from BuildSitePage over a SiteValues in which a test
// changes just the fields it touched, so the defaults are checked along the way. Loading the
// window already counts as one navigation; hence a single refresh is expected to bring the count
// to 2.
class SiteConstructorTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before each test function, and again before each row of a data-driven one,
    // so no row sees the typing or files of another.
    void init();
    void cleanup();

    void laysOutTheWindow();
    void fieldsAreNamedByTheirLabels();
    void sizeBoxesListTheirEntries();
    void loadingShowsTheDefaultPage();
    void typingRefreshesNothing_data();
    void typingRefreshesNothing();
    void everyEnterButtonShowsAllPendingChanges_data();
    void everyEnterButtonShowsAllPendingChanges();
    void choosingFromTheListRefreshes();
    void colourChoiceSetsTheBoxAndRefreshes_data();
    void colourChoiceSetsTheBoxAndRefreshes();
    void pageColoursAreTheChosenOnesWhateverTheBoxesShow();
    void helpReplacesThePreviewUntilTheNextRefresh();
    void refreshHandsBackThePageItShows();
    void closingAndReopeningRestoresTheDefaults();
    void generatingRefreshesFirst();
    void generatedIndexIsThePreviewOfTheSameClick();
    void qtColourDialogReportsTheLastConfirmedColour();
    void tabFollowsReadingOrder();
    void buttonsNameTheFieldTheyActFor_data();
    void buttonsNameTheFieldTheyActFor();

private:
    // The default type serves callers that need no more than a QWidget, such as geometry or
    // palette checks; naming a class makes the lookup demand that class too.
    template <typename T = QWidget>
    T *control(const QString &name) const;
    void click(const QString &name) { clickControl(m_window.get(), name); }
    // The cast is unchecked. It holds because init() builds the window from the fake platform; a
    // window built from another platform must not be read through this.
    FakeBrowserView *preview() const { return static_cast<FakeBrowserView *>(m_window->browser()); }
    // Reads the page file from disk as raw bytes, in the encoding it was written in, so it tells
    // what was written and not what a browser made of it. Tests compare it with cp1251Line()
    // output or search it for byte strings.
    QByteArray shown() const { return m_dir->read(u"infa.html"_s); }

    // Members are destroyed in reverse order, so the window goes before the fakes it was built
    // from, and the directory goes last. cleanup() keeps the same order by hand.
    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<ConstructorWindow> m_window;
};

void SiteConstructorTest::init()
{
    cleanup(); // what an init() that failed left behind: QtTest runs no cleanup() after it
    // The window writes its page while loading, into the current directory, so the working
    // directory has to be in place before the window is made.
    m_dir = std::make_unique<WorkDir>();
    m_fakes = std::make_unique<FakePlatform>();
    m_window = std::make_unique<ConstructorWindow>(m_fakes->platform());
    m_window->show();
    // Focus, key presses and popups need a window that is really on screen. If this fails, QtTest
    // skips the test function for this round.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void SiteConstructorTest::cleanup()
{
    // The order matters: the window uses the fakes and writes into the directory, so it has to go
    // first. Resetting an empty pointer does nothing, which lets init() call this before anything
    // exists and lets a test drop the window itself.
    m_window.reset();
    m_fakes.reset();
    m_dir.reset();
}

template <typename T>
T *SiteConstructorTest::control(const QString &name) const
{
    // The search goes through all descendants and matches both name and class, so a control of
    // another class counts as missing too.
    auto *widget = m_window->findChild<T *>(name);
    // Aborts the whole run instead of failing one test: QVERIFY cannot be used in a function that
    // returns a value, and callers use the pointer without a check.
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

void SiteConstructorTest::laysOutTheWindow()
{
    QCOMPARE(m_window->objectName(), u"Form10"_s);
    QCOMPARE(m_window->windowTitle(), u"Конструктор Сайтов."_s);
    QCOMPARE(m_window->size(), QSize(932, 632));
    QVERIFY(m_window->isWindow() && !m_window->parentWidget());
    // Equal limits would mean a window of fixed size; this one has to stay resizable.
    QVERIFY(m_window->minimumSize() != m_window->maximumSize());
    // The mask covers both hints, so the check fails if either of them is set.
    QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(m_window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0x0D, 0x15, 0x33));

    struct Expected {
        QString name;
        // Left, top, width and height in twips; the QRect is just a holder for the four numbers
        // until they are converted.
        QRect twips;
        // Compared for buttons and labels only. Fields and the preview leave it empty, and nothing
        // is checked against it there.
        QString text;
    };
    const QList<Expected> controls = {
            {u"Command4"_s, {3600, 0, 6975, 255}, u"ПОМОЩЬ"_s},
            {u"WB"_s, {120, 120, 13935, 3375}, {}},
            {u"Label1_0"_s, {120, 3600, 2535, 255}, u"1. Заголовок сайта:"_s},
            {u"Label2_0"_s, {120, 3840, 2295, 255}, u"1.1. Текст заголовка сайта:"_s},
            {u"Text1_0"_s, {2400, 3600, 11655, 435}, {}},
            {u"Command1_0"_s, {12960, 3840, 735, 255}, u"ввод"_s},
            {u"Label2_1"_s, {120, 4080, 2055, 255}, u"1.2. Размер текста (1-260):"_s},
            {u"Combo1_0"_s, {2160, 4080, 615, 315}, {}},
            {u"Label2_2"_s, {2880, 4080, 1455, 255}, u"1.3. Цвет текста:"_s},
            {u"Text3_0"_s, {4200, 4080, 975, 285}, {}},
            {u"Command2_0"_s, {4440, 4080, 735, 255}, u"выбор"_s},
            {u"Label2_3"_s, {5520, 4080, 1815, 255}, u"1.4. Размер тени (1-64):"_s},
            {u"Combo1_1"_s, {7320, 4080, 615, 315}, {}},
            {u"Label2_4"_s, {8040, 4080, 1335, 255}, u"1.5. Цвет тени:"_s},
            {u"Text3_1"_s, {9240, 4080, 975, 285}, {}},
            {u"Command2_1"_s, {9480, 4080, 735, 255}, u"выбор"_s},
            {u"Label1_1"_s, {120, 4440, 2295, 255}, u"2. Основной текст:"_s},
            {u"Label2_5"_s, {120, 4680, 2535, 255}, u"2.1. Набор основного текста:"_s},
            {u"Text1_1"_s, {2400, 4440, 11655, 1455}, {}},
            {u"Command1_1"_s, {12960, 5640, 735, 255}, u"ввод"_s},
            {u"Label2_6"_s, {120, 4920, 2535, 255}, u"2.2. Размер текста:"_s},
            {u"Combo1_2"_s, {1680, 4920, 615, 315}, {}},
            {u"Label2_7"_s, {120, 5280, 2535, 255}, u"2.3. Цвет текста:"_s},
            {u"Text3_2"_s, {1080, 5520, 975, 285}, {}},
            {u"Command2_2"_s, {1320, 5520, 735, 255}, u"выбор"_s},
            {u"Label1_2"_s, {120, 6000, 2535, 255}, u"3. Вводимые данные:"_s},
            {u"Label2_8"_s, {120, 6240, 1215, 255}, u"3.1. Email:"_s},
            {u"Text2_0"_s, {960, 6240, 5415, 285}, {}},
            {u"Command1_2"_s, {5640, 6360, 735, 255}, u"ввод"_s},
            {u"Label2_9"_s, {6480, 6240, 2295, 375}, u"3.2. Ссылка для скачивания:"_s},
            {u"Text2_1"_s, {8760, 6240, 5295, 285}, {}},
            {u"Command1_3"_s, {13320, 6360, 735, 255}, u"ввод"_s},
            {u"Label2_16"_s, {120, 6600, 2295, 255}, u"3.3. Код приглашения:"_s},
            {u"Text2_3"_s, {1800, 6600, 12255, 285}, {}},
            {u"Label1_3"_s, {120, 6960, 3255, 255}, u"4. Оформление страницы:"_s},
            {u"Label2_10"_s, {3120, 7080, 1455, 255}, u"4.1. Цвет фона:"_s},
            {u"Text3_3"_s, {4320, 7080, 975, 285}, {}},
            {u"Command2_3"_s, {4560, 7080, 735, 255}, u"выбор"_s},
            {u"Label2_11"_s, {5400, 7080, 2895, 255}, u"4.2. Толщина обрамления:"_s},
            {u"Combo1_3"_s, {7440, 7080, 615, 315}, {}},
            {u"Label2_12"_s, {8160, 7080, 2535, 255}, u"4.3. Цвет обрамления (снаружи):"_s},
            {u"Text3_4"_s, {10680, 7080, 975, 285}, {}},
            {u"Command2_4"_s, {10920, 7080, 735, 255}, u"выбор"_s},
            {u"Label2_13"_s, {11640, 7080, 1095, 255}, u"4.4. ...(внутри):"_s},
            {u"Text3_5"_s, {12840, 7080, 975, 285}, {}},
            {u"Command2_5"_s, {13080, 7080, 735, 255}, u"выбор"_s},
            {u"Label1_4"_s, {120, 7440, 3975, 255}, u"5. Скрытый текст (МЕТА-ТЕГИ):"_s},
            {u"Label2_14"_s, {3720, 7560, 2535, 255}, u"5.1. Ключевые слова:"_s},
            {u"Text1_2"_s, {0, 7800, 7215, 435}, {}},
            {u"Label2_15"_s, {7440, 7560, 2535, 255}, u"5.2. Описание:"_s},
            {u"Text1_3"_s, {7440, 7800, 6615, 405}, {}},
            {u"Label1_5"_s, {120, 8280, 2895, 375}, u"6. Дополнительный код:"_s},
            {u"Text1_4"_s, {0, 8520, 7215, 435}, {}},
            {u"Command1_4"_s, {6240, 8880, 735, 255}, u"ввод"_s},
            {u"Label1_6"_s, {7440, 8280, 2535, 255}, u"7.Название проекта:"_s},
            {u"Text2_2"_s, {7440, 8520, 5415, 285}, {}},
            {u"Command3"_s, {0, 9120, 13935, 255}, u"ГЕНЕРИРОВАТЬ САЙТ!"_s},
    };
    for (const Expected &expected : controls) {
        QWidget *widget = control(expected.name);
        const QRect &t = expected.twips;
        // 15 twips make one pixel at 96 dpi. Command4, for example, is {3600, 0, 6975, 255} and
        // has to lie at 240, 0 with a size of 465 by 17. The table's values all divide by 15
        // without remainder, so the integer division loses nothing; keep that so when adding a
        // row.
        QCOMPARE(widget->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
        // The casts pick the check by the widget's real class; a widget that is neither a button
        // nor a label is checked for its place alone.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->text(), expected.text);
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), expected.text);
    }

    const QColor headingColour(0xFF, 0xFF, 0x00);
    for (int i = 0; i <= 6; ++i) {
        // QFontInfo below tells the family that was really found for the heading, where
        // font().family() would tell just the one asked for. The check therefore depends on DejaVu
        // Sans being installed where the tests run.
        auto *heading = control<QLabel>(u"Label1_%1"_s.arg(i));
        QCOMPARE(heading->palette().color(QPalette::WindowText), headingColour);
        QVERIFY(heading->font().bold() && heading->font().underline());
        QCOMPARE(QFontInfo(heading->font()).family(), u"DejaVu Sans"_s); // for Verdana
        QCOMPARE(heading->font().pointSizeF(), 9.75);
    }
    for (int i = 0; i <= 16; ++i)
        QCOMPARE(control<QLabel>(u"Label2_%1"_s.arg(i))->palette().color(QPalette::WindowText),
                 QColor(0xFF, 0x80, 0x00));

    // Covers the two wide buttons and the first and last "ввод"; the ones in between are not
    // looked at here.
    const QList<std::pair<QString, QColor>> colouredButtons = {
            {u"Command4"_s, QColor(0x00, 0xC0, 0xC0)},
            {u"Command3"_s, QColor(0xC0, 0x40, 0x00)},
            {u"Command1_0"_s, QColor(0xC0, 0xFF, 0xC0)},
            {u"Command1_4"_s, QColor(0xC0, 0xFF, 0xC0)},
    };
    for (const auto &[name, colour] : colouredButtons)
        QCOMPARE(control<ColouredButton>(name)->background(), colour);
    QVERIFY(control<QPushButton>(u"Command3"_s)->font().bold());

    const QStringList yellowFields = {u"Text1_0"_s, u"Text1_4"_s, u"Text2_0"_s, u"Text2_3"_s, u"Combo1_2"_s};
    for (const QString &name : yellowFields)
        QCOMPARE(control(name)->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0x80));
    // The position in the list is the number in the box's name, so Text3_0 has to be #FF0000. The
    // colour lives in the box's background while its text stays empty; assistive tools learn it
    // from the description. QColor::name() gives lower-case digits, hence the toUpper() below.
    const QStringList boxColours = {u"#FF0000"_s, u"#0000FF"_s, u"#314657"_s, u"#DEE0E9"_s, u"#FFFF00"_s, u"#FF8000"_s};
    for (int i = 0; i < 6; ++i) {
        auto *box = control<QLineEdit>(u"Text3_%1"_s.arg(i));
        QCOMPARE(box->palette().color(QPalette::Base).name(QColor::HexRgb).toUpper(), boxColours.at(i));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), boxColours.at(i));
        QVERIFY(box->text().isEmpty());
    }
}

void SiteConstructorTest::fieldsAreNamedByTheirLabels()
{
    // Text1_4 and Text2_2 have no label of the Label2 group and take their section heading from
    // Label1 instead.
    const QList<std::pair<QString, QString>> fields = {
            {u"Text1_0"_s, u"Label2_0"_s},   {u"Combo1_0"_s, u"Label2_1"_s}, {u"Text3_0"_s, u"Label2_2"_s},
            {u"Combo1_1"_s, u"Label2_3"_s},  {u"Text3_1"_s, u"Label2_4"_s},  {u"Text1_1"_s, u"Label2_5"_s},
            {u"Combo1_2"_s, u"Label2_6"_s},  {u"Text3_2"_s, u"Label2_7"_s},  {u"Text2_0"_s, u"Label2_8"_s},
            {u"Text2_1"_s, u"Label2_9"_s},   {u"Text2_3"_s, u"Label2_16"_s}, {u"Text3_3"_s, u"Label2_10"_s},
            {u"Combo1_3"_s, u"Label2_11"_s}, {u"Text3_4"_s, u"Label2_12"_s}, {u"Text3_5"_s, u"Label2_13"_s},
            {u"Text1_2"_s, u"Label2_14"_s},  {u"Text1_3"_s, u"Label2_15"_s}, {u"Text1_4"_s, u"Label1_5"_s},
            {u"Text2_2"_s, u"Label1_6"_s},
    };
    for (const auto &[field, label] : fields) {
        QCOMPARE(control(field)->accessibleName(), control<QLabel>(label)->text());
        // On Linux a combo box is announced by its value and labelled only
        // through the relation, which screen readers follow.
        const auto labels = QAccessible::queryAccessibleInterface(control(field))->relations(QAccessible::Label);
        // Exactly one: none would leave the field unlabelled and first() below without an element,
        // and a second one would give it two labels.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), control<QLabel>(label));
    }
}

void SiteConstructorTest::sizeBoxesListTheirEntries()
{
    // A combo box lists texts, so the numbers are turned into strings once here and the tables
    // below stay readable.
    const auto numbers = [](std::initializer_list<int> values) {
        QStringList texts;
        for (int value : values)
            texts << QString::number(value);
        return texts;
    };
    // Name, text shown at the start, then the full list in order. The starting texts are all
    // entries of their own lists, such as 42 in the first.
    const QList<std::tuple<QString, QString, QStringList>> boxes = {
            {u"Combo1_0"_s, u"42"_s, numbers({6,  8,  10, 12, 14,  16,  18,  22,  28,  32,  36,  42,  48,
                                              56, 64, 72, 88, 100, 120, 140, 160, 180, 200, 220, 240, 260})},
            {u"Combo1_1"_s, u"10"_s,
             numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 22, 28, 32, 36, 42, 48, 56, 64})},
            {u"Combo1_2"_s, u"3"_s, numbers({1, 2, 3, 4, 5, 6, 7})},
            {u"Combo1_3"_s, u"5"_s, numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 22, 28, 32, 36})},
    };
    for (const auto &[name, text, entries] : boxes) {
        auto *box = control<QComboBox>(name);
        // Editable because sizes outside the list may be typed as well; other tests enter 300 and
        // 99.
        QVERIFY(box->isEditable());
        QCOMPARE(box->currentText(), text);
        QStringList listed;
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
        QCOMPARE(listed, entries);
    }
}

void SiteConstructorTest::loadingShowsTheDefaultPage()
{
    // Exactly one navigation, by absolute path: building and showing the window must not load the
    // page twice.
    QCOMPARE(preview()->navigations, QStringList{QDir::currentPath() + u"/infa.html"_s});
    // Ties the controls' starting contents to the defaults of SiteValues: if one of them changes
    // without the other, the pages differ.
    QCOMPARE(shown(), cp1251Line(BuildSitePage(SiteValues{})));
    // The dialog object is asked for once, with the window, but must not have been run before a
    // colour button is clicked.
    QCOMPARE(m_fakes->colourDialogs.size(), 1);
    QCOMPARE(m_fakes->colourDialogs.first()->runs, 0);
    QVERIFY(m_fakes->messages.shown.isEmpty());
}

void SiteConstructorTest::typingRefreshesNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    // Pressed one after another once the text is in; an empty list leaves the field as typed, with
    // the focus still in it.
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("header text, with a line break") << u"Text1_0"_s << u"Новый"_s << QList<int>{Qt::Key_Return};
    QTest::newRow("e-mail") << u"Text2_0"_s << u"x@y.example"_s << QList<int>{Qt::Key_Return};
    QTest::newRow("project name") << u"Text2_2"_s << u"site"_s << QList<int>{Qt::Key_Tab};
    // "1" begins 10, 12 and other entries. The box must keep it as it stands and not complete it
    // to one of them.
    QTest::newRow("start of a listed size, not completed") << u"Combo1_0"_s << u"1"_s << QList<int>{};
    // 14 is an entry of the list, so Enter could pass for choosing it; typing must not refresh
    // even then.
    QTest::newRow("listed size typed, Enter") << u"Combo1_0"_s << u"14"_s << QList<int>{Qt::Key_Return};
    // By default an editable QComboBox adds an unknown text to its list on Enter. The check for 99
    // at the end of the test is there for this row.
    QTest::newRow("unlisted size typed, Enter") << u"Combo1_3"_s << u"99"_s << QList<int>{Qt::Key_Enter};
    QTest::newRow("listed size typed, focus leaves") << u"Combo1_2"_s << u"6"_s << QList<int>{Qt::Key_Tab};
    QTest::newRow("colour box") << u"Text3_0"_s << u"#000000"_s << QList<int>{Qt::Key_Return};
}

void SiteConstructorTest::typingRefreshesNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QWidget *target = control(field);
    // A combo box takes typing through its inner line edit. Selecting everything first makes the
    // typed text replace the old size; without it "14" would be joined to the 42 already there.
    // Other fields take the text at their cursor.
    if (auto *box = qobject_cast<QComboBox *>(target)) {
        box->lineEdit()->selectAll();
        target = box->lineEdit();
    }
    const QByteArray before = shown();
    target->setFocus();
    type(target, typed);
    for (int key : keys)
        QTest::keyClick(target, Qt::Key(key));
    // Lets a refresh that was merely queued happen now, so it cannot slip past the checks below.
    QApplication::processEvents();

    // The one navigation is the load of the window itself.
    QCOMPARE(preview()->navigations.size(), 1);
    QCOMPARE(shown(), before);
    // Looks the control up again because target may by now be the inner line edit.
    if (auto *box = qobject_cast<QComboBox *>(control(field))) {
        QCOMPARE(box->currentText(), typed);
        QVERIFY(box->findText(u"99"_s) < 0);
    }
}

void SiteConstructorTest::everyEnterButtonShowsAllPendingChanges_data()
{
    // One row for each "ввод", Command1_0 to Command1_4. Whichever is clicked has to take over the
    // changes of all fields, not just the one it stands on.
    QTest::addColumn<QString>("button");
    for (int i = 0; i <= 4; ++i)
        QTest::newRow(qPrintable(u"Command1_%1"_s.arg(i))) << u"Command1_%1"_s.arg(i);
}

void SiteConstructorTest::everyEnterButtonShowsAllPendingChanges()
{
    QFETCH(QString, button);
    auto *header = control<QPlainTextEdit>(u"Text1_0"_s);
    header->setFocus();
    // Puts "Мой " in front of the default header text, which is why the expected value keeps that
    // text and its closing line break.
    header->moveCursor(QTextCursor::Start);
    type(header, u"Мой "_s);
    auto *headerSize = control<QComboBox>(u"Combo1_0"_s);
    headerSize->lineEdit()->selectAll();
    // 300 is neither in the list nor within the 1-260 of the label, yet the page has to carry it
    // as typed.
    type(headerSize->lineEdit(), u"300"_s);
    auto *code = control<QPlainTextEdit>(u"Text1_4"_s);
    code->setFocus();
    type(code, u"<b>счётчик</b>"_s);
    // The editor keeps this as a bare line feed; the page has to get "\r\n", as the expected value
    // shows.
    QTest::keyClick(code, Qt::Key_Return);
    type(code, u"😀"_s);
    // Text typed into a colour box must not reach the page: the expected values leave the shadow
    // colour at its default.
    control<QLineEdit>(u"Text3_1"_s)->setText(u"ignored"_s);

    click(button);

    SiteValues expected;
    expected.headerText = u"Мой Текст Заголовка\r\n"_s;
    expected.headerSize = u"300"_s;
    expected.additionalCode = u"<b>счётчик</b>\r\n😀"_s;
    QCOMPARE(preview()->navigations.size(), 2);
    QCOMPARE(shown(), cp1251Line(BuildSitePage(expected)));
    // Written out as bytes because BuildSitePage and cp1251Line stand on both sides of the
    // comparison above and would change together. The emoji has no place in CP1251 and becomes its
    // decimal code: U+1F600 is 128512.
    QVERIFY(shown().contains("\r\n&#128512;</p></body></html>"));
}

void SiteConstructorTest::choosingFromTheListRefreshes()
{
    auto *box = control<QComboBox>(u"Combo1_0"_s);
    box->lineEdit()->setFocus();
    // With the list closed, Down steps to the next entry, from 42 to 48, and that counts as
    // choosing.
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    QCOMPARE(box->currentText(), u"48"_s);
    QCOMPARE(preview()->navigations.size(), 2);
    QVERIFY(shown().contains("FONT-SIZE: \r\n48pt;"));

    box->showPopup();
    QAbstractItemView *list = box->view();
    // The list is a window of its own and has to be on screen before it can take the key.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // Row 0 is the size 6. Moving the current row alone is not yet the choice; Return makes it.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(box->currentText(), u"6"_s);
    QCOMPARE(preview()->navigations.size(), 3);
    QVERIFY(shown().contains("FONT-SIZE: \r\n6pt;"));
}

void SiteConstructorTest::colourChoiceSetsTheBoxAndRefreshes_data()
{
    QTest::addColumn<QList<ColourValue>>("confirmed");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("lastBoxTells");
    // The fake dialog starts at white; a run without a confirmation is a cancel.
    QTest::newRow("confirmed") << QList<ColourValue>{0x563412} << QList<int>{0} << QStringList{u"COLOR:#123456;"_s}
                               << u"#123456"_s;
    // No confirmation at all, and still the box and the page take the dialog's starting white: a
    // cancelled run hands back a colour like any other.
    QTest::newRow("cancelled first") << QList<ColourValue>{} << QList<int>{3}
                                     << QStringList{u"<body bgcolor=#FFFFFF>"_s} << u"#FFFFFF"_s;
    // One confirmation for two runs: the click for box 5 confirms green, the click for box 4 is
    // cancelled and gets the same green again. Both border colours therefore come out as #00FF00.
    QTest::newRow("cancelled after another box")
            << QList<ColourValue>{0x00FF00} << QList<int>{5, 4}
            << QStringList{u"bordercolorlight=\"#00FF00\" bordercolordark=\"#00FF00\""_s} << u"#00FF00"_s;
}

void SiteConstructorTest::colourChoiceSetsTheBoxAndRefreshes()
{
    QFETCH(QList<ColourValue>, confirmed);
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, expected);
    QFETCH(QString, lastBoxTells);
    FakeColourDialog *dialog = m_fakes->colourDialogs.first();
    // A ColourValue holds blue in its high byte and red in its low one, so 0x563412 is #123456 in
    // the page.
    dialog->confirmations = confirmed;
    for (int box : boxes)
        click(u"Command2_%1"_s.arg(box));

    QCOMPARE(m_fakes->colourDialogs.size(), 1);
    QCOMPARE(dialog->runs, boxes.size());
    // The load plus one refresh per click, whether the dialog was confirmed or cancelled.
    QCOMPARE(preview()->navigations.size(), 1 + boxes.size());
    // Latin-1 maps each byte to one character, so the ASCII pieces can be found whatever the
    // Cyrillic bytes around them turn into.
    const QString page = QString::fromLatin1(shown());
    for (const QString &piece : expected)
        QVERIFY2(page.contains(piece), qPrintable(piece));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(control(u"Text3_%1"_s.arg(boxes.last())));
    QCOMPARE(box->text(QAccessible::Description), lastBoxTells);
    // Its "выбор", where the focus is again, tells the new colour too.
    QAccessibleInterface *choose = QAccessible::queryAccessibleInterface(control(u"Command2_%1"_s.arg(boxes.last())));
    QVERIFY2(choose->text(QAccessible::Description).endsWith(u' ' + lastBoxTells),
             qPrintable(choose->text(QAccessible::Description)));
}

// A style or a theme may paint a box anew; the page keeps the chosen colour.
void SiteConstructorTest::pageColoursAreTheChosenOnesWhateverTheBoxesShow()
{
    m_fakes->colourDialogs.first()->confirmations = {0x563412};
    click(u"Command2_3"_s);
    // Paints all six boxes black, so a page that read its colours back from the palettes would
    // differ from the expected one in each of them.
    for (int i = 0; i < 6; ++i)
        control(u"Text3_%1"_s.arg(i))->setPalette(QPalette(Qt::black));
    click(u"Command1_0"_s);

    SiteValues expected;
    expected.backgroundColour = 0x563412;
    QCOMPARE(shown(), cp1251Line(BuildSitePage(expected)));
}

void SiteConstructorTest::helpReplacesThePreviewUntilTheNextRefresh()
{
    control<QLineEdit>(u"Text2_0"_s)->setText(u"me@site.example"_s);
    // The guide is written to the same infa.html and counts as a navigation. The e-mail set just
    // before stays in its field, and the next "ввод" has to bring it into the page.
    click(u"Command4"_s);
    QCOMPARE(shown(), cp1251Line(PageLibrary::constructorGuide()));
    QCOMPARE(preview()->navigations.size(), 2);

    click(u"Command1_2"_s);
    SiteValues expected;
    expected.email = u"me@site.example"_s;
    QCOMPARE(shown(), cp1251Line(BuildSitePage(expected)));
    QCOMPARE(preview()->navigations.size(), 3);
}

void SiteConstructorTest::refreshHandsBackThePageItShows()
{
    control<QLineEdit>(u"Text2_3"_s)->setText(u"КОД-7"_s);
    SiteValues expected;
    expected.invitationCode = u"КОД-7"_s;
    const std::optional<QString> page = m_window->RefreshPreview();
    // The returned page is the text before encoding; the file holds the same page after
    // cp1251Line().
    QCOMPARE(page, std::optional(BuildSitePage(expected)));
    QCOMPARE(shown(), cp1251Line(*page));

    // A directory now bears the name of the page file, so the next write has to fail.
    QVERIFY(QFile::remove(u"infa.html"_s) && QDir().mkdir(u"infa.html"_s));
    // A failed refresh gives no page, shows one message and leaves the preview alone: the two
    // navigations are the load and the refresh that worked.
    QCOMPARE(m_window->RefreshPreview(), std::nullopt);
    QCOMPARE(m_fakes->messages.shown.size(), 1);
    QCOMPARE(preview()->navigations.size(), 2);
}

void SiteConstructorTest::closingAndReopeningRestoresTheDefaults()
{
    // The main window opens its own constructor here, so the one from init() is dropped first.
    m_window.reset();
    MainWindow main(m_fakes->platform());
    main.show();
    clickControl(&main, u"Command15"_s);
    // The QPointer becomes null when the window is deleted, which is how the test sees that
    // closing destroys it and does not merely hide it.
    QPointer<ConstructorWindow> first = main.constructor();
    QVERIFY(first && first->isVisible());
    first->findChild<QLineEdit *>(u"Text2_0"_s)->setText(u"changed@site.example"_s);
    // The last entry is the dialog made for the window just opened; the list still holds the one
    // from init().
    m_fakes->colourDialogs.last()->confirmations = {0x000000};
    clickControl(first, u"Command2_3"_s);
    first->close();
    // Deletion after close() may wait for the event loop, so this polls instead of checking once.
    QTRY_VERIFY(!first);

    clickControl(&main, u"Command15"_s);
    ConstructorWindow *second = main.constructor();
    QVERIFY(second && second->isVisible());
    // Checks a field, a colour box, the page file and the dialog: none may carry anything over
    // from the first window, where the e-mail and the background colour were changed.
    QCOMPARE(second->findChild<QLineEdit *>(u"Text2_0"_s)->text(), SiteValues{}.email);
    QCOMPARE(second->findChild<QLineEdit *>(u"Text3_3"_s)->palette().color(QPalette::Base), QColor(0xDE, 0xE0, 0xE9));
    QCOMPARE(shown(), cp1251Line(BuildSitePage(SiteValues{})));
    QCOMPARE(m_fakes->colourDialogs.last()->runs, 0);
}

void SiteConstructorTest::generatingRefreshesFirst()
{
    control<QLineEdit>(u"Text2_0"_s)->setText(u"typed@site.example"_s);
    QByteArray shownWithTheMessage;
    // Copies the page file at the very moment the message appears. Reading it after the click
    // could not tell a refresh before the message from one after it.
    m_fakes->messages.onShow = [this, &shownWithTheMessage](const QString &) { shownWithTheMessage = shown(); };
    click(u"Command3"_s);

    // The project name is still empty, so generating ends with this message.
    QCOMPARE(m_fakes->messages.shown, QStringList{SiteMessage::NameMissing.toString()});
    QCOMPARE(m_fakes->messages.speakers, QList<const QWidget *>{m_window.get()});
    QCOMPARE(preview()->navigations.size(), 2);
    QVERIFY(shownWithTheMessage.contains("typed@site.example"));
    // Nothing but the preview page may be left: without a name no site folder is made.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"infa.html"_s});
}

void SiteConstructorTest::generatedIndexIsThePreviewOfTheSameClick()
{
    control<QLineEdit>(u"Text2_2"_s)->setText(u"Мой сайт"_s);
    auto *mainText = control<QPlainTextEdit>(u"Text1_1"_s);
    mainText->setFocus();
    // Typed without a "ввод" afterwards, so the text can reach the generated site only through the
    // refresh that the click itself does.
    type(mainText, u"ещё"_s);
    click(u"Command3"_s);

    QCOMPARE(
            m_fakes->messages.shown,
            QStringList{SiteMessage::created(u"Мой сайт"_s, QDir::toNativeSeparators(m_dir->filePath(u"Мой сайт"_s)))});
    QCOMPARE(m_dir->read(u"Мой сайт/index.html"_s), shown());
    // cp1251Line() ends its result with "\r\n"; the last two bytes are cut off to search for the
    // word alone.
    QVERIFY(shown().contains(cp1251Line(u"ещё"_s).chopped(2)));
    QVERIFY(m_dir->read(u"Мой сайт/about.htm"_s).endsWith("</html>\r\n"));
    // Generating leaves the project name in its field.
    QCOMPARE(m_window->findChild<QLineEdit *>(u"Text2_2"_s)->text(), u"Мой сайт"_s);
}

void SiteConstructorTest::qtColourDialogReportsTheLastConfirmedColour()
{
    QWidget owner;
    QtColourDialog dialog(&owner);
    // Made when first asked for: Qt's dialog loads every image plugin as it is made.
    QVERIFY(!owner.findChild<QColorDialog *>());
    // Clicks a colour in the dialog, then confirms or cancels.
    QColor clicked = Qt::green;
    bool confirm = false;
    QList<QColorDialog *> shownDialogs;
    // run() does not return until the dialog is closed, so the answer has to come from this
    // callback. It holds clicked and confirm by reference; changing them between runs changes the
    // next answer.
    const DialogAnswerer<QColorDialog> answerer([&](QColorDialog *shown) {
        shownDialogs << shown;
        // Qt's own dialog, whose Show the answer waits for; a native one may never show it.
        QVERIFY(shown->testOption(QColorDialog::DontUseNativeDialog));
        shown->setCurrentColor(clicked);
        confirm ? shown->accept() : shown->reject();
    });
    // Green was clicked but the dialog was cancelled, so the click must not count.
    QCOMPARE(dialog.run(), ColourValue(0x000000)); // black, until a colour is confirmed
    clicked = QColor(0x12, 0x34, 0x56);
    confirm = true;
    // #123456 comes back with its bytes turned round, as 0x563412.
    QCOMPARE(dialog.run(), ColourValue(0x563412));
    clicked = Qt::blue;
    confirm = false;
    // Blue was clicked and cancelled: the earlier confirmed colour stays.
    QCOMPARE(dialog.run(), ColourValue(0x563412));
    // One dialog for every run, a child of the window it stands over.
    QCOMPARE(shownDialogs.size(), 3);
    // The size is checked first because first() needs an element in the list.
    QVERIFY(std::all_of(shownDialogs.begin(), shownDialogs.end(), [&](QColorDialog *shown) {
        return shown == shownDialogs.first() && shown->parent() == &owner;
    }));
}

// Top to bottom, left to right within a row; the preview, which always has
// a page, under the help button.
void SiteConstructorTest::tabFollowsReadingOrder()
{
    // WB_engine, the widget inside the preview, takes the focus and not WB itself. A new control
    // belongs here at its place in reading order; the number of steps to walk follows from the
    // length of the list.
    const QStringList stops = {
            u"Command4"_s,   u"WB_engine"_s,  u"Text1_0"_s,    u"Command1_0"_s, u"Combo1_0"_s,   u"Text3_0"_s,
            u"Command2_0"_s, u"Combo1_1"_s,   u"Text3_1"_s,    u"Command2_1"_s, u"Text1_1"_s,    u"Combo1_2"_s,
            u"Text3_2"_s,    u"Command2_2"_s, u"Command1_1"_s, u"Text2_0"_s,    u"Command1_2"_s, u"Text2_1"_s,
            u"Command1_3"_s, u"Text2_3"_s,    u"Text3_3"_s,    u"Command2_3"_s, u"Combo1_3"_s,   u"Text3_4"_s,
            u"Command2_4"_s, u"Text3_5"_s,    u"Command2_5"_s, u"Text1_2"_s,    u"Text1_3"_s,    u"Text1_4"_s,
            u"Command1_4"_s, u"Text2_2"_s,    u"Command3"_s,
    };
    QCOMPARE(m_window->focusWidget(), control(u"Text1_0"_s)); // ready for typing

    const TabWalk walk = walkTabStops(m_window.get(), control(stops.first()), int(stops.size()));
    // The walk starts on Command4, so the first stop it reports is the second of the list, and
    // Command4 comes last once the circle closes.
    QCOMPARE(walk.forwards, stops.mid(1) + stops.first(1));
    // The way back is compared in reading order too, so both directions are held to the same list.
    QCOMPARE(walk.backwards, stops);
    // Collects stops without an accessible name; there must be none.
    QCOMPARE(walk.unnamed, QStringList());
    QCOMPARE(accessibleName(preview()->engineWidget), AccessibleText::PreviewView.toString());
}

void SiteConstructorTest::buttonsNameTheFieldTheyActFor_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fieldLabel");
    // Empty for the "ввод" buttons, which have no colour to tell.
    QTest::addColumn<QString>("colour");
    // Each "ввод" stands on its field; each "выбор" on its colour box, and
    // tells its colour as well.
    const QList<std::tuple<const char *, const char *, QString>> buttons = {
            {"Command1_0", "Label2_0", {}},
            {"Command1_1", "Label2_5", {}},
            {"Command1_2", "Label2_8", {}},
            {"Command1_3", "Label2_9", {}},
            {"Command1_4", "Label1_5", {}},
            {"Command2_0", "Label2_2", u"#FF0000"_s},
            {"Command2_1", "Label2_4", u"#0000FF"_s},
            {"Command2_2", "Label2_7", u"#314657"_s},
            {"Command2_3", "Label2_10", u"#DEE0E9"_s},
            {"Command2_4", "Label2_12", u"#FFFF00"_s},
            {"Command2_5", "Label2_13", u"#FF8000"_s},
    };
    for (const auto &[button, label, colour] : buttons)
        QTest::newRow(button) << QString::fromLatin1(button) << QString::fromLatin1(label) << colour;
}

void SiteConstructorTest::buttonsNameTheFieldTheyActFor()
{
    QFETCH(QString, button);
    QFETCH(QString, fieldLabel);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control(button));
    QCOMPARE(iface->role(), QAccessible::Button);
    // The name is just the visible text, which several buttons share, so the description has to
    // tell them apart.
    QCOMPARE(iface->text(QAccessible::Name), control<QPushButton>(button)->text());
    QFETCH(QString, colour);
    const QString label = control<QLabel>(fieldLabel)->text();
    // Command2_0, for example, has to read "1.3. Цвет текста: #FF0000": label, one space, colour.
    QCOMPARE(iface->text(QAccessible::Description), colour.isEmpty() ? label : label + u' ' + colour);
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included after it.
TAMRIK_GUI_TEST_MAIN(SiteConstructorTest)
#include "test_siteconstructor.moc"
