// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileoutcome.h"
#include "site/sitegeneration.h"
#include "site/sitemessages.h"
#include "site/sitetemplate.h"
#include "support/disk.h"
#include "support/seamfakes.h"
#include "support/workdir.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// Mixes Cyrillic, which Windows-1251 can hold, with an emoji that it cannot, so one page tests
// both ways of encoding a character.
const QString Page = u"<html><body>Страница 😀</body></html>"_s;

} // namespace

// Calls writeSite() directly, without a window, and judges it by two things: the messages it
// reports and what is left in the working directory. The rule behind the tests is that a site
// appears complete or the directory stays as it was.
class SiteGenerationTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writesTheSite_data();
    void writesTheSite();
    void emptyNameWritesNothing();
    void invisibleNameIsRefused_data();
    void invisibleNameIsRefused();
    void takenNameChangesNothing_data();
    void takenNameChangesNothing();
    void secondClickFindsTheNameTaken();
    void unusableNameIsReportedAndLeavesNothing_data();
    void unusableNameIsReportedAndLeavesNothing();
    void failedWriteRemovesWhatThisClickMade_data();
    void failedWriteRemovesWhatThisClickMade();

private:
    std::unique_ptr<WorkDir> m_dir;
    FakeMessages m_messages;
};

// A new directory and an empty message list for every row, so neither files nor messages of an
// earlier row can count in a later one.
void SiteGenerationTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_messages = FakeMessages();
}

void SiteGenerationTest::cleanup()
{
    m_dir.reset();
}

void SiteGenerationTest::writesTheSite_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("existingParent");
    QTest::newRow("plain name") << u"site"_s << QString();
    QTest::newRow("Cyrillic name with a space") << u"Мой сайт"_s << QString();
    // The parent must exist beforehand; a missing one is an error, as "missing parent" among the
    // unusable names shows.
    QTest::newRow("nested under an existing directory") << u"sites/first"_s << u"sites"_s;
    // QtTest builds the rows before init() runs, when the working directory does not exist yet.
    // <abs> stands for its path, and the test puts it in.
    QTest::newRow("absolute path") << u"<abs>/absolute"_s << QString();
    // The spaces are kept. The folder and the message are expected under the name exactly as
    // typed.
    QTest::newRow("spaces around a name") << u"  сайт "_s << QString();
    QTest::newRow("a space inside") << u"мой сайт"_s << QString();
    QTest::newRow("a soft hyphen, a format character and no control") << u"сай\u00ADт"_s << QString();
}

// Written out by hand: what the participant is told for each kind of name
// that would make a folder they cannot see or type.
void SiteGenerationTest::invisibleNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");
    const QString control = u"В названии проекта есть управляющий символ %1: в имени папки его не видно "
                            u"и не набрать. Уберите его из названия."_s;
    const QString spaces = u"Название проекта состоит из одних пробелов: у такой папки не было бы видимого "
                           u"имени. Введите название."_s;
    QTest::newRow("two pasted lines") << u"мой\nсайт"_s << control.arg(u"U+000A (перевод строки)"_s);
    // The first control character found is the one reported, so CR LF is described by its carriage
    // return and the line feed goes unmentioned.
    QTest::newRow("a line ending in CR LF") << u"сайт\r\n"_s << control.arg(u"U+000D (возврат каретки)"_s);
    QTest::newRow("a tab") << u"мой\tсайт"_s << control.arg(u"U+0009 (табуляция)"_s);
    QTest::newRow("NUL") << (u"site"_s + QChar(0) + u"x"_s) << control.arg(u"U+0000"_s);
    QTest::newRow("escape") << u"\x1B[31mсайт"_s << control.arg(u"U+001B"_s);
    QTest::newRow("DEL") << u"сайт\x7F"_s << control.arg(u"U+007F"_s);
    QTest::newRow("C1 next line") << u"сайт\u0085"_s << control.arg(u"U+0085"_s);
    // U+009F closes the C1 range of control characters, so this row guards the upper bound of the
    // test.
    QTest::newRow("C1 last") << u"\u009Fсайт"_s << control.arg(u"U+009F"_s);
    QTest::newRow("one space") << u" "_s << spaces;
    QTest::newRow("spaces") << u"     "_s << spaces;
    // Spaces beyond ASCII count too: U+00A0 and U+3000 are just as invisible in a folder name.
    QTest::newRow("no-break and ideographic spaces") << u"\u00A0\u3000 "_s << spaces;
}

void SiteGenerationTest::invisibleNameIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, told);

    writeSite(Page, name, m_messages);

    QCOMPARE(m_messages.shown, QStringList{told});
    // Hidden and System widen the listing to dot files and broken links, so leftovers of those
    // kinds would also fail the check.
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void SiteGenerationTest::writesTheSite()
{
    QFETCH(QString, name);
    QFETCH(QString, existingParent);
    name.replace(u"<abs>"_s, m_dir->path());
    if (!existingParent.isEmpty())
        QVERIFY(QDir().mkdir(existingParent));

    writeSite(Page, name, m_messages);

    QCOMPARE(m_messages.shown,
             QStringList{SiteMessage::created(name, QDir::toNativeSeparators(m_dir->filePath(name)))});
    const QDir site(name);
    QCOMPARE(site.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{u"about.htm"_s, u"index.html"_s}));
    QCOMPARE(m_dir->read(site.filePath(u"index.html"_s)), cp1251Line(Page));
    QVERIFY(m_dir->read(site.filePath(u"index.html"_s)).contains("&#128512;"));
    const QByteArray about = m_dir->read(site.filePath(u"about.htm"_s));
    QCOMPARE(about, cp1251Line(SiteTemplate::aboutPage()));
    QVERIFY(about.startsWith("<html>"));
    QVERIFY(about.endsWith("</html>\r\n"));
    QVERIFY(about.contains("<a href=\"index.html\">"));
}

void SiteGenerationTest::emptyNameWritesNothing()
{
    writeSite(Page, QString(), m_messages);
    QCOMPARE(m_messages.shown, QStringList{SiteMessage::NameMissing.toString()});
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

void SiteGenerationTest::takenNameChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<void()>>("occupy");
    QTest::newRow("directory") << u"site"_s << std::function<void()>([] {
        QVERIFY(QDir().mkdir(u"site"_s));
        makeFile(u"site/index.html"_s);
    });
    QTest::newRow("plain file") << u"site"_s << std::function<void()>([] { makeFile(u"site"_s); });
    QTest::newRow("link to nothing") << u"site"_s
                                     << std::function<void()>([] { QVERIFY(QFile::link(u"nowhere"_s, u"site"_s)); });
    QTest::newRow("nested name") << u"sites/first"_s
                                 << std::function<void()>([] { QVERIFY(QDir().mkpath(u"sites/first"_s)); });
    QTest::newRow("current directory") << u"."_s << std::function<void()>([] {});
}

void SiteGenerationTest::takenNameChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(std::function<void()>, occupy);
    occupy();
    const QStringList before = snapshot(m_dir->path());

    writeSite(Page, name, m_messages);

    QCOMPARE(m_messages.shown, QStringList{SiteMessage::NameTaken.arg(name)});
    QCOMPARE(snapshot(m_dir->path()), before);
}

void SiteGenerationTest::secondClickFindsTheNameTaken()
{
    writeSite(Page, u"site"_s, m_messages);
    const QStringList written = snapshot(m_dir->path());
    writeSite(u"другая страница"_s, u"site"_s, m_messages);
    QCOMPARE(m_messages.shown,
             (QStringList{SiteMessage::created(u"site"_s, QDir::toNativeSeparators(m_dir->filePath(u"site"_s))),
                          SiteMessage::NameTaken.arg(u"site"_s)}));
    QCOMPARE(snapshot(m_dir->path()), written);
}

void SiteGenerationTest::unusableNameIsReportedAndLeavesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<void()>>("prepare");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("needsPermissionBits");
    const std::function<void()> nothing = [] {};
    using namespace SiteMessage;
    QTest::newRow("too long a name") << u"д"_s.repeated(300) << nothing << CannotTestName.toString() << ENAMETOOLONG
                                     << false;
    QTest::newRow("missing parent") << u"missing/site"_s << nothing << CannotMakeDirectory.toString() << ENOENT
                                    << false;
    QTest::newRow("path through a file") << u"notes.txt/site"_s
                                         << std::function<void()>([] { makeFile(u"notes.txt"_s); })
                                         << CannotTestName.toString() << ENOTDIR << false;
    QTest::newRow("read-only parent") << u"locked/site"_s << std::function<void()>([] {
        QVERIFY(QDir().mkdir(u"locked"_s));
        QVERIFY(QFile::setPermissions(u"locked"_s, QFile::ReadOwner | QFile::ExeOwner));
    }) << CannotMakeDirectory.toString()
                                      << EACCES << true;
    QTest::newRow("parent that may not be looked into") << u"closed/site"_s << std::function<void()>([] {
        QVERIFY(QDir().mkdir(u"closed"_s));
        QVERIFY(QFile::setPermissions(u"closed"_s, QFile::Permissions()));
    }) << CannotTestName.toString() << EACCES << true;
}

void SiteGenerationTest::unusableNameIsReportedAndLeavesNothing()
{
    QFETCH(QString, name);
    QFETCH(std::function<void()>, prepare);
    QFETCH(QString, pattern);
    QFETCH(int, reason);
    QFETCH(bool, needsPermissionBits);
    // A superuser passes permission checks regardless, so these rows could not fail as they are
    // meant to.
    if (needsPermissionBits)
        SKIP_IF_PERMISSION_BITS_ARE_IGNORED();
    prepare();
    const QStringList before = snapshot(m_dir->path());

    writeSite(Page, name, m_messages);

    const QString fullPath = QDir::toNativeSeparators(m_dir->filePath(name));
    QCOMPARE(m_messages.shown, QStringList{pattern.arg(fullPath, systemErrorReason(reason, FailedItem::Folder))});
    QCOMPARE(snapshot(m_dir->path()), before);
}

void SiteGenerationTest::failedWriteRemovesWhatThisClickMade_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("failingFile");
    // The limit lies between the small page and the about page.
    QTest::newRow("index.html") << u"я"_s.repeated(20000) << u"index.html"_s;
    QTest::newRow("about.htm") << Page << u"about.htm"_s;
}

void SiteGenerationTest::failedWriteRemovesWhatThisClickMade()
{
    QFETCH(QString, page);
    QFETCH(QString, failingFile);
    QVERIFY(QDir().mkdir(u"older"_s));
    makeFile(u"older/index.html"_s);
    const QStringList before = snapshot(m_dir->path());
    QVERIFY(cp1251Line(SiteTemplate::aboutPage()).size() > 2000);
    {
        const FileSizeLimit limit(2000);
        writeSite(page, u"site"_s, m_messages);
    }
    QVERIFY2(m_messages.shown.first().contains(u"site/"_s + failingFile), qPrintable(m_messages.shown.first()));
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(snapshot(m_dir->path()), before);

    writeSite(Page, u"site"_s, m_messages);
    QCOMPARE(m_messages.shown.last(),
             SiteMessage::created(u"site"_s, QDir::toNativeSeparators(m_dir->filePath(u"site"_s))));
}

// Runs with a core application and no GUI, which is enough because messages go to a fake.
QTEST_GUILESS_MAIN(SiteGenerationTest)
#include "test_sitegeneration.moc"
