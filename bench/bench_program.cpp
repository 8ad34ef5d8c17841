// SPDX-License-Identifier: MIT
// The running program's own figures, each against a baseline measured in the same run:
// (a) CPU while idle with five ports listed and one of them connected, from every thread's
//     schedstat of this process and of the web engine's helper processes, against a bare
//     QWebEngineView idling on the same page (and, for the timer's share, the window with
//     no ports); also one tick timed directly;
// (b) the time from bytes written at the device end of a pty to the page text showing
//     them, at report sizes of 10 KB, 1 MB, 4 MB and 20 MB, lines ended with CR LF and with
//     CR alone, against the view loading the same page whole (the path every chunk took
//     before pages grew in place) and against the same at 10 KB;
// (c) start-up: from the program's start to its window being viewable on the display (the
//     first one mapped, as packaging/startup-time.sh takes it, and the one that stays),
//     against a bare QWebEngineView program given the same start page before it is shown;
// (d) with --only earlier: an earlier printout's window for capture files of 4, 8, 16, 20
//     and 64 MiB, its time to show, the whole program's memory and the window's longest
//     stall, against a bare QWebEngineView in a process of its own given the same page bytes
//     (the same blocks) through a scheme handler, its whole process tree measured alike.
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "BlockSerial.h"
#include "CaptureFolder.h"
#include "EventLoop.h"
#include "FakePorts.h"
#include "PageGrowth.h"
#include "PageShape.h"
#include "PageTemplate.h"
#include "PortList.h"
#include "PrintoutWindow.h"
#include "Printouts.h"
#include "ProcessTree.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"
#include "ScrivetVersion.h"
#include "WindowSize.h"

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

// The same from a device that ends its lines with CR alone: the page is one line.
bool g_crOnly = false;
QByteArray DevicePrintout(const QString &marker) {
    QByteArray printout = Printout(marker);
    return g_crOnly ? printout.replace("\r\n", "\r") : printout;
}

bool AwaitIdle(TReportView *view, int timeoutMs = 60000) {
    Spin(timeoutMs, [view] { return view->IsIdle(); });
    return view->IsIdle();
}

// ---- CPU accounting ----

// Nanoseconds a thread has run: the first field of its schedstat, which the scheduler
// keeps in nanoseconds where /proc/<pid>/stat rounds to 10 ms clock ticks.
std::optional<long long> ThreadRunNs(pid_t pid, pid_t tid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task/%d/schedstat", int(pid), int(tid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char text[128];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return std::nullopt;
    text[n] = '\0';
    return std::strtoll(text, nullptr, 10);
}

struct TThreadRun {
    QByteArray name;
    long long ns = 0;
};
// Run time of every thread of this process and of its helpers, keyed by (process, thread).
struct TCpuSnapshot {
    std::map<std::pair<pid_t, pid_t>, TThreadRun> threads;
    int helpers = 0;
};

void ReadThreads(TCpuSnapshot &snapshot, pid_t pid) {
    const QByteArray task = "/proc/" + QByteArray::number(pid) + "/task";
    for (const pid_t tid : NumericEntries(task.constData())) {
        if (const auto ns = ThreadRunNs(pid, tid)) {
            const QByteArray name =
                ReadSmallFile(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(tid)).trimmed();
            snapshot.threads[{pid, tid}] = {name, *ns};
        }
    }
}

void ReadHelpers(TCpuSnapshot &snapshot) {
    for (const pid_t pid : Descendants()) {
        ++snapshot.helpers;
        ReadThreads(snapshot, pid);
    }
}

double ThreadCpuNs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Counts a timer's ticks and the CPU its handlers take: from the timer event to the end
// of the last slot, which is this one, connected after them.
class TTickMeter : public QObject {
public:
    explicit TTickMeter(QTimer *timer) {
        timer->installEventFilter(this);
        connect(timer, &QTimer::timeout, this, [this] {
            ++Ticks;
            HandlerNs += ThreadCpuNs() - m_start;
        });
    }
    int Ticks = 0;
    double HandlerNs = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Timer)
            m_start = ThreadCpuNs();
        return false;
    }

private:
    double m_start = 0;
};

struct TIdleFigure {
    double seconds = 0;    // wall time measured
    int ticks = 0;         // timer ticks in that time
    double handlerNs = 0;  // of the main thread's, in the ticks' handlers
    long long mainNs = 0;
    long long ownOtherNs = 0;  // the web engine's threads in this process (GPU, network, ...)
    long long rendererNs = 0;
    long long helperOtherNs = 0;  // zygotes and utility processes
    int helpers = 0;
    bool rendererSeen = false;
    int threadsGone = 0;  // threads that ended during the measurement: their last run is lost
    std::vector<TThreadRun> busiest;  // this process's threads, most run first
    long long TotalNs() const { return mainNs + ownOtherNs + rendererNs + helperOtherNs; }
    // Microseconds of CPU a second of wall time.
    double PerSecond(double ns) const { return seconds > 0 ? ns / seconds / 1e3 : 0; }
    // Microseconds of CPU a tick.
    double PerTick(double ns) const { return ticks > 0 ? ns / ticks / 1e3 : 0; }
};

// CPU over seconds of an idle event loop, with the ticks of timer when given. The
// renderer is a zygote's child that keeps the zygote's command line: only its page knows it.
TIdleFigure MeasureIdle(int seconds, qint64 rendererPid, QTimer *timer = nullptr) {
    const std::unique_ptr<TTickMeter> meter(timer ? new TTickMeter(timer) : nullptr);
    // The main thread does the reading: its own count is taken last before the
    // measurement and first after it, so that reading all the others is left out.
    const pid_t self = ::getpid();
    TCpuSnapshot before;
    ReadHelpers(before);
    ReadThreads(before, self);
    before.threads[{self, self}].ns = ThreadRunNs(self, self).value_or(0);
    const auto start = Clock::now();
    Spin(seconds * 1000);
    const long long mainAfter = ThreadRunNs(self, self).value_or(0);
    const double wall = Ms(Clock::now() - start) / 1000;
    TCpuSnapshot after;
    ReadThreads(after, self);
    after.threads[{self, self}].ns = mainAfter;
    ReadHelpers(after);

    TIdleFigure figure;
    figure.seconds = wall;
    if (meter) {
        figure.ticks = meter->Ticks;
        figure.handlerNs = meter->HandlerNs;
    }
    figure.helpers = after.helpers;
    for (const auto &[key, run] : after.threads) {
        const auto was = before.threads.find(key);
        const long long ns = run.ns - (was == before.threads.end() ? 0 : was->second.ns);
        const auto [pid, tid] = key;
        if (pid == self) {
            (tid == pid ? figure.mainNs : figure.ownOtherNs) += ns;
            figure.busiest.push_back({run.name, ns});
        } else {
            figure.rendererSeen |= pid == rendererPid;
            (pid == rendererPid ? figure.rendererNs : figure.helperOtherNs) += ns;
        }
    }
    for (const auto &[key, run] : before.threads)
        figure.threadsGone += after.threads.count(key) == 0 ? 1 : 0;
    std::sort(figure.busiest.begin(), figure.busiest.end(),
              [](const TThreadRun &a, const TThreadRun &b) { return a.ns > b.ns; });
    return figure;
}

// CPU of the calling thread per call of f, in microseconds, over calls calls.
double MicrosecondsPerCall(int calls, const std::function<void()> &f) {
    const double before = ThreadCpuNs();
    for (int i = 0; i < calls; ++i)
        f();
    return (ThreadCpuNs() - before) / 1e3 / calls;
}

// The floor under any poll on this machine: a plain thread, no event loop, sleeping to
// each 500 ms mark over seconds, its own run time a wakeup from its schedstat like every
// other figure here. Every other wakeup it runs one of works in turn and times it with
// the thread's CPU clock: that is the work's cost after 500 ms of sleep, with cold caches,
// as a tick meets it.
struct TWakeFloor {
    int wakeups = 0;
    double usPerWakeup = 0;      // the wakeups that did nothing
    std::vector<double> workUs;  // each work's CPU a call
};

TWakeFloor MeasureWakeFloor(int seconds, const std::vector<std::function<void()>> &works = {}) {
    TWakeFloor floor;
    std::thread sleeper([&floor, &works, seconds] {
        const auto tid = pid_t(::syscall(SYS_gettid));
        std::vector<double> workNs(works.size());
        std::vector<int> calls(works.size());
        long long idleNs = 0;
        int idle = 0;
        timespec at{};
        ::clock_gettime(CLOCK_MONOTONIC, &at);
        long long last = ThreadRunNs(::getpid(), tid).value_or(0);
        for (int i = 0; i < seconds * 2; ++i) {
            at.tv_nsec += 500'000'000;
            if (at.tv_nsec >= 1'000'000'000) {
                at.tv_nsec -= 1'000'000'000;
                ++at.tv_sec;
            }
            while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
            }
            ++floor.wakeups;
            if (i % 2 == 1 && !works.empty()) {
                const size_t k = size_t(i / 2) % works.size();
                const double start = ThreadCpuNs();
                works[k]();
                workNs[k] += ThreadCpuNs() - start;
                ++calls[k];
                last = ThreadRunNs(::getpid(), tid).value_or(0);
                continue;
            }
            // From the end of the last reading to this one: one sleep and one wakeup.
            const long long now = ThreadRunNs(::getpid(), tid).value_or(0);
            idleNs += now - last;
            ++idle;
            last = now;
        }
        floor.usPerWakeup = idle ? double(idleNs) / 1e3 / idle : 0;
        for (size_t k = 0; k < works.size(); ++k)
            floor.workUs.push_back(calls[k] ? workNs[k] / 1e3 / calls[k] : 0);
    });
    sleeper.join();
    return floor;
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
                           " text = (node.nodeType === 3 ? node.data.slice(-4000) : '\\n') + text;"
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
        QByteArray filler;
        for (const int end = i + batch; i < end; ++i)
            filler += DevicePrintout(Marker("Filler", i));
        form.AppendPrintout(filler);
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
            AppendChunkToReport(html, DevicePrintout(base));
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
            if (!send(DevicePrintout(marker)))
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

// ---- start-up ----

constexpr char kBareTitle[] = "bare view";

// The baseline's own process: a plain QApplication and QWebEngineView with the start page,
// nothing of the program's. Given the page before it is shown, its window is made once;
// shown first, its first window is mapped before the engine starts, and destroyed and
// made again when the page adds its render widget.
int RunBareView(int argc, char **argv, bool shownFirst) {
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setWindowTitle(QLatin1String(kBareTitle));
    view.resize(640, 480);
    if (shownFirst)
        view.show();
    view.setContent(ComposePlainPage({}), QStringLiteral("text/html;charset=windows-1252"));
    view.show();
    return app.exec();
}

// A client of its own on the display, which looks for a viewable top-level window by name.
class TWindowWatch {
public:
    TWindowWatch() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~TWindowWatch() { xcb_disconnect(m_c); }
    TWindowWatch(const TWindowWatch &) = delete;
    TWindowWatch &operator=(const TWindowWatch &) = delete;

    bool Ready() const { return !xcb_connection_has_error(m_c); }

    // The viewable top-level windows named title.
    std::vector<xcb_window_t> Viewable(const QByteArray &title) {
        std::vector<xcb_window_t> found;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, root), nullptr);
        if (!tree)
            return found;
        const xcb_window_t *windows = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        std::vector<xcb_get_window_attributes_cookie_t> states;
        std::vector<xcb_get_property_cookie_t> names;
        for (int i = 0; i < count; ++i) {
            states.push_back(xcb_get_window_attributes(m_c, windows[i]));
            names.push_back(xcb_get_property(m_c, false, windows[i], XCB_ATOM_WM_NAME,
                                             XCB_GET_PROPERTY_TYPE_ANY, 0, 64));
        }
        for (int i = 0; i < count; ++i) {
            xcb_get_window_attributes_reply_t *state =
                xcb_get_window_attributes_reply(m_c, states[size_t(i)], nullptr);
            xcb_get_property_reply_t *name = xcb_get_property_reply(m_c, names[size_t(i)], nullptr);
            if (state && name && state->map_state == XCB_MAP_STATE_VIEWABLE &&
                QByteArray(static_cast<const char *>(xcb_get_property_value(name)),
                           xcb_get_property_value_length(name)) == title)
                found.push_back(windows[i]);
            std::free(state);
            std::free(name);
        }
        std::free(tree);
        return found;
    }

private:
    xcb_connection_t *m_c;
};

struct TStartFigure {
    double first = -1;    // ms to the first window viewable, as startup-time.sh takes it
    double lasting = -1;  // ms to the window that is still there a second later
};

// Starts program and looks for its windows named title every 5 ms, until a second after
// the first one showed (at most a minute); then ends the process.
TStartFigure StartToWindow(TWindowWatch &watch, const QString &program, const QStringList &args,
                           const QByteArray &title) {
    QProcess child;
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    TStartFigure figure;
    std::map<xcb_window_t, double> seen;
    const auto start = Clock::now();
    child.start(program, args);
    while (child.state() != QProcess::NotRunning) {
        const double now = Ms(Clock::now() - start);
        if (now > 60000 || (figure.first >= 0 && now > figure.first + 1000))
            break;
        for (const xcb_window_t window : watch.Viewable(title)) {
            seen.emplace(window, now);
            if (figure.first < 0)
                figure.first = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        child.waitForFinished(0);
    }
    for (const xcb_window_t window : watch.Viewable(title)) {
        if (const auto at = seen.find(window); at != seen.end())
            figure.lasting = figure.lasting < 0 ? at->second : std::min(figure.lasting, at->second);
    }
    child.terminate();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(10000);
    }
    return figure;
}

int BenchStartup(const QString &program, int runs) {
    TWindowWatch watch;
    if (!watch.Ready()) {
        std::fprintf(stderr, "no X display to watch\n");
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    const QByteArray title = "Scrivet v" SCRIVET_VERSION "PR";
    struct TRow {
        const char *name;
        QString program;
        QStringList args;
        QByteArray title;
        std::vector<double> first, lasting;
    };
    TRow rows[] = {
        {"bare QWebEngineView, page set, then shown (baseline)",
         self,
         {QStringLiteral("--bare-view")},
         kBareTitle,
         {},
         {}},
        {"bare QWebEngineView shown before its page",
         self,
         {QStringLiteral("--bare-view-shown-first")},
         kBareTitle,
         {},
         {}},
        {"the program", program, {}, title, {}, {}},
    };
    // One run of each first, not counted: the files come into the cache. Then in turn.
    for (int run = -1; run < runs; ++run) {
        for (TRow &row : rows) {
            const TStartFigure figure = StartToWindow(watch, row.program, row.args, row.title);
            if (figure.first < 0 || figure.lasting < 0) {
                std::fprintf(stderr, "%s: no window stayed\n", row.name);
                return 1;
            }
            if (run >= 0) {
                row.first.push_back(figure.first);
                row.lasting.push_back(figure.lasting);
            }
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double base = median(rows[0].first);
    std::printf(
        "Start-up, ms from the start to the window viewable, median of %d runs each, taken in "
        "turn (%s)\n  %-52s %8s %8s %8s %8s\n",
        runs, qPrintable(program), "process", "first", "x bare", "lasting", "x bare");
    for (const TRow &row : rows) {
        const double first = median(row.first), lasting = median(row.lasting);
        std::printf("  %-52s %8.0f %7.2fx %8.0f %7.2fx\n", row.name, first, first / base, lasting,
                    lasting / base);
    }
    std::printf(
        "  first: the first window mapped, as packaging/startup-time.sh takes it; lasting: the "
        "window still there a second later (a window made twice maps one that goes);\n"
        "  target: the program within 1.15x the baseline\n\n");
    std::fflush(stdout);
    return 0;
}

// ---- An earlier printout ----

constexpr char kBareScheme[] = "bare";

// The bare view's page, served from memory as the program serves its own, and let go once
// handed to the browser.
class TBarePages : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    QByteArray page;

    void requestStarted(QWebEngineUrlRequestJob *job) override {
        auto *buffer = new QBuffer(job);
        buffer->setData(std::exchange(page, {}));
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html; charset=windows-1252"), buffer);
    }
};

// The baseline's own process for an earlier printout: a bare QWebEngineView of the printout
// window's size, on an off-the-record profile as the program's, nothing of the program's
// scripts. It says "idle" once its empty page is shown; a line on its standard input then
// loads the page in the file named, and it says "loaded" once that has loaded. The end of
// its input ends it.
int RunBarePage(int argc, char **argv) {
    QWebEngineUrlScheme scheme(kBareScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    QWebEngineProfile profile;
    TBarePages pages;
    profile.installUrlSchemeHandler(kBareScheme, &pages);
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    view.setWindowTitle(QLatin1String(kBareTitle));
    view.resize(FirstWindowSize(view.screen()->availableGeometry().size()));
    bool empty = true;
    QObject::connect(view.page(), &QWebEnginePage::loadFinished, &view, [&empty] {
        std::printf("%s\n", std::exchange(empty, false) ? "idle" : "loaded");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &view, [&] {
        char line[64];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            pages.page = file.readAll();
        QUrl url;
        url.setScheme(QLatin1String(kBareScheme));
        url.setPath(QStringLiteral("/page"));
        view.load(url);
    });
    view.setContent(ComposePlainPage({}), QStringLiteral("text/html;charset=windows-1252"));
    view.show();
    return app.exec();
}

// Where a tree's memory is, in MB: the root process, then the engine's processes below it
// by their kind, as their command lines say: the renderers, forked from a zygote, keep its
// command line and count as "zygote".
QString TreeBreakdown(pid_t root) {
    std::map<QByteArray, qint64> kinds;
    for (const pid_t pid : Descendants(root)) {
        QByteArray kind = "other";
        for (const QByteArray &arg :
             ReadSmallFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0'))
            if (arg.startsWith("--type="))
                kind = arg.mid(7);
        kinds[kind] += ProcessPssBytes(pid);
    }
    QString text = QStringLiteral("own %1").arg(double(ProcessPssBytes(root)) / 1e6, 0, 'f', 0);
    for (const auto &[kind, bytes] : kinds)
        text +=
            QStringLiteral(", %1 %2").arg(QLatin1String(kind)).arg(double(bytes) / 1e6, 0, 'f', 0);
    return text;
}

// Memory of a whole process tree (PSS), in bytes: at rest before the page, at its highest
// while it loads and for a second after (sampled every 200 ms), a second after it has shown,
// and 3 s later still, after the program's collection; and where it is then.
struct TPageMemory {
    qint64 idle = 0;
    qint64 highest = 0;
    qint64 shown = 0;
    qint64 settled = 0;
    // The same without the files mapped (ProcessPssBytes): before and 3 s later.
    qint64 idleAnon = 0;
    qint64 settledAnon = 0;
    double seconds = 0;
    QString where;
};

// Measures the tree below root while load() starts a page and until shown() holds, as above.
TPageMemory MeasurePageMemory(pid_t root, const std::function<void()> &load,
                              const std::function<bool()> &shown) {
    const auto memory = [root] { return TreeResidentBytes(root); };
    TPageMemory figure;
    figure.idleAnon = TreeResidentBytes(root, true);
    figure.idle = memory();
    figure.highest = figure.idle;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout,
                     [&] { figure.highest = std::max(figure.highest, memory()); });
    sample.start(200);
    const auto start = Clock::now();
    load();
    Spin(1200000, shown);
    figure.seconds = Ms(Clock::now() - start) / 1000;
    Spin(1000);
    figure.shown = memory();
    figure.highest = std::max(figure.highest, figure.shown);
    sample.stop();
    Spin(3000);
    figure.settled = memory();
    figure.settledAnon = TreeResidentBytes(root, true);
    figure.where = TreeBreakdown(root);
    return figure;
}

// The bare view's figure for the page in the file at path.
std::optional<TPageMemory> MeasureBarePage(const QString &path) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The engine's account of its set-up, which the program's own process has told once.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("qt.webenginecontext.info=false"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-page"), path});
    QByteArray said;
    const auto says = [&](const char *word) {
        said += child.readAllStandardOutput();
        return said.contains(word);
    };
    if (!child.waitForStarted(10000) || !Spin(60000, [&] { return says("idle"); }))
        return std::nullopt;
    Spin(2000);
    const pid_t pid = pid_t(child.processId());
    const TPageMemory figure = MeasurePageMemory(
        pid, [&child] { child.write("load\n"); }, [&] { return says("loaded"); });
    child.closeWriteChannel();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(10000);
    }
    if (!said.contains("loaded"))
        return std::nullopt;
    return figure;
}

// An earlier printout's window shown for capture files of 4, 8, 16, 20 and 64 MiB (opened in
// parts over the page's bound): the time until its page is shown, the whole program's memory
// (this process and the engine's below it) before, at its highest meanwhile, once shown and
// settled, and the window thread's longest stall (between two turns of a 10 ms timer). Then
// the same page's bytes as the program served them (in the same blocks) in a bare view of a
// process of its own, measured alike. The program's idle figure is an empty printout's window.
int MeasureEarlierPrintouts() {
    std::printf("An earlier printout shown in its window, against a bare view of the same page:\n");
    const QTemporaryDir pages;
    const QString pagePath = pages.filePath(QStringLiteral("page.html"));
    const QString capturePath = pages.filePath(QStringLiteral("capture.txt"));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const auto shownIn = [](TPrintoutWindow *window) {
        return [window] {
            return !window->reportView()->ShownPage().isEmpty() && window->reportView()->IsIdle();
        };
    };
    qint64 emptyWindow = 0;
    {
        auto *window = new TPrintoutWindow(QStringLiteral("earlier"), {});
        window->show();
        Spin(60000, [window] { return window->reportView()->IsIdle(); });
        Spin(3000);
        emptyWindow = ProgramResidentBytes();
        delete window;
        Spin(3000);
    }
    struct TRow {
        qsizetype mib;
        TPageMemory program;
        TPageMemory bare;
        qsizetype pageBytes;
    };
    std::vector<TRow> rows;
    for (const qsizetype mib : {4, 8, 16, 20, 64}) {
        {
            QByteArray bytes;
            for (int i = 0; bytes.size() < mib * 1024 * 1024; ++i)
                bytes += Printout(Marker("Earlier", i));
            bytes.truncate(mib * 1024 * 1024);
            if (!write(capturePath, bytes)) {
                std::fprintf(stderr, "could not write the capture file\n");
                return 1;
            }
        }
        Spin(2000);
        double stall = 0;
        auto last = Clock::now();
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const auto now = Clock::now();
            stall = std::max(stall, Ms(now - last));
            last = now;
        });
        beat.start(10);
        TPrintoutWindow *window = nullptr;
        // As the dialog opens it: the file read, then its window.
        const TPageMemory program = MeasurePageMemory(
            ::getpid(),
            [&] {
                window =
                    new TPrintoutWindow(QStringLiteral("earlier"), ReadCapture(capturePath).bytes);
                window->show();
            },
            [&] { return window && shownIn(window)(); });
        beat.stop();
        const QByteArray page = window->reportView()->ShownPage();
        // The part before it (Ctrl+Page Up), which loads off screen over the shown one.
        std::optional<TPageMemory> previous;
        if (window->PartCount() > 1) {
            const QByteArray lastPart = page;
            previous = MeasurePageMemory(
                ::getpid(), [window] { window->ShowPart(window->Part() - 1); },
                [&] { return window->reportView()->ShownPage() != lastPart && shownIn(window)(); });
        }
        delete window;
        if (!write(pagePath, WithLinesInBlocks(page, ScanPage(page)))) {
            std::fprintf(stderr, "could not write the page for the bare view\n");
            return 1;
        }
        Spin(3000);
        const std::optional<TPageMemory> bare = MeasureBarePage(pagePath);
        if (!bare) {
            std::fprintf(stderr, "the bare view did not show the page\n");
            return 1;
        }
        std::printf(
            "  %3lld MiB: page %5.1f MiB; shown in %5.1f s (bare %5.1f s); longest stall %4.0f "
            "ms\n    program MB: before %5.0f, at most %5.0f, once shown %5.0f, 3 s later %5.0f\n"
            "    bare    MB: before %5.0f, at most %5.0f, once shown %5.0f, 3 s later %5.0f\n"
            "    program / bare: at most %.2fx, 3 s later %.2fx; above before, 3 s later: "
            "%.0f MB / %.0f MB = %.2fx\n",
            qlonglong(mib), double(page.size()) / (1 << 20), program.seconds, bare->seconds, stall,
            program.idle / 1e6, program.highest / 1e6, program.shown / 1e6, program.settled / 1e6,
            bare->idle / 1e6, bare->highest / 1e6, bare->shown / 1e6, bare->settled / 1e6,
            double(program.highest) / double(bare->highest),
            double(program.settled) / double(bare->settled), (program.settled - program.idle) / 1e6,
            (bare->settled - bare->idle) / 1e6,
            double(program.settled - program.idle) / double(bare->settled - bare->idle));
        std::printf("    3 s later, MB: program %s; bare %s\n", qPrintable(program.where),
                    qPrintable(bare->where));
        std::printf(
            "    without files mapped, MB: program %.0f before, %.0f 3 s later; bare %.0f "
            "before, %.0f 3 s later: %.2fx\n",
            program.idleAnon / 1e6, program.settledAnon / 1e6, bare->idleAnon / 1e6,
            bare->settledAnon / 1e6, double(program.settledAnon) / double(bare->settledAnon));
        if (previous)
            std::printf(
                "    the part before, MB: at most %5.0f, once shown %5.0f, 3 s later %5.0f: "
                "%.2fx and %.2fx the bare view's last part\n",
                previous->highest / 1e6, previous->shown / 1e6, previous->settled / 1e6,
                double(previous->highest) / double(bare->highest),
                double(previous->settled) / double(bare->settled));
        std::fflush(stdout);
        rows.push_back({mib, program, *bare, page.size()});
    }
    std::printf(
        "  the program with an empty printout's window: %.0f MB\n"
        "  MB, 3 s later (settled) and at most; target: settled, the program within 1.2x the "
        "bare view\n  %8s %8s %8s %8s %8s %9s %9s %9s\n",
        emptyWindow / 1e6, "file", "program", "at most", "bare", "at most", "settled x",
        "at most x", "no files x");
    for (const TRow &row : rows)
        std::printf("  %4lld MiB %8.0f %8.0f %8.0f %8.0f %8.2fx %8.2fx %8.2fx%s\n",
                    qlonglong(row.mib), row.program.settled / 1e6, row.program.highest / 1e6,
                    row.bare.settled / 1e6, row.bare.highest / 1e6,
                    double(row.program.settled) / double(row.bare.settled),
                    double(row.program.highest) / double(row.bare.highest),
                    double(row.program.settledAnon) / double(row.bare.settledAnon),
                    row.program.settled * 5 <= row.bare.settled * 6 ? "" : "  (over 1.2x)");
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--bare-view") == 0)
        return RunBareView(argc, argv, false);
    if (argc == 2 && std::strcmp(argv[1], "--bare-view-shown-first") == 0)
        return RunBareView(argc, argv, true);
    if (argc == 3 && std::strcmp(argv[1], "--bare-page") == 0)
        return RunBarePage(argc, argv);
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
    const QCommandLineOption onlyOption(
        QStringLiteral("only"),
        QStringLiteral("Run one part only: idle, latency, startup or earlier."),
        QStringLiteral("part"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Start-ups of each process (default 10)."),
                                        QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption programOption(
        QStringLiteral("program"),
        QStringLiteral("The program whose start-up is measured (default: the build's scrivet)."),
        QStringLiteral("path"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/../scrivet"));
    options.addOptions({secondsOption, printoutsOption, onlyOption, runsOption, programOption});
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
        // Baseline: a bare web view idling on the same start page, with no timer behind it;
        // then the same view with an empty timer at the poll period, which is what any
        // tick costs before it does anything.
        TIdleFigure bare;
        TIdleFigure emptyTimer;
        {
            QWebEngineView view;
            view.resize(632, 402);
            view.show();
            bool loaded = false;
            QObject::connect(&view, &QWebEngineView::loadFinished, &view,
                             [&loaded] { loaded = true; });
            view.setContent(ComposePlainPage({}), QStringLiteral("text/html;charset=windows-1252"));
            Spin(60000, [&loaded] { return loaded; });
            Spin(kSettleMs);
            bare = MeasureIdle(seconds, view.page()->renderProcessPid());
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, &view, [] {});
            timer.start(500);
            emptyTimer = MeasureIdle(seconds, view.page()->renderProcessPid(), &timer);
        }
        TIdleFigure noPorts;
        {
            TForm1 form(none.Hardware());
            form.show();
            AwaitIdle(form.reportView());
            Spin(kSettleMs);
            noPorts =
                MeasureIdle(seconds, form.reportView()->page()->renderProcessPid(), form.Timer1);
        }
        TIdleFigure program;
        double tickUs = 0;
        double listUs = 0;
        int listed = 0;
        QByteArray connectedTo;
        {
            const TWindowWiring hardware = five.Hardware();
            TForm1 form(hardware);
            form.show();
            Spin(10000, [&] { return Connected(form) && form.reportView()->IsIdle(); });
            listed = int(form.PopupMenu1->actions().size());
            connectedTo = Connected(form) ? form.serialPort()->DevicePath() : QByteArray("nothing");
            Spin(kSettleMs);
            program =
                MeasureIdle(seconds, form.reportView()->page()->renderProcessPid(), form.Timer1);
            constexpr int kCalls = 5000;
            form.Timer1->stop();
            tickUs = MicrosecondsPerCall(kCalls, [&form] { form.Timer1Timer(); });
            listUs = MicrosecondsPerCall(kCalls, [&hardware] { hardware.ListSerialPorts(); });
        }
        // The port list of this machine's own /sys, as the program reads it.
        const TSysfsPortLister machine;
        const int machinePorts = int(machine.PortNames().size());
        const double machineListUs =
            MicrosecondsPerCall(2000, [&machine] { machine.ListSerialPorts(); });
        // The same reads after 500 ms of sleep each, from a plain thread.
        const TWindowWiring fiveHardware = five.Hardware();
        const TWakeFloor floor =
            MeasureWakeFloor(seconds, {[&fiveHardware] { fiveHardware.ListSerialPorts(); },
                                       [&machine] { machine.ListSerialPorts(); }});

        std::printf(
            "Idle CPU over %d s each, us of CPU a second (from every thread's schedstat: this "
            "process and the web engine's helper processes)\n",
            seconds);
        std::printf("  %-44s %7s %7s %7s %8s %7s %7s %5s %8s %8s\n", "configuration", "total",
                    "vs bare", "main", "engine", "render", "helpers", "ticks", "per tick",
                    "handler");
        const double base = bare.PerSecond(bare.TotalNs());
        auto row = [&](const char *name, const TIdleFigure &f) {
            const double total = f.PerSecond(f.TotalNs());
            std::printf("  %-44s %7.1f %6.2fx %7.1f %8.1f %7.1f %7.1f %5d ", name, total,
                        base > 0 ? total / base : 0, f.PerSecond(f.mainNs),
                        f.PerSecond(f.ownOtherNs), f.PerSecond(f.rendererNs),
                        f.PerSecond(f.helperOtherNs), f.ticks);
            if (f.ticks)
                std::printf("%8.1f %8.1f", f.PerTick(f.TotalNs()), f.PerTick(f.handlerNs));
            else
                std::printf("%8s %8s", "-", "-");
            std::printf("   (%d helpers%s%s)\n", f.helpers, f.rendererSeen ? "" : ", no renderer",
                        f.threadsGone ? ", some threads ended" : "");
        };
        row("bare QWebEngineView, same page (baseline)", bare);
        row("the same with an empty 500 ms timer", emptyTimer);
        row("window, no ports", noPorts);
        row("window, 5 ports, 1 connected, silent", program);
        std::printf("  ports in the menu: %d; connected to %s\n", listed, connectedTo.constData());
        const double above = program.PerSecond(program.TotalNs()) - base;
        std::printf(
            "  5 ports above the baseline: %+.1f us a second, %+.1f us a tick; above the "
            "empty timer: %+.1f us a tick\n",
            above, program.ticks ? above * program.seconds / program.ticks : 0,
            program.PerTick(program.TotalNs()) - emptyTimer.PerTick(emptyTimer.TotalNs()));
        const double tick = program.PerSecond(program.TotalNs()) / 2;
        std::printf(
            "  a tick, all the program's CPU a second / 2 (5 ports): %.1f us, %.2fx the bare "
            "view's CPU a second / 2 (%.1f us); target at most 100 us\n",
            tick, base > 0 ? 2 * tick / base : 0, base / 2);
        std::printf(
            "  floor: a plain thread sleeping to each 500 ms mark, no event loop, no work: "
            "%.1f us of CPU a wakeup (%d wakeups); after such a wakeup one port list read "
            "costs %.1f us (5 ports) and %.1f us (this machine's /sys)\n",
            floor.usPerWakeup, floor.wakeups, floor.workUs.at(0), floor.workUs.at(1));
        std::printf("  busiest threads of this process (5 ports), us a second:");
        for (size_t k = 0; k < std::min<size_t>(4, program.busiest.size()); ++k)
            std::printf("%s %s %.1f", k ? "," : "", program.busiest[k].name.constData(),
                        program.PerSecond(double(program.busiest[k].ns)));
        std::printf(
            "\n  one tick called in a loop (5 ports listed, nothing queued): %.1f us; one "
            "port list read: %.1f us; of this machine's /sys (%d ports): %.1f us\n\n",
            tickUs, listUs, machinePorts, machineListUs);
        std::fflush(stdout);
    }

    if (only == QLatin1String("earlier")) {
        return MeasureEarlierPrintouts();
    }

    if (only.isEmpty() || only == QLatin1String("startup")) {
        if (const int failed = BenchStartup(options.value(programOption),
                                            std::max(1, options.value(runsOption).toInt())))
            return failed;
    }

    if (only.isEmpty() || only == QLatin1String("latency")) {
        // As main() wires it, every report kept on disk as it arrives: here in a folder of
        // this run's own, on the file system of the user's data folder.
        TWindowWiring latencyHardware = five.Hardware();
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QDir().mkpath(data);
        const QTemporaryDir captures(data + QStringLiteral("/scrivet-bench-XXXXXX"));
        latencyHardware.PrintoutsFolder = captures.path();
        TForm1 form(std::move(latencyHardware));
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
        // A whole load of 4 and 20 MB takes seconds: two loads as baseline, and at 20 MB fewer
        // printouts. Each size for lines ended with CR LF, then with CR alone (one line).
        const TSize sizes[] = {{10 * 1024, printouts, printouts, "Ticket10K"},
                               {1024 * 1024, printouts, printouts, "Ticket1M"},
                               {4 * 1024 * 1024, printouts, 2, "Ticket4M"},
                               {20 * 1024 * 1024, std::min(printouts, 10), 2, "Ticket20M"}};
        for (const TSize &run : sizes) {
            for (const bool crOnly : {false, true}) {
                g_crOnly = crOnly;
                const TLatencyFigure f = MeasureLatency(
                    form, [&](const QByteArray &chunk) { return five.Feed(connected, chunk); },
                    run.bytes, run.printouts, run.baselines, run.tag);
                const QString size =
                    Size(f.reportBytes) + (crOnly ? QStringLiteral(" CR") : QString());
                static TLatencyFigure smallest[2];
                if (run.bytes == sizes[0].bytes)
                    smallest[crOnly] = f;
                std::printf("  %-8s %-32s %8.1f %8.1f %8.2fx %8.2fx   (against 10 KB)\n",
                            qPrintable(size), "pty write -> page text", f.endToEnd.median,
                            f.endToEnd.worst, f.endToEnd.median / smallest[crOnly].endToEnd.median,
                            f.endToEnd.worst / smallest[crOnly].endToEnd.worst);
                std::printf("  %-8s %-32s %8.1f %8.1f %8.2fx %8.2fx   (against 10 KB)\n",
                            qPrintable(size), "  of it: tick -> page text", f.tickToPage.median,
                            f.tickToPage.worst,
                            f.tickToPage.median / smallest[crOnly].tickToPage.median,
                            f.tickToPage.worst / smallest[crOnly].tickToPage.worst);
                PrintLatencyRow(size, "whole load (baseline)", f.showPage, f.showPage);
                PrintLatencyRow(size, "pty write -> page text", f.endToEnd, f.showPage);
                PrintLatencyRow(size, "  of it: write -> tick", f.tickWait, f.showPage);
                PrintLatencyRow(size, "  of it: tick -> page text", f.tickToPage, f.showPage);
                std::printf("  %-8s tick period median %.1f ms, longest %.1f ms\n",
                            qPrintable(size), f.tickPeriod.median, f.tickPeriod.worst);
                if (f.lost)
                    std::printf("  %-8s %d printouts never showed\n", qPrintable(size), f.lost);
                std::fflush(stdout);
            }
        }
        std::printf("  (the tick runs every 500 ms: write -> tick is 0..500 ms by design)\n");
    }
    return 0;
}
