// SPDX-License-Identifier: GPL-3.0-or-later
#include "facts/addresses.h"
#include "files/cp1251.h"
#include "pages/pagekeys.h"
#include "pages/pagelibrary.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every page with the length of the text it stands for, in characters.
struct Sample {
    QStringView key; // null for the constructor guide
    // Not an exact size: everyPageIsAWholeWindows1251Document() accepts a seventh more or less.
    int length;
};
// Twelve keys and the guide. A new page needs a row here and a higher count in
// everyKeyFindsItsPage(); without the row its markup is not checked by the data-driven test.
const Sample samples[] = {
        {PageKey::AboutProject, 13933},
        {PageKey::WebMoney, 6597},
        {PageKey::Earn, 14165},
        {PageKey::NextSteps, 11340},
        {PageKey::OwnSite, 16717},
        {PageKey::ActiveAds, 5673},
        {PageKey::Soft, 10570},
        {PageKey::Questions, 12768},
        {PageKey::Newsletter, 2603},
        {PageKey::Useful, 9341},
        {PageKey::Bonuses, 3739},
        {PageKey::Czech, 6524},
        {{}, 9875},
};

// A key without a page gives an empty string, so the caller's own checks fail on it and no empty
// optional is read.
QString pageText(QStringView key)
{
    // Null, not merely empty, stands for the guide: an empty but non-null key would still go to
    // pageFor().
    return key.isNull() ? PageLibrary::constructorGuide() : PageLibrary::pageFor(key).value_or(QString());
}

// The pattern is a regular expression matched without regard to case, so punctuation in it has its
// special meaning. QString also counts overlapping matches here, which matters for a pattern that
// can begin again inside its own match.
int count(const QString &text, const QString &pattern)
{
    return int(text.count(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption)));
}

} // namespace

class PageLibraryTest : public QObject
{
    Q_OBJECT
private slots:
    void everyKeyFindsItsPage();
    void nearMissesFindNothing_data();
    void nearMissesFindNothing();
    void everyPageIsAWholeWindows1251Document_data();
    void everyPageIsAWholeWindows1251Document();
    void pagesCarryTheirFormsAndAnchors();
};

void PageLibraryTest::everyKeyFindsItsPage()
{
    QStringList texts;
    for (const QString &key : PageLibrary::keys()) {
        const std::optional<QString> page = PageLibrary::pageFor(key);
        QVERIFY2(page.has_value(), qPrintable(key));
        // Two keys leading to one text would mean that a page is shown under the wrong key.
        QVERIFY(!texts.contains(*page));
        texts << *page;
    }
    // The loop alone would pass on a short or empty key list, so the number is pinned too.
    QCOMPARE(texts.size(), 12);
}

void PageLibraryTest::nearMissesFindNothing_data()
{
    // Lookup is by exact text: letter case, outer spaces and the alphabet of each letter all
    // count. The rows are strings that a person could easily take for a key.
    QTest::addColumn<QString>("key");
    QTest::newRow("caption О WebMoney") << u"О WebMoney"_s;
    QTest::newRow("caption Бонусы!") << u"Бонусы!"_s;
    QTest::newRow("lower case") << u"о проекте"_s;
    QTest::newRow("trailing space") << u"Софт "_s;
    QTest::newRow("leading space") << u" Софт"_s;
    // Latin letters that look like Cyrillic ones have other code points, so this and the next row
    // differ from Cyrillic text only to the program.
    QTest::newRow("Latin CAP") << u"CAP"_s;
    QTest::newRow("Latin O in О webmoney") << u"O webmoney"_s;
    QTest::newRow("the Czech line") << u"Образование в Чехии. Дёшево и престижно. Жми сюда и отправь анкету!"_s;
    // pageText() reads a null key as the guide, but pageFor() itself must find nothing for it.
    QTest::newRow("empty") << QString();
}

void PageLibraryTest::nearMissesFindNothing()
{
    QFETCH(QString, key);
    QVERIFY(!PageLibrary::pageFor(key).has_value());
}

void PageLibraryTest::everyPageIsAWholeWindows1251Document_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    // The texts are fetched while the rows are built, so the test function works on plain strings
    // and needs no key.
    for (const Sample &sample : samples) {
        const QString name = sample.key.isNull() ? u"guide"_s : sample.key.toString();
        QTest::newRow(name.toUtf8().constData()) << pageText(sample.key) << sample.length;
    }
}

void PageLibraryTest::everyPageIsAWholeWindows1251Document()
{
    QFETCH(QString, text);
    QFETCH(int, length);

    QVERIFY(text.startsWith(u"<html>"_s));
    // Exactly one line break closes the page: the second condition rejects a blank line after the
    // closing tag.
    QVERIFY(text.endsWith(u"</html>\r\n"_s) && !text.endsWith(u"\r\n\r\n"_s));
    // Each CR LF pair holds one LF, so equal counts mean that no LF stands without its CR.
    QCOMPARE(text.count(u'\n'), text.count(u"\r\n"_s));
    // With a length of 2603 the integer division gives 371, so 2232 to 2974 characters pass. A
    // page cut short or doubled falls outside, while small edits to the wording do not.
    QVERIFY2(qAbs(text.size() - length) <= length / 7, qPrintable(QString::number(text.size())));
    // The fallback would write a character reference for what the code page lacks; the list of
    // such characters has to be empty, so the page never depends on it.
    QVERIFY(Cp1251::encode(text, Cp1251::Fallback::CharacterReference).unencodable.isEmpty());
    QVERIFY(!text.contains(u"{{"_s));
    QVERIFY(text.contains(u"<meta http-equiv=\"Content-Language\" content=\"ru\">"_s));
    QVERIFY(text.contains(u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"_s));
    // What a screen reader needs: a title, and the language on the body,
    // since "<html>" itself must stay bare. Styles, not <font>.
    QCOMPARE(count(text, u"<title>[^<]+</title>"_s), 1);
    // The tag name must be followed by a space or the closing bracket, so that a longer name
    // beginning with the same letters is not counted.
    QCOMPARE(count(text, u"<body lang=\"ru\"[\\s>]"_s), 1);
    QCOMPARE(count(text, u"<font[\\s>]"_s), 0);
    QVERIFY(count(text, u"<h1[\\s>]"_s) >= 1);
    // Every field says what it is for: a text field by a label naming its
    // id, a box by the label around it.
    static const QRegularExpression textField(u"<input type=\"text\"[^>]*>"_s);
    // A field with id="n1" passes only if the page also has a label with for="n1". A field without
    // an id leaves fieldId empty and fails at once.
    for (const auto &field : textField.globalMatch(text)) {
        static const QRegularExpression id(u"\\bid=\"([^\"]+)\""_s);
        const QString fieldId = id.match(field.captured()).captured(1);
        QVERIFY2(!fieldId.isEmpty() && text.contains(u"<label for=\"%1\""_s.arg(fieldId)),
                 qPrintable(field.captured()));
    }
    // The left side counts boxes standing directly after their label tag, the right side all
    // boxes, so a single box outside a label makes the two differ.
    QCOMPARE(count(text, u"<label><input type=\"checkbox\""_s), count(text, u"type=\"checkbox\""_s));

    // Nothing local: every reference is an outside address, mail or in-page anchor.
    static const QRegularExpression reference(u"\\b(?:src|href|action|background)\\s*=\\s*[\"']?([^\"' >]*)"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    // The captured value ends at a quote, a space or the closing bracket: href="#3" gives #3 and
    // passes, src=a.gif gives a.gif and fails. An empty value matches none of the prefixes and
    // fails too.
    for (const auto &match : reference.globalMatch(text)) {
        const QString target = match.captured(1);
        QVERIFY2(target.startsWith(u"http://"_s) || target.startsWith(u"https://"_s) || target.startsWith(u"mailto:"_s)
                         || target.startsWith(u'#'),
                 qPrintable(target));
    }
    // The blocks that frame a page are closed as often as opened.
    for (const QString &tag :
         {u"html"_s, u"head"_s, u"body"_s, u"table"_s, u"tr"_s, u"form"_s, u"script"_s, u"style"_s, u"a"_s, u"div"_s}) {
        // For "a" the pattern takes a link but not an address tag, and for "head" not a header
        // tag. Only the numbers are compared, not the nesting.
        QVERIFY2(count(text, u"<%1[\\s>]"_s.arg(tag)) == count(text, u"</%1\\s*>"_s.arg(tag)), qPrintable(tag));
    }
}

void PageLibraryTest::pagesCarryTheirFormsAndAnchors()
{
    const QString questions = pageText(PageKey::Questions);
    // Each of the eight links needs one heading to jump to. Two headings with the same id would
    // fail as well, since a browser goes to the first.
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(questions.contains(u"href=\"#%1\""_s.arg(n)));
        QVERIFY(count(questions, u"<h2 [^>]*id=\"%1\""_s.arg(n)) == 1);
    }

    const QString newsletter = pageText(PageKey::Newsletter);
    QVERIFY(count(newsletter, u"<form[^>]*target=\"_top\""_s) == 1);
    QCOMPARE(count(newsletter, u"<a\\s"_s), 0);

    const QString czech = pageText(PageKey::Czech);
    QVERIFY(count(czech, u"<form[^>]*target=\"_blank\""_s) == 1);
    // The optional quote lets the pattern count boxes written with or without quotes around the
    // type.
    QCOMPARE(count(czech, u"type=\"?checkbox"_s), 2);
    QVERIFY(czech.contains(u"<script"_s, Qt::CaseInsensitive));
    QVERIFY(czech.contains(u"Обучение в Чехии!"_s));

    for (QStringView poster : {PageKey::Bonuses, PageKey::Czech}) {
        const QString page = pageText(poster);
        // The closing line's glow is what makes its yellow readable.
        QVERIFY(page.contains(u"text-shadow:"_s));
        QCOMPARE(count(page, u"<span class=\"pr2\">"_s), 1);
        QVERIFY(page.contains(Address::SITE));
    }
    QVERIFY(pageText(PageKey::Bonuses).contains(u"<title>Бонусы Проекта Tamrik.</title>"_s));

    // The pattern has no closing quote, so whatever each link adds after the search address is
    // accepted.
    QCOMPARE(count(pageText(PageKey::Soft), u"href=\"%1"_s.arg(Address::SHOP_SEARCH)), 39);

    const QString guide = PageLibrary::constructorGuide();
    QVERIFY(guide.contains(u"Общие советы"_s));
    qsizetype at = 0;
    for (const QString &section :
         {u"Заголовок сайта"_s, u"Основной текст"_s, u"Вводимые данные"_s, u"Оформление страницы"_s, u"Скрытый текст"_s,
          u"Дополнительный код"_s, u"Название проекта"_s}) {
        // Each search starts where the previous section was found, so the sections must come in
        // the listed order. A missing one gives -1, and the check below leaves the test before
        // that could serve as a start position.
        at = guide.indexOf(section, at);
        QVERIFY2(at >= 0, qPrintable(section));
    }
}

// Only strings are examined, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(PageLibraryTest)
#include "test_pagelibrary.moc"
