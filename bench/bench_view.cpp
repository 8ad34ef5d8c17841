// SPDX-License-Identifier: MIT
// Report view timings, each against a baseline measured in the same run:
//  - ShowPage of 10 KB, 1 MB and 4 MB pages against the view loading the same bytes from a file;
//  - a page grown by one line, shown in place, against a whole load of the same page, at
//    10 KB, 1 MB and 20 MB; the heap that 1,000 chunks of about 100 bytes on the logo page
//    leave behind, in place against whole loads;
//  - a page grown by one line at 10 KB, 1 MB, 4 MB and 20 MB, lines ending with CR LF and
//    with CR alone, against the same at 10 KB (alone: --growth-by-size);
//  - opening the print preview (all pages rendered) of 1, 10 and 50 pages;
//  - start-up to the start page shown, TReportView against a bare QWebEngineView with setHtml
//    (fresh processes of this program).
// Run under a display: xvfb-run -a bench_view
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>

#include "EventLoop.h"
#include "Pages.h"
#include "PrintPreview.h"
#include "ReportView.h"

namespace {
const QByteArray &kHead = kPlainHead;

QByteArray ReportBody(qsizetype size) {
    QByteArray body;
    for (int i = 0; kHead.size() + body.size() + kFoot.size() < size; ++i)
        body += "Stored&nbspCodes \xe9 P0" + QByteArray::number(i % 1000) + " &#252 ok<br>";
    return body;
}

QByteArray ReportPage(qsizetype size) {
    QByteArray body;
    for (int i = 0; kHead.size() + body.size() + kFoot.size() < size; ++i)
        body += "Stored&nbspCodes \xe9 P0" + QByteArray::number(i % 1000) + " &#252 ok<br>";
    return kHead + body + kFoot;
}

QByteArray LinesPage(int lines) {
    QByteArray body;
    for (int i = 0; i < lines; ++i)
        body += "Line " + QByteArray::number(i) + "&nbsp&nbsp Battery 12.6V \xe9 ok<br>";
    return kHead + body + kFoot;
}

template <typename Done>
bool WaitFor(Done done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done();
}

double Seconds(const QElapsedTimer &t) {
    return t.nsecsElapsed() / 1e9;
}

qint64 RssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

double ShowPageSeconds(TReportView &view, const QByteArray &page) {
    QElapsedTimer t;
    t.start();
    view.ShowPage(page);
    WaitFor([&] { return view.IsIdle(); }, 600000);
    return Seconds(t);
}

double FileLoadSeconds(QWebEngineView &view, const QString &path) {
    bool done = false;
    const auto c = QObject::connect(&view, &QWebEngineView::loadFinished, [&] { done = true; });
    QElapsedTimer t;
    t.start();
    view.load(QUrl::fromLocalFile(path));
    WaitFor([&] { return done; }, 600000);
    QObject::disconnect(c);
    return Seconds(t);
}

void BenchShowPage() {
    QTemporaryDir dir;
    TReportView view;
    view.resize(1000, 800);
    view.show();
    QWebEngineProfile fileProfile;
    QWebEngineView fileView;
    fileView.setPage(new QWebEnginePage(&fileProfile, &fileView));
    fileView.resize(1000, 800);
    fileView.show();
    WaitFor([] { return false; }, 500);
    std::printf("ShowPage against a file load (best of 2):\n");
    for (const qsizetype size : {qsizetype(10) << 10, qsizetype(1) << 20, qsizetype(4) << 20}) {
        const QByteArray page = ReportPage(size);
        const QString path = dir.filePath(QStringLiteral("page%1.html").arg(size));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(page);
        file.close();
        double show = 1e9, load = 1e9;
        for (int round = 0; round < 2; ++round) {
            // A page that is no growth of the shown one: a whole load.
            show = std::min(show, ShowPageSeconds(view, page + QByteArray::number(round)));
            load = std::min(load, FileLoadSeconds(fileView, path));
        }
        std::printf("  %7lld bytes: ShowPage %7.3f s, file %7.3f s, ratio %.2f\n",
                    qlonglong(page.size()), show, load, show / load);
        std::fflush(stdout);
    }
    // Linear growth: 20 MB should take about five times the 4 MB time.
    const double big = ShowPageSeconds(view, ReportPage(qsizetype(20) << 20));
    std::printf("  20 MB ShowPage %.3f s\n", big);
}

void BenchGrowth() {
    TReportView view;
    view.resize(1000, 800);
    view.show();
    WaitFor([] { return false; }, 500);
    std::printf("A page grown by one line: in place against a whole load of the same page:\n");
    for (const qsizetype size : {qsizetype(10) << 10, qsizetype(1) << 20, qsizetype(20) << 20}) {
        QByteArray body = ReportBody(size);
        view.LoadPage(kHead + body + kFoot);
        WaitFor([&] { return view.IsIdle(); }, 600000);
        const int rounds = size > (4 << 20) ? 1 : 5;
        std::vector<double> grown, whole;
        for (int round = 0; round < rounds * 4; ++round) {
            body += "Line " + QByteArray::number(round) + "&nbsp&nbsp Battery 12.6V \xe9 ok<br>";
            const QByteArray page = kHead + body + kFoot;
            grown.push_back(ShowPageSeconds(view, page));
            if (round % 4 == 0) {
                QElapsedTimer t;
                t.start();
                view.LoadPage(page);
                WaitFor([&] { return view.IsIdle(); }, 600000);
                whole.push_back(Seconds(t));
            }
        }
        std::sort(grown.begin(), grown.end());
        std::sort(whole.begin(), whole.end());
        const double g = grown[grown.size() / 2], w = whole[whole.size() / 2];
        std::printf(
            "  %8lld bytes: in place %8.4f s (worst %.4f), whole load %7.3f s, ratio %.4f\n",
            qlonglong(body.size() + kHead.size() + kFoot.size()), g, grown.back(), w, g / w);
        std::fflush(stdout);
    }

    std::printf("Heap left by 1000 chunks of about 100 bytes on the logo page:\n");
    const QByteArray chunk =
        "P0420&nbspCatalyst&nbspSystem&nbspEfficiency&nbspBelow&nbsp"
        "Threshold&nbsp(Bank&nbsp1)&nbsp\xe9\x81&nbspok<br>";
    for (const bool inPlace : {true, false}) {
        QByteArray body;
        view.LoadPage(kLogoHead + body + kFoot);
        WaitFor([&] { return view.IsIdle(); }, 60000);
        // A few rounds first, so that what is made once and kept is in the baseline.
        for (int i = 0; i < 20; ++i) {
            body += chunk;
            inPlace ? view.ShowPage(kLogoHead + body + kFoot)
                    : view.LoadPage(kLogoHead + body + kFoot);
            WaitFor([&] { return view.IsIdle(); }, 60000);
        }
        WaitFor([] { return false; }, 1000);
        const qint64 before = HeapBytes();
        QElapsedTimer t;
        t.start();
        constexpr int kChunks = 1000;
        for (int i = 0; i < kChunks; ++i) {
            body += chunk;
            inPlace ? view.ShowPage(kLogoHead + body + kFoot)
                    : view.LoadPage(kLogoHead + body + kFoot);
            WaitFor([&] { return view.IsIdle(); }, 60000);
        }
        const double seconds = Seconds(t);
        WaitFor([] { return false; }, 1000);
        const qint64 grown = HeapBytes() - before;
        std::printf(
            "  %-11s heap %+8.3f MB over %d chunks (%.2f KB a chunk; the page itself "
            "grew by %.3f MB), %.1f ms a chunk\n",
            inPlace ? "in place:" : "whole load:", grown / 1048576.0, kChunks,
            grown / 1024.0 / kChunks, kChunks * chunk.size() / 1048576.0, seconds * 1000 / kChunks);
        std::fflush(stdout);
    }
}

// A page grown by one printout line at 10 KB, 1 MB, 4 MB and 20 MB, for a device that ends
// its lines with CR LF (a line break each) and one that ends them with CR alone (one long
// line), as ratios against the same at 10 KB. The growths right after a whole load pay the
// first layout of a page loaded off screen and are left out; median of 9.
void BenchGrowthBySize() {
    TReportView view;
    view.resize(1000, 800);
    view.show();
    WaitFor([] { return false; }, 500);
    std::printf("A page grown by one line, against the same at 10 KB (median of 9):\n");
    for (const bool crOnly : {false, true}) {
        const QByteArray end = crOnly ? QByteArray("\r") : QByteArray("<br>");
        double base = 0;
        for (const qsizetype size :
             {qsizetype(10) << 10, qsizetype(1) << 20, qsizetype(4) << 20, qsizetype(20) << 20}) {
            QByteArray body;
            for (int i = 0; kHead.size() + body.size() + kFoot.size() < size; ++i)
                body +=
                    "Stored&nbspCodes \xe9 P0" + QByteArray::number(i % 1000) + " &#252 ok" + end;
            view.LoadPage(kHead + body + kFoot);
            WaitFor([&] { return view.IsIdle(); }, 600000);
            std::vector<double> grown;
            for (int round = 0; round < 12; ++round) {
                body +=
                    "Line " + QByteArray::number(round) + "&nbsp&nbsp Battery 12.6V \xe9 ok" + end;
                const double seconds = ShowPageSeconds(view, kHead + body + kFoot);
                if (round >= 3)
                    grown.push_back(seconds);
            }
            std::sort(grown.begin(), grown.end());
            const double median = grown[grown.size() / 2];
            base = base > 0 ? base : median;
            std::printf("  %-8s %8lld bytes: %8.4f s (worst %.4f), %5.2fx\n",
                        crOnly ? "CR only" : "CR LF", qlonglong(size), median, grown.back(),
                        median / base);
            std::fflush(stdout);
        }
    }
}

void BenchPreview() {
    TReportView view;
    view.resize(1000, 800);
    view.show();
    std::printf("Print preview open (all pages rendered at %d dpi):\n", 150);
    for (const int sheets : {1, 10, 50}) {
        // About 50 lines fit an A4 sheet at the page's line height.
        ShowPageSeconds(view, LinesPage(sheets * 50 - 10));
        const qint64 rssBefore = RssKb();
        double opened = 0;
        int pages = 0;
        qint64 rssOpen = 0;
        QElapsedTimer t;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!preview || preview->pageCount() == 0)
                return;
            opened = Seconds(t);
            pages = preview->pageCount();
            rssOpen = RssKb();
            dialog->reject();
        });
        driver.start(5);
        t.start();
        view.OpenPrintPreview();
        std::printf("  %2d sheets: %6.2f s, preview memory %+lld MB\n", pages, opened,
                    (rssOpen - rssBefore) / 1024);
        std::fflush(stdout);
    }
}

// Child process: shows the start page, prints nothing, exits when it is shown.
int RunStartupChild(const QString &kind) {
    const QByteArray startPage = kHead + kFoot;
    if (kind == QLatin1String("view")) {
        TReportView view;
        view.resize(1000, 800);
        view.show();
        QObject::connect(&view, &TReportView::PageShown, qApp, &QCoreApplication::quit);
        view.ShowPage(startPage);
        return qApp->exec();
    }
    QWebEngineView view;
    view.resize(1000, 800);
    view.show();
    QObject::connect(&view, &QWebEngineView::loadFinished, qApp, &QCoreApplication::quit);
    view.setHtml(QString::fromLatin1(startPage));
    return qApp->exec();
}

void BenchStartup() {
    std::printf("Start-up to the start page shown (median of 5 fresh processes):\n");
    auto median = [](const QString &kind) {
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i) {
            QProcess child;
            QElapsedTimer t;
            t.start();
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--startup"), kind});
            child.waitForFinished(120000);
            runs.push_back(Seconds(t));
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    };
    const double bare = median(QStringLiteral("bare"));
    const double view = median(QStringLiteral("view"));
    std::printf("  TReportView %.3f s, bare QWebEngineView %.3f s, ratio %.2f\n", view, bare,
                view / bare);
}
}  // namespace

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--startup"))
        return RunStartupChild(args[2]);
    if (args.contains(QLatin1String("--growth-by-size"))) {
        BenchGrowthBySize();
        return 0;
    }
    const bool growthOnly = args.contains(QLatin1String("--growth"));
    if (!growthOnly) {
        BenchStartup();
        BenchShowPage();
    }
    BenchGrowth();
    if (!growthOnly)
        BenchPreview();
    return 0;
}
