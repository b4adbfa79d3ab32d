#include "common/qtplatform.h"

#include "common/appinfo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

void QtMessages::show(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf16(AppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtShell::open(const QString &target)
{
    const QUrl address(target, QUrl::StrictMode);
    // A one-letter scheme is a drive letter ("C:/..."), not an address.
    const bool isAddress = address.isValid() && address.scheme().size() > 1;
    QDesktopServices::openUrl(isAddress ? address
                                        : QUrl::fromLocalFile(QDir::current().absoluteFilePath(target)));
}
