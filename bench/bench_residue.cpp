// SPDX-License-Identifier: MIT
// The heap each kind of user or device action leaves behind in the real window, measured
// as the soak measures it (mallinfo2 after malloc_trim, the event loop settled, after a
// final "Clear"): each action repeated N times on its own, in KB an action, against the
// idle window over the same time and a whole load ("Clear" after a line) in the same run.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <unistd.h>

#include "BlockSerial.h"
#include "BoxCatcher.h"
#include "ConfirmBox.h"
#include "EventLoop.h"
#include "FakePorts.h"
#include "PagePrint.h"
#include "PageTemplate.h"
#include "PrintPreview.h"
#include "Printouts.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

namespace {

// Rejects every print preview once it has been open for a moment.
class TPreviewCloser : public QObject {
public:
    TPreviewCloser() {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *preview = qobject_cast<TPrintPreview *>(widget);
                if (!preview || !preview->isVisible())
                    continue;
                // Each dialog is counted once, at the first poll that sees it. The QPointer goes
                // null when its dialog is destroyed, so a later dialog that happens to get the
                // same address still counts as a new one.
                if (preview != m_preview) {
                    m_preview = preview;
                    ++Opened;
                    m_open.start();
                } else if (m_open.elapsed() >= 150) {
                    // With a poll every 20 ms, the rejection comes at the first poll that finds
                    // 150 ms passed since the dialog was first seen.
                    preview->reject();
                }
            }
        });
        // The timer ticks in whichever event loop this thread runs, so it also reaches a dialog
        // that blocks its caller in a nested loop.
        m_poll.start(20);
    }
    // Grows by one for each preview seen; the "preview" action compares it before and after its
    // click.
    int Opened = 0;

private:
    QTimer m_poll;
    QPointer<TPrintPreview> m_preview;
    QElapsedTimer m_open;
};

// One row of the table: name is matched against --only and printed, what is only printed, and run
// is one round. A round has to leave the window ready for the next, since run is called many times
// in a row.
struct TAction {
    const char *name;
    const char *what;
    std::function<void()> run;
};

}  // namespace

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Heap left behind by each kind of action in the real window."));
    options.addHelpOption();
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Actions of each kind (default 200)."),
                                          QStringLiteral("n"), QStringLiteral("200"));
    const QCommandLineOption onlyOption(
        QStringLiteral("only"), QStringLiteral("Comma-separated actions to run (default all)."),
        QStringLiteral("names"));
    const QCommandLineOption keepOption(
        QStringLiteral("keep"),
        QStringLiteral("End without tearing the window down, so that a heap profiler sees as "
                       "leaked all that is still held."));
    options.addOptions({roundsOption, onlyOption, keepOption});
    options.process(app);
    // toInt() gives 0 for text that is no number, so "abc", 0 and -5 all become 1. The figures are
    // divided by rounds, which must not be 0.
    const int rounds = std::max(1, options.value(roundsOption).toInt());
    // Skipping empty parts makes an absent option an empty list, which means all actions; a name
    // that matches none simply selects nothing.
    const QStringList only = options.value(onlyOption).split(u',', Qt::SkipEmptyParts);

    // Declared before the window, so it is destroyed after it.
    TPtyPorts ports;
    ports.Plug("ttyUSB0");
    TForm1 form(ports.Hardware());
    form.show();
    TBoxCatcher boxes;
    TPreviewCloser previews;
    TReportView *view = form.reportView();
    // A timeout is only reported on stderr and the run goes on, so the figures of that action then
    // include the wait of up to 60 s.
    const auto idle = [&] {
        if (!Spin(60000, [view] { return view->IsIdle(); }))
            std::fprintf(stderr, "the view did not settle\n");
    };
    // Makes a condition for Spin(): the window has taken in the current port list, its serial port
    // is open on the device of this entry, and the button says so. The entry is captured by copy,
    // so that the condition does not depend on the caller's argument staying alive.
    const auto connectedTo = [&](const QByteArray &entry) {
        return [&, entry] {
            TBlockSerial *serial = form.serialPort();
            return form.knownPorts() == ports.Hardware().ListSerialPorts() && serial &&
                   serial->IsOpen() && serial->DevicePath() == ports.Port(entry) &&
                   form.ToolButton6->text().endsWith(QLatin1String("Connected OK"));
        };
    };
    if (!Spin(20000, connectedTo("ttyUSB0"))) {
        std::fprintf(stderr, "no connection to the first port\n");
        return 1;
    }
    // The space after \x81 ends the hex escape; a hex digit in its place would be read as part of
    // it.
    const QByteArray line = "P0420 Catalyst System Efficiency Below Threshold \xe9\x81 ok\r\n";
    // Hands the line straight to the window, without the trip through the pty that "chunk" takes.
    const auto append = [&] {
        form.AppendPrintout(line);
        idle();
    };
    const auto clear = [&] {
        form.ToolButton4Click();
        idle();
    };
    const QString logo = LogoFile();
    QTemporaryDir scratch;
    const QString pdfPath = scratch.filePath(QStringLiteral("print.pdf"));

    const std::vector<TAction> actions{
        {"idle", "the window idle for 500 ms, connected, nothing arriving", [] { Spin(500); }},
        {"chunk", "a line from the device, shown in place",
         [&] {
             // The size is taken before feeding. Waiting for idle alone could end at once, as the
             // view is still idle until the line arrives.
             const qsizetype before = form.reportHtml().size();
             ports.Feed("ttyUSB0", line);
             Spin(5000, [&] { return form.reportHtml().size() > before && view->IsIdle(); });
         }},
        {"clear", "a line, then \"Clear\": a whole load",
         [&] {
             append();
             clear();
         }},
        {"logo", "the logo appearing and vanishing: two whole loads",
         [&] {
             // The temporary QFile closes at the end of the statement, leaving an empty file on
             // disk before the line is appended. The second append follows the removal, so each
             // round shows the page in both states.
             QFile(logo).open(QIODevice::WriteOnly);
             append();
             QFile::remove(logo);
             append();
         }},
        {"preview", "\"Print\": the preview opened, its page drawn, closed",
         [&] {
             // The report is empty after the clear() that precedes the measured rounds; later
             // rounds find the line still there and add none.
             if (form.reportHtml().isEmpty())
                 append();
             const int opened = previews.Opened;
             form.ToolButton2->click();
             // Read as soon as click() returns, so it holds only if the closer's timer has run
             // during the click.
             if (previews.Opened != opened + 1)
                 std::fprintf(stderr, "no preview\n");
             idle();
         }},
        {"dialog", "Qt's print preview dialog alone, nothing drawn, opened and closed",
         [&] {
             QPrinter printer(QPrinter::HighResolution);
             QPrintPreviewDialog dialog(&printer, &form);
             dialog.exec();
         }},
        {"pdf", "a print of the shown page to a PDF file, no dialog",
         [&] {
             if (form.reportHtml().isEmpty())
                 append();
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(pdfPath);
             view->SnapshotForPrint()->Print(&printer);
         }},
        {"confirm", "a \"Confirm\" box opened and answered",
         [] { ShowConfirmBox(EmptyDataText()); }},
        {"choice", "the connected port chosen again from the menu: a new connection",
         [&] {
             form.PopupMenu1->actions().first()->trigger();
             Spin(5000, connectedTo("ttyUSB0"));
         }},
        {"popup", "the port menu popped up and closed",
         [&] {
             form.ToolButton6Click();
             Spin(2000, [&] { return form.PopupMenu1->isVisible(); });
             form.PopupMenu1->hide();
             Spin(50);
         }},
        {"plug", "a second port plugged and pulled: two menu rebuilds and connections",
         [&] {
             // Each wait ends only when the window has followed the change, and the round ends on
             // ttyUSB0, where it began.
             ports.Plug("ttyUSB1");
             Spin(5000, connectedTo("ttyUSB1"));
             ports.Unplug("ttyUSB1");
             Spin(5000, connectedTo("ttyUSB0"));
         }},
        {"hide", "every port off the list and back",
         [&] {
             ports.Hide("ttyUSB0");
             // Longer than the window's 500 ms tick, so that a tick falls within each state.
             Spin(600);
             ports.Show("ttyUSB0");
             Spin(600);
         }},
    };

    // Every action a few times first: what is made once and kept is then in the baseline.
    std::printf("Heap left by each action, %d of each, after a final \"Clear\":\n", rounds);
    for (const TAction &action : actions) {
        if (only.isEmpty() || only.contains(QLatin1String(action.name))) {
            for (int i = 0; i < 3; ++i)
                action.run();
        }
    }
    // Stays 0 until "clear" has been measured, so rows before it, or a run without it, show no
    // ratio.
    double wholeLoad = 0;
    for (const TAction &action : actions) {
        if (!only.isEmpty() && !only.contains(QLatin1String(action.name)))
            continue;
        // Cleared before both heap readings, so that they compare the same page and the lines
        // added by the rounds do not count as residue.
        clear();
        Spin(1000);
        const qint64 before = HeapBytes();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < rounds; ++i)
            action.run();
        // Read before the final clear and settling, which would otherwise add over a second to the
        // total.
        const double ms = double(clock.elapsed()) / rounds;
        clear();
        Spin(1000);
        // A heap 512000 bytes larger after 200 rounds gives 512000 / 1024 / 200 = 2.5 KB an
        // action.
        const double kb = double(HeapBytes() - before) / 1024 / rounds;
        if (QLatin1String(action.name) == QLatin1String("clear"))
            wholeLoad = kb;
        std::printf("  %-8s %+8.2f KB an action", action.name, kb);
        if (wholeLoad > 0)
            std::printf(" (%5.2fx a whole load)", kb / wholeLoad);
        std::printf(", %6.0f ms an action: %s\n", ms, action.what);
        // Shows each row at once when stdout is a pipe or file, and leaves nothing buffered for
        // _exit() to lose.
        std::fflush(stdout);
    }
    // _exit() runs no destructors or exit handlers, so the window and all it holds stay allocated
    // to the end.
    if (options.isSet(keepOption))
        ::_exit(0);
    return 0;
}
