// SPDX-License-Identifier: MIT
#pragma once
// The capture file of the report being received: the device's bytes as they arrive,
// made durable before Append returns.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

// The folder of capture files made usable: made 0700 when new (its parents as the system
// makes them, when make is set), set to 0700 when it is the user's own but open to
// others. Empty when it can be used, else why not (a folder of another user is not).
QString PrepareCaptureFolder(const QString &folder, bool make);

class TCaptureFile {
public:
    // What makes written bytes durable: fdatasync(2), or a test's slower one.
    using TSync = std::function<int(int fd)>;

    explicit TCaptureFile(QString folder);
    ~TCaptureFile();
    TCaptureFile(const TCaptureFile &) = delete;
    TCaptureFile &operator=(const TCaptureFile &) = delete;

    // Appends chunk to the report's file and waits until it is on the disk. The report's
    // first byte makes the file, named by now. When the file is gone (deleted, or moved
    // away from its name), a new one, named by now, takes the report from its first byte
    // that no existing file holds. When writing fails, the file keeps what was whole
    // before, and the bytes not yet written go first with the next Append; an earlier
    // report still waiting goes before them. True when everything up to chunk is on the
    // disk.
    bool Append(const QByteArray &chunk, const QDateTime &now = QDateTime::currentDateTime());
    // The report ends: one more try for bytes not yet written; what still fails waits
    // (kMaxWaitingBytes at most) for a later Append. The next byte starts a new file.
    void EndReport(const QDateTime &now = QDateTime::currentDateTime());

    // Why the last Append failed (before the first byte: why the folder cannot be used);
    // empty after a success.
    QString Failure() const { return m_failure; }
    // Why an ended report's file is short: its tail still waits for the disk, or was more
    // than could be kept. Empty when every ended report is whole.
    QString EarlierIncomplete() const;
    // The bytes of ended reports still waiting, and of the report being received.
    qint64 UnsavedBytes() const;
    // The report's file; empty before its first byte, or while it could not be made.
    QString FilePath() const;
    QString Folder() const { return m_folder; }

    void SetSync(TSync sync) { m_sync = std::move(sync); }

private:
    struct TReport;
    // Brings the report's files up to its last byte: notices files that went, opens the
    // next part where needed, writes and syncs, and trims the kept bytes.
    bool Write(TReport &report, const QDateTime &now);
    void NoticeGoneFiles(TReport &report);
    bool OpenNextPart(TReport &report, const QDateTime &now);
    bool WriteAndSync(TReport &report);
    static void TrimKept(TReport &report);
    bool FinishWaiting(const QDateTime &now);

    QString m_folder;
    TSync m_sync;
    std::unique_ptr<TReport> m_report;
    // Ended reports whose files are not whole yet, oldest first.
    std::deque<std::unique_ptr<TReport>> m_waiting;
    // Bytes of ended reports that were given up (beyond kMaxWaitingBytes).
    qint64 m_givenUp = 0;
    QString m_failure;
};

// What the ended reports' unsaved tails may hold in memory together.
inline constexpr qint64 kMaxWaitingBytes = 64ll * 1024 * 1024;
// What a report keeps in memory of its bytes already on the disk, to write them again
// when its file is deleted.
inline constexpr qint64 kKeptReportBytes = 64ll * 1024 * 1024;
