// SPDX-License-Identifier: MIT
#include "ReportPart.h"

#include "ReportDocument.h"
#include "Transcode.h"

namespace {

constexpr QByteArrayView kLineBreak = "<br>";

// Where the lines-th line break from at ends (-1 when there are fewer).
qsizetype AfterBreaks(const QByteArray &html, qsizetype at, qsizetype lines) {
    for (qsizetype i = 0; i < lines; ++i) {
        const qsizetype found = html.indexOf(kLineBreak, at);
        if (found < 0)
            return -1;
        at = found + kLineBreak.size();
    }
    return at;
}

// A cut inside a line's text at or after at: before a character reference, or behind a
// byte that neither is one's part nor opens a tag.
qsizetype TextCut(const QByteArray &html, qsizetype at) {
    for (; at < html.size(); ++at) {
        const char c = html.at(at);
        const char before = html.at(at - 1);
        const bool alphanumeric = (before >= 'a' && before <= 'z') ||
                                  (before >= 'A' && before <= 'Z') ||
                                  (before >= '0' && before <= '9');
        if (c == '&' || (!alphanumeric && before != '&' && before != '#' && before != '<'))
            return at;
    }
    return at;
}

}  // namespace

void AppendChunkToPart(TReportPart &part, const QByteArray &chunk, qsizetype bound) {
    const qsizetype from = part.html.size();
    AppendChunkToReport(part.html, chunk);
    // A fragment holds its line breaks whole.
    part.lines += QByteArrayView(part.html).sliced(from).count(kLineBreak);
    if (part.html.size() <= bound && part.lines <= kPageBoundLines)
        return;
    const qsizetype target = bound - bound / 8;
    const qsizetype excess = part.html.size() - target;
    const qint64 excessLines = part.lines - (kPageBoundLines - kPageBoundLines / 8);
    qsizetype cut = 0;
    qint64 lines = 0;
    // Whole blocks of lines while they do not reach past what must go.
    while (cut < excess || lines < excessLines) {
        const qsizetype next = AfterBreaks(part.html, cut, kPartLines);
        if (next < 0)
            break;
        cut = next;
        lines += kPartLines;
    }
    // Then single lines, then inside the last line.
    while (cut < excess) {
        const qsizetype next = AfterBreaks(part.html, cut, 1);
        if (next < 0 || next >= part.html.size())
            break;
        cut = next;
        ++lines;
    }
    if (cut < excess)
        cut = TextCut(part.html, std::max<qsizetype>(cut + 1, excess));
    part.html.remove(0, cut);
    part.lines -= lines;
    part.earlierLines += lines;
    part.earlierBytes += cut;
}

QList<qsizetype> PrintoutParts(const QByteArray &bytes, qsizetype bound, qsizetype partBytes) {
    if (bytes.size() <= partBytes || TranscodePrintout(bytes).size() <= bound)
        return {0};
    QList<qsizetype> starts;
    for (qsizetype end = bytes.size(); end > 0;) {
        qsizetype start = std::max<qsizetype>(0, end - partBytes);
        if (start > 0) {
            // The first line that starts inside the part's room.
            qsizetype line = bytes.indexOf('\n', start - 1);
            if (line < 0 || line + 1 >= end)
                line = bytes.indexOf('\r', start - 1);
            if (line >= 0 && line + 1 < end)
                start = line + 1;
        }
        starts.prepend(start);
        end = start;
    }
    return starts;
}
