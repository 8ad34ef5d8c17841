// SPDX-License-Identifier: MIT
// What a slow disk means for the page and for a close: the real window (TForm1 on a pty
// port, its own 500 ms tick, the report kept in a folder of its own) takes a numbered
// line every 50 ms (20 lines a second) for --seconds (default 30) while every sync of
// the capture file takes a set time longer (through the writer's sync seam). The page's
// lag: for each line, from its write at the device to the page taking it in (Saved),
// median and worst. Then the window is closed right after the last line: how long the
// close took, and how many of the lines sent are in no file once it has gone. Disks:
// the plain fdatasync (the baseline, in the same run), 300 ms and 2 s more a sync
// (--sync-ms sets others, comma separated).
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <unistd.h>

#include "EventLoop.h"
#include "FakePorts.h"
#include "ReportCapture.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

namespace {

struct TRun {
    double medianLagMs = 0;
    double worstLagMs = 0;
    int sent = 0;
    int shown = 0;
    qint64 closeMs = 0;
    int missing = 0;
};

QByteArray Line(int n) {
    return QByteArray::number(n).rightJustified(6, '0') +
           " Measured:  612 A EN   R = 4.52 mOhm\r\n";
}

TRun Measure(int seconds, int syncMs) {
    TRun run;
    TPtyPorts ports;
    if (!ports.Plug("ttyUSB0"))
        return run;
    QTemporaryDir folder;
    const QString printouts = folder.path() + QStringLiteral("/printouts");
    TWindowWiring hw = ports.Hardware();
    hw.PrintoutsFolder = printouts;
    auto form = std::make_unique<TForm1>(std::move(hw));
    form->show();
    form->Capture->SetSync([syncMs](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(syncMs));
        return ::fdatasync(fd);
    });
    Spin(3000, [&] { return form->serialPort() && form->serialPort()->IsOpen(); });
    Spin(1000);

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> sentAt;
    std::vector<double> lags;
    QObject::connect(form->Capture, &TReportCapture::Saved, form.get(),
                     [&](const QByteArray &chunk) {
                         const qint64 now = clock.elapsed();
                         for (qsizetype n = chunk.count('\n'); n > 0; --n, ++run.shown) {
                             if (size_t(run.shown) < sentAt.size())
                                 lags.push_back(double(now - sentAt[size_t(run.shown)]));
                         }
                     });
    QTimer device;
    QObject::connect(&device, &QTimer::timeout, form.get(), [&] {
        ports.Feed("ttyUSB0", Line(int(sentAt.size())));
        sentAt.push_back(clock.elapsed());
    });
    device.start(50);
    Spin(seconds * 1000);
    device.stop();
    run.sent = int(sentAt.size());
    // A pty shows a write to its reader a moment later.
    Spin(50);
    QElapsedTimer closing;
    closing.start();
    form.reset();
    run.closeMs = closing.elapsed();

    QByteArray saved;
    for (const QString &name : QDir(printouts).entryList(QDir::Files, QDir::Name)) {
        QFile file(printouts + u'/' + name);
        if (file.open(QIODevice::ReadOnly))
            saved += file.readAll();
    }
    for (int n = 0; n < run.sent; ++n) {
        if (!saved.contains(Line(n)))
            ++run.missing;
    }
    std::sort(lags.begin(), lags.end());
    if (!lags.empty()) {
        run.medianLagMs = lags[lags.size() / 2];
        run.worstLagMs = lags.back();
    }
    return run;
}

void PrintRow(const char *name, const TRun &r, const TRun &base) {
    std::printf("%-24s %9.0f %9.0f   %5.2fx %5.2fx  %6d %6d %8lld %8d\n", name, r.medianLagMs,
                r.worstLagMs, r.medianLagMs / std::max(1.0, base.medianLagMs),
                r.worstLagMs / std::max(1.0, base.worstLagMs), r.sent, r.shown,
                static_cast<long long>(r.closeMs), r.missing);
}

}  // namespace

int main(int argc, char **argv) {
    TScrivetApplication::PrepareEnvironment();
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("The page's lag behind the device and the lines a close loses, slow "
                       "syncs against the plain fdatasync."));
    options.addHelpOption();
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("Length of each run (default 30)."),
                                           QStringLiteral("s"), QStringLiteral("30"));
    const QCommandLineOption syncOption(
        QStringLiteral("sync-ms"),
        QStringLiteral("What each slow sync adds, comma separated (default 300,2000)."),
        QStringLiteral("ms"), QStringLiteral("300,2000"));
    options.addOptions({secondsOption, syncOption});
    options.process(app);
    const int seconds = std::max(1, options.value(secondsOption).toInt());

    const TRun fast = Measure(seconds, 0);
    if (fast.sent == 0) {
        std::fprintf(stderr, "no port\n");
        return 1;
    }
    std::printf("Page lag behind the device, ms (ratio to the plain fdatasync); the close\n");
    std::printf("%-24s %9s %9s   %6s %6s  %6s %6s %8s %8s\n", "disk", "median", "worst", "median",
                "worst", "sent", "shown", "close ms", "missing");
    PrintRow("fdatasync (baseline)", fast, fast);
    std::fflush(stdout);
    for (const QString &each : options.value(syncOption).split(u',', Qt::SkipEmptyParts)) {
        const int syncMs = std::max(0, each.toInt());
        const TRun slow = Measure(seconds, syncMs);
        const QByteArray name = QByteArray::number(syncMs) + " ms more a sync";
        PrintRow(name.constData(), slow, fast);
        std::fflush(stdout);
    }
    return 0;
}
