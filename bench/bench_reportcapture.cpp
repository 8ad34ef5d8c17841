// SPDX-License-Identifier: MIT
// How long the window takes to answer while printout arrives and the capture file's
// syncs are slow: the real window (TForm1 on a pty port, its own 500 ms tick, the report
// kept in a folder of its own) takes a line every 40 ms; a probe thread asks the window's
// thread something every 10 ms (a queued call, as an accessibility query or a key press
// reaches it) and the time until it runs is the answer time. Each fdatasync slowed by
// --sync-ms (default 300) against the plain fdatasync, in the same run.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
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

using Clock = std::chrono::steady_clock;

struct TSpread {
    double median = 0;
    double p90 = 0;
    double worst = 0;
    size_t count = 0;
    qsizetype lines = 0;
};

// The answer times over seconds of printout, with each sync taking syncMs more.
TSpread Measure(int seconds, int syncMs) {
    TPtyPorts ports;
    if (!ports.Plug("ttyUSB0"))
        return {};
    QTemporaryDir folder;
    TWindowWiring hw = ports.Hardware();
    hw.PrintoutsFolder = folder.path() + QStringLiteral("/printouts");
    TForm1 form(std::move(hw));
    form.show();
    form.Capture->SetSync([syncMs](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(syncMs));
        return ::fdatasync(fd);
    });
    // Connected and the start page settled before anything is measured.
    Spin(3000, [&] { return form.serialPort() && form.serialPort()->IsOpen(); });
    Spin(1000);

    int next = 0;
    QTimer device;
    QObject::connect(&device, &QTimer::timeout, &form, [&] {
        ports.Feed("ttyUSB0", QByteArray::number(next++).rightJustified(6, '0') +
                                  " Measured:  612 A EN   R = 4.52 mOhm\r\n");
    });
    device.start(40);

    std::vector<double> answers;
    std::atomic<bool> stop = false;
    std::thread probe([&] {
        while (!stop) {
            const Clock::time_point asked = Clock::now();
            QMetaObject::invokeMethod(
                &form,
                [&answers, asked] {
                    answers.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    Spin(seconds * 1000);
    stop = true;
    probe.join();
    device.stop();
    // The probe's last questions are answered before the window goes.
    Spin(500);

    TSpread spread;
    spread.lines = form.reportHtml().count("<br>");
    std::sort(answers.begin(), answers.end());
    if (answers.empty())
        return spread;
    spread.count = answers.size();
    spread.median = answers[answers.size() / 2];
    spread.p90 = answers[answers.size() * 9 / 10];
    spread.worst = answers.back();
    return spread;
}

void PrintRow(const char *name, const TSpread &s, const TSpread &base) {
    std::printf("%-22s %8.1f %8.1f %8.1f   %5.2fx %5.2fx %5.2fx  %6zu %6lld\n", name, s.median,
                s.p90, s.worst, s.median / base.median, s.p90 / base.p90, s.worst / base.worst,
                s.count, static_cast<long long>(s.lines));
}

}  // namespace

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("The window's answer time while printout arrives, slow syncs against "
                       "fast ones."));
    options.addHelpOption();
    const QCommandLineOption secondsOption(QStringLiteral("seconds"),
                                           QStringLiteral("Length of each run (default 20)."),
                                           QStringLiteral("s"), QStringLiteral("20"));
    const QCommandLineOption syncOption(QStringLiteral("sync-ms"),
                                        QStringLiteral("What each slow sync adds (default 300)."),
                                        QStringLiteral("ms"), QStringLiteral("300"));
    options.addOptions({secondsOption, syncOption});
    options.process(app);
    const int seconds = std::max(1, options.value(secondsOption).toInt());
    const int syncMs = std::max(0, options.value(syncOption).toInt());

    const TSpread fast = Measure(seconds, 0);
    const TSpread slow = Measure(seconds, syncMs);
    if (fast.count == 0 || slow.count == 0) {
        std::fprintf(stderr, "no answers measured\n");
        return 1;
    }
    std::printf(
        "Answer time of the window's thread while printout arrives, ms (ratio to the "
        "plain fdatasync)\n");
    std::printf("%-22s %8s %8s %8s   %6s %6s %6s  %6s %6s\n", "disk", "median", "90 %", "worst",
                "median", "90 %", "worst", "asks", "lines");
    PrintRow("fdatasync (baseline)", fast, fast);
    const QByteArray slowName = QByteArray::number(syncMs) + " ms more a sync";
    PrintRow(slowName.constData(), slow, fast);
    return 0;
}
