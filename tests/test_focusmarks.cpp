// SPDX-License-Identifier: GPL-3.0-or-later
// The mark of the keyboard focus on every control of the three windows, as a
// user sees it: the control grabbed from its window unfocused and focused,
// and the pixels that changed weighed by WCAG's contrast ratio. A mark is
// seen when, along each of the control's four sides, the pixels that changed
// by at least 3:1 (WCAG 1.4.11) run the side's whole length, within the part
// of the control the window shows.

#include "app/mainwindow.h"
#include "letter/composerwindow.h"
#include "site/constructorwindow.h"
#include "support/contrast.h"
#include "support/fakes.h"
#include "support/guitestmain.h"

#include <QAbstractButton>
#include <QImage>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr double LeastContrast = 3.0;
constexpr int Band = 6;   // how far inside each side a mark may lie
constexpr int Corner = 6; // what a side's run may leave out at its ends

// What the screen shows of the window, once it has painted what changed; a
// copy, as the grab can share the pixels the window paints into next.
QImage shown(QWidget *window, const QRect &area)
{
    window->repaint();
    return window->screen()
            ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy();
}

struct Mark {
    int top = 0, bottom = 0, left = 0, right = 0; // along each side: columns or rows marked
    double highest = 1.0;                         // the strongest change seen
};

// How much of each side the mark covers: a column counts for the top when
// one of its pixels in the band below the top changed by 3:1 or more.
Mark measure(const QImage &before, const QImage &after)
{
    Mark mark;
    const int w = before.width(), h = before.height();
    const auto marked = [&](int x, int y) {
        const double ratio = contrast(before.pixel(x, y), after.pixel(x, y));
        mark.highest = std::max(mark.highest, ratio);
        return ratio >= LeastContrast;
    };
    const auto anyIn = [&](int x0, int x1, int y0, int y1) {
        bool found = false;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x)
                found = marked(x, y) || found;
        return found;
    };
    for (int x = 0; x < w; ++x) {
        mark.top += anyIn(x, x + 1, 0, Band);
        mark.bottom += anyIn(x, x + 1, h - Band, h);
    }
    for (int y = 0; y < h; ++y) {
        mark.left += anyIn(0, Band, y, y + 1);
        mark.right += anyIn(w - Band, w, y, y + 1);
    }
    return mark;
}

} // namespace

class FocusMarks : public QObject
{
    Q_OBJECT

private slots:
    void markStandsOutOnEverySide_data();
    void markStandsOutOnEverySide();
    void clickShowsNoMark();
};

void FocusMarks::markStandsOutOnEverySide_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main") << u"main"_s;
    QTest::newRow("constructor") << u"constructor"_s;
    QTest::newRow("composer") << u"composer"_s;
}

void FocusMarks::markStandsOutOnEverySide()
{
    QFETCH(QString, window);
    FakePlatform fakes;
    std::unique_ptr<QWidget> shownWindow;
    if (window == u"main"_s)
        shownWindow = std::make_unique<MainWindow>(fakes.platform());
    else if (window == u"constructor"_s)
        shownWindow = std::make_unique<ConstructorWindow>(fakes.platform());
    else
        shownWindow = std::make_unique<ComposerWindow>(fakes.platform());
    shownWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(shownWindow.get()));

    QStringList faint;
    const QList<QAbstractButton *> controls = shownWindow->findChildren<QAbstractButton *>();
    QVERIFY(!controls.isEmpty());
    for (QAbstractButton *control : controls) {
        if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect area = QRect(control->mapTo(shownWindow.get(), QPoint(0, 0)), control->size())
                & shownWindow->rect();
        control->clearFocus();
        QTRY_VERIFY(!control->hasFocus());
        const QImage before = shown(shownWindow.get(), area);
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        const QImage after = shown(shownWindow.get(), area);

        const Mark mark = measure(before, after);
        const int across = area.width() - 2 * Corner, down = area.height() - 2 * Corner;
        if (mark.top < across || mark.bottom < across || mark.left < down || mark.right < down) {
            faint << u"%1 \"%2\": strongest change %3:1; of %4 columns top %5, bottom %6; of %7 rows left %8, right %9"_s
                             .arg(control->objectName(), control->text().left(30))
                             .arg(mark.highest, 0, 'f', 2)
                             .arg(area.width())
                             .arg(mark.top)
                             .arg(mark.bottom)
                             .arg(area.height())
                             .arg(mark.left)
                             .arg(mark.right);
        }
    }
    if (!faint.isEmpty())
        QFAIL(qPrintable(u"focus marks under 3:1 or not whole:\n"_s + faint.join(u'\n')));
}

// A mouse user sees the button as before: no mark for the focus a click gives.
void FocusMarks::clickShowsNoMark()
{
    FakePlatform fakes;
    MainWindow window(fakes.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *button = window.findChild<QAbstractButton *>(u"Command4"_s); // "О проекте"
    const QRect area(button->mapTo(&window, QPoint(0, 0)), button->size());
    button->clearFocus();
    const QImage before = shown(&window, area);
    QTest::mousePress(button, Qt::LeftButton);
    QTRY_VERIFY(button->hasFocus());
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(shown(&window, area), before);
}

TAMRIK_GUI_TEST_MAIN(FocusMarks)
#include "test_focusmarks.moc"
