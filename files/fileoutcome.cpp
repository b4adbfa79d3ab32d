// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileoutcome.h"

#include "files/filesystem.h"

#include <QDir>

#include <cerrno>

using namespace Qt::StringLiterals;

// Builds the Russian sentence that reports a failed write. systemErrorReason() turns an errno
// value into the reason an outcome carries, and message() joins that reason to the path. The path
// passes through shownPath(), which makes it absolute and has byItsEnds() shorten it.
QString FileOutcome::message() const
{
    // Both values go in with one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return FileMessage::CannotWrite.arg(shownPath(m_path), m_reason);
}

namespace {

// A text longer than twice this is shown by its two ends: whole, a pasted
// name of thousands of folders made a message box many screens tall.
constexpr qsizetype ShownPathEnd = 300;

// Cut between two characters, not inside a surrogate pair.
qsizetype cutBefore(const QString &text, qsizetype at)
{
    // If a pair sits at 299 and 300, a cut at 300 moves back to 299. The position must lie inside
    // the text, which the length check in byItsEnds() ensures.
    return text.at(at).isLowSurrogate() ? at - 1 : at;
}

} // namespace

QString shownPath(const QString &path)
{
    // An already absolute path ignores the base folder. currentDirectoryPath() supplies that base
    // because it can still answer after the folder is deleted.
    return byItsEnds(QDir::toNativeSeparators(QDir(currentDirectoryPath()).absoluteFilePath(path)));
}

QString byItsEnds(const QString &text)
{
    // At 601 units, two ends of 300 and the ellipsis would be just as long as the text itself.
    if (text.size() <= 2 * ShownPathEnd + 1)
        return text;
    const qsizetype headEnd = cutBefore(text, ShownPathEnd);
    const qsizetype tailStart = cutBefore(text, text.size() - ShownPathEnd);
    return text.left(headEnd) + u'…' + text.mid(tailStart);
}

QString systemErrorReason(int errorNumber, FailedItem item)
{
    // The phrases start in lower case and end without a full stop, since CannotWrite puts them
    // after a colon and adds the stop. Codes under #ifdef are not defined on every platform.
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return u"нет прав доступа к этому месту"_s;
    case EROFS:
        return u"диск доступен только для чтения"_s;
    case ENOSPC:
        return u"на диске не осталось свободного места"_s;
#ifdef EDQUOT
    case EDQUOT:
        return u"исчерпана дисковая квота"_s;
#endif
    case EFBIG:
#ifdef EOVERFLOW
    case EOVERFLOW:
#endif
        return u"файл превысил допустимый размер"_s;
    case ENAMETOOLONG:
        return u"слишком длинное имя"_s;
    case ENOENT:
        return item == FailedItem::Folder ? u"папка, в которой она должна лежать, не существует"_s
                                          : u"папка, в которой он должен лежать, не существует"_s;
    case ENOTDIR:
        return u"путь проходит через файл, а не через папку"_s;
    case EISDIR:
        return u"на этом месте находится папка"_s;
    case EEXIST:
        return u"на этом месте уже что-то есть"_s;
#ifdef ELOOP
    case ELOOP:
        return u"ссылки ведут по кругу или их слишком много подряд"_s;
#endif
    case EINVAL:
        return u"имя содержит недопустимые символы"_s;
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return u"файл занят другой программой"_s;
    case EIO:
        return u"ошибка ввода-вывода на диске"_s;
    case ENXIO:
    case ENODEV:
        return u"устройство, к которому ведёт этот файл, не подключено"_s;
    // Can come from a device opened with O_NONBLOCK: a write that would have to wait fails
    // instead.
    case EAGAIN:
        return u"устройство сейчас не принимает запись"_s;
    case EINTR:
        return u"запись прервана"_s;
    case EMFILE:
    case ENFILE:
        return u"открыто слишком много файлов"_s;
    case ENOMEM:
        return u"не хватает памяти"_s;
#ifdef EMLINK
    case EMLINK:
        return u"у папки слишком много вложенных папок"_s;
#endif
    case EXDEV:
        return u"файл и его временная копия оказались на разных дисках"_s;
#ifdef ESTALE
    case ESTALE:
        return u"сетевой диск потерял этот файл"_s;
#endif
#ifdef ETIMEDOUT
    case ETIMEDOUT:
        return u"сетевой диск не ответил вовремя"_s;
#endif
#ifdef EOPNOTSUPP
    case EOPNOTSUPP:
        return u"файловая система не поддерживает эту операцию"_s;
#endif
    case EPIPE:
        return u"запись в этот файл некому принять"_s;
    default:
        // The number's name or digits go into the message, so an unlisted error can still be told
        // apart.
        return u"непредвиденная ошибка системы (%1)"_s.arg(errorNumberName(errorNumber));
    }
}
