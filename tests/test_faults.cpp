// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the program writes, under every fault a disk can show: the
// participant gets exactly one message that names the path and the reason,
// the click goes no further, every value stays in its window, and nothing
// that was on disk before changes.

#include "app/mainwindow.h"
#include "files/fileoutcome.h"
#include "letter/composerwindow.h"
#include "site/constructorwindow.h"
#include "site/sitemessages.h"
#include "support/controls.h"
#include "support/disk.h"
#include "support/fakes.h"
#include "support/guitestmain.h"
#include "support/refusedplaces.h"
#include "support/windowvalues.h"
#include "support/workdir.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cerrno>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Values of the participant's own, none of them a default.
void typeValues(QWidget *window, const QString &projectName)
{
    // Direct children only, as an editable combo box holds a QLineEdit of its own that the
    // recursive search would overwrite. The object name in the text makes each value different, so
    // a mix-up between fields shows as well.
    for (QLineEdit *field : window->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        field->setText(field->objectName() + u": набрано участником"_s);
    for (QPlainTextEdit *field : window->findChildren<QPlainTextEdit *>())
        field->setPlainText(field->objectName() + u":\nнабрано участником"_s);
    const QList<QComboBox *> boxes = window->findChildren<QComboBox *>();
    // Gives the boxes 70, 71, 72 and so on, again all different.
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setEditText(QString::number(70 + i));
    // Comes last, to replace the general text with the site name the row asks for; a window
    // without this field is left as it is.
    if (auto *name = window->findChild<QLineEdit *>(u"Text2_2"_s))
        name->setText(projectName);
}

// Removes whatever stands at path, so that a fault can take its place.
void clear(const QString &path)
{
    // isDir() follows links, so a link to a folder is told apart first: the link itself goes, not
    // the contents of its target. The result of remove() is ignored because nothing may stand
    // there yet.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QVERIFY(QDir(path).removeRecursively());
    else
        QFile::remove(path);
}

// A recording browser that also lets a fault begin the moment a page has
// been written and shown, that is between the preview and the site.
class WatchedBrowserView : public FakeBrowserView
{
public:
    // Takes the function by reference on purpose: the browser is made with the window, before the
    // fault assigns the function, and must see that later value. The function therefore has to
    // outlive the browser, and a temporary must not be passed.
    WatchedBrowserView(QWidget *parent, const std::function<void()> &afterNavigation)
        : FakeBrowserView(parent), m_afterNavigation(afterNavigation)
    { }
    void navigate(const QString &fullPath) override
    {
        // The navigation is recorded before the fault begins, so it counts even when the rest of
        // the click fails.
        FakeBrowserView::navigate(fullPath);
        if (m_afterNavigation)
            m_afterNavigation();
    }

private:
    const std::function<void()> &m_afterNavigation;
};

} // namespace

// The click under test; openWindow() picks the window for it and act() the button.
enum class Action { PageButton, EnterButton, GenerateSite, ComposeLetter };
Q_DECLARE_METATYPE(Action)

class FaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void faultIsToldOnceAndLosesNothing_data();
    void faultIsToldOnceAndLosesNothing();

private:
    using Fault = std::function<void()>;
    void addFileFaults(const char *action, Action kind, const QString &file, const QString &siteName,
                       const QString &toldPath);
    Fault readOnlyDirectory(const QString &directory) const;
    Fault readOnlyFile(const QString &path) const;
    Fault directoryInPlace(const QString &path) const;
    Fault fullDisk(const QString &path) const;
    Fault danglingLink(const QString &path) const;
    Fault spaceRunsOutAfterThePreview(bool roomForTheIndex);

    QWidget *openWindow(Action action);
    void act(Action action);
    qsizetype navigations() const;

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<FakePlatform> m_fakes;
    std::unique_ptr<QWidget> m_window;
    // Read through a reference by each WatchedBrowserView; empty except in the rows made by
    // spaceRunsOutAfterThePreview().
    std::function<void()> m_afterNavigation;
    // A limit is in force while this holds a value.
    std::optional<FileSizeLimit> m_limit;
    // Borrowed pointers, good only as long as m_window lives.
    QList<WatchedBrowserView *> m_browsers;
};

void FaultsTest::init()
{
    m_dir = std::make_unique<WorkDir>();
    m_fakes = std::make_unique<FakePlatform>();
}

// The order matters: the limit goes first so that it does not hamper the rest, the window goes
// before the fakes its platform came from, and the work folder goes last.
void FaultsTest::cleanup()
{
    m_limit.reset();
    m_afterNavigation = nullptr;
    m_window.reset();
    m_browsers.clear();
    m_fakes.reset();
    m_dir.reset();
}

FaultsTest::Fault FaultsTest::readOnlyDirectory(const QString &directory) const
{
    // The faults are closures because QTest builds the rows before init() has made a work folder;
    // they run later, inside the test. Mode 0500 lets files be reached and read, but none be
    // created, renamed or removed.
    return [directory] { QVERIFY(QFile::setPermissions(directory, QFile::ReadOwner | QFile::ExeOwner)); };
}

FaultsTest::Fault FaultsTest::readOnlyFile(const QString &path) const
{
    return [path] {
        // The page button and the composer have written nothing yet at this point, so the file is
        // made here; a preview already on disk is kept and merely loses its write permission.
        if (!QFileInfo::exists(path))
            makeFile(path, "the participant's older file\r\n");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    };
}

FaultsTest::Fault FaultsTest::directoryInPlace(const QString &path) const
{
    return [path] {
        clear(path);
        QVERIFY(QDir().mkdir(path));
        // A file inside keeps the folder from being empty, and the snapshot would show its loss.
        makeFile(path + u"/kept.txt"_s, "kept\r\n");
    };
}

FaultsTest::Fault FaultsTest::fullDisk(const QString &path) const
{
    return [path] {
        clear(path);
        // On Linux /dev/full can be opened, but every write to it fails with ENOSPC, so the fault
        // strikes while writing, not while opening.
        QVERIFY(QFile::link(u"/dev/full"_s, path));
    };
}

FaultsTest::Fault FaultsTest::danglingLink(const QString &path) const
{
    return [path] {
        clear(path);
        // For infa.html the target is nowhere/infa.html. As the folder is missing too, writing
        // through the link cannot create the file.
        QVERIFY(QFile::link(u"nowhere/"_s + path, path));
    };
}

// The disk fills once infa.html is written: with room for a file the
// size of the preview, index.html still fits and about.htm, which is
// larger, does not; without it, index.html fails.
FaultsTest::Fault FaultsTest::spaceRunsOutAfterThePreview(bool roomForTheIndex)
{
    // Works in two steps: the fault itself merely arms the hook, and the limit starts when the
    // click under test shows its preview.
    return [this, roomForTheIndex] {
        m_afterNavigation = [this, roomForTheIndex] {
            const qint64 preview = QFileInfo(u"infa.html"_s).size();
            QVERIFY(preview > 0);
            // The limit applies to each file's size, not to their sum, so files up to the
            // preview's size still fit. Going over it gives EFBIG, not ENOSPC, which is why the
            // rows expect that reason.
            m_limit.emplace(roomForTheIndex ? rlim_t(preview) : 0);
        };
    };
}

// The faults of a single file, for one action that writes it.
void FaultsTest::addFileFaults(const char *action, Action kind, const QString &file, const QString &siteName,
                               const QString &toldPath)
{
    // Fills the first three columns; the caller streams the other three in the order of the
    // addColumn() calls: fault, reason, needsPermissionBits.
    const auto row = [&](const char *fault) -> QTestData & {
        return QTest::addRow("%s: %s", action, fault) << kind << siteName << toldPath;
    };
    row("read-only current directory") << readOnlyDirectory(u"."_s) << systemErrorReason(EACCES) << true;
    row("read-only existing file") << readOnlyFile(file) << FileReason::ReadOnlyFile.toString() << true;
    row("directory in place of the file") << directoryInPlace(file) << systemErrorReason(EISDIR) << false;
    row("full disk") << fullDisk(file) << systemErrorReason(ENOSPC) << false;
    row("link to nothing") << danglingLink(file) << FileReason::DanglingLink.toString() << false;
    for (const RefusedPlace &place : refusedPlaces()) {
        // With a place folder "a", infa.html is told as a/infa.html; with none, toldPath stands
        // unchanged.
        const QString told = place.folder.isEmpty() ? toldPath : place.folder + u'/' + toldPath;
        // make is copied into the closure, since place is gone by the time the fault runs.
        QTest::addRow("%s: %s", action, place.name) << kind << siteName << told << Fault([make = place.make, file] {
            clear(file);
            make(file);
        }) << place.reason << false;
    }
}

void FaultsTest::faultIsToldOnceAndLosesNothing_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("siteName");
    QTest::addColumn<QString>("toldPath"); // empty: the name is taken
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("needsPermissionBits");

    const QString site = u"site"_s;
    addFileFaults("page button, infa.html", Action::PageButton, u"infa.html"_s, site, u"infa.html"_s);
    addFileFaults("\"ввод\", infa.html", Action::EnterButton, u"infa.html"_s, site, u"infa.html"_s);
    addFileFaults("composer, email.txt", Action::ComposeLetter, u"email.txt"_s, site, u"email.txt"_s);
    // The preview is written first; a fault there stops the click before the site.
    addFileFaults("site, its preview infa.html", Action::GenerateSite, u"infa.html"_s, site, u"infa.html"_s);

    const auto siteRow = [](const char *fault, const QString &name, const QString &toldPath) -> QTestData & {
        return QTest::addRow("site: %s", fault) << Action::GenerateSite << name << toldPath;
    };
    siteRow("disk full at index.html", site, u"site/index.html"_s)
            << spaceRunsOutAfterThePreview(false) << systemErrorReason(EFBIG) << false;
    siteRow("disk full at about.htm", site, u"site/about.htm"_s)
            << spaceRunsOutAfterThePreview(true) << systemErrorReason(EFBIG) << false;
    // 200 Cyrillic letters take 400 bytes in UTF-8, over the 255 bytes that common Linux file
    // systems allow a name, though 200 characters would look short enough.
    const QString tooLong = u"д"_s.repeated(200);
    // The fault does nothing because the name itself is the trouble.
    siteRow("too long a name", tooLong, tooLong) << Fault([] {}) << systemErrorReason(ENAMETOOLONG) << false;
    siteRow("missing parent", u"missing/site"_s, u"missing/site"_s)
            << Fault([] {}) << systemErrorReason(ENOENT, FailedItem::Folder) << false;
    // Mode 0600 lacks the search bit, so nothing inside the folder can be reached, not even to see
    // whether it exists.
    siteRow("parent without search permission", u"closed/site"_s, u"closed/site"_s) << Fault([] {
        QVERIFY(QDir().mkdir(u"closed"_s));
        QVERIFY(QFile::setPermissions(u"closed"_s, QFile::ReadOwner | QFile::WriteOwner));
    }) << systemErrorReason(EACCES) << true;
    siteRow("read-only parent", u"locked/site"_s, u"locked/site"_s) << Fault([this] {
        QVERIFY(QDir().mkdir(u"locked"_s));
        // The second pair of parentheses runs the returned closure at once.
        readOnlyDirectory(u"locked"_s)();
    }) << systemErrorReason(EACCES) << true;
    siteRow("path through a regular file", u"notes.txt/site"_s, u"notes.txt/site"_s)
            << Fault([] { makeFile(u"notes.txt"_s, "notes\r\n"); }) << systemErrorReason(ENOTDIR) << false;
    // In these last three rows the name is already taken, so the reason stays empty and is not
    // compared. The refusal does not rest on permission bits, hence false even for the read-only
    // file.
    siteRow("existing read-only file", site, QString()) << readOnlyFile(site) << QString() << false;
    siteRow("existing directory", site, QString()) << directoryInPlace(site) << QString() << false;
    siteRow("link to nothing", site, QString()) << danglingLink(site) << QString() << false;
}

void FaultsTest::faultIsToldOnceAndLosesNothing()
{
    QFETCH(Action, action);
    QFETCH(QString, siteName);
    QFETCH(QString, toldPath);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    QFETCH(bool, needsPermissionBits);
    if (needsPermissionBits)
        SKIP_IF_PERMISSION_BITS_ARE_IGNORED();

    QWidget *window = openWindow(action);
    typeValues(window, siteName);
    // These two clicks write infa.html. Without an earlier, equal one on disk, a successful
    // preview in the site rows would count as a change in the final snapshot.
    if (action == Action::EnterButton || action == Action::GenerateSite) {
        m_fakes->colourDialogs.first()->confirmations = {0x123456};
        clickControl(window, u"Command2_3"_s);
        // So the click under test writes a preview equal to the one on disk.
        clickControl(window, u"Command1_0"_s);
    }
    // Makes sure that the single message counted below comes from the click under test.
    QVERIFY(m_fakes->messages.shown.isEmpty());
    fault();
    // A QVERIFY that fails inside the fault leaves only the closure, so the test has to stop here
    // by itself.
    if (QTest::currentTestFailed())
        return;
    // Taken after the fault, so that whatever the fault put in place counts as there before.
    const QStringList diskBefore = snapshot(m_dir->path());
    const QStringList valuesBefore = valuesIn(window);
    const qsizetype navigationsBefore = navigations();

    act(action);
    // Lifted before the checks, so that nothing they write runs into the limit.
    m_limit.reset();
    const QStringList diskAfter = snapshot(m_dir->path());

    QCOMPARE(m_fakes->messages.shown.size(), 1);
    const QString told = m_fakes->messages.shown.first();
    if (toldPath.isEmpty()) {
        QCOMPARE(told, SiteMessage::NameTaken.arg(siteName));
    } else {
        const QString path = QDir::toNativeSeparators(m_dir->filePath(toldPath));
        QVERIFY2(told.contains(u"«"_s + path + u"»"_s), qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
    }
    // For site/index.html the file name is index.html, so one more navigation is expected; for
    // infa.html none. An empty toldPath also counts as written, since the preview comes before the
    // check for a taken name.
    const bool previewWritten = action == Action::GenerateSite && QFileInfo(toldPath).fileName() != u"infa.html"_s;
    QCOMPARE(navigations(), navigationsBefore + (previewWritten ? 1 : 0));
    QVERIFY(m_fakes->shell.opened.isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(valuesIn(window), valuesBefore);
    QCOMPARE(diskAfter, diskBefore);
}

QWidget *FaultsTest::openWindow(Action action)
{
    Platform platform = m_fakes->platform();
    // Has to be replaced before a window is built from the platform, so that the window's browsers
    // are the watched ones.
    platform.makeBrowser = [this](QWidget *parent) {
        auto *browser = new WatchedBrowserView(parent, m_afterNavigation);
        m_browsers << browser;
        return browser;
    };
    switch (action) {
    case Action::PageButton:
        m_window = std::make_unique<MainWindow>(platform);
        break;
    case Action::EnterButton:
    case Action::GenerateSite:
        m_window = std::make_unique<ConstructorWindow>(platform);
        break;
    case Action::ComposeLetter:
        m_window = std::make_unique<ComposerWindow>(platform);
        break;
    }
    m_window->show();
    return m_window.get();
}

void FaultsTest::act(Action action)
{
    const char *button = "";
    switch (action) {
    case Action::PageButton:
        button = "Command4";
        break;
    case Action::EnterButton:
        button = "Command1_0";
        break;
    case Action::GenerateSite:
        button = "Command3";
        break;
    case Action::ComposeLetter:
        button = "Command2";
        break;
    }
    clickControl(m_window.get(), QString::fromLatin1(button));
}

// Sums over all browsers made so far, so the test need not know how many a window has or which of
// them showed the page.
qsizetype FaultsTest::navigations() const
{
    qsizetype count = 0;
    for (const WatchedBrowserView *browser : m_browsers)
        count += browser->navigations.size();
    return count;
}

TAMRIK_GUI_TEST_MAIN(FaultsTest)
#include "test_faults.moc"
