// SPDX-License-Identifier: MIT
// libFuzzer target: the transcoder, the repair and the report document on any bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "PrintoutFixture.h"
#include "ReportDocument.h"
#include "Transcode.h"

namespace {

void Check(bool ok, const char *what, const QString &detail = {}) {
    if (ok)
        return;
    std::fprintf(stderr, "invariant broken: %s %s\n", what, qPrintable(detail));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray chunk(reinterpret_cast<const char *>(data), qsizetype(size));

    const QByteArray fragment = TranscodePrintout(chunk);
    const QString fault = ReportTextFault(fragment);
    Check(fault.isEmpty(), "fragment markup", fault);
    // Five bytes per input byte, a closing semicolon included, as it only ever goes
    // before a one-byte piece.
    Check(fragment.size() <= 5 * chunk.size(), "fragment length");
    Check(!fragment.contains('\r') && !fragment.contains('\n'), "line ends in fragment");

    const QByteArray repaired = RepairStored(fragment);
    Check(!repaired.contains("Sto-red"), "repair left Sto-red");
    Check(repaired.size() == fragment.size() - fragment.count("Sto-red"), "repair length");

    QByteArray whole;
    AppendChunkToReport(whole, chunk);
    Check(whole == repaired, "one chunk differs from its repaired fragment");
    Check(ReaderText(whole) == ExpectedReaderText(chunk), "page text differs from the printout",
          ReaderText(whole));

    // Cut where the data says; the pieces must add up to the whole, but for the
    // occurrences of "Sto-red" that the cut hid from the repair.
    if (size >= 2) {
        const qsizetype cut = (data[0] | data[1] << 8) % qsizetype(size + 1);
        const qsizetype second = (data[size - 1] * 7919u) % qsizetype(size + 1);
        const qsizetype first = std::min(cut, second);
        const qsizetype last = std::max(cut, second);
        QByteArray pieces;
        AppendChunkToReport(pieces, chunk.left(first));
        AppendChunkToReport(pieces, chunk.mid(first, last - first));
        AppendChunkToReport(pieces, chunk.mid(last));
        Check(ReportTextFault(pieces).isEmpty(), "cut report markup", ReportTextFault(pieces));
        if (!fragment.contains("Sto-red"))
            Check(pieces == whole, "cut changes the report");
        else
            Check(RepairStored(pieces) == whole, "cut changes more than the repair");
        Check(pieces.size() <= 5 * chunk.size(), "cut report length");
    }
    return 0;
}
