// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qtplatform.h"

#include "common/appinfo.h"
#include "common/desktopopener.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

void QtMessages::show(const QString &text)
{
    box(text)->exec();
}

std::unique_ptr<QMessageBox> QtMessages::box(const QString &text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromUtf16(AppTitle), text,
                                             QMessageBox::Ok, QApplication::activeWindow());
    // Texts hold what the participant typed and paths: shown as built, never as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

QtShell::QtShell()
    : m_environment(QProcessEnvironment::systemEnvironment())
{
}

void QtShell::open(const QString &target)
{
    if (m_stopped)
        return;
    const QUrl address(target);
    // Whatever names a scheme is an address, even one QUrl would have to
    // mend, and never a local file; a one-letter scheme is a drive letter
    // ("C:/...").
    const bool isAddress = address.scheme().size() > 1;
    openWithDesktop(isAddress ? address : QUrl::fromLocalFile(QDir::current().absoluteFilePath(target)),
                    m_environment);
}
