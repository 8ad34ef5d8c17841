#include "CaptureFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "CaptureFolder.h"

namespace {

// Enough for every report of one second; beyond it the folder is not ours to fill.
constexpr int kMaxClashes = 100;

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder, made 0700 when it is new (its parents as the system makes them); an
// existing one is taken as it is. Empty when it is usable, else why not.
QString MakeFolder(const QString &folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) {
        struct stat st {};
        if (::stat(path.constData(), &st) != 0)
            return ErrorText(errno);
        return S_ISDIR(st.st_mode) ? QString() : ErrorText(ENOTDIR);
    }
    if (errno != ENOENT)
        return ErrorText(errno);
    // A parent is missing: mkpath says only yes or no, so the reason comes from the
    // folder's own mkdir afterwards.
    QDir().mkpath(QFileInfo(folder).path());
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return MakeFolder(folder);
    return ErrorText(errno);
}

}  // namespace

TCaptureFile::TCaptureFile(QString folder) : m_folder(std::move(folder)) {}

TCaptureFile::~TCaptureFile() {
    EndReport();
}

bool TCaptureFile::Append(const QByteArray &chunk, const QDateTime &now) {
    // Nothing to write; before the report's first byte, no file either.
    if (chunk.isEmpty() && m_pending.isEmpty())
        return true;
    if (!m_firstByte.isValid())
        m_firstByte = now;
    m_pending += chunk;
    if (m_fd < 0 && !Open())
        return false;
    return WritePending();
}

bool TCaptureFile::Open() {
    if (const QString why = MakeFolder(m_folder); !why.isEmpty()) {
        m_failure = why;
        return false;
    }
    // Never through what is there already: an existing file or a symlink gets the next
    // number.
    for (int n = 1; n <= kMaxClashes; ++n) {
        const QString path = m_folder + u'/' + CaptureFileName(m_firstByte, n);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            m_fd = fd;
            m_path = path;
            m_size = 0;
            // The new name itself must survive a power cut, not only the bytes.
            const int dir =
                ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            return true;
        }
        if (errno != EEXIST) {
            m_failure = ErrorText(errno);
            return false;
        }
    }
    m_failure = ErrorText(EEXIST);
    return false;
}

bool TCaptureFile::WritePending() {
    qint64 done = 0;
    int error = 0;
    while (done < m_pending.size()) {
        const ssize_t n = ::pwrite(m_fd, m_pending.constData() + done,
                                   size_t(m_pending.size() - done), off_t(m_size + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (error == 0 && ::fdatasync(m_fd) != 0)
        error = errno;
    if (error != 0) {
        // Back to what was whole: the next success writes the rest from there. After a
        // failed fdatasync nothing written since the last success counts as on the disk.
        (void)::ftruncate(m_fd, off_t(m_size));
        m_failure = ErrorText(error);
        return false;
    }
    m_size += done;
    m_pending.clear();
    m_failure.clear();
    return true;
}

void TCaptureFile::EndReport() {
    if (!m_pending.isEmpty() && (m_fd >= 0 || Open()))
        WritePending();
    Close();
    m_pending.clear();
    m_firstByte = {};
    m_path.clear();
}

void TCaptureFile::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_size = 0;
}
