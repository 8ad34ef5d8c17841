// SPDX-License-Identifier: MIT
#include "CaptureFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include "ErrorText.h"

namespace {

// Why a capture file that is not a plain file cannot be opened.
QString SymlinkText() {
    return QCoreApplication::translate("Capture", "it is a symbolic link");
}
QString NotPlainText() {
    return QCoreApplication::translate("Capture", "it is not a plain file");
}

// Why a file of size bytes is not opened, with maxBytes the most that is.
QString TooLargeText(qint64 size, qint64 maxBytes) {
    // The size is rounded up and the limit down, so the message never shows a refused file at the
    // limit itself: one byte over 512 MiB reads as 513 MiB against at most 512 MiB.
    constexpr qint64 kMiB = qint64(1024) * 1024;
    return QCoreApplication::translate("Capture",
                                       "it is too large to open (%1 MiB; a window can hold at "
                                       "most %2 MiB within a PC's memory)")
        .arg((size + kMiB - 1) / kMiB)
        .arg(maxBytes / kMiB);
}

// CaptureFileName writes names with this format and ParseName reads them back with it; the pattern
// in ParseName must change along with it, or the clean-up no longer knows the files.
constexpr QStringView kTimeFormat = u"yyyy-MM-dd HH.mm.ss";
// What the first line is looked for in.
constexpr qint64 kHeadBytes = qint64(64) * 1024;

// The time and the clash number a name of ours stands for.
struct TNameParts {
    QDateTime time;
    // Stays 0 for a name that is not ours; ours count from 1.
    int n = 0;
};
TNameParts ParseName(const QString &name) {
    static const QRegularExpression kName(
        QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d)(?: \\(([1-9]\\d{0,5})\\))?"
                       "\\.prn$"));
    // The pattern checks only the shape. "2026-12-31 08.15.02 (2).prn" gives n = 2, and without
    // the brackets n = 1; at most six digits keep toInt from overflowing. A month 13 matches here
    // and is turned away by the isValid test below.
    const QRegularExpressionMatch match = kName.match(name);
    if (!match.hasMatch())
        return {};
    const QDateTime time = QDateTime::fromString(match.captured(1), kTimeFormat);
    if (!time.isValid())
        return {};
    return {time, match.hasCaptured(2) ? match.captured(2).toInt() : 1};
}

// The names in folder ending in ".prn", with what lstat says of them.
struct TDirEntry {
    QString name;
    QByteArray path;
    struct stat st {};
};
QList<TDirEntry> PrnEntries(const QString &folder) {
    QList<TDirEntry> entries;
    const QByteArray dirPath = QFile::encodeName(folder);
    DIR *dir = ::opendir(dirPath.constData());
    if (!dir)
        return entries;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!name.endsWith(kCaptureSuffix))
            continue;
        // The path is joined from the raw bytes of d_name, because the decoded name may not encode
        // back to the same bytes.
        TDirEntry found{name, dirPath + '/' + entry->d_name, {}};
        // lstat describes a symlink itself, not its target, so callers can tell links apart. An
        // entry that went since readdir is left out.
        if (::lstat(found.path.constData(), &found.st) == 0)
            entries.append(found);
    }
    ::closedir(dir);
    return entries;
}

// Opens a plain file for reading, never through a symlink and never waiting (a fifo
// named like a capture file); -1 with why when it cannot.
int OpenPlain(const QByteArray &path, QString &why) {
    // Without O_NONBLOCK, opening a fifo that has no writer would hang. O_NOFOLLOW makes a symlink
    // as the last part of the path fail with ELOOP.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP ? SymlinkText() : ErrorText(errno);
        return -1;
    }
    struct stat st {};
    // Asked of the descriptor, not the path, so the answer is about the very file that was opened
    // even if the name has been given to another since. A folder opens for reading without error
    // and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = NotPlainText();
        ::close(fd);
        return -1;
    }
    return fd;
}

// Up to max bytes from fd; false with why when a read fails.
bool ReadUpTo(int fd, qint64 max, QByteArray &bytes, QString &why) {
    // On success, fewer than max bytes means the file ended, and empty bytes mean nothing was
    // left. After a failure, bytes still holds what was read before it.
    bytes.clear();
    char buffer[64 * 1024];
    while (bytes.size() < max) {
        // The smaller of buffer and remainder keeps the total within max: for 100 KiB the first
        // read asks for 64 KiB and, if that is filled, the next for 36 KiB.
        const ssize_t n =
            ::read(fd, buffer, size_t(std::min<qint64>(sizeof buffer, max - bytes.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = ErrorText(errno);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return true;
}

QList<QByteArray> HeadLines(const QByteArray &head) {
    QList<QByteArray> lines;
    // Line by line, only as far as the lines wanted: a head holds thousands.
    for (qsizetype start = 0; start < head.size();) {
        // A last line without LF runs to the end of head; start then lands past the size and the
        // loop ends.
        qsizetype end = head.indexOf('\n', start);
        if (end < 0)
            end = head.size();
        QByteArray text = head.mid(start, end - start);
        start = end + 1;
        text.replace('\r', QByteArray());
        text = text.trimmed();
        // Compared as unsigned, so bytes from 128 up count as text where a signed char would be
        // negative. A line of control bytes and blanks alone is dropped and does not count towards
        // kHeadLines.
        if (std::any_of(text.cbegin(), text.cend(),
                        [](char c) { return static_cast<unsigned char>(c) > 32; }))
            lines.append(text.left(kFirstLineBytes));
        if (lines.size() == kHeadLines)
            break;
    }
    return lines;
}

}  // namespace

QString PrintoutsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/printouts");
}

QString CaptureFileName(const QDateTime &time, int n) {
    QString name = time.toString(kTimeFormat);
    if (n > 1)
        name += QStringLiteral(" (%1)").arg(n);
    return name + kCaptureSuffix;
}

int RemoveOldCaptures(const QString &folder, const QDateTime &now, int days) {
    QList<TDirEntry> captures = PrnEntries(folder);
    // Foreign files go first, so that their modification times cannot count as the newest below.
    captures.removeIf([](const TDirEntry &entry) {
        return !ParseName(entry.name).time.isValid() || !S_ISREG(entry.st.st_mode);
    });
    // Old by the newest printout too: a clock set ahead, or months without use, never
    // takes the latest ones.
    time_t newest = 0;
    for (const TDirEntry &entry : std::as_const(captures))
        newest = std::max(newest, entry.st.st_mtim.tv_sec);
    // The cutoff follows the earlier of the two times: with now at day 400, the newest file at day
    // 300 and 90 days to keep, only files from before day 210 go. A file exactly at the cutoff
    // stays.
    const qint64 before =
        std::min(now.toSecsSinceEpoch(), qint64(newest)) - qint64(days) * 24 * 60 * 60;
    int removed = 0;
    for (const TDirEntry &entry : std::as_const(captures)) {
        // A file that cannot be deleted is passed over and not counted.
        if (entry.st.st_mtim.tv_sec < before && ::unlink(entry.path.constData()) == 0)
            ++removed;
    }
    return removed;
}

QList<TCaptureEntry> ListCaptureFiles(const QString &folder) {
    struct TRow {
        TCaptureEntry entry;
        int n = 0;
    };
    QList<TRow> rows;
    for (const TDirEntry &found : PrnEntries(folder)) {
        // Symlinks, fifos and the like stay in the list, with a problem set below; only folders
        // are left out.
        if (S_ISDIR(found.st.st_mode))
            continue;
        const TNameParts parts = ParseName(found.name);
        TRow row;
        row.n = parts.n;
        TCaptureEntry &entry = row.entry;
        entry.path = found.path;
        entry.name = found.name;
        entry.time = parts.time.isValid() ? parts.time
                                          : QDateTime::fromSecsSinceEpoch(found.st.st_mtim.tv_sec);
        entry.size = qint64(found.st.st_size);
        if (S_ISLNK(found.st.st_mode))
            entry.problem = SymlinkText();
        else if (!S_ISREG(found.st.st_mode))
            entry.problem = NotPlainText();
        rows.append(row);
    }
    // Within one second the higher clash number comes first, compared as a number: "(10)" goes
    // before "(9)", which comparing names would reverse. Names not ours have n = 0 and follow ours
    // of the same time; the name settles what is left, so the order does not depend on readdir.
    std::sort(rows.begin(), rows.end(), [](const TRow &a, const TRow &b) {
        if (a.entry.time != b.entry.time)
            return a.entry.time > b.entry.time;
        if (a.n != b.n)
            return a.n > b.n;
        return a.entry.name > b.entry.name;
    });
    QList<TCaptureEntry> entries;
    for (const TRow &row : std::as_const(rows))
        entries.append(row.entry);
    return entries;
}

void ReadCaptureHead(TCaptureEntry &entry) {
    // A problem found by the listing stands, and the file is not opened.
    if (!entry.problem.isEmpty())
        return;
    if (const int fd = OpenPlain(entry.path, entry.problem); fd >= 0) {
        QByteArray head;
        if (ReadUpTo(fd, kHeadBytes, head, entry.problem))
            entry.lines = HeadLines(head);
        ::close(fd);
        // Tested after the head is read, so a file too large to open still shows its lines, and a
        // read error is not overwritten.
        if (entry.problem.isEmpty() && entry.size > kMaxCaptureBytes)
            entry.problem = TooLargeText(entry.size, kMaxCaptureBytes);
    }
}

QList<TCaptureEntry> ListCaptures(const QString &folder) {
    QList<TCaptureEntry> entries = ListCaptureFiles(folder);
    for (TCaptureEntry &entry : entries)
        ReadCaptureHead(entry);
    return entries;
}

QString ReadCaptureInPieces(const QByteArray &path, qint64 pieceBytes,
                            const std::function<bool(const QByteArray &piece)> &take) {
    QString why;
    const int fd = OpenPlain(path, why);
    if (fd < 0)
        return why;
    QByteArray piece;
    // Ends on a read error (why is set), at the end of the file, or when take returns false; the
    // last two leave why empty, so stopping early is no failure. Pieces before an error have
    // already been handed on. pieceBytes must be above 0, or the first piece is empty and take is
    // never called.
    while (ReadUpTo(fd, pieceBytes, piece, why) && !piece.isEmpty() && take(piece)) {
    }
    ::close(fd);
    return why;
}

QString CaptureStem(const QString &name) {
    return name.endsWith(kCaptureSuffix) ? name.chopped(kCaptureSuffix.size()) : name;
}

QString RemoveCapture(const QByteArray &path) {
    return ::unlink(path.constData()) == 0 || errno == ENOENT ? QString() : ErrorText(errno);
}

TCaptureRead ReadCapture(const QString &path, qint64 maxBytes) {
    return ReadCapture(QFile::encodeName(path), maxBytes);
}

TCaptureRead ReadCapture(const QByteArray &path, qint64 maxBytes) {
    TCaptureRead read;
    const int fd = OpenPlain(path, read.error);
    if (fd < 0)
        return read;
    struct stat st {};
    // Refuses by size before anything is read into memory.
    if (::fstat(fd, &st) == 0 && st.st_size > maxBytes) {
        // The read below asks for one byte more than allowed, which shows a file that grew after
        // fstat: with maxBytes 10, ten bytes pass and an eleventh makes it too large.
        read.error = TooLargeText(st.st_size, maxBytes);
    } else if (ReadUpTo(fd, maxBytes + 1, read.bytes, read.error) && read.bytes.size() > maxBytes) {
        read.error = QCoreApplication::translate("Capture", "it is too large to open");
    }
    ::close(fd);
    // A failed read may leave part of the file in bytes; the caller gets either an error or the
    // whole content, never both.
    if (!read.error.isEmpty())
        read.bytes.clear();
    return read;
}
