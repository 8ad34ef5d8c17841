// SPDX-License-Identifier: MIT
#include "CaptureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <vector>

#include "CaptureFolder.h"
#include "ErrorText.h"

namespace {

// Enough for every report of one second; beyond it the folder is not ours to fill.
constexpr int kMaxClashes = 100;

// An existing folder: ours alone, or not used.
QString MakePrivate(const QByteArray &path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return ErrorText(errno);
    if (!S_ISDIR(st.st_mode))
        return ErrorText(ENOTDIR);
    // Its files are personal data: a folder another user owns could be read or emptied
    // by them, whatever its mode.
    if (st.st_uid != ::geteuid())
        return QCoreApplication::translate("Capture", "the folder belongs to another user");
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return ErrorText(errno);
    return {};
}

}  // namespace

QString PrepareCaptureFolder(const QString &folder, bool make) {
    const QByteArray path = QFile::encodeName(folder);
    if (!make || ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return MakePrivate(path);
    if (errno != ENOENT)
        return ErrorText(errno);
    // A parent is missing: mkpath says only yes or no, so the reason comes from the
    // folder's own mkdir afterwards.
    QDir().mkpath(QFileInfo(folder).path());
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return MakePrivate(path);
    return ErrorText(errno);
}

// One report: its bytes, and the files that hold them.
struct TCaptureFile::TReport {
    // A file of the report, holding its bytes from start on.
    struct TPart {
        int fd = -1;
        qint64 start = 0;
        dev_t dev = 0;
        ino_t ino = 0;
        QString path;
    };

    ~TReport() {
        for (const TPart &part : parts)
            ::close(part.fd);
    }
    qint64 End() const { return kept + bytes.size(); }
    // Lets go of parts[from] and those after it.
    void Drop(size_t from) {
        for (size_t i = from; i < parts.size(); ++i)
            ::close(parts[i].fd);
        parts.resize(from);
        open = false;
    }

    // The report's bytes from offset kept on; the earlier ones are in a file already.
    QByteArray bytes;
    qint64 kept = 0;
    // The report's bytes before saved are in files that exist.
    qint64 saved = 0;
    // The time of the report's first byte, which names its first file.
    QDateTime firstByte;
    std::vector<TPart> parts;
    // Whether parts.back() is still under its name and takes the next bytes.
    bool open = false;
    // Whether a file of the report was ever made.
    bool madeFile = false;
};

TCaptureFile::TCaptureFile(QString folder)
    : m_folder(std::move(folder)), m_sync([](int fd) { return ::fdatasync(fd); }) {
    // A folder that cannot be used is told before the first byte too.
    if (QFileInfo(m_folder).isDir())
        m_failure = PrepareCaptureFolder(m_folder, false);
}

TCaptureFile::~TCaptureFile() {
    EndReport();
}

bool TCaptureFile::Append(const QByteArray &chunk, const QDateTime &now) {
    if (!m_report)
        m_report = std::make_unique<TReport>();
    TReport &report = *m_report;
    if (!chunk.isEmpty() && !report.firstByte.isValid())
        report.firstByte = now;
    report.bytes += chunk;
    // An earlier report's tail goes first: its file is whole before this one grows.
    if (!FinishWaiting(now))
        return false;
    if (report.End() == 0)
        return m_failure.isEmpty();
    if (!Write(report, now))
        return false;
    m_failure.clear();
    return true;
}

void TCaptureFile::EndReport(const QDateTime &now) {
    std::unique_ptr<TReport> report = std::exchange(m_report, nullptr);
    if (!report || report->End() == 0)
        return;
    if (FinishWaiting(now) && Write(*report, now)) {
        m_failure.clear();
        return;
    }
    // The file may go meanwhile; only the tail that no file holds is kept for it.
    report->bytes.remove(0, qsizetype(report->saved - report->kept));
    report->kept = report->saved;
    qint64 waiting = 0;
    for (const auto &earlier : m_waiting)
        waiting += earlier->End() - earlier->saved;
    if (waiting + report->bytes.size() > kMaxWaitingBytes)
        m_givenUp += report->bytes.size();
    else
        m_waiting.push_back(std::move(report));
}

bool TCaptureFile::FinishWaiting(const QDateTime &now) {
    while (!m_waiting.empty()) {
        if (!Write(*m_waiting.front(), now))
            return false;
        m_waiting.pop_front();
    }
    return true;
}

bool TCaptureFile::Write(TReport &report, const QDateTime &now) {
    NoticeGoneFiles(report);
    if (report.saved == report.End())
        return true;
    if (!report.open && !OpenNextPart(report, now))
        return false;
    if (!WriteAndSync(report))
        return false;
    TrimKept(report);
    return true;
}

void TCaptureFile::NoticeGoneFiles(TReport &report) {
    // A file that no name leads to any more holds nothing for anybody: the report goes
    // on from its start. One moved away keeps what it holds; the rest goes elsewhere.
    for (size_t i = 0; i < report.parts.size(); ++i) {
        struct stat st {};
        if (::fstat(report.parts[i].fd, &st) != 0 || st.st_nlink == 0) {
            report.saved = std::max(report.parts[i].start, report.kept);
            report.Drop(i);
            break;
        }
    }
    if (report.open) {
        const TReport::TPart &last = report.parts.back();
        struct stat st {};
        if (::stat(QFile::encodeName(last.path).constData(), &st) != 0 || st.st_dev != last.dev ||
            st.st_ino != last.ino)
            report.open = false;
    }
}

bool TCaptureFile::OpenNextPart(TReport &report, const QDateTime &now) {
    // The first file is named by the report's first byte, a later one by its own time.
    const QDateTime time = report.madeFile ? now : report.firstByte;
    if (const QString why = PrepareCaptureFolder(m_folder, true); !why.isEmpty()) {
        m_failure = why;
        return false;
    }
    // Never through what is there already: an existing file or a symlink gets the next
    // number.
    int fd = -1;
    QString path;
    for (int n = 1; n <= kMaxClashes && fd < 0; ++n) {
        path = m_folder + u'/' + CaptureFileName(time, n);
        fd = ::open(QFile::encodeName(path).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            m_failure = ErrorText(errno);
            return false;
        }
    }
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        m_failure = ErrorText(fd < 0 ? EEXIST : errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    report.parts.push_back({fd, report.saved, st.st_dev, st.st_ino, path});
    report.open = true;
    report.madeFile = true;
    // The new name itself must survive a power cut, not only the bytes.
    const int dir =
        ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        m_sync(dir);
        ::close(dir);
    }
    return true;
}

bool TCaptureFile::WriteAndSync(TReport &report) {
    const TReport::TPart &part = report.parts.back();
    const qsizetype from = qsizetype(report.saved - report.kept);
    const off_t at = off_t(report.saved - part.start);
    qsizetype done = 0;
    int error = 0;
    while (from + done < report.bytes.size()) {
        const ssize_t n = ::pwrite(part.fd, report.bytes.constData() + from + done,
                                   size_t(report.bytes.size() - from - done), at + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (error == 0 && m_sync(part.fd) != 0)
        error = errno;
    if (error != 0) {
        // Back to what was whole: the next success writes the rest from there. After a
        // failed fdatasync nothing written since the last success counts as on the disk.
        (void)::ftruncate(part.fd, at);
        m_failure = ErrorText(error);
        return false;
    }
    report.saved = report.End();
    return true;
}

void TCaptureFile::TrimKept(TReport &report) {
    // What is on the disk is kept up to a bound, dropped in large steps.
    if (report.bytes.size() > kKeptReportBytes + kKeptReportBytes / 4) {
        const qsizetype drop = report.bytes.size() - qsizetype(kKeptReportBytes);
        report.bytes.remove(0, drop);
        report.kept += drop;
    }
}

QString TCaptureFile::EarlierIncomplete() const {
    if (m_givenUp > 0)
        return QCoreApplication::translate("Capture",
                                           "%1 bytes were more than could wait for the disk")
            .arg(m_givenUp);
    if (!m_waiting.empty())
        return QCoreApplication::translate("Capture", "its end waits for the disk");
    return {};
}

qint64 TCaptureFile::UnsavedBytes() const {
    qint64 bytes = m_report ? m_report->End() - m_report->saved : 0;
    for (const auto &earlier : m_waiting)
        bytes += earlier->End() - earlier->saved;
    return bytes;
}

QString TCaptureFile::FilePath() const {
    return m_report && m_report->open ? m_report->parts.back().path : QString();
}
