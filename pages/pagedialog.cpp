// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pagedialog.h"

#include "facts/apptitle.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PageDialog::PageDialog(Kind kind, const QString &text, const QString &value, const QString &site, bool offerStop,
                       QWidget *window)
    : QDialog(window, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // As browsers do: a site's box is not taken for the program's own. Said
    // in the box too, since a window manager shortens a caption to the box's
    // width, and the site's name first of all.
    setWindowTitle(site.isEmpty() ? AppTitle.toString() : SiteBoxTitle.arg(site));
    setWindowModality(Qt::NonModal);
    auto *layout = new QVBoxLayout(this);
    if (!site.isEmpty()) {
        auto *asker = new QLabel(windowTitle(), this);
        asker->setTextFormat(Qt::PlainText);
        layout->addWidget(asker);
    }
    auto *message = new QLabel(text, this);
    // A page's text is shown as the page gave it, never as markup of ours.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(message);
    if (kind == Kind::Prompt) {
        m_value = new QLineEdit(value, this);
        layout->addWidget(m_value);
        // No buddy: that would make an "&" of the page's text a shortcut.
        m_value->setAccessibleName(text);
    }
    if (offerStop) {
        m_stop = new QCheckBox(StopDialogsText.toString(), this);
        layout->addWidget(m_stop);
    }
    const auto buttons = kind == Kind::Alert ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    auto *box = new QDialogButtonBox(buttons, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    window->installEventFilter(this);
}

QString PageDialog::value() const
{
    return m_value ? m_value->text() : QString();
}

bool PageDialog::stopAsked() const
{
    return m_stop && m_stop->isChecked();
}

void PageDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    emit gone();
}

// A box whose window closes goes with it: Qt leaves child windows of a hidden
// window on screen.
bool PageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Hide)
        reject();
    return QDialog::eventFilter(watched, event);
}
