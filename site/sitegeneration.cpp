// SPDX-License-Identifier: GPL-3.0-or-later
#include "site/sitegeneration.h"

#include "facts/codepoint.h"
#include "files/fileoutcome.h"
#include "files/textfile.h"
#include "site/sitemessages.h"
#include "site/sitetemplate.h"

#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView IndexFile = u"/index.html";
constexpr QStringView AboutFile = u"/about.htm";

// std::filesystem: portable, and its one mkdir refuses a name taken since the test.
std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString failureText(QStringView pattern, const QString &path, const std::error_code &error)
{
    return pattern.arg(shownPath(path), systemErrorReason(error.default_error_condition().value(), FailedItem::Folder));
}

// C0, DEL and C1: the controls a pasted line brings along, which a folder's
// name would hold unseen.
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

QString describeControl(char16_t c)
{
    const QString codePoint = codePointName(c);
    switch (c) {
    case u'\n':
        return codePoint + u" ("_s + SiteMessage::LineFeed + u')';
    case u'\r':
        return codePoint + u" ("_s + SiteMessage::CarriageReturn + u')';
    case u'\t':
        return codePoint + u" ("_s + SiteMessage::Tab + u')';
    default:
        return codePoint;
    }
}

// Why the name cannot make a folder the participant can find again, or
// nothing when it can.
QString invisibleNameProblem(const QString &name)
{
    const auto control = std::find_if(name.cbegin(), name.cend(), [](QChar c) { return isControl(c.unicode()); });
    if (control != name.cend())
        return SiteMessage::NameHasControl.arg(describeControl(control->unicode()));
    const bool onlySpaces =
            std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Separator_Space; });
    if (onlySpaces)
        return SiteMessage::NameOnlySpaces.toString();
    return QString();
}

enum class NameState { Free, Taken, Unknown };

// A file name holds no NUL, and the system's encoding has no form for half
// of a surrogate pair.
bool canNameAFile(const QString &name)
{
    return !name.contains(QChar::Null) && QStringView(name).isValidUtf16();
}

// Looks at the name itself, not where a link leads: a link, even one to
// nothing, holds the name as much as a file or a directory does.
NameState testName(const QString &name, std::error_code &error)
{
    if (!canNameAFile(name)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return NameState::Unknown;
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(fsPath(name), error)))
        return NameState::Taken;
    if (error == std::errc::no_such_file_or_directory) {
        error.clear();
        return NameState::Free;
    }
    return NameState::Unknown;
}

// Removes what a failed generation made, in reverse order. A directory that
// has gained anything else since keeps it, and stays.
void removeCreated(const QStringList &createdPaths)
{
    for (auto path = createdPaths.crbegin(); path != createdPaths.crend(); ++path) {
        std::error_code ignored;
        std::filesystem::remove(fsPath(*path), ignored);
    }
}

} // namespace

void writeSite(const QString &page, const QString &projectName, Messages &messages)
{
    if (projectName.isEmpty()) {
        messages.show(SiteMessage::NameMissing.toString());
        return;
    }
    if (const QString problem = invisibleNameProblem(projectName); !problem.isEmpty()) {
        messages.show(problem);
        return;
    }

    std::error_code error;
    switch (testName(projectName, error)) {
    case NameState::Taken:
        messages.show(SiteMessage::NameTaken.arg(projectName));
        return;
    case NameState::Unknown:
        messages.show(failureText(SiteMessage::CannotTestName, projectName, error));
        return;
    case NameState::Free:
        break;
    }

    // Made by another program between the test and now: still not ours.
    if (!std::filesystem::create_directory(fsPath(projectName), error)) {
        if (!error)
            error = std::make_error_code(std::errc::file_exists);
        messages.show(failureText(SiteMessage::CannotMakeDirectory, projectName, error));
        return;
    }

    QStringList created{projectName};
    const std::pair<QString, QString> pages[] = {
            {projectName + IndexFile, page},
            {projectName + AboutFile, SiteTemplate::aboutPage()},
    };
    for (const auto &[path, text] : pages) {
        const TextFileResult written = WriteTextFile(path, text);
        if (!written.outcome.ok()) {
            removeCreated(created);
            messages.show(written.outcome.message());
            return;
        }
        created << path;
    }

    messages.show(SiteMessage::created(projectName, shownPath(projectName)));
}
