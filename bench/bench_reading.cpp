// SPDX-License-Identifier: MIT
// Reading the page, each figure against baselines measured in the same run on the same page:
//  - a keystroke in the find field to the count shown and to the marks drawn, on one line of
//    180 KB (a device that ends its lines with CR alone) and at 1 MB and 4 MB reports of
//    ordinary lines, each with the page still and while printout arrives (20 KB/s, a growth
//    every 500 ms), against the browser's own find of the same text in the same state;
//  - a keystroke to the count at 10 KB and 1 MB against a bare script round trip to the
//    page (the floor under any answer from it);
//  - a zoom step to the page laid out anew at the new zoom, at 10 KB and 1 MB, against the
//    same round trip and a whole load of the same page;
//  - a line grown in place while the find bar is open (the count follows before the page
//    counts as shown), against the same growth with the bar closed, also on one 1 MB line
//    and at 4 MB.
// Run under a display: xvfb-run -a bench_reading
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "EventLoop.h"
#include "FindBar.h"
#include "Pages.h"
#include "ReportView.h"

namespace {
constexpr int kRounds = 21;

QByteArray ReportPage(qsizetype size) {
    QByteArray body;
    for (int i = 0; kPlainHead.size() + body.size() + kFoot.size() < size; ++i)
        body += "Stored&nbspCodes&nbspP0" + QByteArray::number(i % 1000) +
                "&nbspCatalyst&nbspbelow&nbspthreshold&nbsp&#937<br>";
    return kPlainHead + body + kFoot;
}

// One line of size bytes, as a device that ends its lines with CR alone makes it.
QByteArray OneLinePage(qsizetype size) {
    QByteArray body;
    for (int i = 0; kPlainHead.size() + body.size() + kFoot.size() < size; ++i)
        body += "41&nbsp0C&nbsp1A&nbspF8>010D41&nbsp0D&nbsp" + QByteArray::number(i % 100) +
                ">03P0" + QByteArray::number(i % 1000) + "&nbsp43&nbsp01>";
    return kPlainHead + body + kFoot;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Seconds from start() to done holding, the event loop running meanwhile; at most
// timeoutMs.
template <typename TStart, typename TDone>
double Time(TStart start, TDone done, int timeoutMs = 60000) {
    QElapsedTimer clock;
    clock.start();
    start();
    // Woken by each event, not polled: the figures are milliseconds.
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return clock.nsecsElapsed() / 1e9;
}

double RoundTrip(TReportView &view) {
    bool answered = false;
    return Time(
        [&] {
            view.page()->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                                       [&](const QVariant &) { answered = true; });
        },
        [&] { return answered; });
}

void Key(QLineEdit *field, Qt::Key key, const QString &text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

void WaitIdle(TReportView &view) {
    Spin(120000, [&] { return view.IsIdle(); });
}

// A line grown in place (chunk at the end of the body), the find bar open and closed in
// turn, to the page shown (with its count when open).
void GrowthFigures(TReportView &view, TFindBar &bar, const QByteArray &page,
                   const QByteArray &chunk, const char *name) {
    view.LoadPage(page);
    WaitIdle(view);
    std::vector<double> open, closed;
    QByteArray grown = page;
    QString grownCount;
    for (int i = 0; i < 2 * kRounds; ++i) {
        const bool finding = i % 2 == 0;
        if (finding) {
            bar.Open();
            bar.Field()->setText(QStringLiteral("p04"));
        } else {
            bar.Close();
        }
        Spin(200);
        grown.insert(grown.size() - kFoot.size(), chunk);
        (finding ? open : closed)
            .push_back(Time([&] { view.ShowPage(grown); }, [&] { return view.IsIdle(); }));
        if (finding)
            grownCount = bar.CountText();
    }
    bar.Close();
    std::printf(
        "%8lld bytes %s, a line grown in place with the find bar open %.2f ms;"
        " closed %.2f ms (ratio %.2f); last count \"%s\"\n",
        static_cast<long long>(page.size()), name, Median(open) * 1e3, Median(closed) * 1e3,
        Median(open) / Median(closed), qPrintable(grownCount));
}

// A keystroke in the find field ("p04" and "p042" in turn) to the count shown and to the
// marks drawn (the page has run the tasks queued before a script sent once the count
// came), against the browser's own find of the same texts; with the page still, and while
// a printout arrives at 20 KB/s (chunk grown at the end of the body every 500 ms).
void FindFigures(TReportView &view, TFindBar &bar, const QByteArray &page, const QByteArray &chunk,
                 const char *name) {
    for (const bool arriving : {false, true}) {
        view.LoadPage(page);
        WaitIdle(view);
        QByteArray grown = page;
        QTimer printout;
        printout.setInterval(500);
        QObject::connect(&printout, &QTimer::timeout, &view, [&] {
            for (qsizetype added = 0; added < 10 * 1024; added += chunk.size())
                grown.insert(grown.size() - kFoot.size(), chunk);
            view.ShowPage(grown);
        });
        if (arriving)
            printout.start();
        bar.Open();
        bar.Field()->setText(QStringLiteral("p04"));
        Spin(60000, [&] { return !bar.CountText().isEmpty(); });
        std::vector<double> counts, marks, browser;
        for (int i = 0; i < kRounds; ++i) {
            const bool add = bar.Field()->text().size() == 3;
            bar.Field()->setFocus();
            QElapsedTimer clock;
            double countedAt = 0;
            bool settled = false;
            const QMetaObject::Connection seen =
                QObject::connect(&view, &TReportView::FindCounted, &view, [&] {
                    if (countedAt > 0)
                        return;
                    countedAt = clock.nsecsElapsed() / 1e9;
                    view.page()->runJavaScript(QStringLiteral("1"),
                                               QWebEngineScript::ApplicationWorld,
                                               [&](const QVariant &) { settled = true; });
                });
            clock.start();
            marks.push_back(Time(
                [&] {
                    if (add)
                        Key(bar.Field(), Qt::Key_2, QStringLiteral("2"));
                    else
                        Key(bar.Field(), Qt::Key_Backspace, {});
                },
                [&] { return settled; }));
            QObject::disconnect(seen);
            counts.push_back(countedAt);
            Spin(100);
        }
        const QString count = bar.CountText();
        bar.Close();
        // The browser's find of a page that changes meanwhile may never answer.
        int unanswered = 0;
        for (int i = 0; i < kRounds; ++i) {
            bool found = false;
            const QString text = i % 2 ? QStringLiteral("p042") : QStringLiteral("p04");
            view.page()->findText({});
            const double took = Time(
                [&] {
                    view.page()->findText(text, {},
                                          [&](const QWebEngineFindTextResult &) { found = true; });
                },
                [&] { return found; }, 5000);
            if (found)
                browser.push_back(took);
            else
                ++unanswered;
            Spin(100);
        }
        view.page()->findText({});
        printout.stop();
        WaitIdle(view);
        const double own = Median(browser);
        std::printf(
            "%8lld bytes %s%s (last count \"%s\"): keystroke to count %.2f ms (worst %.2f),"
            " to marks %.2f ms; browser's find %.2f ms (%d of %d unanswered in 5 s);"
            " ratios %.2f and %.2f\n",
            static_cast<long long>(page.size()), name, arriving ? ", printout arriving" : "",
            qPrintable(count), Median(counts) * 1e3,
            *std::max_element(counts.begin(), counts.end()) * 1e3, Median(marks) * 1e3, own * 1e3,
            unanswered, kRounds, Median(counts) / own, Median(marks) / own);
    }
}
}  // namespace

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *view = new TReportView(&window);
    auto *bar = new TFindBar(view, &window);
    layout->addWidget(view);
    layout->addWidget(bar);
    window.resize(960, 768);
    window.show();

    // Each figure as soon as it is measured, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("Median of %d rounds each; ratios against the baselines of the same page.\n",
                kRounds);
    const QByteArray line = "Stored&nbspCodes&nbspP0420&nbspmore<br>";
    const QByteArray piece = "41&nbsp0C&nbsp1A&nbspF8>03P0420&nbsp43&nbsp01>";
    FindFigures(*view, *bar, OneLinePage(180 * 1024), piece, "on one line");
    FindFigures(*view, *bar, ReportPage(1024 * 1024), line, "of lines");
    FindFigures(*view, *bar, ReportPage(4 * 1024 * 1024), line, "of lines");
    GrowthFigures(*view, *bar, OneLinePage(1024 * 1024), piece, "on one line");
    // What a keystroke waits for while printout arrives at 4 MB: the growth itself.
    GrowthFigures(*view, *bar, ReportPage(4 * 1024 * 1024), line, "of lines");
    for (const qsizetype size : {qsizetype(10 * 1024), qsizetype(1024 * 1024)}) {
        const QByteArray page = ReportPage(size);
        view->LoadPage(page);
        Spin(120000, [&] { return view->IsIdle(); });
        view->SetZoomPercent(100);
        Spin(500);

        // Find: "p04" and "p042" in turn, a keystroke each, to the count the bar shows.
        bar->Open();
        bar->Field()->setText(QStringLiteral("p04"));
        Spin(10000, [&] { return !bar->CountText().isEmpty(); });
        std::vector<double> typed, roundTrip, browser;
        for (int i = 0; i < kRounds; ++i) {
            const bool add = bar->Field()->text().size() == 3;
            bar->Field()->setFocus();
            bool counted = false;
            const QMetaObject::Connection seen =
                QObject::connect(view, &TReportView::FindCounted, view, [&] { counted = true; });
            typed.push_back(Time(
                [&] {
                    if (add)
                        Key(bar->Field(), Qt::Key_2, QStringLiteral("2"));
                    else
                        Key(bar->Field(), Qt::Key_Backspace, {});
                },
                [&] { return counted; }));
            QObject::disconnect(seen);
            roundTrip.push_back(RoundTrip(*view));
        }
        const QString count = bar->CountText();
        bar->Close();
        for (int i = 0; i < kRounds; ++i) {
            bool found = false;
            const QString text = i % 2 ? QStringLiteral("p042") : QStringLiteral("p04");
            view->page()->findText({});
            browser.push_back(Time(
                [&] {
                    view->page()->findText(text, {},
                                           [&](const QWebEngineFindTextResult &) { found = true; });
                },
                [&] { return found; }));
        }
        view->page()->findText({});
        const double find = Median(typed), trip = Median(roundTrip), own = Median(browser);
        std::printf(
            "%8lld bytes, find (last count \"%s\"): keystroke to count %.2f ms;"
            " script round trip %.2f ms (ratio %.1f); browser's find %.2f ms (ratio %.2f)\n",
            static_cast<long long>(page.size()), qPrintable(count), find * 1e3, trip * 1e3,
            find / trip, own * 1e3, find / own);

        // Zoom: 100 % and 110 % in turn, to the page's layout width answering the new zoom.
        std::vector<double> steps, trips, loads;
        for (int i = 0; i < kRounds; ++i) {
            const int percent = i % 2 ? 100 : 110;
            const int width = qRound(view->width() * 100.0 / percent);
            bool laidOut = false;
            steps.push_back(
                Time([&] { view->SetZoomPercent(percent); },
                     [&] {
                         // Reading the height makes the page lay itself out.
                         const QVariant answer = [&] {
                             QVariant value;
                             bool done = false;
                             view->page()->runJavaScript(
                                 QStringLiteral("[innerWidth, document.documentElement"
                                                ".scrollHeight]"),
                                 QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
                                     value = v;
                                     done = true;
                                 });
                             while (!done)
                                 QCoreApplication::processEvents(
                                     QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
                             return value;
                         }();
                         laidOut = qAbs(answer.toList().value(0).toInt() - width) <= 1;
                         return laidOut;
                     }));
            trips.push_back(RoundTrip(*view));
        }
        view->SetZoomPercent(100);

        GrowthFigures(*view, *bar, page, line, "of lines");
        view->LoadPage(page);
        Spin(120000, [&] { return view->IsIdle(); });
        for (int i = 0; i < 5; ++i)
            loads.push_back(Time([&] { view->LoadPage(page); }, [&] { return view->IsIdle(); }));
        const double step = Median(steps), zoomTrip = Median(trips), load = Median(loads);
        std::printf(
            "%8lld bytes, zoom step to laid out %.2f ms; script round trip %.2f ms"
            " (ratio %.1f); whole load %.2f ms (ratio %.2f)\n",
            static_cast<long long>(page.size()), step * 1e3, zoomTrip * 1e3, step / zoomTrip,
            load * 1e3, step / load);
    }
    return 0;
}
