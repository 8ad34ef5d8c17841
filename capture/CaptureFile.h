#pragma once
// The capture file of the report being received: the device's bytes as they arrive,
// made durable before Append returns.
#include <QByteArray>
#include <QDateTime>
#include <QString>

class TCaptureFile {
public:
    explicit TCaptureFile(QString folder);
    ~TCaptureFile();
    TCaptureFile(const TCaptureFile &) = delete;
    TCaptureFile &operator=(const TCaptureFile &) = delete;

    // Appends chunk to the report's file and waits until it is on the disk. The report's
    // first byte makes the file, named by now; an empty chunk before it makes none. When
    // writing fails, the file keeps what was whole before, and the bytes not yet written
    // go first with the next Append. True when everything up to chunk is on the disk.
    bool Append(const QByteArray &chunk, const QDateTime &now = QDateTime::currentDateTime());
    // The report ends: one more try for bytes not yet written, then the next byte starts
    // a new file.
    void EndReport();

    // Why the last Append failed; empty after a success.
    QString Failure() const { return m_failure; }
    // The report's file; empty before its first byte, or while it could not be made.
    QString FilePath() const { return m_path; }
    QString Folder() const { return m_folder; }

private:
    bool Open();
    bool WritePending();
    void Close();

    QString m_folder;
    QString m_path;
    int m_fd = -1;
    // What the file holds, all of it on the disk.
    qint64 m_size = 0;
    // The report's bytes not yet on the disk.
    QByteArray m_pending;
    // The time of the report's first byte, which names its file.
    QDateTime m_firstByte;
    QString m_failure;
};
