// SPDX-License-Identifier: MIT
#pragma once
// The folder of capture files: where it is, its names, its clean-up, its listing, and
// reading a file back. Every call survives whatever else lies in the folder.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// "printouts" in the user's data folder (XDG_DATA_HOME honoured).
QString PrintoutsFolder();

// The end of every capture file's name.
inline constexpr QStringView kCaptureSuffix = u".prn";
// name without kCaptureSuffix.
QString CaptureStem(const QString &name);

// A capture file's name for a report whose first byte came at time (local time), with
// " (n)" for the n-th file of the same second: "2026-12-31 08.15.02 (2).prn".
QString CaptureFileName(const QDateTime &time, int n = 1);

// How long a capture file is kept after it was last written.
inline constexpr int kKeepCaptureDays = 90;
// Removes the capture files of folder (our names, plain files) last written more than
// days before now and also more than days before the newest of them; nothing else is
// touched. Returns how many went.
int RemoveOldCaptures(const QString &folder, const QDateTime &now, int days = kKeepCaptureDays);

struct TCaptureEntry {
    // As the system names it: a name that is not valid UTF-8 opens all the same.
    QByteArray path;
    QString name;
    // From the name; for a name that is not one of ours, the modification time.
    QDateTime time;
    qint64 size = 0;
    // The first kHeadLines lines with anything but blanks in them, as the device sent them
    // (CR and LF left out, blanks at the ends trimmed), each at most kFirstLineBytes.
    QList<QByteArray> lines;
    // Why the file cannot be opened (not a plain file, unreadable); empty when it can.
    QString problem;
};
inline constexpr int kFirstLineBytes = 200;
inline constexpr int kHeadLines = 16;

// Every "*.prn" in folder that is not a folder, newest first. An absent folder lists
// nothing.
QList<TCaptureEntry> ListCaptures(const QString &folder);
// The same, from the folder alone: without the lines, and without the problems that only
// opening the file tells (ReadCaptureHead adds both).
QList<TCaptureEntry> ListCaptureFiles(const QString &folder);
// Reads entry's head lines, or says why it cannot be opened.
void ReadCaptureHead(TCaptureEntry &entry);

// Deletes the capture file at path (as listed); a file gone already is no failure. Why
// it could not, or empty.
QString RemoveCapture(const QByteArray &path);

// The most a capture file is read back: a window holds the file's bytes and shows a part
// of them at a time (a printout too long for one page opens in parts). Six days of a
// device that prints without pause at 9600 baud.
inline constexpr qint64 kMaxCaptureBytes = 512ll * 1024 * 1024;

struct TCaptureRead {
    QByteArray bytes;
    // Why it could not be read; empty when it was.
    QString error;
};
// The bytes of a capture file: a plain file only, never through a symlink, at most
// maxBytes.
TCaptureRead ReadCapture(const QByteArray &path, qint64 maxBytes = kMaxCaptureBytes);
TCaptureRead ReadCapture(const QString &path, qint64 maxBytes = kMaxCaptureBytes);
// The capture file at path (a plain file, never through a symlink), whatever its size,
// handed to take in pieces of at most pieceBytes from its start, until it ends or take
// says no more. Why it could not be read, or empty.
QString ReadCaptureInPieces(const QByteArray &path, qint64 pieceBytes,
                            const std::function<bool(const QByteArray &piece)> &take);
