// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "files/fileoutcome.h"
#include "letter/composerwindow.h"
#include "letter/letter.h"
#include "letter/letterfragments.h"
#include "letter/lettermessages.h"
#include "letter/lostcharacters.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/focuswalk.h"
#include "support/guitestmain.h"
#include "support/messagebox.h"
#include "support/workdir.h"
#include "widgets/colouredbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const std::pair<const char *, QString LetterFields::*> fieldNames[] = {
        {"Text1", &LetterFields::greeting},       {"Text2", &LetterFields::downloadLink},
        {"Text3", &LetterFields::invitationCode}, {"Text4", &LetterFields::signature},
        {"Text5", &LetterFields::detailsLink},    {"Text6", &LetterFields::replyAddress},
};

const LetterFields everyFieldFilled{
        u"Привет, Коля!"_s,        u"http://files.example/Tamrik.exe"_s, u"КОД-12345"_s,
        u"Волков Олег Петрович"_s, u"http://moi-sait.example"_s,         u"kolya@pochta.example"_s,
};

// The struct is taken by value, so the shared constant stays as it is: with(everyFieldFilled,
// &LetterFields::greeting, {}) yields a copy that lacks only the greeting.
LetterFields with(LetterFields fields, QString LetterFields::*member, const QString &value)
{
    fields.*member = value;
    return fields;
}

QStringList bodyLines(const QString &fragment)
{
    // Without trimmed(), a line break at either end of the fragment would add an empty line to the
    // list. The blank lines between the parts are spelled out in expectedLines() instead.
    return fragment.trimmed().split(u"\r\n"_s);
}

// The lines of email.txt, as the letter's layout lists them.
QStringList expectedLines(const LetterFields &f)
{
    using namespace LetterFragment;
    return QStringList{f.greeting + u' ', u" "_s} + bodyLines(Invitation)
            + QStringList{f.downloadLink + u"  "_s, u" \t"_s} + bodyLines(CodeIntroduction)
            + QStringList{f.invitationCode + u' ', u" "_s} + bodyLines(ProjectDescription)
            + QStringList{f.detailsLink, QString()} + bodyLines(DownloadRequest)
            + QStringList{f.downloadLink, QString()} + bodyLines(CodeReminder)
            + QStringList{f.invitationCode, QString(), u"  "_s} + bodyLines(FurtherQuestions)
            + QStringList{f.replyAddress, u" "_s} + bodyLines(Farewell) + QStringList{u" "_s, f.signature};
}

QList<QByteArray> fileLines(const QByteArray &bytes)
{
    // The odd text takes the place of the lines, so the comparison that fails also shows why.
    if (!bytes.endsWith("\r\n"))
        return {"(the file does not end with CR LF)"};
    // Splitting at LF alone leaves the CR on every line but the last: "a\r\nb\r\n" gives "a\r" and
    // "b". A line that ended in a bare LF would therefore differ from the expected one.
    return bytes.chopped(2).split('\n');
}

QList<QByteArray> encodedLines(const QStringList &lines)
{
    // The expected text takes the same way through fileLines() as the file, so both sides carry
    // their CRs alike.
    return fileLines(cp1251Line(lines.join(u"\r\n"_s)));
}

} // namespace

// Found by QCOMPARE, so that a failure shows which field differs.
char *toString(const LetterFields &fields)
{
    QStringList values;
    for (const auto &[name, value] : fieldNames)
        values << QString::fromLatin1(name) + u'=' + fields.*value;
    // QTest::toString() allocates the array, and QCOMPARE frees it with delete[] after printing,
    // so a pointer into a local string would not do here.
    return QTest::toString(values.join(u"; "_s));
}

// The data table stores its values by metatype, which is how a whole set of fields can be one
// column.
Q_DECLARE_METATYPE(LetterFields)

class ComposerWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before each test function and again before each row of a data table, so no
    // test sees files, messages or field values of another.
    void init();
    void cleanup();

    void laysOutTheWindow();
    // QtTest finds the table by the _data suffix and runs it before the test function of the same
    // name.
    void letterFileFollowsTheFields_data();
    void letterFileFollowsTheFields();
    void emptyGreetingAsksForItAndWritesNothing();
    void shorterLetterReplacesTheFileWhole();
    void opensTheLetterOnlyAfterTheMessageCloses();
    void failedWriteKeepsTheWindowAndOpensNothing_data();
    void failedWriteKeepsTheWindowAndOpensNothing();
    void namesTheCharactersWindows1251CannotHold();
    void longListOfLostCharactersFitsTheScreen();
    void keepsValuesWhileHiddenAndForgetsThemWhenClosed();
    void tabFollowsReadingOrder();

private:
    void setFields(ComposerWindow *window, const LetterFields &fields);
    LetterFields fields(ComposerWindow *window) const;
    void compose();

    // Members are destroyed in reverse order of declaration, so the window goes before the fakes
    // it was given and the directory goes last, as in cleanup().
    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<ComposerWindow> m_window;
};

void ComposerWindowTest::init()
{
    cleanup(); // what an init() that failed left behind: QtTest runs no cleanup() after it
    m_dir = std::make_unique<WorkDir>();
    m_fakes = std::make_unique<FakePlatform>();
    m_window = std::make_unique<ComposerWindow>(m_fakes->platform());
    m_window->show();
    // The tests click with the mouse and check visibility, so they start only once the window is
    // really on show.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ComposerWindowTest::cleanup()
{
    // The window was built on the platform of m_fakes, so it must go first. Resetting an empty
    // pointer does nothing, which lets init() call this before anything exists.
    m_window.reset();
    m_fakes.reset();
    m_dir.reset();
}

void ComposerWindowTest::setFields(ComposerWindow *window, const LetterFields &values)
{
    // setText() replaces the whole text, so nothing of the initial texts remains in a field, even
    // when the new value is empty.
    for (const auto &[name, member] : fieldNames)
        window->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(values.*member);
}

LetterFields ComposerWindowTest::fields(ComposerWindow *window) const
{
    LetterFields values;
    for (const auto &[name, member] : fieldNames)
        values.*member = window->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    return values;
}

void ComposerWindowTest::compose()
{
    auto *button = m_window->findChild<QPushButton *>(u"Command2"_s);
    QVERIFY(button);
    // The click is delivered before mouseClick() returns, so callers check the file, the messages
    // and the window at once, without waiting.
    QTest::mouseClick(button, Qt::LeftButton);
}

void ComposerWindowTest::laysOutTheWindow()
{
    QCOMPARE(m_window->objectName(), u"Form9"_s);
    QCOMPARE(m_window->windowTitle(), u"Создание E-mail-сообщения"_s);
    QCOMPARE(m_window->geometry(), QRect(155, 137, 602, 449)); // the client area, not the frame
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0x20, 0x2E, 0x1F));
    QVERIFY(!m_window->parentWidget());
    QCOMPARE(m_window->windowType(), Qt::Window);
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags.testFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testAnyFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(m_window->minimumSize() != m_window->maximumSize());

    struct Expected {
        QString name;
        QRect geometry;
        QString text;
    };
    const QList<Expected> controls = {
            {u"Label1"_s,
             {8, 72, 593, 33},
             u"1. Введите форму обращения к адресату письма (Напр.: \"Привет, Коля!\", "
             u"\"Здравствуйте, Олег Петрович!\", \"Уважаемый пользователь Интернета!\")"_s},
            {u"Text1"_s, {8, 104, 585, 19}, u"Уважаемый пользователь Интернета!"_s},
            {u"Label3"_s,
             {8, 136, 545, 17},
             u"2. Введите ссылку для скачивания программы (можно оставить имеющуюся):"_s},
            {u"Text2"_s, {8, 152, 585, 19}, LetterFields::initial().downloadLink},
            {u"Label5"_s, {8, 184, 545, 17}, QString()},
            {u"Text3"_s, {8, 200, 585, 19}, LetterFields::initial().invitationCode},
            {u"Label4"_s,
             {8, 232, 537, 25},
             u"4. Как Вы желаете подписаться (например, \"Волков Олег Петрович\", \"Твой друг\", "
             u"\"Участник проекта Tamrik\" и т.д.):"_s},
            {u"Text4"_s, {8, 264, 585, 19}, u"Участник проекта Tamrik."_s},
            {u"Label6"_s,
             {8, 296, 577, 25},
             u"5. Ссылка на сайт, на котором приведены подробности о работе Проекта \"Tamrik\" (если у "
             u"Вас нет еще своего сайта, можете оставить имеющуюся ссылку на сайт программы или "
             u"вообще не оставлять никакой ссылки):"_s},
            {u"Text5"_s, {8, 328, 585, 19}, LetterFields::initial().detailsLink},
            {u"Label7"_s, {8, 360, 585, 17}, u"6. Ваш Email для обратно связи:"_s},
            {u"Text6"_s, {8, 376, 585, 19}, QString()},
            {u"Command2"_s, {16, 400, 561, 33}, u"Генерировать Email-сообщение!"_s},
            {u"Label2"_s, {8, 0, 593, 65}, QString()},
    };
    const QList<QSize> windowSizes = {m_window->size(), QSize(900, 700), QSize(300, 200)};
    for (const QSize &size : windowSizes) {
        m_window->resize(size);
        QCOMPARE(m_window->size(), size);
        for (const Expected &control : controls) {
            auto *widget = m_window->findChild<QWidget *>(control.name);
            QVERIFY2(widget, qPrintable(control.name));
            QCOMPARE(widget->geometry(), control.geometry);
        }
    }

    QLabel *previousLabel = nullptr;
    for (const Expected &control : controls) {
        QWidget *widget = m_window->findChild<QWidget *>(control.name);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QVERIFY2(!label->text().isEmpty(), qPrintable(control.name));
            if (!control.text.isEmpty())
                QCOMPARE(label->text(), control.text);
            QVERIFY(!label->autoFillBackground());
            const bool introduction = control.name == u"Label2"_s;
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     introduction ? QColor(0xFF, 0xFF, 0x00) : QColor(0xC0, 0xFF, 0xC0));
            QCOMPARE(QFontInfo(label->font()).family(), u"Liberation Sans"_s); // for MS Sans Serif
            QCOMPARE(label->font().pointSizeF(), introduction ? 9.75 : 8.25);
            QCOMPARE(label->font().bold(), introduction);
            previousLabel = label;
        } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            QCOMPARE(field->text(), control.text);
            QCOMPARE(field->accessibleName(), previousLabel->text());
            const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->object(), previousLabel);
        }
    }
    auto *button = m_window->findChild<ColouredButton *>(u"Command2"_s);
    QCOMPARE(button->text(), u"Генерировать Email-сообщение!"_s);
    QCOMPARE(button->background(), QColor(0xFF, 0xC0, 0x80));

    // Past the end of Label7's short text the window's own colour shows.
    m_window->resize(602, 449);
    QCOMPARE(m_window->grab().toImage().pixelColor(590, 368), QColor(0x20, 0x2E, 0x1F));
}

void ComposerWindowTest::tabFollowsReadingOrder()
{
    const QStringList stops = {u"Text1"_s, u"Text2"_s, u"Text3"_s, u"Text4"_s, u"Text5"_s, u"Text6"_s, u"Command2"_s};
    // The first field takes the keyboard once the desktop activates the window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(m_window->focusWidget()->objectName(), stops.first());
    const TabWalk walk = walkTabStops(m_window.get(), m_window->focusWidget(), int(stops.size()));
    QCOMPARE(walk.forwards, stops.mid(1) + stops.first(1));
    QCOMPARE(walk.backwards, stops);
    QCOMPARE(walk.unnamed, QStringList());
}

void ComposerWindowTest::letterFileFollowsTheFields_data()
{
    QTest::addColumn<LetterFields>("values");
    QTest::newRow("every field filled") << everyFieldFilled;
    QTest::newRow("greeting of one space") << with(everyFieldFilled, &LetterFields::greeting, u" "_s);
    QTest::newRow("every other field empty") << LetterFields{u"Здравствуйте!"_s, {}, {}, {}, {}, {}};
    QTest::newRow("empty details link") << with(everyFieldFilled, &LetterFields::detailsLink, {});
    QTest::newRow("values kept as typed") << LetterFields{u"  Привет, \"Коля\"  "_s,
                                                          u" <a href=x>&amp;</a> "_s,
                                                          u" code "_s,
                                                          u"  Ёжик №1 — €  "_s,
                                                          u" %20 "_s,
                                                          u" a&b@c "_s};
    QTest::newRow("initial texts") << LetterFields::initial();
}

void ComposerWindowTest::letterFileFollowsTheFields()
{
    QFETCH(LetterFields, values);
    setFields(m_window.get(), values);
    compose();

    const QByteArray file = m_dir->read(u"email.txt"_s);
    // Compared by lines first, so that a failure names the line. The next check compares all bytes
    // with assembleLetter(), which the expected lines do not use.
    QCOMPARE(fileLines(file), encodedLines(expectedLines(values)));
    QCOMPARE(file, cp1251Line(assembleLetter(values)));
    QCOMPARE(m_fakes->messages.shown, QStringList{LetterMessage::Written.toString()});
    QCOMPARE(m_fakes->shell.opened, QStringList{u"email.txt"_s});
    QVERIFY(!m_window->isVisible());
    // A successful letter hides the window but does not clear it.
    QCOMPARE(fields(m_window.get()), values);
}

void ComposerWindowTest::emptyGreetingAsksForItAndWritesNothing()
{
    const LetterFields values = with(everyFieldFilled, &LetterFields::greeting, {});
    setFields(m_window.get(), values);
    compose();

    QCOMPARE(m_fakes->messages.shown, QStringList{LetterMessage::GreetingMissing.toString()});
    QCOMPARE(m_fakes->messages.speakers, QList<const QWidget *>{m_window.get()});
    // Hidden and system entries count too, so a temporary file left behind would fail the test as
    // surely as email.txt.
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    QVERIFY(m_fakes->shell.opened.isEmpty());
    QVERIFY(m_window->isVisible());
    QCOMPARE(fields(m_window.get()), values);
}

void ComposerWindowTest::shorterLetterReplacesTheFileWhole()
{
    // The first letter is some 2000 bytes longer than the second, so a write that did not truncate
    // the file would leave its tail behind.
    setFields(m_window.get(), with(everyFieldFilled, &LetterFields::signature, QString(2000, u'x')));
    compose();
    const LetterFields shorter{u"Я"_s, {}, {}, {}, {}, {}};
    // The first letter hid the window, and the button needs it on show to be clicked again.
    m_window->show();
    setFields(m_window.get(), shorter);
    compose();
    QCOMPARE(m_dir->read(u"email.txt"_s), cp1251Line(assembleLetter(shorter)));
}

void ComposerWindowTest::opensTheLetterOnlyAfterTheMessageCloses()
{
    struct WhileShown {
        qsizetype opened;
        bool composerVisible;
        bool fileThere;
    };
    QList<WhileShown> seen;
    m_fakes->messages.onShow = [&](const QString &) {
        seen << WhileShown{m_fakes->shell.opened.size(), m_window->isVisible(),
                           QFile::exists(m_dir->filePath(u"email.txt"_s))};
    };
    compose();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().opened, 0);
    QVERIFY(!seen.first().composerVisible);
    QVERIFY(seen.first().fileThere);
    QCOMPARE(m_fakes->shell.opened, QStringList{u"email.txt"_s});
}

enum class Fault { DirectoryInPlace, FullDisk, ReadOnlyDirectory };
Q_DECLARE_METATYPE(Fault)

void ComposerWindowTest::failedWriteKeepsTheWindowAndOpensNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("error");
    // Each row pairs a way to make writing fail with the errno it causes, from which the expected
    // message is built.
    QTest::newRow("directory named email.txt") << Fault::DirectoryInPlace << EISDIR;
    QTest::newRow("full disk") << Fault::FullDisk << ENOSPC;
    QTest::newRow("read-only directory") << Fault::ReadOnlyDirectory << EACCES;
}

void ComposerWindowTest::failedWriteKeepsTheWindowAndOpensNothing()
{
    QFETCH(Fault, fault);
    QFETCH(int, error);
    if (fault == Fault::ReadOnlyDirectory)
        SKIP_IF_PERMISSION_BITS_ARE_IGNORED();
    const QString target = m_dir->filePath(u"email.txt"_s);
    switch (fault) {
    case Fault::DirectoryInPlace:
        QVERIFY(QDir().mkdir(target));
        break;
    case Fault::FullDisk:
        QVERIFY(QFile::link(u"/dev/full"_s, target));
        break;
    case Fault::ReadOnlyDirectory:
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        break;
    }
    setFields(m_window.get(), everyFieldFilled);
    compose();

    const QString expected = FileOutcome::failure(u"email.txt"_s, systemErrorReason(error)).message();
    QCOMPARE(m_fakes->messages.shown, QStringList{expected});
    QVERIFY(m_fakes->shell.opened.isEmpty());
    QVERIFY(m_window->isVisible());
    QCOMPARE(fields(m_window.get()), everyFieldFilled);
}

void ComposerWindowTest::namesTheCharactersWindows1251CannotHold()
{
    const LetterFields values = with(everyFieldFilled, &LetterFields::signature, u"Коля 😀 ✓ 😀"_s);
    setFields(m_window.get(), values);
    compose();

    QCOMPARE(fileLines(m_dir->read(u"email.txt"_s)).last(), cp1251Line(u"Коля ? ? ?"_s).chopped(2));
    // Each lost character once, in the order of the letter, with its code point.
    QCOMPARE(m_fakes->messages.shown, (QStringList{charactersLostMessage(u"😀✓"_s), LetterMessage::Written.toString()}));
    // Both come after the window has hidden itself, and still speak for it.
    const QWidget *composer = m_window.get();
    QCOMPARE(m_fakes->messages.speakers, (QList<const QWidget *>{composer, composer}));
    QCOMPARE(m_fakes->shell.opened, QStringList{u"email.txt"_s});
}

// 2000 distinct ideographs, all listed, make a box 6488 px tall: the message names
// the first twenty and counts the rest.
void ComposerWindowTest::longListOfLostCharactersFitsTheScreen()
{
    QString greeting;
    // The characters run from U+4E00 to U+55CF, one UTF-16 unit each, and Windows-1251 has none of
    // them.
    for (char16_t ideograph = 0x4E00; ideograph < 0x4E00 + 2000; ++ideograph)
        greeting += QChar(ideograph);
    setFields(m_window.get(), with(everyFieldFilled, &LetterFields::greeting, greeting));
    compose();

    // The list of lost characters comes first, then the notice that the letter is written.
    QCOMPARE(m_fakes->messages.shown.size(), 2);
    const QString told = m_fakes->messages.shown.first();
    QCOMPARE(told, charactersLostMessage(greeting));

    QCOMPARE(messageBoxOverflow(told), QString());
}

void ComposerWindowTest::keepsValuesWhileHiddenAndForgetsThemWhenClosed()
{
    // This test needs the composer that MainWindow makes and keeps, so the one from init() goes
    // first.
    m_window.reset();
    MainWindow main(m_fakes->platform());
    main.show();
    const auto click = [&main](const QString &name) { clickControl(&main, name); };

    click(u"Command6"_s);
    // The QPointer turns null when the window is destroyed, which is how the test tells hiding
    // from closing.
    QPointer<ComposerWindow> composer = main.composer();
    QVERIFY(composer && composer->isVisible());
    QCOMPARE(fields(composer), LetterFields::initial());
    setFields(composer, everyFieldFilled);

    click(u"Command10"_s);
    QVERIFY(composer && !composer->isVisible());
    click(u"Command6"_s);
    // The same object is shown again, not a new one filled with the old values.
    QCOMPARE(main.composer(), composer.data());
    QVERIFY(composer->isVisible());
    QCOMPARE(fields(composer), everyFieldFilled);

    composer->close();
    // The window may be deleted only once the event loop runs again, so this waits instead of
    // checking at once.
    QTRY_VERIFY(!composer);
    click(u"Command6"_s);
    QVERIFY(main.composer() && main.composer()->isVisible());
    // The new window starts from the initial texts, so nothing typed outlives the closed one.
    QCOMPARE(fields(main.composer()), LetterFields::initial());
}

TAMRIK_GUI_TEST_MAIN(ComposerWindowTest)
#include "test_composerwindow.moc"
