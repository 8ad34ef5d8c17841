// SPDX-License-Identifier: MIT
#include "CaptureWriter.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

#include "ErrorText.h"

namespace {

struct TJob {
    quint64 serial = 0;
    QByteArray chunk;
    bool end = false;
    QDateTime time;
    TCaptureFile::TSync sync;
};

// One sync on a thread of its own, so that the writer can stop waiting for it.
struct TSyncCall {
    int error = 0;
    // What the sync threw, thrown again on the writer's thread.
    std::exception_ptr thrown;
    bool finished = false;
};

}  // namespace

// What the two threads share; it outlives the writer when a disk keeps the thread past
// Finish.
struct TCaptureWriter::TShared : std::enable_shared_from_this<TShared> {
    explicit TShared(const QString &folder) : keeps(!folder.isEmpty()), file(folder) {
        file.SetSync([this](int fd) { return Sync(fd); });
    }

    void Run();
    // The jobs taken at once: the chunks handed on one after another go to the disk with
    // one write and one sync; each job has its result.
    std::vector<TCaptureResult> RunBatch(std::deque<TJob> &batch);
    void AppendChunks(const std::deque<TJob> &batch, size_t count);
    // The file's sync: on a thread of its own while the writer runs; once the close has
    // begun, only noted, so that everything still handed on is written before any sync
    // is waited for.
    int Sync(int fd);
    // The sync of copy on a thread of its own, which closes copy; null when no thread
    // could be had.
    std::shared_ptr<TSyncCall> Launch(int copy);
    void SyncDeferred();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::condition_variable synced;
    std::deque<TJob> jobs;
    bool stop = false;
    // Everything handed on has been written (not yet synced) since the close began.
    bool written = false;
    bool done = false;
    // Where Done goes; null once the writer has let go.
    TCaptureWriter *owner = nullptr;
    // The bytes handed on and not yet through the file, and what the file had not on the
    // disk after its last job.
    qint64 handed = 0;
    qint64 unsaved = 0;
    // Without a folder nothing is kept, and each job is done at once, in the same order.
    const bool keeps;
    // Touched by the writer's thread only: the file, the disk's own sync, and copies of
    // the descriptors whose sync the close left for its end.
    TCaptureFile file;
    TCaptureFile::TSync diskSync = [](int fd) { return ::fdatasync(fd); };
    std::vector<int> deferred;
    // Folder syncs under way, each with a copy of its descriptor, for the close.
    struct TFolderSync {
        std::shared_ptr<TSyncCall> call;
        int fd = -1;
    };
    std::vector<TFolderSync> folders;
};

std::shared_ptr<TSyncCall> TCaptureWriter::TShared::Launch(int copy) {
    auto call = std::make_shared<TSyncCall>();
    const std::shared_ptr<TShared> self = weak_from_this().lock();
    if (!self)
        return nullptr;
    try {
        std::thread([self, call, copy, sync = diskSync] {
            int error = 0;
            std::exception_ptr thrown;
            try {
                error = sync(copy) == 0 ? 0 : (errno != 0 ? errno : EIO);
            } catch (...) {
                thrown = std::current_exception();
            }
            ::close(copy);
            const std::lock_guard guard(self->mutex);
            call->error = error;
            call->thrown = thrown;
            call->finished = true;
            self->synced.notify_all();
        }).detach();
    } catch (const std::system_error &) {
        return nullptr;
    }
    return call;
}

int TCaptureWriter::TShared::Sync(int fd) {
    std::unique_lock lock(mutex);
    const int copy = ::dup(fd);
    if (copy < 0)
        return -1;
    if (stop) {
        deferred.push_back(copy);
        return 0;
    }
    const std::shared_ptr<TSyncCall> call = Launch(copy);
    if (!call) {
        // No thread to be had: the sync is waited for here, as it always was.
        lock.unlock();
        const int result = diskSync(copy);
        const int error = errno;
        ::close(copy);
        errno = error;
        return result;
    }
    // A folder's sync (a new file's name) goes on beside the file's own, which then waits
    // for both: a slow disk costs one sync's time for the two.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        folders.push_back({call, ::dup(fd)});
        return 0;
    }
    const auto finished = [&] {
        return call->finished && std::all_of(folders.begin(), folders.end(),
                                             [](const TFolderSync &f) { return f.call->finished; });
    };
    synced.wait(lock, [&] { return finished() || stop; });
    std::exception_ptr thrown = call->thrown;
    for (const TFolderSync &folder : folders) {
        if (!folder.call->finished && folder.fd >= 0)
            deferred.push_back(folder.fd);
        else if (folder.fd >= 0)
            ::close(folder.fd);
        if (!thrown)
            thrown = folder.call->thrown;
    }
    folders.clear();
    if (!call->finished) {
        // The close began: the bytes are written, and the close's own sync covers them.
        const int again = ::dup(fd);
        if (again >= 0)
            deferred.push_back(again);
        return 0;
    }
    if (thrown)
        std::rethrow_exception(thrown);
    errno = call->error;
    return call->error == 0 ? 0 : -1;
}

void TCaptureWriter::TShared::SyncDeferred() {
    // One sync a file is enough, whichever descriptor asked.
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const int fd : deferred) {
        struct stat st {};
        const bool known =
            ::fstat(fd, &st) == 0 &&
            std::find(seen.begin(), seen.end(), std::pair(st.st_dev, st.st_ino)) != seen.end();
        if (!known) {
            seen.emplace_back(st.st_dev, st.st_ino);
            try {
                diskSync(fd);
            } catch (...) {
                // Nobody waits for this sync's answer any more; the bytes are written.
            }
        }
        ::close(fd);
    }
    deferred.clear();
}

void TCaptureWriter::TShared::AppendChunks(const std::deque<TJob> &batch, size_t count) {
    if (count == 1) {
        file.Append(batch.front().chunk, batch.front().time);
        return;
    }
    QByteArray chunks;
    QDateTime time = batch.front().time;
    bool timed = false;
    for (size_t i = 0; i < count; ++i) {
        chunks += batch[i].chunk;
        // The report's first byte names its file.
        if (!timed && !batch[i].chunk.isEmpty()) {
            time = batch[i].time;
            timed = true;
        }
    }
    file.Append(chunks, time);
}

std::vector<TCaptureResult> TCaptureWriter::TShared::RunBatch(std::deque<TJob> &batch) {
    std::vector<TCaptureResult> results;
    results.reserve(batch.size());
    while (!batch.empty()) {
        // The chunks up to the next end of a report (or change of disk) go together.
        size_t count = 0;
        while (count < batch.size() && !batch[count].end && !batch[count].sync)
            ++count;
        QString thrown;
        try {
            if (count == 0 && batch.front().sync)
                diskSync = std::move(batch.front().sync);
            else if (keeps && count == 0)
                file.EndReport(batch.front().time);
            else if (keeps)
                AppendChunks(batch, count);
        } catch (const std::bad_alloc &) {
            thrown = ErrorText(ENOMEM);
        } catch (const std::exception &e) {
            thrown = QString::fromLocal8Bit(e.what());
        }
        const QString failure = thrown.isEmpty() ? file.Failure() : thrown;
        const QString earlier = file.EarlierIncomplete();
        const QString path = file.FilePath();
        for (size_t i = 0; i < std::max<size_t>(count, 1); ++i) {
            TJob &job = batch.front();
            results.push_back({job.serial, std::move(job.chunk), job.end, failure, earlier, path});
            batch.pop_front();
        }
    }
    return results;
}

void TCaptureWriter::TShared::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return !jobs.empty() || stop; });
        if (jobs.empty()) {
            // The file's own end, its one more try, on this thread too; then the syncs the
            // close left for now.
            for (const TFolderSync &folder : std::exchange(folders, {})) {
                if (folder.fd >= 0)
                    deferred.push_back(folder.fd);
            }
            lock.unlock();
            try {
                file.EndReport();
            } catch (const std::exception &) {
                // What could not be kept is counted in UnsavedBytes below.
            }
            const qint64 left = file.UnsavedBytes();
            lock.lock();
            unsaved = left;
            written = true;
            idle.notify_all();
            lock.unlock();
            SyncDeferred();
            lock.lock();
            done = true;
            idle.notify_all();
            break;
        }
        std::deque<TJob> batch = std::exchange(jobs, {});
        lock.unlock();

        qint64 bytes = 0;
        for (const TJob &job : batch)
            bytes += job.chunk.size();
        std::vector<TCaptureResult> results = RunBatch(batch);
        const qint64 left = file.UnsavedBytes();

        lock.lock();
        handed -= bytes;
        unsaved = left;
        // Under the lock: the owner cannot go between the test and the post, and what is
        // posted to it goes with it. After the close began nothing more is told.
        if (TCaptureWriter *to = owner; to && !stop) {
            for (TCaptureResult &result : results) {
                if (result.serial != 0)
                    QMetaObject::invokeMethod(
                        to, [to, result = std::move(result)] { Q_EMIT to->Done(result); },
                        Qt::QueuedConnection);
            }
        }
        idle.notify_all();
    }
}

TCaptureWriter::TCaptureWriter(const QString &folder, QObject *parent)
    : QObject(parent), m_shared(std::make_shared<TShared>(folder)) {
    m_shared->owner = this;
    // A std::thread, not a QThread: a disk that never answers keeps it, and the program
    // must be able to leave it behind (detach) at the close.
    m_thread = std::thread([shared = m_shared] { shared->Run(); });
}

TCaptureWriter::~TCaptureWriter() {
    Finish(kCloseWaitMs);
}

quint64 TCaptureWriter::Append(const QByteArray &chunk) {
    return Push(chunk, false);
}

quint64 TCaptureWriter::EndReport() {
    return Push({}, true);
}

void TCaptureWriter::SetSync(TCaptureFile::TSync sync) {
    if (m_finished)
        return;
    const std::lock_guard lock(m_shared->mutex);
    m_shared->jobs.push_back({0, {}, false, {}, std::move(sync)});
    m_shared->wake.notify_one();
}

quint64 TCaptureWriter::Push(const QByteArray &chunk, bool end) {
    if (m_finished)
        return 0;
    const std::lock_guard lock(m_shared->mutex);
    m_shared->jobs.push_back({++m_serial, chunk, end, QDateTime::currentDateTime(), {}});
    m_shared->handed += chunk.size();
    m_shared->wake.notify_one();
    return m_serial;
}

qint64 TCaptureWriter::Finish(int timeoutMs) {
    if (m_finished)
        return 0;
    m_finished = true;
    std::unique_lock lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->wake.notify_one();
    m_shared->synced.notify_all();
    const bool drained = m_shared->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                                 [&] { return m_shared->done; });
    m_shared->owner = nullptr;
    // Bytes that were written and whose sync had not returned are in the file all the
    // same once the program ends; only those never written are lost.
    const qint64 left =
        m_shared->written ? m_shared->unsaved : m_shared->handed + m_shared->unsaved;
    lock.unlock();
    if (drained) {
        m_thread.join();
    } else {
        // The disk keeps the thread; the program goes on without it.
        m_thread.detach();
    }
    return left;
}
