// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The words of file failures. %1 is the full path, %2 the reason: one of
// FileReason or of systemErrorReason.
namespace FileMessage {
inline constexpr QStringView CannotWrite = u"Не удалось записать «%1»: %2.";
} // namespace FileMessage

// Reasons that the program finds itself, before the system is asked.
namespace FileReason {
inline constexpr QStringView ReadOnlyFile = u"файл защищён от записи";
inline constexpr QStringView DanglingLink = u"это ссылка на несуществующий файл";
inline constexpr QStringView NotRegularFile = u"на этом месте не обычный файл";
inline constexpr QStringView OtherUsersFile = u"это ссылка на файл другого пользователя";
inline constexpr QStringView OtherUsersLink = u"эту ссылку в общей папке поставил другой пользователь";
inline constexpr QStringView ReplacedMeanwhile = u"пока файл проверялся, на его место поставили другой";
} // namespace FileReason

// The result of a file operation: success, or the path that failed and why,
// in words for the participant.
class FileOutcome
{
public:
    static FileOutcome success() { return {}; }
    static FileOutcome failure(QString path, QString reason)
    {
        FileOutcome outcome;
        outcome.m_failed = true;
        outcome.m_path = std::move(path);
        outcome.m_reason = std::move(reason);
        return outcome;
    }
    static FileOutcome failure(QString path, QStringView reason) { return failure(std::move(path), reason.toString()); }

    // Apart from the reason: the system's words for a failure can be empty.
    bool ok() const { return !m_failed; }
    const QString &reason() const { return m_reason; }

    // The one message the participant sees about a failure.
    QString message() const;

private:
    FileOutcome() = default;
    bool m_failed = false;
    QString m_path;
    QString m_reason;
};

// What failed to be made: the words for a missing parent folder agree with it.
enum class FailedItem { File, Folder };

// Russian words for a system error (errno), for FileOutcome::failure.
QString systemErrorReason(int errorNumber, FailedItem item = FailedItem::File);

// A path as messages show it: full, from the current directory's own full
// path, in the platform's separators, and shortened as byItsEnds() does.
QString shownPath(const QString &path);

// A text of more than some 600 characters (a path, an address) by its two ends.
QString byItsEnds(const QString &text);
