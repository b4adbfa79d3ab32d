// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qtplatform.h"

#include "facts/apptitle.h"
#include "files/fileoutcome.h"
#include "platform/shellmessages.h"
#include "platform/texteditor.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

void QtMessages::show(const QString &text)
{
    box(text)->exec();
}

// A window that has hidden itself (the composer once the letter is written)
// speaks through another window of the program that the participant sees.
QWidget *QtMessages::parentForBox() const
{
    QWidgetList candidates{m_window, QApplication::activeWindow()};
    candidates << QApplication::topLevelWidgets();
    for (QWidget *window : std::as_const(candidates)) {
        if (window && window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

std::unique_ptr<QMessageBox> QtMessages::box(const QString &text) const
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, AppTitle.toString(), text, QMessageBox::Ok,
                                             parentForBox());
    // Texts hold what the participant typed and paths: shown as built, never as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

QtShell::QtShell(QProcessEnvironment environment, Messages &messages)
    : m_environment(std::move(environment)), m_messages(messages)
{ }

void QtShell::open(const QString &target)
{
    if (m_stopped)
        return;
    const QUrl address(target);
    // Whatever names a scheme is an address, even one QUrl would have to
    // mend, and never a local file; a one-letter scheme is a drive letter
    // ("C:/...").
    const bool isAddress = address.scheme().size() > 1;
    if (isAddress) {
        tellIfNotStarted(openWithDesktop(address, m_environment), byItsEnds(target));
        return;
    }
    // The program's files are windows-1251 text.
    const QString path = QDir::current().absoluteFilePath(target);
    if (!openAsWindows1251Text(path, m_environment))
        tellIfNotStarted(openWithDesktop(QUrl::fromLocalFile(path), m_environment), shownPath(path));
}

// Told after the handler that asked has returned: a click in a page reaches
// the shell from inside the engine's own handling of it.
void QtShell::tellIfNotStarted(DesktopOpening opening, const QString &shownTarget)
{
    if (opening == DesktopOpening::Started)
        return;
    const QStringView reason = opening == DesktopOpening::TooLong ? ShellMessage::TooLong
                                                                  : ShellMessage::OpenerNotStarted;
    const QString text = ShellMessage::CannotOpen.arg(shownTarget, reason);
    QMetaObject::invokeMethod(
            &m_pendingMessages, [this, text] { m_messages.show(text); }, Qt::QueuedConnection);
}
