// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/appinfo.h"
#include "common/qtplatform.h"
#include "support/guitestmain.h"
#include "support/workdir.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// Stands in for the desktop: takes what QDesktopServices would hand on.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> caught;
public slots:
    void take(const QUrl &url) { caught << url; }
};

class QtPlatformTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shellOpensAddressesAsGiven_data();
    void shellOpensAddressesAsGiven();
    void messagesShowTheirTextAsTyped_data();
    void messagesShowTheirTextAsTyped();

private:
    UrlCatcher m_catcher;
};

void QtPlatformTest::init()
{
    m_catcher.caught.clear();
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "take");
}

void QtPlatformTest::cleanup()
{
    for (const char *scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void QtPlatformTest::shellOpensAddressesAsGiven_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("expected"); // empty: the file in the current directory

    QTest::newRow("%20 in path and query") << u"https://example.com/a%20b?q=x%20y"_s
                                           << u"https://example.com/a%20b?q=x%20y"_s;
    QTest::newRow("a space as typed stays an address") << u"https://example.com/a b"_s
                                                       << u"https://example.com/a%20b"_s;
    QTest::newRow("mail") << u"mailto:a@example.com?subject=%D0%9F"_s << u"mailto:a@example.com?subject=%D0%9F"_s;
    QTest::newRow("a file name") << u"email.txt"_s << QString();
}

void QtPlatformTest::shellOpensAddressesAsGiven()
{
    QFETCH(QString, target);
    QFETCH(QString, expected);
    WorkDir dir;
    QtShell().open(target);
    QCOMPARE(m_catcher.caught.size(), 1);
    if (expected.isEmpty())
        QCOMPARE(m_catcher.caught.first(), QUrl::fromLocalFile(dir.filePath(target)));
    else
        QCOMPARE(m_catcher.caught.first().toString(QUrl::FullyEncoded), expected);
}

void QtPlatformTest::messagesShowTheirTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a tag") << u"Сайт успешно создан. Он находится в дирректории x<b>y текущей папки проекта."_s;
    QTest::newRow("an entity") << u"дирректория с именем a&lt;b уже существует"_s;
}

// What the box shows is what a screen reader reads off its label: markup
// would be rendered, and read, without its tags.
void QtPlatformTest::messagesShowTheirTextAsTyped()
{
    QFETCH(QString, text);
    const auto box = QtMessages(nullptr).box(text);
    QCOMPARE(box->windowTitle(), QString::fromUtf16(AppTitle));
    auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
    QVERIFY(label);
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), text);
}

TAMRIK_GUI_TEST_MAIN(QtPlatformTest)
#include "test_qtplatform.moc"
