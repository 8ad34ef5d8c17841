// SPDX-License-Identifier: MIT
#include "PrintoutsIndex.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include "CaptureFile.h"
#include "IdentifyingLines.h"
#include "PackedParts.h"
#include "ReportDocument.h"

namespace {

// How often a listing or a search under way tells what it has so far.
constexpr qint64 kProgressMs = 50;

}  // namespace

// What the index's thread alone touches, but for the numbers of the newest listing and
// search, which the caller's thread sets.
struct TPrintoutsIndex::TWork {
    QString folder;
    std::atomic<quint64> newestListing{0};
    std::atomic<quint64> newestSearch{0};
    std::atomic<bool> stopping{false};
    std::function<void(const QByteArray &path)> pause;
    // The last complete listing, which a search goes through.
    QList<TPrintoutRow> rows;
    // The size says which state of the file the lines belong to; -1, the size of a default THead,
    // is no file's size, so an unknown path is read.
    struct THead {
        qint64 size = -1;
        QList<QByteArray> lines;
        QString problem;
    };
    QHash<QByteArray, THead> heads;
    struct TText {
        qint64 size = -1;
        QString folded;
    };
    QHash<QByteArray, TText> texts;
    qint64 keptChars = 0;

    void Pause(const QByteArray &path) const {
        if (pause)
            pause(path);
    }
    // Makes room first. Texts leave in the hash's own order, not by age, and the loop also ends
    // when none is left, so a text is kept even if it alone is over the limit.
    void Keep(const QByteArray &path, qint64 size, QString folded) {
        while (!texts.isEmpty() && keptChars + folded.size() > kKeptTextsMax) {
            keptChars -= texts.begin()->folded.size();
            texts.erase(texts.begin());
        }
        keptChars += folded.size();
        texts.insert(path, {size, std::move(folded)});
    }
    // The characters are taken off before the text goes; a path without a kept text gives an empty
    // default and takes off nothing.
    void Forget(const QByteArray &path) {
        keptChars -= texts.value(path).folded.size();
        texts.remove(path);
        heads.remove(path);
    }
    // Sees entry's text in search; false when a newer search or the end stopped it.
    bool SearchText(const TCaptureEntry &entry, TPrintoutSearch &search, quint64 serial) {
        // Looked at anew on every call, since the caller's thread may change either value while a
        // file is being read.
        const auto stale = [&] { return stopping || serial != newestSearch; };
        if (const auto kept = texts.constFind(entry.path);
            kept != texts.cend() && kept->size == entry.size) {
            search.SeeFolded(kept->folded);
            return true;
        }
        // A small file is gathered whole, folded once and kept for the next search; a larger one
        // is searched piece by piece and not kept, so memory stays bounded.
        const bool keep = entry.size <= kKeptTextMax;
        QByteArray whole;
        // The end of the piece before, so that what stands across two pieces is found.
        QByteArray before;
        Pause(entry.path);
        ReadCaptureInPieces(entry.path, kPieceBytes, [&](const QByteArray &piece) {
            if (stale())
                return false;
            if (keep) {
                whole += piece;
                Pause(entry.path);
                return true;
            }
            const QByteArray bytes = before + piece;
            search.SeeFolded(Folded(PrintoutText(bytes)));
            // Taken from the joined bytes, not from the piece alone, so that a piece shorter than
            // the overlap still hands on what came before it.
            before = bytes.right(kOverlapBytes);
            Pause(entry.path);
            return !search.Complete();
        });
        // Reading also ends early when the search is complete, so the reason is checked again
        // here; a text gathered only in part must not be kept after a stop.
        if (stale())
            return false;
        if (keep) {
            QString folded = Folded(PrintoutText(whole));
            search.SeeFolded(folded);
            Keep(entry.path, entry.size, std::move(folded));
        }
        return true;
    }
};

TPrintoutsIndex::TPrintoutsIndex(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_work(std::make_unique<TWork>()) {
    m_work->folder = folder;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("PrintoutsIndex"));
    // Without a parent, because an object that has one cannot be moved to another thread; the
    // destructor deletes it instead.
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

TPrintoutsIndex::~TPrintoutsIndex() {
    // Set before the wait, so that a listing or search under way ends at its next check and the
    // jobs still queued do nothing. The worker is deleted only once its thread has ended.
    m_work->stopping = true;
    m_thread->quit();
    m_thread->wait();
    delete m_worker;
}

// Runs job in the index's thread, after the jobs posted before it. Each job must send exactly one
// Answer marked last on whichever way it ends, or m_pending never comes back down.
void TPrintoutsIndex::Post(std::function<void(TWork &)> job) {
    ++m_pending;
    QMetaObject::invokeMethod(m_worker, [work = m_work.get(), job = std::move(job)] {
        if (!work->stopping)
            job(*work);
    });
}

// Brings a result back to the thread of this object, where the signals are emitted. The count
// drops before the answer runs, so a slot already sees the job as done; an empty answer only
// counts.
void TPrintoutsIndex::Answer(std::function<void()> answer, bool last) {
    QMetaObject::invokeMethod(
        this,
        [this, answer = std::move(answer), last] {
            if (last)
                --m_pending;
            if (answer)
                answer();
        },
        Qt::QueuedConnection);
}

void TPrintoutsIndex::SetReadPause(std::function<void(const QByteArray &path)> pause) {
    // Set between two jobs, never under one.
    QMetaObject::invokeMethod(
        m_worker, [work = m_work.get(), pause = std::move(pause)] { work->pause = pause; });
}

void TPrintoutsIndex::Prepare() {
    Post([this](TWork &work) {
        // A folder that is not the user's alone is told at once, not at the first byte.
        const QString why =
            QFileInfo(work.folder).isDir() ? PrepareCaptureFolder(work.folder, false) : QString();
        // A folder that does not exist gives no reason either; after a refusal nothing in the
        // folder is removed.
        if (why.isEmpty())
            RemoveOldCaptures(work.folder, QDateTime::currentDateTime());
        Answer([this, why] { Q_EMIT Prepared(why); }, true);
    });
}

void TPrintoutsIndex::Relist() {
    // Each call outdates the ones before: of three posted in a row, numbers 1 and 2 find 3 as the
    // newest and end with an empty answer, and only the third reads the folder.
    const quint64 listing = ++m_listings;
    m_work->newestListing = listing;
    Post([this, listing](TWork &work) {
        const auto stale = [&] { return work.stopping || listing != work.newestListing; };
        if (stale())
            return Answer({}, true);
        QList<TPrintoutRow> rows;
        for (TCaptureEntry &entry : ListCaptureFiles(work.folder))
            rows.append({std::move(entry), {}});
        // The rows are shown at once, before any head is read, with 0 identifying lines known.
        // With no rows the loop below does not run, so this is then the last answer.
        Answer([this, rows] { Q_EMIT Listed(rows, 0); }, rows.isEmpty());
        QList<QList<QByteArray>> heads;
        QElapsedTimer since;
        since.start();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (stale())
                return Answer({}, true);
            TCaptureEntry &entry = rows[i].entry;
            // A head is read again only when its file's size changed.
            const TWork::THead known = work.heads.value(entry.path);
            // An entry that the listing itself gave a problem does not take the remembered one.
            if (known.size == entry.size && entry.problem.isEmpty()) {
                entry.lines = known.lines;
                entry.problem = known.problem;
            } else {
                work.Pause(entry.path);
                ReadCaptureHead(entry);
                work.heads.insert(entry.path, {entry.size, entry.lines, entry.problem});
            }
            heads << entry.lines;
            const bool last = i + 1 == rows.size();
            if (last || since.elapsed() >= kProgressMs) {
                const QStringList lines = IdentifyingLines(heads);
                // Every row so far is written again, not just the new ones: what tells a printout
                // from the others can change with each further head. At i = 9 ten lines are set
                // and 10 is told as known.
                for (qsizetype j = 0; j <= i; ++j)
                    rows[j].line = lines.at(j);
                Answer([this, rows, known = int(i + 1)] { Q_EMIT Listed(rows, known); }, last);
                since.restart();
            }
        }
        QSet<QByteArray> listed;
        for (const TPrintoutRow &row : std::as_const(rows))
            listed << row.entry.path;
        // keys() is a copy, so Forget may take entries out of heads while the loop runs.
        for (const QByteArray &path : work.heads.keys()) {
            if (!listed.contains(path))
                work.Forget(path);
        }
        // Reached only by a listing that ran to its end; one that was stopped leaves the earlier
        // rows to the searches.
        work.rows = rows;
    });
}

quint64 TPrintoutsIndex::Search(const QStringList &words,
                                const QHash<QByteArray, QString> &labels) {
    // The number goes out with every Found, so the caller can tell the answers of this search from
    // those of an earlier one still on their way.
    const quint64 serial = ++m_searches;
    m_work->newestSearch = serial;
    Post([this, serial, words, labels](TWork &work) {
        QHash<QByteArray, TPrintoutMatch> found;
        QElapsedTimer since;
        since.start();
        for (const TPrintoutRow &row : std::as_const(work.rows)) {
            TPrintoutSearch search(words);
            search.SeeLabel(labels.value(row.entry.path));
            // Whatever the listing said of it: a file too large for a window is searched
            // all the same, and one that cannot be read has no text.
            if (!work.SearchText(row.entry, search, serial))
                return Answer({}, true);
            found.insert(row.entry.path, search.Match());
            if (since.elapsed() >= kProgressMs) {
                // found grows from answer to answer: each one carries all printouts searched so
                // far, those without a match too, and replaces the one before.
                Answer([this, serial, found] { Q_EMIT Found(serial, found, false); }, false);
                since.restart();
            }
        }
        Answer([this, serial, found] { Q_EMIT Found(serial, found, true); }, true);
    });
    return serial;
}

void TPrintoutsIndex::Open(const QByteArray &path, const QString &text) {
    Post([this, path, text](TWork &work) {
        TOpenedPrintout printout;
        printout.path = path;
        work.Pause(path);
        TCaptureRead read = ReadCapture(path);
        printout.error = read.error;
        if (printout.error.isEmpty()) {
            printout.parts = PackedParts(read.bytes);
            // The unpacked file is let go before the parts are searched, so the two are not in
            // memory together.
            read.bytes.clear();
            // The search starts at the end: of three parts it tries 2, then 1, then 0, and with no
            // text to find the last part is shown.
            printout.part = PartWithText(printout.parts, int(printout.parts.size()) - 1, text);
        }
        Answer([this, printout] { Q_EMIT Opened(printout); }, true);
    });
}

// Works on the caller's parts alone and reads no file. A newer ask does not stop an older one;
// each is answered under its own number.
quint64 TPrintoutsIndex::FindPart(const QList<QByteArray> &parts, int from, const QString &text) {
    const quint64 ask = ++m_partAsks;
    Post([this, ask, parts, from, text](TWork &) {
        const int part = PartWithText(parts, from, text);
        Answer([this, ask, part] { Q_EMIT PartFound(ask, part); }, true);
    });
    return ask;
}

void TPrintoutsIndex::Remove(const QList<QByteArray> &paths) {
    Post([this, paths](TWork &work) {
        QStringList failed;
        for (const QByteArray &path : paths) {
            // Forgotten even if the removal then fails; the file is simply read again when it is
            // next needed.
            work.Forget(path);
            if (const QString why = RemoveCapture(path); !why.isEmpty())
                failed << QCoreApplication::translate("TEarlierPrintouts", "%1: %2")
                              .arg(QFileInfo(QFile::decodeName(path)).fileName(), why);
        }
        Answer(
            [this, failed] {
                // Posted before the signal, so that whoever hears Removed already finds the new
                // listing pending.
                Relist();
                Q_EMIT Removed(failed);
            },
            true);
    });
}
