#pragma once

#include <QString>

// The result of a file operation: success, or the path that failed and why,
// in words for the participant.
class FileOutcome
{
public:
    static FileOutcome success() { return {}; }
    static FileOutcome failure(QString path, QString reason)
    {
        FileOutcome outcome;
        outcome.m_path = std::move(path);
        outcome.m_reason = std::move(reason);
        return outcome;
    }

    bool ok() const { return m_reason.isEmpty(); }
    const QString &path() const { return m_path; }
    const QString &reason() const { return m_reason; }

    // The one message the participant sees about a failure.
    QString message() const;

private:
    FileOutcome() = default;
    QString m_path;
    QString m_reason;
};

// Russian words for the last system error (errno), for FileOutcome::failure.
QString systemErrorReason(int errorNumber);
