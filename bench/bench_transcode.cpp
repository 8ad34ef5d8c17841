// SPDX-License-Identifier: MIT
// Transcoder throughput against memcpy of the same output, and the cost of taking one
// chunk into reports of growing size (transcode, repair, append, compose the page).
// The view's own load time is not part of it.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "PageTemplate.h"
#include "PrintoutFixture.h"
#include "ReportDocument.h"
#include "Transcode.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the optimiser from dropping work whose result is unused.
volatile char g_sink;

// Only work() lies between the two clock reads, and the fastest round is kept, since interruptions
// can only lengthen a round. The 1e9 start gives way to the first round's time; with rounds at 0
// it would be returned as it is.
template <typename Work>
double BestSeconds(int rounds, Work work) {
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Whole copies of the lines are added until atLeast is reached, then the fixture's bytes past the
// first lines.size(), which takes the fixture to begin with those same lines. The result can be
// longer than asked, so a caller needing an exact size cuts it. PrintoutLines() must not be empty,
// or the loop never ends.
QByteArray RealisticPrintout(qsizetype atLeast) {
    const QByteArray lines = PrintoutLines();
    QByteArray printout;
    printout.reserve(atLeast + lines.size() + 256);
    while (printout.size() < atLeast)
        printout += lines;
    printout += PrintoutFixture().mid(lines.size());  // every byte value once
    return printout;
}

void Throughput() {
    const QByteArray printout = RealisticPrintout(4 << 20);
    const QByteArray fragment = TranscodePrintout(printout);
    std::vector<char> source(fragment.begin(), fragment.end());
    // Filling the vector writes to its memory once, so the timed memcpy does not pay for first use
    // of it.
    std::vector<char> target(source.size());

    // The output is allocated and freed within each timed round, while the memcpy below writes
    // into a buffer that is ready.
    const double transcode = BestSeconds(30, [&] {
        const QByteArray out = TranscodePrintout(printout);
        g_sink = out.at(out.size() / 2);
    });
    const double copy = BestSeconds(30, [&] {
        std::memcpy(target.data(), source.data(), source.size());
        g_sink = target[target.size() / 2];
    });
    std::printf("TranscodePrintout: %.1f MB in -> %.1f MB out\n", printout.size() / 1e6,
                fragment.size() / 1e6);
    std::printf("  transcode %.2f ms (%.0f MB/s in, %.0f MB/s out)\n", transcode * 1e3,
                printout.size() / transcode / 1e6, fragment.size() / transcode / 1e6);
    std::printf("  memcpy of the output %.2f ms (%.0f MB/s)\n", copy * 1e3,
                fragment.size() / copy / 1e6);
    std::printf("  ratio transcode / memcpy: %.2f\n\n", transcode / copy);
}

// One serial read at 9600 baud over a 500 ms tick is at most about 480 bytes.
void PerChunk(qsizetype reportSize, const QString &folder, const char *label) {
    const QByteArray chunk = RealisticPrintout(480).left(480);
    QByteArray report;
    while (report.size() < reportSize)
        AppendChunkToReport(report, chunk);
    // The last append can overshoot; the cut gives the exact starting size, wherever it falls in
    // the markup.
    report.truncate(reportSize);

    constexpr int kChunks = 50;
    QByteArray page;
    double append = 0;
    double compose = 0;
    // The report keeps growing through the loop: 50 chunks of 480 bytes feed in 24,000 bytes, more
    // than the smallest report starts with. The means cover that growth, not one fixed size.
    for (int i = 0; i < kChunks; ++i) {
        const auto start = Clock::now();
        AppendChunkToReport(report, chunk);
        const auto appended = Clock::now();
        page = ComposePage(report, folder);
        const auto composed = Clock::now();
        // Read after the last clock stop, so it counts in neither time.
        g_sink = page.at(page.size() / 2);
        append += std::chrono::duration<double>(appended - start).count();
        compose += std::chrono::duration<double>(composed - appended).count();
    }
    append /= kChunks;
    compose /= kChunks;

    // The baseline copies the page of the last chunk, the longest report of the run.
    std::vector<char> source(page.begin(), page.end());
    std::vector<char> target(source.size());
    const double copy = BestSeconds(kChunks, [&] {
        std::memcpy(target.data(), source.data(), source.size());
        g_sink = target[target.size() / 2];
    });
    std::printf(
        "  %-5s %8.0f KB: append %8.1f us  compose %8.1f us  total %8.1f us  "
        "memcpy(page) %8.1f us  ratio %.1f\n",
        label, reportSize / 1e3, append * 1e6, compose * 1e6, (append + compose) * 1e6, copy * 1e6,
        (append + compose) / copy);
}

}  // namespace

int main() {
    Throughput();

    QTemporaryDir plain;
    QTemporaryDir withLogo;
    // This empty file is the only difference between the two folders, and so between the "plain"
    // and "logo" rows.
    QFile logo(withLogo.path() + QStringLiteral("/logo.bmp"));
    if (!logo.open(QIODevice::WriteOnly))
        return 1;
    logo.close();

    std::printf("One 480-byte chunk into the report (mean of 50; memcpy best of 50):\n");
    for (const qsizetype size : {qsizetype(10'000), qsizetype(1'000'000), qsizetype(10'000'000)}) {
        PerChunk(size, plain.path() + u'/', "plain");
        PerChunk(size, withLogo.path() + u'/', "logo");
    }
    return 0;
}
