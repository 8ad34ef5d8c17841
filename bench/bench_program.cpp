// The running program's own figures, each against a baseline measured in the same run:
// (a) CPU while idle with five ports listed and one of them connected, against a bare
//     report view showing the same page (and, for the timer's share, the window with no
//     ports); the web engine's helper processes are counted with the program;
// (b) the time from bytes written at the device end of a pty to the page text showing
//     them, at report sizes of 10 KB, 1 MB and 20 MB, against the view loading the same
//     page whole (the path every chunk took before pages grew in place).
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <dirent.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BlockSerial.h"
#include "FakePorts.h"
#include "PageTemplate.h"
#include "PortList.h"
#include "Printouts.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

QString Marker(const char *tag, int number) {
    return QStringLiteral("%1-%2").arg(QLatin1String(tag)).arg(number, 4, 10, QLatin1Char('0'));
}

// A battery tester's printout as it comes down the line, closed by a line that tells
// this one from every other: the page shows it once the whole printout is there.
QByteArray Printout(const QString &marker) {
    return kBatteryPrintout + marker.toLatin1() + "\r\n";
}

// Runs the event loop for ms, or until done() holds when it is given (checked every 20 ms).
void Spin(int ms, const std::function<bool()> &done = {}) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QTimer check;
    if (done) {
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        check.start(20);
    }
    loop.exec();
}

bool AwaitIdle(TReportView *view, int timeoutMs = 60000) {
    Spin(timeoutMs, [view] { return view->IsIdle(); });
    return view->IsIdle();
}

// ---- CPU accounting ----

double SelfCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct TProcStat {
    pid_t ppid = 0;
    double cpuSeconds = 0;  // utime + stime of all its threads, exited ones included
};

std::optional<TProcStat> ReadProcStat(pid_t pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    // The command name may hold blanks and parentheses: fields resume after the last ')'.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // fields[0] is field 3 (state): ppid is field 4, utime 14, stime 15.
    if (fields.size() < 13)
        return std::nullopt;
    static const double tick = double(::sysconf(_SC_CLK_TCK));
    return TProcStat{pid_t(fields[1].toInt()),
                     (fields[11].toDouble() + fields[12].toDouble()) / tick};
}

// CPU seconds of every process below this one: the web engine's zygote, renderers and
// utility processes. They are never waited for, so RUSAGE_CHILDREN would not see them.
std::map<pid_t, double> DescendantCpu() {
    std::map<pid_t, TProcStat> all;
    if (DIR *proc = ::opendir("/proc")) {
        while (const dirent *entry = ::readdir(proc)) {
            const pid_t pid = pid_t(std::atoi(entry->d_name));
            if (pid > 0) {
                if (const auto stat = ReadProcStat(pid))
                    all[pid] = *stat;
            }
        }
        ::closedir(proc);
    }
    std::map<pid_t, double> below;
    std::vector<pid_t> parents{::getpid()};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (const auto &[pid, stat] : all) {
            if (stat.ppid == parent && below.emplace(pid, stat.cpuSeconds).second)
                parents.push_back(pid);
        }
    }
    return below;
}

struct TIdleFigure {
    double ownPercent = 0;
    double helperPercent = 0;
    int helpers = 0;
    int helpersGone = 0;
    double Total() const { return ownPercent + helperPercent; }
};

// CPU over seconds of an idle event loop, as % of one core.
TIdleFigure MeasureIdle(int seconds) {
    const std::map<pid_t, double> helpersBefore = DescendantCpu();
    const double ownBefore = SelfCpuSeconds();
    const auto start = Clock::now();
    Spin(seconds * 1000);
    const double wall = Ms(Clock::now() - start) / 1000;
    const double own = SelfCpuSeconds() - ownBefore;
    const std::map<pid_t, double> helpersAfter = DescendantCpu();

    TIdleFigure figure;
    double helpers = 0;
    for (const auto &[pid, cpu] : helpersAfter) {
        const auto before = helpersBefore.find(pid);
        helpers += cpu - (before == helpersBefore.end() ? 0 : before->second);
    }
    for (const auto &[pid, cpu] : helpersBefore)
        figure.helpersGone += helpersAfter.count(pid) == 0 ? 1 : 0;
    figure.helpers = int(helpersAfter.size());
    figure.ownPercent = 100 * own / wall;
    figure.helperPercent = 100 * helpers / wall;
    return figure;
}

// ---- Page text ----

// Runs start() and returns when the view has shown a page whose text ends in marker:
// the moment of that page's PageShown. Empty after timeoutMs.
std::optional<Clock::time_point> AwaitText(TReportView *view, const QString &marker,
                                           const std::function<void()> &start,
                                           int timeoutMs = 30000) {
    struct State {
        int shows = 0;
        bool over = false;
        std::optional<Clock::time_point> shownAt;
    };
    const auto state = std::make_shared<State>();
    QEventLoop loop;
    QObject::connect(view, &TReportView::PageShown, &loop, [&loop, view, marker, state] {
        const auto at = Clock::now();
        const int show = ++state->shows;
        // The text of the body's last nodes: the end of the page text, read without
        // walking a report of megabytes.
        view->page()->runJavaScript(
            QStringLiteral("(() => { let text = '', node = document.body.lastChild;"
                           " for (let i = 0; node && i < 40; ++i, node = node.previousSibling)"
                           " text = (node.nodeType === 3 ? node.data : '\\n') + text;"
                           " return text; })()"),
            [&loop, view, marker, state, at, show](const QVariant &text) {
                // A newer page answers for itself; an answer after the wait ended is moot.
                if (state->over || state->shownAt || show != state->shows || !view->IsIdle())
                    return;
                if (text.toString().contains(marker)) {
                    state->shownAt = at;
                    loop.quit();
                }
            });
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    start();
    if (!state->shownAt)
        loop.exec();
    // An answer may still come after this frame is gone: it must not reach the loop.
    state->over = true;
    return state->shownAt;
}

// Start of every run of the poll tick, taken before the tick's own handler runs.
class TTickClock : public QObject {
public:
    explicit TTickClock(QObject *timer) { timer->installEventFilter(this); }
    std::vector<Clock::time_point> Starts;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Timer)
            Starts.push_back(Clock::now());
        return false;
    }
};

struct TSpread {
    double median = 0;
    double worst = 0;
};

TSpread Spread(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.back()};
}

struct TLatencyFigure {
    TSpread showPage;  // the view loading the same page whole
    TSpread endToEnd;  // written at the pty master to the page text showing it
    TSpread tickWait;  // written to the start of the tick that read it
    TSpread tickToPage;
    TSpread tickPeriod;  // between successive ticks, from the timer's events
    int lost = 0;
    qsizetype reportBytes = 0;
};

// Pre-fills the report to about targetBytes of printouts, then measures printouts in
// turn: the first `baselines` once as the same page loaded whole, and each from the
// device end.
TLatencyFigure MeasureLatency(TForm1 &form, const std::function<bool(const QByteArray &)> &send,
                              qsizetype targetBytes, int printouts, int baselines,
                              const char *tag) {
    TReportView *view = form.reportView();
    form.ToolButton4Click();
    // Whole printouts, as many as reach the size, handed over a tick's worth at a time;
    // a report of megabytes a hundred at a time (each call copies the whole report).
    const int batch = targetBytes > (4 << 20) ? 100 : 1;
    for (int i = 0; form.reportHtml().size() < targetBytes;) {
        QByteArray printouts;
        for (const int end = i + batch; i < end; ++i)
            printouts += Printout(Marker("Filler", i));
        form.AppendPrintout(printouts);
    }
    AwaitIdle(view, 600000);

    TLatencyFigure figure;
    figure.reportBytes = form.reportHtml().size();
    TTickClock ticks(form.Timer1);
    // Writes fall evenly over the poll period, as a device's would on average: steps of
    // the golden ratio spread any number of them without clumps.
    auto phase = [](int i) { return int(std::fmod(i * 0.6180339887498949, 1.0) * 500); };
    std::vector<double> showPage, endToEnd, tickWait, tickToPage, tickPeriod;
    for (int i = 0; i < printouts; ++i) {
        Clock::time_point t0;
        if (i < baselines) {
            const QString base = Marker("Direct", i) + u'-' + QLatin1String(tag);
            QByteArray html = form.reportHtml();
            AppendChunkToReport(html, Printout(base));
            const QByteArray page = ComposePage(html);
            if (const auto shown = AwaitText(
                    view, base,
                    [&] {
                        t0 = Clock::now();
                        view->LoadPage(page);
                    },
                    600000))
                showPage.push_back(Ms(*shown - t0));
            AwaitIdle(view, 600000);
            // Back to the report as the window holds it.
            view->ShowPage(ComposePage(form.reportHtml()));
            AwaitIdle(view, 600000);
        }

        Spin(phase(i));
        const QString marker = Marker(tag, i);
        const size_t ticksBefore = ticks.Starts.size();
        const auto shown = AwaitText(view, marker, [&] {
            t0 = Clock::now();
            if (!send(Printout(marker)))
                std::fprintf(stderr, "write to the device end failed\n");
        });
        if (!shown) {
            ++figure.lost;
            continue;
        }
        endToEnd.push_back(Ms(*shown - t0));
        const auto tick =
            std::find_if(ticks.Starts.begin() + qsizetype(ticksBefore), ticks.Starts.end(),
                         [&](Clock::time_point at) { return at >= t0; });
        if (tick != ticks.Starts.end()) {
            tickWait.push_back(Ms(*tick - t0));
            tickToPage.push_back(Ms(*shown - *tick));
        }
        AwaitIdle(view);
    }
    for (size_t k = 1; k < ticks.Starts.size(); ++k)
        tickPeriod.push_back(Ms(ticks.Starts[k] - ticks.Starts[k - 1]));
    figure.showPage = Spread(showPage);
    figure.endToEnd = Spread(endToEnd);
    figure.tickWait = Spread(tickWait);
    figure.tickToPage = Spread(tickToPage);
    figure.tickPeriod = Spread(tickPeriod);
    return figure;
}

// CPU of one poll tick with nothing arriving: the read step with five ports listed.
double IdleTickMicroseconds(TForm1 &form) {
    constexpr int kTicks = 2000;
    const double before = SelfCpuSeconds();
    for (int i = 0; i < kTicks; ++i)
        form.Timer1Timer();
    return (SelfCpuSeconds() - before) * 1e6 / kTicks;
}

bool Connected(const TForm1 &form) {
    return form.serialPort() && form.serialPort()->IsOpen() &&
           form.ToolButton6->text().endsWith(QStringLiteral("Connected OK"));
}

QString Size(qsizetype bytes) {
    return bytes >= 1 << 20 ? QStringLiteral("%1 MB").arg(double(bytes) / (1 << 20), 0, 'f', 2)
                            : QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
}

void PrintLatencyRow(const QString &size, const char *path, const TSpread &spread,
                     const TSpread &base) {
    std::printf("  %-8s %-32s %8.1f %8.1f %8.2fx %8.2fx\n", qPrintable(size), path, spread.median,
                spread.worst, base.median > 0 ? spread.median / base.median : 0,
                base.worst > 0 ? spread.worst / base.worst : 0);
}

}  // namespace

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Idle CPU and byte-to-screen latency of the whole program."));
    options.addHelpOption();
    const QCommandLineOption secondsOption(
        QStringLiteral("seconds"), QStringLiteral("Length of each idle measurement (default 60)."),
        QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption printoutsOption(
        QStringLiteral("printouts"), QStringLiteral("Printouts per report size (default 100)."),
        QStringLiteral("n"), QStringLiteral("100"));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Run one part only: idle or latency."),
                                        QStringLiteral("part"));
    options.addOptions({secondsOption, printoutsOption, onlyOption});
    options.process(app);
    const int seconds = std::max(1, options.value(secondsOption).toInt());
    const int printouts = std::max(1, options.value(printoutsOption).toInt());
    const QString only = options.value(onlyOption);
    constexpr int kSettleMs = 5000;

    TPtyPorts five;
    for (int i = 0; i < 5; ++i)
        five.Plug("ttyUSB" + QByteArray::number(i));
    TPtyPorts none;

    if (only.isEmpty() || only == QLatin1String("idle")) {
        // Baseline: the view alone, showing the start page, with no timer behind it.
        TIdleFigure bare;
        {
            TReportView view;
            view.resize(632, 402);
            view.show();
            view.ShowPage(ComposePlainPage({}));
            AwaitIdle(&view);
            Spin(kSettleMs);
            bare = MeasureIdle(seconds);
        }
        TIdleFigure noPorts;
        {
            TForm1 form(none.Hardware());
            form.show();
            AwaitIdle(form.reportView());
            Spin(kSettleMs);
            noPorts = MeasureIdle(seconds);
        }
        TIdleFigure program;
        double tickUs = 0;
        int listed = 0;
        QByteArray connectedTo;
        {
            TForm1 form(five.Hardware());
            form.show();
            Spin(10000, [&] { return Connected(form) && form.reportView()->IsIdle(); });
            listed = int(form.PopupMenu1->actions().size());
            connectedTo = Connected(form) ? form.serialPort()->DevicePath() : QByteArray("nothing");
            Spin(kSettleMs);
            program = MeasureIdle(seconds);
            tickUs = IdleTickMicroseconds(form);
        }

        std::printf("Idle CPU over %d s, %% of one core (own process + web engine helpers)\n",
                    seconds);
        std::printf("  %-40s %8s %8s %8s %10s\n", "configuration", "own", "helpers", "total",
                    "vs bare");
        auto row = [&](const char *name, const TIdleFigure &f) {
            std::printf("  %-40s %8.3f %8.3f %8.3f %9.2fx   (%d helper processes%s)\n", name,
                        f.ownPercent, f.helperPercent, f.Total(),
                        bare.Total() > 0 ? f.Total() / bare.Total() : 0, f.helpers,
                        f.helpersGone ? ", some exited" : "");
        };
        row("bare report view, same page (baseline)", bare);
        row("window, no ports", noPorts);
        row("window, 5 ports, 1 connected, silent", program);
        std::printf("  ports in the menu: %d; connected to %s\n", listed, connectedTo.constData());
        std::printf("  above baseline: %+.3f points of one core; the tick's share: %+.3f\n",
                    program.Total() - bare.Total(), program.Total() - noPorts.Total());
        std::printf(
            "  one idle tick (5 ports listed, nothing queued): %.1f us of CPU = %.4f %% "
            "of one core at 2 ticks/s\n\n",
            tickUs, tickUs * 2 / 1e4);
        std::fflush(stdout);
    }

    if (only.isEmpty() || only == QLatin1String("latency")) {
        TForm1 form(five.Hardware());
        form.show();
        Spin(10000, [&] { return Connected(form) && form.reportView()->IsIdle(); });
        QByteArray connected;
        for (int i = 0; Connected(form) && i < 5; ++i) {
            const QByteArray entry = "ttyUSB" + QByteArray::number(i);
            if (five.Port(entry) == form.serialPort()->DevicePath())
                connected = entry;
        }
        if (connected.isEmpty()) {
            std::fprintf(stderr, "the window did not connect to a port\n");
            return 1;
        }
        std::printf(
            "Byte-to-screen latency over %d printouts (20 MB: %d), ms "
            "(ratios against a whole load of the same page)\n",
            printouts, std::min(printouts, 10));
        std::printf("  %-8s %-32s %8s %8s %9s %9s\n", "report", "path", "median", "worst",
                    "median x", "worst x");
        struct TSize {
            qsizetype bytes;
            int printouts;
            int baselines;
            const char *tag;
        };
        // A whole load of 20 MB takes many seconds: fewer printouts, two loads as baseline.
        const TSize sizes[] = {{10 * 1024, printouts, printouts, "Ticket10K"},
                               {1024 * 1024, printouts, printouts, "Ticket1M"},
                               {20 * 1024 * 1024, std::min(printouts, 10), 2, "Ticket20M"}};
        for (const TSize &run : sizes) {
            const TLatencyFigure f = MeasureLatency(
                form, [&](const QByteArray &chunk) { return five.Feed(connected, chunk); },
                run.bytes, run.printouts, run.baselines, run.tag);
            const QString size = Size(f.reportBytes);
            PrintLatencyRow(size, "whole load (baseline)", f.showPage, f.showPage);
            PrintLatencyRow(size, "pty write -> page text", f.endToEnd, f.showPage);
            PrintLatencyRow(size, "  of it: write -> tick", f.tickWait, f.showPage);
            PrintLatencyRow(size, "  of it: tick -> page text", f.tickToPage, f.showPage);
            std::printf("  %-8s tick period median %.1f ms, longest %.1f ms\n", qPrintable(size),
                        f.tickPeriod.median, f.tickPeriod.worst);
            if (f.lost)
                std::printf("  %-8s %d printouts never showed\n", qPrintable(size), f.lost);
            std::fflush(stdout);
        }
        std::printf("  (the tick runs every 500 ms: write -> tick is 0..500 ms by design)\n");
    }
    return 0;
}
