// SPDX-License-Identifier: MIT
// A live report grown past the page's bound, through the real window and its capture:
//  - the whole program's memory (PSS of this process and the web engine's below it) as the
//    report grows, which must stay flat once the bound is reached;
//  - a new line's time (from the chunk handed to the capture to the page shown with it)
//    and the window thread's share of it, at the bound against a report of 10 KB, in the
//    same run;
//  - the capture file against the bytes sent, byte for byte.
// Run under a display: xvfb-run -a bench_bound [--bound BYTES] [--mib MIB]
//   (default: a bound of 2 MiB, grown to 8 MiB; --bound 0 is the program's own bound).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "NoPorts.h"
#include "ProcessTree.h"
#include "ReportCapture.h"
#include "ReportPart.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

namespace {

// A tick at 9600 baud: 480 bytes, some ten lines of a tester's printout.
QByteArray Tick(qint64 &line) {
    QByteArray tick;
    while (tick.size() < 480)
        tick += "Line " + QByteArray::number(line++) + "  R = 4.52 mOhm  SOH 87%\r\n";
    return tick;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Ticks on form until bytes more of printout went, then count more timed: the median ms
// from a chunk handed to the capture to the page shown with it. sent collects what went.
double Grow(TForm1 &form, qint64 bytes, int timed, QByteArray &sent, qint64 &line,
            const std::function<void(qint64 sentBytes)> &sample = {}) {
    std::vector<double> times;
    bool saved = false;
    const QMetaObject::Connection connection =
        QObject::connect(form.Capture, &TReportCapture::Saved, &form, [&] { saved = true; });
    for (qint64 start = sent.size(); sent.size() - start < bytes || timed > 0;) {
        const bool timing = sent.size() - start >= bytes;
        const QByteArray tick = Tick(line);
        sent += tick;
        saved = false;
        QElapsedTimer clock;
        clock.start();
        form.Capture->Append(tick);
        while (!saved || !form.reportView()->IsIdle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (timing) {
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            --timed;
        }
        if (sample)
            sample(sent.size());
    }
    QObject::disconnect(connection);
    return Median(times);
}

}  // namespace

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("bound"), QStringLiteral("The page's bound."),
                       QStringLiteral("bytes"), QStringLiteral("2097152")});
    options.addOption({QStringLiteral("mib"), QStringLiteral("How far the report grows."),
                       QStringLiteral("MiB"), QStringLiteral("8")});
    options.process(app);
    const qsizetype bound = options.value(QStringLiteral("bound")).toLongLong();
    const qint64 grown = options.value(QStringLiteral("mib")).toLongLong() * 1024 * 1024;

    QTemporaryDir folder;
    const auto makeForm = [&] {
        TWindowWiring wiring = NoPorts();
        wiring.PrintoutsFolder = folder.path();
        wiring.PageBound = bound;
        auto form = std::make_unique<TForm1>(std::move(wiring));
        form->Timer1->stop();
        form->resize(1000, 750);
        form->show();
        while (!form->reportView()->IsIdle())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return form;
    };

    // The baseline: a report of 10 KB.
    QByteArray sent;
    qint64 line = 0;
    double small = 0;
    {
        auto form = makeForm();
        small = Grow(*form, 10 * 1024, 40, sent, line);
    }
    std::printf("a new line at 10 KB: %.1f ms\n", small);

    sent.clear();
    line = 0;
    auto form = makeForm();
    const qsizetype pageBound = bound > 0 ? bound : kPageBound;
    std::printf("bound %lld bytes of HTML; the report grows to %lld MiB of printout\n",
                qint64(pageBound), grown >> 20);
    std::printf("%10s %12s %10s %12s\n", "sent MiB", "page MiB", "PSS MB", "line ms");
    qint64 nextSample = 0;
    QElapsedTimer sinceSample;
    sinceSample.start();
    std::vector<double> recent;
    const auto sample = [&](qint64 bytes) {
        if (bytes < nextSample)
            return;
        nextSample = bytes + grown / 16;
        std::printf("%10.1f %12.1f %10.0f\n", double(bytes) / 1048576,
                    double(form->report().html.size()) / 1048576,
                    double(ProgramResidentBytes()) / 1e6);
        std::fflush(stdout);
    };
    const double atBound = Grow(*form, grown, 40, sent, line, sample);
    std::printf("a new line at the bound: %.1f ms (%.2fx the 10 KB report's)\n", atBound,
                atBound / small);
    std::printf("memory at the end: %.0f MB\n", double(ProgramResidentBytes()) / 1e6);
    // A zoom step and a window resize at the bound: until the page answers at its new width
    // with its layout read.
    TReportView *view = form->reportView();
    const auto width = [&] {
        QVariant answer;
        bool done = false;
        view->page()->runJavaScript(
            QStringLiteral("document.scrollingElement.scrollHeight, innerWidth"),
            QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
                answer = value;
                done = true;
            });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return answer.toInt();
    };
    const auto timed = [&](const char *what, const std::function<void()> &change) {
        const int before = width();
        QElapsedTimer clock;
        clock.start();
        change();
        while (width() == before && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("%s at the bound: %lld ms\n", what, clock.elapsed());
    };
    timed("a zoom step", [&] { view->ZoomIn(); });
    timed("a window resize", [&] { form->resize(form->width() - 200, form->height()); });
    timed("a zoom step back", [&] { view->ZoomOut(); });
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 4000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("memory 4 s after them: %.0f MB\n", double(ProgramResidentBytes()) / 1e6);
    const QString path = form->Capture->FilePath();
    form.reset();
    QFile file(path);
    const bool same = file.open(QIODevice::ReadOnly) && file.readAll() == sent;
    std::printf("the capture file is what was sent: %s (%lld bytes)\n", same ? "yes" : "NO",
                qint64(sent.size()));
    std::printf("targets: memory flat once the bound is reached; a new line within 1.5x\n");
    return same ? 0 : 1;
}
