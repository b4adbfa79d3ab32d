// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QList>
#include <QTextEdit>
#include <QUrl>

class QWebEnginePage;

// The shown page's text as a screen reader reads it: the engine offers a
// page's prose to the accessibility bus only as label names, with no text
// a reader's caret can move through, so Say All and the arrows found
// nothing. This read-only text, taken from the page's rendered document in
// its reading order (headings, paragraphs, cells, links), lies under the
// web view, which covers it: sighted users see the page as before. It takes
// part only while an assistive technology is active. A plain text edit, not
// a text browser: readers take a browser's text for a label, which Orca 48
// speaks whole as it takes the focus.
class ReadingSurface : public QTextEdit, private QAccessible::ActivationObserver
{
    Q_OBJECT
public:
    // Covers parent, below its other children.
    explicit ReadingSurface(QWidget *parent);
    ~ReadingSurface() override;

    // Whether an assistive technology is active, for which the text is made.
    bool takesPart() const;
    // Reads page's document anew; done() follows with its title.
    void readFrom(QWebEnginePage *page);
    // Gives the page's form control the page's focus, where it can be
    // used: this text only names it.
    static void focusControl(QWebEnginePage *page, int control);
    // What has been read, dropped before the next page.
    void forget();

signals:
    // An assistive technology came up: the shown page is to be read.
    void wanted();
    // A link followed here, with whether the page opens it in a new window.
    void linkFollowed(const QUrl &url, bool newWindow);
    void done(const QString &title);
    // Enter on a form control (its number, for focusControl()).
    void controlChosen(int control);
    // Tab reached a link, a heading or a form control; what a reader is to say of it.
    void stopReached(const QString &spoken);

private:
    void accessibilityActiveChanged(bool active) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // A link, a form control, or a heading (neither address nor control).
    struct Stop {
        QString spoken;
        QUrl url;
        bool newWindow;
        int control;
    };
    void present(const QVariantMap &reading);
    const Stop *stopAt(const QUrl &anchor) const;
    QString placeName() const;
    // Where each stop's text lies, in order.
    struct Place {
        int start, end;
        qsizetype stop;
    };
    void findPlaces();
    const Place *placeAtCaret() const;

    bool m_takesPart = QAccessible::isActive();
    int m_reading = 0;
    QList<Stop> m_stops;
    QList<Place> m_places;
    qsizetype m_reached = -1; // the place Tab last went to
};
