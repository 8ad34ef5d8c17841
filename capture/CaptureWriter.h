// SPDX-License-Identifier: MIT
#pragma once
// The capture file on a thread of its own, so that a slow disk never holds up the thread
// that hands the chunks on. Each chunk is reported back (Done, on the owner's thread) once
// it is on the disk or writing it failed, in the order the chunks were handed on. The
// chunks waiting when the thread is free go to the disk together, with one write and one
// sync, so that however slow the disk, the queue holds no more than one sync's worth.
// A folder that is empty keeps nothing: each chunk is reported back all the same.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <thread>

#include "CaptureFile.h"

struct TCaptureResult {
    // The number Append or EndReport gave the job.
    quint64 serial = 0;
    // An appended chunk; empty for the end of a report.
    QByteArray chunk;
    bool ended = false;
    // TCaptureFile's state after the job.
    QString failure;
    QString earlierIncomplete;
    QString path;
};

class TCaptureWriter : public QObject {
    Q_OBJECT
public:
    explicit TCaptureWriter(const QString &folder, QObject *parent = nullptr);
    // Finish with the close's bound, unless it ran already.
    ~TCaptureWriter() override;

    // Hand a chunk on, or the report's end (TCaptureFile::Append and EndReport, at the
    // time they were handed on); the number Done will carry for it.
    quint64 Append(const QByteArray &chunk);
    quint64 EndReport();
    // From the next job on, the disk syncs through sync (a test's slow disk).
    void SetSync(TCaptureFile::TSync sync);

    // Everything handed on is written at once, without waiting for a sync under way; then
    // the syncs are waited for, at most timeoutMs in all, and the file is let go. The
    // bytes that could not be written: 0 when all were (a written byte whose sync had not
    // returned is in the file once the program ends). A disk that does not answer keeps
    // the writer's thread, not this one; no Done follows Finish.
    qint64 Finish(int timeoutMs);

    // How long the close waits for a disk that does not answer.
    static constexpr int kCloseWaitMs = 3000;

Q_SIGNALS:
    void Done(const TCaptureResult &result);

private:
    struct TShared;
    quint64 Push(const QByteArray &chunk, bool end);

    std::shared_ptr<TShared> m_shared;
    std::thread m_thread;
    quint64 m_serial = 0;
    bool m_finished = false;
};
