// SPDX-License-Identifier: GPL-3.0-or-later
// Big and hostile texts in every field of the constructor and the composer:
// they reach the page and the letter exactly as typed, nothing crashes, and
// the files read back to what was typed.

#include "files/cp1251.h"
#include "files/fileoutcome.h"
#include "letter/composerwindow.h"
#include "letter/letter.h"
#include "letter/lettermessages.h"
#include "site/constructorwindow.h"
#include "site/sitemessages.h"
#include "site/sitepage.h"
#include "support/controls.h"
#include "support/fakes.h"
#include "support/guitestmain.h"
#include "support/messagebox.h"
#include "support/roundtrip.h"
#include "support/windowvalues.h"
#include "support/workdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype TenMegabytes = 10 * 1024 * 1024;

// A multi-line text box takes CR, LF and CR LF alike for a line break, and
// the window reads each break back as CR LF.
QString asTextBoxHoldsIt(QString text)
{
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    return text.replace(lineBreak, u"\r\n"_s);
}

// Multi-line fields, line fields (e-mail, download link, invitation code)
// and size boxes of the constructor, with the page value each one fills.
const std::pair<const char *, QString SiteValues::*> multiLineFields[] = {
        {"Text1_0", &SiteValues::headerText},     {"Text1_1", &SiteValues::mainText},
        {"Text1_2", &SiteValues::keywords},       {"Text1_3", &SiteValues::description},
        {"Text1_4", &SiteValues::additionalCode},
};
const std::pair<const char *, QString SiteValues::*> lineFields[] = {
        {"Text2_0", &SiteValues::email},
        {"Text2_1", &SiteValues::downloadLink},
        {"Text2_3", &SiteValues::invitationCode},
};
const std::pair<const char *, QString SiteValues::*> sizeBoxes[] = {
        {"Combo1_0", &SiteValues::headerSize},
        {"Combo1_1", &SiteValues::shadowSize},
        {"Combo1_2", &SiteValues::mainTextSize},
        {"Combo1_3", &SiteValues::borderThickness},
};
const char *const letterFields[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};

} // namespace

class BadInputTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tenMegabytesReachTheSiteWhole();
    void hostileTextInEveryConstructorField_data();
    void hostileTextInEveryConstructorField();
    void hostileProjectName_data();
    void hostileProjectName();
    void hostileTextInEveryComposerField_data();
    void hostileTextInEveryComposerField();

private:
    void addHostileTexts();
    ConstructorWindow *openConstructor();
    void click(const char *name) { clickControl(m_window.get(), QString::fromLatin1(name)); }
    FakeBrowserView *preview() const;

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<QWidget> m_window;
};

void BadInputTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_fakes = std::make_unique<FakePlatform>();
}

void BadInputTest::cleanup()
{
    m_window.reset();
    m_fakes.reset();
    m_dir.reset();
}

ConstructorWindow *BadInputTest::openConstructor()
{
    auto *window = new ConstructorWindow(m_fakes->platform());
    m_window.reset(window);
    window->show();
    return window;
}

FakeBrowserView *BadInputTest::preview() const
{
    return m_fakes->browsers.isEmpty() ? nullptr : m_fakes->browsers.first();
}

void BadInputTest::tenMegabytesReachTheSiteWhole()
{
    openConstructor();
    const QString mainTail = u"КОНЕЦ ОСНОВНОГО ТЕКСТА"_s;
    const QString codeTail = u"<b>КОНЕЦ ДОПОЛНИТЕЛЬНОГО КОДА</b>"_s;
    const QString mainLine = u"Основной текст участника, строка за строкой: 0123456789\n"_s;
    const QString codeLine = u"<img src=\"counter.gif?id=12345\" alt=\"счётчик\">\n"_s;
    const QString mainText = mainLine.repeated(TenMegabytes / mainLine.size()) + mainTail;
    const QString code = codeLine.repeated(TenMegabytes / codeLine.size()) + codeTail;
    m_window->findChild<QPlainTextEdit *>(u"Text1_1"_s)->setPlainText(mainText);
    m_window->findChild<QPlainTextEdit *>(u"Text1_4"_s)->setPlainText(code);
    m_window->findChild<QLineEdit *>(u"Text2_2"_s)->setText(u"big"_s);

    click("Command1_1");
    click("Command3");

    QCOMPARE(m_fakes->messages.shown,
             QStringList{SiteMessage::created(u"big"_s, QDir::toNativeSeparators(m_dir->filePath(u"big"_s)))});
    SiteValues values;
    values.mainText = asTextBoxHoldsIt(mainText);
    values.additionalCode = asTextBoxHoldsIt(code);
    const QByteArray expected = cp1251Line(BuildSitePage(values));
    QVERIFY(expected.size() > 2 * TenMegabytes);
    const QByteArray index = m_dir->read(u"big/index.html"_s);
    QCOMPARE(index.size(), expected.size());
    QVERIFY(index.endsWith(cp1251Line(codeTail + u"</p></body></html>"_s)));
    QVERIFY(index.contains(cp1251Line(mainTail + u"</font>"_s).chopped(2)));
    QVERIFY(index == expected);
    QVERIFY(m_dir->read(u"infa.html"_s) == index);
    QCOMPARE(preview()->navigations.size(), 3);
}

void BadInputTest::addHostileTexts()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inLetter"); // the text as windows-1251 plain text holds it
    const QList<std::pair<const char *, QString>> plain = {
            {"quotes", u"\"двойные\" 'одинарные' «ёлочки» &amp; &lt;"_s},
            {"markup and script", u"<script>alert(\"x\")</script></title><b>"_s},
            {"CR without LF", u"строка\rещё строка\r"_s},
            {"NUL", u"до"_s + QChar(0) + u"после"_s},
            {"tabs", u"\tтаб\t\tтаб\t"_s},
            {"very long line", u"д"_s.repeated(100000) + u"конец"_s},
    };
    for (const auto &[name, text] : plain)
        QTest::newRow(name) << text << text;
    QTest::newRow("lone surrogates") << (u"x"_s + QChar(0xD83D) + u"y"_s + QChar(0xDE00)) << u"x?y?"_s;
    QTest::newRow("emoji") << u"😀 привет 👍🏽"_s << u"? привет ??"_s;
}

void BadInputTest::hostileTextInEveryConstructorField_data()
{
    addHostileTexts();
}

void BadInputTest::hostileTextInEveryConstructorField()
{
    QFETCH(QString, text);
    openConstructor();
    SiteValues expected;
    for (const auto &[name, value] : multiLineFields) {
        m_window->findChild<QPlainTextEdit *>(QString::fromLatin1(name))->setPlainText(text);
        expected.*value = asTextBoxHoldsIt(text);
    }
    for (const auto &[name, value] : lineFields) {
        m_window->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
        expected.*value = text;
    }
    for (const auto &[name, value] : sizeBoxes) {
        m_window->findChild<QComboBox *>(QString::fromLatin1(name))->setEditText(text);
        expected.*value = text;
    }
    // A colour box's text plays no part; its colour stays the default.
    for (int i = 0; i < 6; ++i)
        m_window->findChild<QLineEdit *>(u"Text3_%1"_s.arg(i))->setText(text);
    m_window->findChild<QLineEdit *>(u"Text2_2"_s)->setText(u"site"_s);
    const QStringList typed = valuesIn(m_window.get());

    click("Command1_4");
    const QByteArray preview = m_dir->read(u"infa.html"_s);
    click("Command3");

    QCOMPARE(m_fakes->messages.shown,
             QStringList{SiteMessage::created(u"site"_s, QDir::toNativeSeparators(m_dir->filePath(u"site"_s)))});
    const QByteArray index = m_dir->read(u"site/index.html"_s);
    QVERIFY(index == preview);
    const QString readBack = readBackHtml(index);
    QVERIFY(readBack == expectedReadBack(BuildSitePage(expected)) + u"\r\n"_s);
    // Unescaped: each value stands in the page character for character.
    QVERIFY(readBack.contains(expectedReadBack(asTextBoxHoldsIt(text))));
    QVERIFY(readBack.contains(u"value=\"\r\n"_s + expectedReadBack(text) + u"\">"_s));
    QVERIFY(readBack.contains(u"<title>"_s + expectedReadBack(asTextBoxHoldsIt(text)) + u"</title>"_s));
    QCOMPARE(valuesIn(m_window.get()), typed);
}

void BadInputTest::hostileProjectName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal"); // the reason, or empty when the site is made
    QTest::newRow("quotes and markup") << u"\"<script>\" 'x'"_s << QString();
    QTest::newRow("CR, LF and tab") << u"a\rb\nc\td"_s
                                    << SiteMessage::NameHasControl.arg(u"U+000D ("_s + SiteMessage::CarriageReturn
                                                                       + u')');
    QTest::newRow("two pasted lines") << u"мой\nсайт"_s
                                      << SiteMessage::NameHasControl.arg(u"U+000A ("_s + SiteMessage::LineFeed + u')');
    QTest::newRow("spaces only") << u"   "_s << SiteMessage::NameOnlySpaces.toString();
    QTest::newRow("emoji") << u"сайт 😀"_s << QString();
    QTest::newRow("NUL") << (u"site"_s + QChar(0) + u"x"_s) << SiteMessage::NameHasControl.arg(u"U+0000"_s);
    QTest::newRow("lone surrogate") << (u"site"_s + QChar(0xD800)) << systemErrorReason(EINVAL);
    QTest::newRow("very long line") << u"д"_s.repeated(100000) << systemErrorReason(ENAMETOOLONG);
    QTest::newRow("thousands of folders") << u"к/"_s.repeated(50000) << systemErrorReason(ENAMETOOLONG);
}

void BadInputTest::hostileProjectName()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    openConstructor();
    m_window->findChild<QLineEdit *>(u"Text2_2"_s)->setText(name);

    click("Command3");

    QCOMPARE(m_fakes->messages.shown.size(), 1);
    const QString told = m_fakes->messages.shown.first();
    QStringList onDisk = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    onDisk.sort();
    if (refusal.isEmpty()) {
        QCOMPARE(told, SiteMessage::created(name, QDir::toNativeSeparators(m_dir->filePath(name))));
        QStringList expected{name, u"infa.html"_s};
        expected.sort();
        QCOMPARE(onDisk, expected);
        QVERIFY(m_dir->read(name + u"/index.html"_s) == m_dir->read(u"infa.html"_s));
    } else {
        QVERIFY2(told.contains(refusal), qPrintable(told));
        QCOMPARE(onDisk, QStringList{u"infa.html"_s});
    }
    QCOMPARE(messageBoxOverflow(told), QString());
    QCOMPARE(m_window->findChild<QLineEdit *>(u"Text2_2"_s)->text(), name);
}

void BadInputTest::hostileTextInEveryComposerField_data()
{
    addHostileTexts();
}

void BadInputTest::hostileTextInEveryComposerField()
{
    QFETCH(QString, text);
    QFETCH(QString, inLetter);
    m_window = std::make_unique<ComposerWindow>(m_fakes->platform());
    m_window->show();
    for (const char *name : letterFields)
        m_window->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
    const QStringList typed = valuesIn(m_window.get());

    click("Command2");

    const bool lossless = text == inLetter;
    QCOMPARE(m_fakes->messages.shown.size(), lossless ? 1 : 2);
    QCOMPARE(m_fakes->messages.shown.last(), LetterMessage::Written.toString());
    QCOMPARE(m_fakes->shell.opened, QStringList{u"email.txt"_s});
    const LetterFields asWritten{inLetter, inLetter, inLetter, inLetter, inLetter, inLetter};
    QVERIFY(readBackHtml(m_dir->read(u"email.txt"_s)) == assembleLetter(asWritten) + u"\r\n"_s);
    QCOMPARE(valuesIn(m_window.get()), typed);
}

TAMRIK_GUI_TEST_MAIN(BadInputTest)
#include "test_badinput.moc"
