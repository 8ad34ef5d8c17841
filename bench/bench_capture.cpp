// SPDX-License-Identifier: MIT
// What keeping the report on disk adds to a tick that takes a chunk in: the tick's own
// report work (transcode, append, compose the page) with the chunk appended to a capture
// file (write + fdatasync) against the same work without it, in the same run, for chunks
// of 100 B, 4 KB and 64 KB. The files go to a folder of their own on the file system of
// the user's data folder (or --dir), which is removed at the end.
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "CaptureFile.h"
#include "PageTemplate.h"
#include "ReportDocument.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

// A printout line by line, to length bytes.
QByteArray Printout(qsizetype length) {
    const QByteArray line = "Measured:  612 A EN   R = 4.52 m\xea  State of health: 95%\r\n";
    QByteArray bytes;
    while (bytes.size() < length)
        bytes += line;
    return bytes.left(length);
}

// Median over rounds of the mean microseconds per call of tick(); before each call the
// report is back at its start, untimed.
template <typename Tick>
double Measure(int calls, const QByteArray &start, Tick tick) {
    std::vector<double> rounds;
    QByteArray report;
    for (int r = 0; r < kRounds; ++r) {
        Clock::duration spent{};
        for (int i = 0; i < calls; ++i) {
            report = start;
            report.detach();
            const auto begin = Clock::now();
            tick(report);
            spent += Clock::now() - begin;
        }
        rounds.push_back(std::chrono::duration<double, std::micro>(spent).count() / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--dir")); at > 0 && at + 1 < args.size())
        base = args.at(at + 1);
    QDir().mkpath(base);
    QTemporaryDir dir(base + QStringLiteral("/scrivet-bench-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(base));
        return 1;
    }
    std::printf("capture files in %s\n", qPrintable(dir.path()));
    // A report of 10 KB on the page, as a tick meets it in the middle of a printout.
    QByteArray start;
    AppendChunkToReport(start, Printout(10 * 1024));
    const QString noLogo = QStringLiteral("/nonexistent/");

    std::printf("%-8s %14s %18s %14s %8s\n", "chunk", "tick (us)", "tick+file (us)", "file only",
                "ratio");
    for (const qsizetype size : {qsizetype(100), qsizetype(4 * 1024), qsizetype(64 * 1024)}) {
        const QByteArray chunk = Printout(size);
        const int calls = size >= 64 * 1024 ? 100 : 300;
        const auto reportWork = [&](QByteArray &report) {
            AppendChunkToReport(report, chunk);
            const QByteArray page = ComposePage(report, noLogo);
            if (page.isEmpty())
                std::abort();
        };
        TCaptureFile file(dir.path());
        const double plain = Measure(calls, start, reportWork);
        const double withFile = Measure(calls, start, [&](QByteArray &report) {
            if (!file.Append(chunk))
                std::abort();
            reportWork(report);
        });
        const double fileOnly = Measure(calls, start, [&](QByteArray &) {
            if (!file.Append(chunk))
                std::abort();
        });
        file.EndReport();
        const char *label = size == 100 ? "100 B" : size == 4096 ? "4 KB" : "64 KB";
        std::printf("%-8s %14.1f %18.1f %14.1f %7.1fx\n", label, plain, withFile, fileOnly,
                    withFile / plain);
    }
    return 0;
}
