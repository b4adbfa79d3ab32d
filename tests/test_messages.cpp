// SPDX-License-Identifier: GPL-3.0-or-later
// The exact wording of what the participant is told, written out by hand as
// the program's documentation gives it. Every other test takes its messages
// from the program's own homes of them; this one holds those homes to the
// letter.

#include "files/fileoutcome.h"
#include "letter/lettermessages.h"
#include "letter/lostcharacters.h"
#include "site/sitemessages.h"

#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

class MessagesTest : public QObject
{
    Q_OBJECT
private slots:
    void readsAsDocumented_data();
    void readsAsDocumented();
};

void MessagesTest::readsAsDocumented_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("documented");

    QTest::newRow("site: no name") << SiteMessage::NameMissing.toString() << u"Введите название нового проекта"_s;
    QTest::newRow("site: name taken") << SiteMessage::NameTaken.arg(u"site"_s)
                                      << u"дирректория с именем site уже существует"_s;
    QTest::newRow("site: name taken, kept as typed") << SiteMessage::NameTaken.arg(u"50%2 <b>%1</b>"_s)
                                                     << u"дирректория с именем 50%2 <b>%1</b> уже существует"_s;
    QTest::newRow("site: created") << SiteMessage::Created.arg(
            u"Мой сайт"_s) << u"Сайт успешно создан. Он находится в дирректории Мой сайт текущей папки проекта."_s;
    QTest::newRow("site: created, with where")
            << SiteMessage::created(u"Мой сайт"_s, u"/home/u/Документы/Tamrik/Мой сайт"_s)
            << u"Сайт успешно создан. Он находится в дирректории Мой сайт текущей папки проекта.\n"
               u"Полный путь к папке сайта: /home/u/Документы/Tamrik/Мой сайт"_s;
    QTest::newRow("site: a line feed in the name")
            << SiteMessage::NameHasControl.arg(u"U+000A ("_s + SiteMessage::LineFeed + u')')
            << u"В названии проекта есть управляющий символ U+000A (перевод строки): в имени папки его не видно "
               u"и не набрать. Уберите его из названия."_s;
    QTest::newRow("site: the three named controls") << (QStringList{
            SiteMessage::LineFeed.toString(), SiteMessage::CarriageReturn.toString(), SiteMessage::Tab.toString()}
                                                                .join(u", "_s))
                                                    << u"перевод строки, возврат каретки, табуляция"_s;
    QTest::newRow("site: only spaces")
            << SiteMessage::NameOnlySpaces.toString()
            << u"Название проекта состоит из одних пробелов: у такой папки не было бы видимого имени. "
               u"Введите название."_s;
    QTest::newRow("letter: no greeting") << LetterMessage::GreetingMissing.toString() << u"Введите своё имя"_s;
    QTest::newRow("letter: written")
            << LetterMessage::Written.toString()
            << u"Письмо успешно сгенерировано. Теперь Вы его можете вставлять в Email сообщения "
               u"кандидатам в участники проекта"_s;

    QTest::newRow("letter: a character lost")
            << charactersLostMessage(u"😀"_s)
            << u"В кодировке windows-1251, в которой записывается письмо, нет этих символов: 😀 (U+1F600). "
               u"В файле на их месте стоят знаки «?»."_s;
    QTest::newRow("letter: characters lost, code points of four digits at least")
            << charactersLostMessage(u"ā✓😀"_s)
            << u"В кодировке windows-1251, в которой записывается письмо, нет этих символов: "
               u"ā (U+0101), ✓ (U+2713), 😀 (U+1F600). В файле на их месте стоят знаки «?»."_s;
    const QString twentyIdeographs = u"一丁丂七丄丅丆万丈三上下丌不与丏丐丑丒专"_s;
    const QString twentyListed = u"一 (U+4E00), 丁 (U+4E01), 丂 (U+4E02), 七 (U+4E03), 丄 (U+4E04), 丅 (U+4E05), "
                                 u"丆 (U+4E06), 万 (U+4E07), 丈 (U+4E08), 三 (U+4E09), 上 (U+4E0A), 下 (U+4E0B), "
                                 u"丌 (U+4E0C), 不 (U+4E0D), 与 (U+4E0E), 丏 (U+4E0F), 丐 (U+4E10), 丑 (U+4E11), "
                                 u"丒 (U+4E12), 专 (U+4E13)"_s;
    QTest::newRow("letter: twenty characters lost, all listed")
            << charactersLostMessage(twentyIdeographs)
            << u"В кодировке windows-1251, в которой записывается письмо, нет этих символов: "_s + twentyListed
                    + u". В файле на их месте стоят знаки «?»."_s;
    QTest::newRow("letter: too many characters lost to list")
            << charactersLostMessage(twentyIdeographs + u"且"_s)
            << u"В кодировке windows-1251, в которой записывается письмо, нет этих символов: "_s + twentyListed
                    + u" и ещё 1. В файле на их месте стоят знаки «?»."_s;

    const auto cannotWrite = [](const QString &path, const QString &reason) {
        return FileOutcome::failure(path, reason).message();
    };
    QTest::newRow("file: no access") << cannotWrite(u"/w/infa.html"_s, systemErrorReason(EACCES))
                                     << u"Не удалось записать «/w/infa.html»: нет прав доступа к этому месту."_s;
    QTest::newRow("file: read-only") << cannotWrite(u"/w/email.txt"_s, FileReason::ReadOnlyFile.toString())
                                     << u"Не удалось записать «/w/email.txt»: файл защищён от записи."_s;
    QTest::newRow("file: a folder in its place")
            << cannotWrite(u"/w/infa.html"_s, systemErrorReason(EISDIR))
            << u"Не удалось записать «/w/infa.html»: на этом месте находится папка."_s;
    QTest::newRow("file: full disk") << cannotWrite(u"/w/infa.html"_s, systemErrorReason(ENOSPC))
                                     << u"Не удалось записать «/w/infa.html»: на диске не осталось свободного места."_s;
    QTest::newRow("file: link to nothing")
            << cannotWrite(u"/w/infa.html"_s, FileReason::DanglingLink.toString())
            << u"Не удалось записать «/w/infa.html»: это ссылка на несуществующий файл."_s;
    QTest::newRow("file: a FIFO, a socket or a block device in its place")
            << cannotWrite(u"/w/infa.html"_s, FileReason::NotRegularFile.toString())
            << u"Не удалось записать «/w/infa.html»: на этом месте не обычный файл."_s;
    QTest::newRow("file: link to another user's file")
            << cannotWrite(u"/tmp/email.txt"_s, FileReason::OtherUsersFile.toString())
            << u"Не удалось записать «/tmp/email.txt»: это ссылка на файл другого пользователя."_s;
    QTest::newRow("file: another user's link in a shared folder")
            << cannotWrite(u"/tmp/infa.html"_s, FileReason::OtherUsersLink.toString())
            << u"Не удалось записать «/tmp/infa.html»: эту ссылку в общей папке поставил другой пользователь."_s;
    QTest::newRow("file: link to itself")
            << cannotWrite(u"/w/infa.html"_s, systemErrorReason(ELOOP))
            << u"Не удалось записать «/w/infa.html»: ссылки ведут по кругу или их слишком много подряд."_s;
    QTest::newRow("file: its folder deleted")
            << cannotWrite(u"/w/gone/infa.html"_s, systemErrorReason(ENOENT))
            << u"Не удалось записать «/w/gone/infa.html»: папка, в которой он должен лежать, не существует."_s;
    QTest::newRow("file: a device not connected")
            << cannotWrite(u"/w/infa.html"_s, systemErrorReason(ENXIO))
            << u"Не удалось записать «/w/infa.html»: устройство, к которому ведёт этот файл, не подключено."_s;
    QTest::newRow("file: an error without words of its own")
            << cannotWrite(u"/w/infa.html"_s, systemErrorReason(ENOTSOCK))
            << u"Не удалось записать «/w/infa.html»: непредвиденная ошибка системы (ENOTSOCK)."_s;
    QTest::newRow("file: a path too long to show whole")
            << cannotWrite(u"/"_s + u"я"_s.repeated(999), systemErrorReason(ENAMETOOLONG))
            << u"Не удалось записать «/"_s + u"я"_s.repeated(299) + u"…"_s + u"я"_s.repeated(300)
                    + u"»: слишком длинное имя."_s;
    QTest::newRow("file: too large") << cannotWrite(u"/w/site/about.htm"_s, systemErrorReason(EFBIG))
                                     << u"Не удалось записать «/w/site/about.htm»: файл превысил допустимый размер."_s;

    QTest::newRow("site folder: too long a name")
            << SiteMessage::CannotTestName.arg(u"/w/дд"_s, systemErrorReason(ENAMETOOLONG))
            << u"Не удалось проверить, свободно ли имя «/w/дд»: слишком длинное имя."_s;
    QTest::newRow("site folder: characters no name may hold")
            << SiteMessage::CannotTestName.arg(u"/w/site"_s, systemErrorReason(EINVAL))
            << u"Не удалось проверить, свободно ли имя «/w/site»: имя содержит недопустимые символы."_s;
    QTest::newRow("site folder: missing parent")
            << SiteMessage::CannotMakeDirectory.arg(u"/w/missing/site"_s, systemErrorReason(ENOENT, FailedItem::Folder))
            << u"Не удалось создать папку «/w/missing/site»: папка, в которой она должна лежать, не существует."_s;
    QTest::newRow("site folder: parent closed")
            << SiteMessage::CannotTestName.arg(u"/w/closed/site"_s, systemErrorReason(EACCES))
            << u"Не удалось проверить, свободно ли имя «/w/closed/site»: нет прав доступа к этому месту."_s;
    QTest::newRow("site folder: read-only parent")
            << SiteMessage::CannotMakeDirectory.arg(u"/w/locked/site"_s, systemErrorReason(EACCES))
            << u"Не удалось создать папку «/w/locked/site»: нет прав доступа к этому месту."_s;
    QTest::newRow("site folder: through a file")
            << SiteMessage::CannotTestName.arg(u"/w/notes.txt/site"_s, systemErrorReason(ENOTDIR))
            << u"Не удалось проверить, свободно ли имя «/w/notes.txt/site»: путь проходит через файл, а не через папку."_s;
}

void MessagesTest::readsAsDocumented()
{
    QFETCH(QString, message);
    QFETCH(QString, documented);
    QCOMPARE(message, documented);
}

QTEST_GUILESS_MAIN(MessagesTest)
#include "test_messages.moc"
