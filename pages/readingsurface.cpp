// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/readingsurface.h"

#include "facts/accessibletexts.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

// The rendered document in reading order, as blocks of parts: a heading
// (h1-h6) or a paragraph ("p"), each part a text, a link's text or a form
// control. A box the page lays out as a block, a cell or an item begins a
// block of its own, so a table reads cell by cell; what the page hides is
// left out, an image is read by its alternative text. The form controls
// are kept, in order, for focusControl(). Run in the program's own script
// world, where the page's scripts reach nothing.
constexpr QStringView ReadingScript = uR"((() => {
  const blocks = [], links = [], linkIds = new Map(), controls = [];
  globalThis.readingControls = controls;
  let block = null;
  const begin = kind => { block = {kind, parts: []}; blocks.push(block); };
  const add = (text, link) => {
    if (!block)
      begin('p');
    let id = -1;
    if (link) {
      if (!linkIds.has(link)) {
        linkIds.set(link, links.length);
        links.push({href: link.href, newWindow: !!link.target && link.target !== '_self'});
      }
      id = linkIds.get(link);
    }
    const last = block.parts[block.parts.length - 1];
    if (last && last.link === id)
      last.text += text;
    else
      block.parts.push({text, link: id});
  };
  const blockish = /^(block|list-item|table|table-row|table-cell|table-caption|flex|grid|flow-root)$/;
  const skipped = new Set(['script', 'style', 'noscript', 'template', 'head', 'select', 'option']);
  const walk = (node, link, within) => {
    if (node.nodeType === Node.TEXT_NODE)
      return add(node.data, link);
    if (node.nodeType !== Node.ELEMENT_NODE || skipped.has(node.localName))
      return;
    const style = getComputedStyle(node);
    if (style.display === 'none' || style.visibility === 'hidden')
      return;
    const tag = node.localName;
    if (tag === 'br')
      return add('\n', link);
    if (tag === 'img')
      return node.alt && add(node.alt, link);
    if (tag === 'input' && node.type === 'hidden')
      return;
    if (tag === 'input' || tag === 'textarea' || tag === 'select' || tag === 'button') {
      if (!block)
        begin('p');
      const button = tag === 'button' || /^(submit|button|reset|image)$/.test(node.type);
      const choice = /^(checkbox|radio)$/.test(node.type);
      const label = node.labels && node.labels.length ? node.labels[0].innerText : '';
      const shown = button ? (node.value || node.innerText || node.alt || '') : choice ? '' : (node.value || node.placeholder || '');
      block.parts.push({text: shown, link: -1, control: controls.length,
                        kind: button ? 'button' : choice ? 'choice' : 'field',
                        label: (label || shown || node.title || node.name || '').trim()});
      controls.push(node);
      return;
    }
    // A block inside a heading is still the heading.
    const heading = /^h[1-6]$/.test(tag) ? tag : within;
    const own = heading !== within || blockish.test(style.display);
    if (own)
      begin(heading || 'p');
    const inLink = tag === 'a' && node.href ? node : link;
    for (const child of node.childNodes)
      walk(child, inLink, heading);
    if (own)
      begin(within || 'p');
  };
  if (document.body)
    walk(document.body, null, null);
  // A line break at a block's end starts no line in a browser.
  for (const b of blocks) {
    let last;
    while ((last = b.parts[b.parts.length - 1]) && last.control === undefined) {
      last.text = last.text.replace(/\s+$/, '');
      if (last.text)
        break;
      b.parts.pop();
    }
  }
  return {title: document.title, links,
          blocks: blocks.filter(b => b.parts.some(p => p.text.trim() || p.control !== undefined))};
})())";

QString escaped(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
}

QString controlKind(const QVariantMap &part)
{
    const QString kind = part.value(u"kind"_s).toString();
    return (kind == u"button"_s           ? AccessibleText::PageButton
                    : kind == u"choice"_s ? AccessibleText::PageChoice
                                          : AccessibleText::PageField)
            .toString();
}

QString anchor(qsizetype stop, const QString &html)
{
    return u"<a href=\"#%1\">%2</a>"_s.arg(stop).arg(html);
}

} // namespace

ReadingSurface::ReadingSurface(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(u"readingSurface"_s);
    setReadOnly(true);
    // The arrows move the caret, which readers follow; Tab and Enter are
    // handled here, for the page's stops.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    document()->setUndoRedoEnabled(false);
    parent->installEventFilter(this);
    hide();
    QAccessible::installActivationObserver(this);
}

ReadingSurface::~ReadingSurface()
{
    QAccessible::removeActivationObserver(this);
}

bool ReadingSurface::takesPart() const
{
    return m_takesPart;
}

// Hidden, it is out of the Tab order, and the web view has the keyboard as
// it always had. It shows once it has a page to read.
void ReadingSurface::accessibilityActiveChanged(bool active)
{
    m_takesPart = active;
    if (active)
        emit wanted();
    else
        hide();
}

// Tab comes into the page at its top, as into a page of a browser: Say All
// then reads the whole page. The caret goes there as Tab leaves: moved on
// the way in, it would tell Orca 43 of the text before the focus does,
// and Orca then announced nothing.
void ReadingSurface::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        m_reached = -1;
        moveCursor(QTextCursor::Start);
    }
    QTextEdit::focusOutEvent(event);
}

bool ReadingSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        lower();
    }
    return QTextEdit::eventFilter(watched, event);
}

void ReadingSurface::readFrom(QWebEnginePage *page)
{
    page->runJavaScript(ReadingScript.toString(), QWebEngineScript::ApplicationWorld,
                        [this, reading = ++m_reading](const QVariant &result) {
                            if (reading == m_reading)
                                present(result.toMap());
                        });
}

void ReadingSurface::focusControl(QWebEnginePage *page, int control)
{
    page->runJavaScript(u"readingControls[%1] && readingControls[%1].focus()"_s.arg(control),
                        QWebEngineScript::ApplicationWorld);
}

void ReadingSurface::forget()
{
    ++m_reading;
    m_stops.clear();
    m_places.clear();
    m_reached = -1;
    clear();
}

// The text is built of the page's words, escaped: nothing in it is
// fetched. Each heading, link and form control is a stop of Tab, in page
// order, said as it is reached; Orca's default script has no keys of its
// own for them.
void ReadingSurface::present(const QVariantMap &reading)
{
    m_stops.clear();
    const QVariantList links = reading.value(u"links"_s).toList();
    QHash<int, qsizetype> stopOfLink;
    QString html;
    for (const QVariant &blockValue : reading.value(u"blocks"_s).toList()) {
        const QVariantMap block = blockValue.toMap();
        const QString kind = block.value(u"kind"_s).toString();
        const bool heading = kind.size() == 2 && kind.startsWith(u'h');
        QString content, plain;
        bool hasLink = false;
        for (const QVariant &partValue : block.value(u"parts"_s).toList()) {
            const QVariantMap part = partValue.toMap();
            const QString text = part.value(u"text"_s).toString();
            const int link = part.value(u"link"_s).toInt();
            plain += text;
            if (part.contains(u"control"_s)) {
                const QString kind = controlKind(part);
                m_stops.append({AccessibleText::PageControl.arg(part.value(u"label"_s).toString().simplified(), kind),
                                {},
                                false,
                                part.value(u"control"_s).toInt()});
                // An empty control is read by its kind, and is a stop as well.
                content += anchor(m_stops.size() - 1, escaped(text.simplified().isEmpty() ? kind : text));
                continue;
            }
            if (link < 0 || link >= links.size()) {
                content += escaped(text);
                continue;
            }
            hasLink = true;
            const QVariantMap target = links.at(link).toMap();
            if (!stopOfLink.contains(link)) {
                stopOfLink.insert(link, m_stops.size());
                m_stops.append({AccessibleText::PageLink.arg(text.simplified()),
                                QUrl(target.value(u"href"_s).toString()), target.value(u"newWindow"_s).toBool(), -1});
            }
            content += anchor(stopOfLink.value(link), escaped(text));
        }
        if (heading && !hasLink) {
            m_stops.append({AccessibleText::PageHeading.arg(plain.simplified(), kind.mid(1)), {}, false, -1});
            content = anchor(m_stops.size() - 1, content);
        }
        const QString tag = heading ? kind : u"p"_s;
        html += u"<%1>%2</%1>"_s.arg(tag, content);
    }
    setHtml(html);
    findPlaces();
    m_reached = -1;
    const QString title = reading.value(u"title"_s).toString().simplified();
    setAccessibleName(title.isEmpty() ? placeName() : title);
    setVisible(m_takesPart);
    emit done(title);
}

// Tab moves through the headings, links and controls, then on out of the
// page. It puts the caret at the stop's start, where Say All and the arrows
// go on from, and selects nothing: Orca 43 would read a selection out
// besides the stop's notice.
bool ReadingSurface::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        const int at = textCursor().position();
        const bool onReached = m_reached >= 0 && m_places.at(m_reached).start == at;
        qsizetype to = -1;
        if (onReached) {
            to = next ? m_reached + 1 : m_reached - 1;
        } else if (next) {
            to = std::find_if(m_places.cbegin(), m_places.cend(), [&](const Place &p) { return p.start >= at; })
                    - m_places.cbegin();
        } else {
            to = std::find_if(m_places.crbegin(), m_places.crend(), [&](const Place &p) { return p.start < at; }).base()
                    - m_places.cbegin() - 1;
        }
        if (to >= 0 && to < m_places.size()) {
            m_reached = to;
            QTextCursor cursor(document());
            cursor.setPosition(m_places.at(to).start);
            setTextCursor(cursor);
            emit stopReached(m_stops.at(m_places.at(to).stop).spoken);
            return true;
        }
    }
    m_reached = -1;
    return QTextEdit::focusNextPrevChild(next);
}

void ReadingSurface::keyPressEvent(QKeyEvent *event)
{
    const Place *place = placeAtCaret();
    if (!place || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const Stop &stop = m_stops.at(place->stop);
    if (!stop.url.isEmpty())
        emit linkFollowed(stop.url, stop.newWindow);
    else if (stop.control >= 0)
        emit controlChosen(stop.control);
}

const ReadingSurface::Place *ReadingSurface::placeAtCaret() const
{
    const int at = textCursor().position();
    for (const Place &place : m_places) {
        if (place.start <= at && at < place.end)
            return &place;
    }
    return nullptr;
}

// Each stop is an anchor of its own number; formatting inside it splits it
// into fragments, which join again here.
void ReadingSurface::findPlaces()
{
    m_places.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const Stop *stop = stopAt(QUrl(fragment.charFormat().anchorHref()));
            if (!stop)
                continue;
            const qsizetype index = stop - m_stops.constData();
            const int end = fragment.position() + fragment.length();
            if (!m_places.isEmpty() && m_places.last().stop == index && m_places.last().end == fragment.position())
                m_places.last().end = end;
            else
                m_places.append({fragment.position(), end, index});
        }
    }
}

// A page with no title is named as the place that shows it.
QString ReadingSurface::placeName() const
{
    for (const QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->accessibleName().isEmpty())
            return widget->accessibleName();
    }
    return {};
}

const ReadingSurface::Stop *ReadingSurface::stopAt(const QUrl &anchor) const
{
    bool ok = false;
    const qsizetype index = anchor.fragment().toLongLong(&ok);
    return ok && index >= 0 && index < m_stops.size() ? &m_stops.at(index) : nullptr;
}
