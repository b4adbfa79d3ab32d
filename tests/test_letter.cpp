// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/addresses.h"
#include "files/cp1251.h"
#include "letter/letter.h"
#include "letter/letterfragments.h"
#include "support/workdir.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

class LetterTest : public QObject
{
    Q_OBJECT
private slots:
    void fragmentKeepsItsFraming_data();
    void fragmentKeepsItsFraming();
    void everyFieldFilledGivesTheGoldenLetter();
    void startsFromTheInitialTexts();
};

enum class Body { InvitationThenDownload, OneIntroLine, Paragraphs, Wish };
Q_DECLARE_METATYPE(Body)

void LetterTest::fragmentKeepsItsFraming_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<Body>("body");
    using namespace LetterFragment;
    QTest::newRow("0 invitation") << Invitation << u" \r\n \r\n"_s << u"\r\n"_s << Body::InvitationThenDownload;
    QTest::newRow("1 code") << CodeIntroduction << u"  \r\n \t\r\n"_s << u"\r\n"_s << Body::OneIntroLine;
    QTest::newRow("2 description") << ProjectDescription << u" \r\n \r\n"_s << u"\r\n"_s << Body::Paragraphs;
    QTest::newRow("3 download") << DownloadRequest << u"\r\n\r\n"_s << u"\r\n"_s << Body::OneIntroLine;
    QTest::newRow("4 code again") << CodeReminder << u"\r\n\r\n"_s << u"\r\n"_s << Body::OneIntroLine;
    QTest::newRow("6 questions") << FurtherQuestions << u"\r\n\r\n  \r\n"_s << u"\r\n"_s << Body::OneIntroLine;
    QTest::newRow("7 wish") << Farewell << u"\r\n \r\n"_s << u"\r\n \r\n"_s << Body::Wish;
}

// The characters around each body are exact, and the body has the shape of
// its role: lines without edge blanks, the last one leading into the value.
void LetterTest::fragmentKeepsItsFraming()
{
    QFETCH(QString, fragment);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(Body, body);

    QVERIFY(fragment.startsWith(opening));
    QVERIFY(fragment.endsWith(closing));
    const QStringList lines =
            fragment.sliced(opening.size(), fragment.size() - opening.size() - closing.size()).split(u"\r\n"_s);
    for (const QString &line : lines) {
        QCOMPARE(line, line.trimmed());
        QVERIFY(!line.contains(u'\r') && !line.contains(u'\n'));
    }
    QVERIFY(Cp1251::encode(fragment, Cp1251::Fallback::QuestionMark).unencodable.isEmpty());

    switch (body) {
    case Body::InvitationThenDownload:
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines[0].isEmpty() && lines[1].isEmpty());
        break;
    case Body::OneIntroLine:
        QCOMPARE(lines.size(), 1);
        break;
    case Body::Paragraphs:
        QVERIFY(lines.size() >= 5);
        QVERIFY(lines.count(QString()) >= 2);
        QVERIFY(lines.first().size() > 0 && lines[lines.size() - 2].isEmpty());
        break;
    case Body::Wish:
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(u'!'));
        QCOMPARE(lines.first(), lines.first().toUpper());
        QVERIFY(!lines.first().contains(u' '));
        return;
    }
    QVERIFY(!lines.last().isEmpty());
    QVERIFY(lines.last().endsWith(u':'));
}

// The bytes email.txt gets for these fields, checked once by hand against
// the letter's order: each field where it belongs, the download link and
// the invitation code twice, the signature last.
void LetterTest::everyFieldFilledGivesTheGoldenLetter()
{
    const LetterFields fields{
            u"Привет, Коля!"_s,        u"http://files.example/Tamrik.exe"_s, u"КОД-12345"_s,
            u"Волков Олег Петрович"_s, u"http://moi-sait.example"_s,         u"kolya@pochta.example"_s};
    QFile golden(QFINDTESTDATA("data/letter-every-field.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(cp1251Line(assembleLetter(fields)), golden.readAll());
}

void LetterTest::startsFromTheInitialTexts()
{
    const LetterFields initial = LetterFields::initial();
    QCOMPARE(initial.greeting, u"Уважаемый пользователь Интернета!"_s);
    QCOMPARE(initial.downloadLink, Address::DOWNLOAD.toString());
    QVERIFY(initial.downloadLink.endsWith(u"/Tamrik.exe"_s));
    QVERIFY(!initial.invitationCode.isEmpty());
    QCOMPARE(initial.signature, u"Участник проекта Tamrik."_s);
    QCOMPARE(initial.detailsLink, Address::SITE.toString());
    QVERIFY(initial.replyAddress.isEmpty());
}

QTEST_GUILESS_MAIN(LetterTest)
#include "test_letter.moc"
