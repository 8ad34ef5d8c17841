// SPDX-License-Identifier: MIT
#pragma once
// The part of a report a page holds: the engine needs some 60 MB per MiB of lines and its
// page process dies near 100 MiB, so a page holds at most the last kPageBound bytes of a
// report; the report's file keeps every byte.
#include <QByteArray>
#include <QList>

// The most a page holds of a report: some 35,000 lines of a device's printout, far above
// any real printout. A new line costs what the engine draws of every line the page holds,
// in view or not: at 2 MiB within 1.2-1.5x of a 10 KB report's (at 8 MiB 3-3.6x), and the
// whole program stays within some 650 MB (1.3-2.1 GB with a page of 16 MiB).
inline constexpr qsizetype kPageBound = qsizetype(2) * 1024 * 1024;
// And at most this many lines: the engine lays out no page taller than 2^25 px, some 1.7
// million lines at the template's 19.2 px a line; these take a third of that (a page of
// kPageBound holds fewer, even of empty lines; a larger bound would not).
inline constexpr qint64 kPageBoundLines = 600000;
// Lines go from a part's front this many at a time: the view lays a page's lines out in
// blocks of as many, and a page that lets go of whole blocks keeps the rest as they are.
inline constexpr qsizetype kPartLines = 250;

struct TReportPart {
    // The report's HTML from a line's start on (or, when one line is longer than the bound,
    // from inside it).
    QByteArray html;
    // The line breaks in html.
    qint64 lines = 0;
    // What of the report comes before html: its whole lines, and its bytes of HTML.
    qint64 earlierLines = 0;
    qint64 earlierBytes = 0;
};

// Appends chunk to part as AppendChunkToReport does; once html is longer than bound or
// holds more than kPageBoundLines lines, its oldest lines go, kPartLines at a time, until it
// is at most seven eighths of both (so that the front changes once in a while, not at every
// chunk). Where too few lines are
// left, single lines go, and inside one line longer than bound the text is cut before a
// character reference or behind a byte that ends none.
void AppendChunkToPart(TReportPart &part, const QByteArray &chunk, qsizetype bound = kPageBound);

// An earlier printout whose page would pass kPageBound opens in parts of at most
// kPrintoutPartBytes of its bytes. A part is a page of its own, loaded whole and never
// grown, so the cost of a new line does not bound it: some 2-3 MiB of HTML of a printout's
// text, and within the engine's means (7.5 MiB) even when every byte is a blank (five bytes
// of HTML each).
inline constexpr qsizetype kPrintoutPartBytes = qsizetype(1536) * 1024;

// Where each part of a printout's bytes starts, first to last: {0} when a page holds its
// report whole (at most bound), else parts of at most partBytes, each but the first from
// a line's start (behind an LF, else a CR), counted back from the end, so that the last part,
// the one a printout opens at, is a full one.
QList<qsizetype> PrintoutParts(const QByteArray &bytes, qsizetype bound = kPageBound,
                               qsizetype partBytes = kPrintoutPartBytes);
