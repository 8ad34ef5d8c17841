#include "CaptureWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct TJob {
    quint64 serial = 0;
    QByteArray chunk;
    bool end = false;
    QDateTime time;
    TCaptureFile::TSync sync;
};

}  // namespace

// What the two threads share; it outlives the writer when a disk keeps the thread past
// Finish.
struct TCaptureWriter::TShared {
    explicit TShared(const QString &folder) : file(folder) {}

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<TJob> jobs;
    bool busy = false;
    bool stop = false;
    bool done = false;
    // Where Done goes; null once the writer has let go.
    TCaptureWriter *owner = nullptr;
    // The bytes handed on and not yet through the file, and what the file had not on the
    // disk after its last job.
    qint64 handed = 0;
    qint64 unsaved = 0;
    // Touched by the writer's thread only.
    TCaptureFile file;
};

TCaptureWriter::TCaptureWriter(const QString &folder, QObject *parent)
    : QObject(parent), m_shared(std::make_shared<TShared>(folder)) {
    m_shared->owner = this;
    m_thread = std::thread([shared = m_shared] {
        std::unique_lock lock(shared->mutex);
        for (;;) {
            shared->wake.wait(lock, [&] { return !shared->jobs.empty() || shared->stop; });
            if (shared->jobs.empty()) {
                // The file's own end, its one more try, on this thread too.
                lock.unlock();
                shared->file.EndReport();
                const qint64 unsaved = shared->file.UnsavedBytes();
                lock.lock();
                shared->unsaved = unsaved;
                shared->done = true;
                shared->idle.notify_all();
                break;
            }
            TJob job = std::move(shared->jobs.front());
            shared->jobs.pop_front();
            shared->busy = true;
            lock.unlock();

            TCaptureFile &file = shared->file;
            if (job.sync)
                file.SetSync(std::move(job.sync));
            else if (job.end)
                file.EndReport(job.time);
            else
                file.Append(job.chunk, job.time);
            TCaptureResult result{
                job.serial,     job.chunk, job.end, file.Failure(), file.EarlierIncomplete(),
                file.FilePath()};
            const qint64 unsaved = file.UnsavedBytes();

            lock.lock();
            shared->busy = false;
            shared->handed -= job.chunk.size();
            shared->unsaved = unsaved;
            // Under the lock: the owner cannot go between the test and the post, and
            // what is posted to it goes with it.
            if (TCaptureWriter *owner = shared->owner; owner && job.serial != 0)
                QMetaObject::invokeMethod(
                    owner, [owner, result] { Q_EMIT owner->Done(result); }, Qt::QueuedConnection);
            shared->idle.notify_all();
        }
    });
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
    const bool drained = m_shared->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                                 [&] { return m_shared->done; });
    m_shared->owner = nullptr;
    const qint64 left = drained ? m_shared->unsaved : m_shared->handed + m_shared->unsaved;
    lock.unlock();
    if (drained) {
        m_thread.join();
    } else {
        // The disk keeps the thread; the program goes on without it.
        m_thread.detach();
    }
    return left;
}
