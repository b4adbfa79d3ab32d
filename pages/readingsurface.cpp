// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/readingsurface.h"

#include <QEvent>
#include <QWebEnginePage>
#include <QWebEngineScript>

using namespace Qt::StringLiterals;

namespace {

// The rendered document in reading order, as blocks of parts: a heading
// (h1-h6) or a paragraph ("p"), each part a text or a link. A box the page
// lays out as a block, a cell or an item begins a block of its own, so a
// table reads cell by cell; what the page hides is left out, an image is
// read by its alternative text, a field by its value or hint. Run in the
// program's own script world, where the page's scripts reach nothing.
constexpr QStringView ReadingScript = uR"((() => {
  const blocks = [];
  let block = null;
  const begin = kind => { block = {kind, parts: []}; blocks.push(block); };
  const add = (text, link) => {
    if (!block) begin('p');
    block.parts.push(link ? {text, href: link.href, newWindow: !!link.target && link.target !== '_self'} : {text});
  };
  const blockish = /^(block|list-item|table|table-row|table-cell|table-caption|flex|grid|flow-root)$/;
  const skipped = new Set(['script', 'style', 'noscript', 'template', 'head', 'select', 'option']);
  const walk = (node, link) => {
    if (node.nodeType === Node.TEXT_NODE) {
      add(node.data, link);
      return;
    }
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
    if (tag === 'input' || tag === 'textarea')
      return add(node.value || node.placeholder || '', link);
    const heading = /^h[1-6]$/.test(tag);
    const own = heading || blockish.test(style.display);
    if (own)
      begin(heading ? tag : 'p');
    const inLink = tag === 'a' && node.href ? node : link;
    for (const child of node.childNodes)
      walk(child, inLink);
    if (own)
      begin('p');
  };
  if (document.body)
    walk(document.body, null);
  return {title: document.title,
          blocks: blocks.filter(b => b.parts.some(p => p.text.trim()))};
})())";

QString partHtml(const QVariantMap &part)
{
    QString text = part.value(u"text"_s).toString().toHtmlEscaped();
    text.replace(u'\n', u"<br>"_s);
    const QString href = part.value(u"href"_s).toString();
    if (href.isEmpty())
        return text;
    return u"<a href=\"%1\">%2</a>"_s.arg(href.toHtmlEscaped(), text);
}

} // namespace

ReadingSurface::ReadingSurface(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(u"readingSurface"_s);
    setOpenLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::LinksAccessibleByKeyboard);
    // Nothing the page says is fetched: the text is built here, escaped.
    document()->setUndoRedoEnabled(false);
    parent->installEventFilter(this);
    setVisible(QAccessible::isActive());
    QAccessible::installActivationObserver(this);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        emit linkFollowed(url, m_inNewWindow.value(url));
    });
}

ReadingSurface::~ReadingSurface()
{
    QAccessible::removeActivationObserver(this);
}

// Hidden, it is out of the Tab order, and the web view has the keyboard as
// it always had.
void ReadingSurface::accessibilityActiveChanged(bool active)
{
    setVisible(active);
    if (active)
        emit wanted();
}

bool ReadingSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        lower();
    }
    return QTextBrowser::eventFilter(watched, event);
}

void ReadingSurface::readFrom(QWebEnginePage *page)
{
    page->runJavaScript(ReadingScript.toString(), QWebEngineScript::ApplicationWorld,
                        [this, reading = ++m_reading](const QVariant &result) {
                            if (reading == m_reading)
                                present(result.toMap());
                        });
}

void ReadingSurface::forget()
{
    ++m_reading;
    m_inNewWindow.clear();
    clear();
}

void ReadingSurface::present(const QVariantMap &reading)
{
    m_inNewWindow.clear();
    QString html;
    for (const QVariant &blockValue : reading.value(u"blocks"_s).toList()) {
        const QVariantMap block = blockValue.toMap();
        const QString kind = block.value(u"kind"_s).toString();
        const QString tag = kind.size() == 2 && kind.startsWith(u'h') ? kind : u"p"_s;
        html += u'<' + tag + u'>';
        for (const QVariant &partValue : block.value(u"parts"_s).toList()) {
            const QVariantMap part = partValue.toMap();
            html += partHtml(part);
            if (part.contains(u"href"_s))
                m_inNewWindow.insert(QUrl(part.value(u"href"_s).toString()), part.value(u"newWindow"_s).toBool());
        }
        html += u"</"_s + tag + u'>';
    }
    setHtml(html);
    const QString title = reading.value(u"title"_s).toString().simplified();
    setAccessibleName(title);
    emit done(title);
}
