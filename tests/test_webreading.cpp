// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/guitestmain.h"
#include "support/webviewtest.h"
#include "widgets/tabstops.h"

#include <QAccessible>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

using namespace Qt::StringLiterals;

// The page as a screen reader reads it: the program's own text of it, its
// Tab stops and links, and the word that a page is shown.
class WebReadingTest : public WebViewTest
{
    Q_OBJECT
private slots:
    void pageTextReadsInPageOrder_data();
    void pageTextReadsInPageOrder();
    void pageTextTakesPartOnlyWithAReader();
    void pageTextControlLeadsIntoThePage();
    void pageTextLinksGoWhereThePageSends_data();
    void pageTextLinksGoWhereThePageSends();
    void shownPageIsAnnounced();

private:
    // The text a screen reader reads of the shown page, once it holds something.
    QTextEdit *pageText();
};

// A window whose Tab goes round its stops, as the program's windows do.
struct TabStopWindow : QWidget {
    QList<QWidget *> stops;
    bool focusNextPrevChild(bool next) override { return focusNextPrevStop(stops, next); }
};

QTextEdit *WebReadingTest::pageText()
{
    auto *text = m_view->findChild<QTextEdit *>();
    if (text && QTest::qWaitFor([&] { return !text->document()->isEmpty(); }, 10000))
        return text;
    return nullptr;
}

// Lines as a reader's arrows move through them, blank ones too.
QStringList lines(const QString &text)
{
    QStringList all;
    for (const QString &line : text.split(u'\n'))
        all << line.simplified();
    return all;
}

void WebReadingTest::pageTextReadsInPageOrder_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("a table layout, cell by cell")
            << u"<table><tr><td><h1><div>Заголовок<br></div></h1></td><td>справа <b>жирное</b> слово</td></tr>"
               "<tr><td colspan=2><p>первая строка<br>вторая</p></td></tr></table>"_s
            << QStringList{u"Заголовок"_s, u"справа жирное слово"_s, u"первая строка"_s, u"вторая"_s};
    QTest::newRow("what the page hides is left out")
            << u"<p>видно</p><p style='display:none'>скрыто</p><div hidden>тоже</div><p style='visibility:hidden'>нет</p>"
               "<script>document.write('<p>дописано</p>')</script><style>p { color: red }</style>"_s
            << QStringList{u"видно"_s, u"дописано"_s};
    QTest::newRow("an image by its text, a field by its value or hint")
            << u"<p><img alt='Баннер'> и <input placeholder='Ваш код'> и <input value='набрано'> и <input>"
               "<input type=hidden value=скрытое></p>"_s
            << QStringList{u"Баннер и Ваш код и набрано и поле ввода"_s};
    QTest::newRow("the page's markup stays text")
            << u"<p>&lt;img src=x&gt; &amp;amp; <a href='http://a.example/?q=\"&lt;b&gt;'>ссылка</a></p>"_s
            << QStringList{u"<img src=x> &amp; ссылка"_s};
}

// The engine gives a screen reader no text to read in a page; the program's
// own text of it reads as the page does, in the page's order.
void WebReadingTest::pageTextReadsInPageOrder()
{
    QFETCH(QString, body);
    QFETCH(QStringList, read);
    QAccessible::setActive(true);
    QVERIFY(show(page(body)));
    QTextEdit *text = pageText();
    QVERIFY(text);
    QCOMPARE(lines(text->toPlainText()), read);
    // A text that readers read by its caret, not a label that Orca 48 speaks whole.
    QAccessibleInterface *readAs = QAccessible::queryAccessibleInterface(text);
    QCOMPARE(readAs->role(), QAccessible::EditableText);
    QVERIFY(readAs->state().readOnly);
}

// Sighted keyboard users Tab into the web view as before; with a reader,
// Tab goes to the page's text, which walks the page's headings and links
// in order, then leaves the page.
void WebReadingTest::pageTextTakesPartOnlyWithAReader()
{
    TabStopWindow window;
    m_view->setParent(&window);
    const auto leaveWithTheWindow = qScopeGuard([&] { m_view.reset(); });
    window.stops = {m_view.get(), new QPushButton(u"после"_s, &window)};
    window.show();
    QVERIFY(show(page(
            u"<h2><div>Раздел</div></h2><p><a href='http://a.example/'>первая</a> и <a href='http://b.example/'>вторая</a></p>"_s)));
    const QList<QWidget *> &stops = window.stops;
    QWidget *after = stops.last();
    QVERIFY(focusNextPrevStop(stops, true));
    QVERIFY(m_view->view()->isAncestorOf(window.focusWidget()) || window.focusWidget() == m_view->view());

    QAccessible::setActive(true);
    QTextEdit *text = pageText();
    QVERIFY(text);
    QVERIFY(focusNextPrevStop(stops, true) && focusNextPrevStop(stops, true)); // round to the page
    QCOMPARE(window.focusWidget(), text);
    // Each stop puts the caret at its start.
    QStringList reached;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(text, Qt::Key_Tab);
        QTextCursor word = text->textCursor();
        word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        reached << word.selectedText();
    }
    QCOMPARE(reached, (QStringList{u"Раздел"_s, u"первая"_s, u"вторая"_s}));
    QTest::keyClick(text, Qt::Key_Backtab);
    QCOMPARE(text->textCursor().position(), text->toPlainText().indexOf(u"первая"_s));
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), text);
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(window.focusWidget(), after);
}

// A form control is named in the page's text, and Enter there gives the
// page's own control the keyboard, to be filled in.
void WebReadingTest::pageTextControlLeadsIntoThePage()
{
    QAccessible::setActive(true);
    QVERIFY(show(page(u"<p>Поиск: <input id=other> <label>Имя <input id=name></label></p>"_s)));
    QTextEdit *text = pageText();
    QVERIFY(text);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    QTRY_COMPARE(evaluate(webPage(), u"document.activeElement.id"_s).toString(), u"name"_s);
    QVERIFY(m_view->view()->isAncestorOf(m_view->focusWidget()) || m_view->focusWidget() == m_view->view());
}

void WebReadingTest::pageTextLinksGoWhereThePageSends_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("refusalLine");
    const QString partner = u"http://partner.example/join?id=7"_s;
    const QString mail = u"mailto:a@example.com"_s;
    QTest::newRow("web, new window") << wholePageLink(partner) << QStringList{partner} << QString();
    QTest::newRow("mail, same window") << wholePageLink(mail, u"_self"_s) << QStringList{mail} << QString();
    QTest::newRow("local file, new window")
            << wholePageLink(u"file:///etc/passwd"_s) << QStringList{} << u"file:///etc/passwd"_s;
    QTest::newRow("smb, same window") << wholePageLink(u"smb://host/share"_s, u"_self"_s) << QStringList{}
                                      << u"smb://host/share"_s;
}

// A link followed in the page's text goes where the page's own click would.
void WebReadingTest::pageTextLinksGoWhereThePageSends()
{
    QFETCH(QString, link);
    QFETCH(QStringList, opened);
    QFETCH(QString, refusalLine);
    if (!refusalLine.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(refusalLine)));
    QAccessible::setActive(true);
    QVERIFY(show(page(link)));
    QTextEdit *text = pageText();
    QVERIFY(text);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    QTest::keyClick(text, Qt::Key_Return);
    if (opened.isEmpty())
        QTest::qWait(500);
    QTRY_COMPARE_WITH_TIMEOUT(m_shell.opened, opened, 10000);
    QCOMPARE(m_view->view()->url(), QUrl::fromLocalFile(m_dir->filePath(u"infa.html"_s)));
}

// What the view shows on the accessibility bus as notifications, by name.
QStringList notificationsShown(const QWidget &view)
{
    QStringList names;
    for (QWidget *widget : view.findChildren<QWidget *>()) {
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(widget);
        if (widget->isVisible() && shown && shown->role() == QAccessible::Notification)
            names << shown->text(QAccessible::Name);
    }
    return names;
}

// A shown page is told on the accessibility bus as a notification, which
// readers speak as it shows, the focus staying where it is.
void WebReadingTest::shownPageIsAnnounced()
{
    QAccessible::setActive(true);
    QVERIFY(show(page(u"<title>Проба</title><p>текст</p>"_s)));
    QTRY_COMPARE(notificationsShown(*m_view), QStringList{u"Показана страница: Проба"_s});
}

TAMRIK_GUI_TEST_MAIN(WebReadingTest)
#include "test_webreading.moc"
