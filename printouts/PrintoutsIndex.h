// SPDX-License-Identifier: MIT
#pragma once
// The index of the earlier printouts in the capture folder: the listing with each
// printout's identifying line, the search of their whole text, their deletion, and the
// folder's preparation and sweep at start. All of it runs on a thread of its own, never
// on the caller's: a slow disk holds nothing up. Each answer comes by signal, on the
// caller's thread, in the order asked; a newer listing or search supersedes the one
// under way.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "CaptureFolder.h"
#include "PrintoutSearch.h"

class QThread;

// A printout read for a window of its own.
struct TOpenedPrintout {
    QByteArray path;
    // The parts a page holds, each compressed (PackedParts).
    QList<QByteArray> parts;
    // The part to show first: the last that has the text asked for, else the last.
    int part = -1;
    // Why it could not be read; empty when it was.
    QString error;
};

struct TPrintoutRow {
    TCaptureEntry entry;
    // The line that tells it from the others (IdentifyingLines); empty until its head is
    // read.
    QString line;
};

class TPrintoutsIndex : public QObject {
    Q_OBJECT
public:
    explicit TPrintoutsIndex(const QString &folder, QObject *parent = nullptr);
    // Ends the work under way at its next step, and waits for that.
    ~TPrintoutsIndex() override;

    QString Folder() const { return m_folder; }
    // Something asked is not answered yet.
    bool Busy() const { return m_pending > 0; }

    // The folder made the user's alone if it is there, then the capture files past their
    // time removed (RemoveOldCaptures): Prepared follows.
    void Prepare();
    // Lists the folder: Listed follows, first with the files alone, then as their heads
    // are read, the last time with all of them.
    void Relist();
    // Searches every printout of the last listing for words (TypedWords): each word in
    // its text or in its label (labels, by path). Found follows with what it has found
    // so far, the last time complete. Returns the search's number.
    quint64 Search(const QStringList &words, const QHash<QByteArray, QString> &labels);
    // Deletes the capture files at paths (as listed): Removed follows, then a listing.
    void Remove(const QList<QByteArray> &paths);

    // Reads the printout at path and packs it in parts: Opened follows. text: what its
    // window's find opens with (PartWithText).
    void Open(const QByteArray &path, const QString &text);
    // The part of a printout opened before (its packed parts) that its window shows text
    // in (PartWithText): PartFound follows.
    quint64 FindPart(const QList<QByteArray> &parts, int from, const QString &text);

    // A test's slow disk: called on the index's thread before each read of a file.
    void SetReadPause(std::function<void(const QByteArray &path)> pause);

    // The most of one printout's text kept in memory for the next search, and of all of
    // them; a longer one is read again, in pieces, at every search.
    static constexpr qint64 kKeptTextMax = 4ll * 1024 * 1024;
    static constexpr qint64 kKeptTextsMax = 64ll * 1024 * 1024;
    // A file is searched in pieces of this size, each with the end of the one before.
    static constexpr qint64 kPieceBytes = qint64(1024) * 1024;
    static constexpr qint64 kOverlapBytes = 4096;

Q_SIGNALS:
    // Why the folder is not the user's alone, or empty.
    void Prepared(const QString &why);
    // The printouts newest first; the first known of them have their lines.
    void Listed(const QList<TPrintoutRow> &rows, int known);
    void Found(quint64 search, const QHash<QByteArray, TPrintoutMatch> &found, bool complete);
    void Opened(const TOpenedPrintout &printout);
    void PartFound(quint64 ask, int part);
    // The printouts that could not be deleted, each "name: why".
    void Removed(const QStringList &failed);

private:
    struct TWork;
    // Runs job on the index's thread.
    void Post(std::function<void(TWork &)> job);
    // Runs answer on the caller's thread, ending one job when last.
    void Answer(std::function<void()> answer, bool last);

    QString m_folder;
    int m_pending = 0;
    quint64 m_searches = 0;
    quint64 m_listings = 0;
    quint64 m_partAsks = 0;
    std::unique_ptr<TWork> m_work;
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;
};
