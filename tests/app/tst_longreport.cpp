// SPDX-License-Identifier: MIT
// A live report far longer than the page holds: the page keeps its last part, lets go of
// the oldest lines in place, says above them how many earlier lines are only in the file,
// and its last line is drawn and in view, not only present in the text.
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEnginePage>

#include <csignal>
#include <limits>

#include "AppTestMain.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "PageTemplate.h"
#include "ReportCapture.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

// Short lines as a device prints them, numbered from..to.
QByteArray DeviceLines(qint64 from, qint64 to) {
    QByteArray lines;
    for (qint64 i = from; i < to; ++i)
        lines += "L" + QByteArray::number(i) + "\r\n";
    return lines;
}

// No ports, the page's bound lowered to bound (0: the program's own).
TWindowWiring Bounded(qsizetype bound) {
    TWindowWiring wiring = NoPorts();
    wiring.PageBound = bound;
    return wiring;
}

// form on the screen at the size the page's figures are taken at, its first page shown,
// its tick run by hand.
bool ShowAtSize(TForm1 &form) {
    form.resize(900, 700);
    return ShowForm(form) && WaitIdle(form.reportView());
}

}  // namespace

class TestLongReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastPartShows_data() {
        QTest::addColumn<qsizetype>("bound");
        QTest::addColumn<qint64>("lines");
        // Every tick shown before the next, or only every tenth, or only the last (the rest
        // only in the file and the report, as when the view is busy). At the real bound each
        // page shown after ticks of 16,000 lines is a whole load of some 175,000 of them
        // (seconds each on a busy machine, more on two cores): the end is what is checked
        // there; letting go in place is checked at the small bounds.
        QTest::addColumn<int>("shownEvery");
        QTest::newRow("a small bound") << qsizetype(256 * 1024) << qint64(60000) << 1;
        QTest::newRow("2 million lines, a small bound")
            << qsizetype(1024 * 1024) << qint64(2000000) << 10;
        QTest::newRow("2 million lines, the real bound")
            << qsizetype(0) << qint64(2000000) << std::numeric_limits<int>::max();
    }
    void lastPartShows() {
        QFETCH(qsizetype, bound);
        QFETCH(qint64, lines);
        QFETCH(int, shownEvery);
        TForm1 form(Bounded(bound));
        QVERIFY(ShowAtSize(form));
        TReportView *view = form.reportView();
        // Ticks of some 160 KB, each shown before the next.
        const qint64 perTick = 16000;
        QElapsedTimer clock;
        clock.start();
        int replaced = 0;
        for (qint64 at = 0, tick = 0; at < lines; at += perTick, ++tick) {
            const QWebEnginePage *before = view->page();
            form.AppendPrintout(DeviceLines(at, std::min(lines, at + perTick)));
            if (tick % shownEvery && at + perTick < lines)
                continue;
            QVERIFY(WaitIdle(view, 120000));
            replaced += view->page() != before ? 1 : 0;
        }
        qInfo("%lld lines in %lld ms", lines, clock.elapsed());
        const TReportPart &report = form.report();
        QVERIFY(report.earlierLines > 0);
        QVERIFY(report.html.size() <= (bound ? bound : kPageBound));
        QCOMPARE(view->ShownPage(), ComposePage(report.html));
        // Letting go of lines never loaded the page whole: only the first pages did.
        if (shownEvery == 1)
            QVERIFY2(replaced <= 2, qPrintable(QString::number(replaced)));
        const QString text = BodyText(view);
        QVERIFY(text.startsWith(QStringLiteral("L%1\n").arg(report.earlierLines)));
        QVERIFY(text.endsWith(QStringLiteral("\nL%1\n").arg(lines - 1)));
        QVERIFY(
            Evaluate(view, QStringLiteral("getComputedStyle(document.body, '::before').content"))
                .toString()
                .contains(QLocale::c().toString(report.earlierLines).remove(u',')));
        // The last line is laid out inside the view, at the end of the page.
        const QVariantList box = Evaluate(view, QStringLiteral(R"((() => {
              const breaks = document.getElementsByTagName('br'), last = breaks[breaks.length - 1];
              const range = document.createRange();
              range.setStartAfter(breaks[breaks.length - 2]);
              range.setEndBefore(last);
              const r = range.getBoundingClientRect(), v = document.scrollingElement;
              return [r.top, r.bottom, r.height, innerHeight, v.scrollTop + v.clientHeight,
                      v.scrollHeight];
            })())"))
                                     .toList();
        QCOMPARE(box.size(), 6);
        QVERIFY2(box[2].toDouble() > 5 && box[0].toDouble() >= 0 &&
                     box[1].toDouble() <= box[3].toDouble(),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(box[0].toDouble())
                                .arg(box[1].toDouble())
                                .arg(box[2].toDouble())
                                .arg(box[3].toDouble())));
        QVERIFY(box[4].toDouble() >= box[5].toDouble() - 2);
        QVERIFY(box[5].toDouble() < 33554432);
    }

    // A device that ends its lines with CR alone prints one line; once it is longer than
    // the bound the part cuts inside it, and the page lets go of the start of its text in
    // place, however the browser split it into nodes (also the whole lines before it, at
    // the first cut), and stays the document of a fresh load.
    void oneLongLineLetsGoInPlace() {
        TForm1 form(Bounded(qsizetype(256) * 1024));
        QVERIFY(ShowAtSize(form));
        TReportView *view = form.reportView();
        int reading = 0;
        const auto readings = [&](int count) {
            QByteArray chunk;
            for (int i = 0; i < count; ++i)
                chunk += "R" + QByteArray::number(reading++) + " = 4.52 m\xea\x96 87%\r";
            return chunk;
        };
        form.AppendPrintout(DeviceLines(0, 20));
        QVERIFY(WaitIdle(view));
        // Too long a tail for a growth: loaded whole, the line's text in several nodes.
        form.AppendPrintout(readings(5000));
        QVERIFY(WaitIdle(view, 60000));
        QCOMPARE(form.report().earlierBytes, 0);
        const QString textNodesAtEnd = QStringLiteral(
            "(() => { let n = 0; for (let c = document.body.lastChild; c && c.nodeType === 3; "
            "c = c.previousSibling) ++n; return n; })()");
        QVERIFY(Evaluate(view, textNodesAtEnd).toInt() > 1);
        const QWebEnginePage *shown = view->page();
        // A find open while the text goes: what went is found no more.
        QSignalSpy found(view, &TReportView::FindCounted);
        view->Find(QStringLiteral("R100 ="));
        QVERIFY(found.wait(10000));
        QCOMPARE(found.last().at(1).toInt(), 1);
        int cuts = 0;
        for (int tick = 0; tick < 200; ++tick) {
            const qint64 earlier = form.report().earlierBytes;
            form.AppendPrintout(readings(40));
            QVERIFY(WaitIdle(view, 60000));
            QVERIFY2(view->page() == shown, qPrintable(QStringLiteral("tick %1").arg(tick)));
            cuts += form.report().earlierBytes != earlier ? 1 : 0;
        }
        QTRY_COMPARE(found.last().at(1).toInt(), 0);
        view->Find(QStringLiteral("R%1 =").arg(reading - 1));
        QTRY_COMPARE(found.last().at(1).toInt(), 1);
        view->Find({});
        QCOMPARE(form.report().lines, 0);
        QVERIFY2(cuts >= 5, qPrintable(QString::number(cuts)));
        QCOMPARE(view->ShownPage(), ComposePage(form.report().html));
        const QString script = QStringLiteral("[document.body.innerHTML, document.body.innerText]");
        const QVariantList grown = Evaluate(view, script).toList();
        QCOMPARE(grown.size(), 2);
        view->LoadPage(view->ShownPage());
        QVERIFY(WaitIdle(view, 60000));
        QVERIFY(view->page() != shown);
        const QVariantList fresh = Evaluate(view, script).toList();
        QCOMPARE(grown.at(0), fresh.at(0));
        QCOMPARE(grown.at(1), fresh.at(1));
    }

    // The page's process killed once comes back whole by itself; killed again while it
    // loads, the status bar says the page could not be shown, and the window goes on:
    // every byte reaches the report's file, and "Clear" brings a page back.
    void pageKilledTwiceIsTold() {
        QTemporaryDir folder;
        TWindowWiring wiring = NoPorts();
        wiring.PrintoutsFolder = folder.path();
        TForm1 form(std::move(wiring));
        QVERIFY(ShowForm(form));
        TReportView *view = form.reportView();
        QSignalSpy saved(form.Capture, &TReportCapture::Saved);
        QByteArray sent;
        const auto send = [&](const QByteArray &bytes) {
            sent += bytes;
            const int before = int(saved.count());
            form.Capture->Append(bytes);
            return QTest::qWaitFor([&] { return saved.count() > before && view->IsIdle(); }, 30000);
        };
        QVERIFY(send(DeviceLines(0, 3000)));
        auto *told = form.findChild<QLabel *>(QStringLiteral("StatusPageFailed"));
        QVERIFY(told);
        QVERIFY(!told->isVisible());

        QWebEnginePage *before = view->page();
        QVERIFY(::kill(pid_t(before->renderProcessPid()), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(view->page() != before && view->IsIdle(), 60000);
        QCOMPARE(BodyText(view).count(u'\n'), 3000);
        QVERIFY(!told->isVisible());

        before = view->page();
        QVERIFY(::kill(pid_t(before->renderProcessPid()), SIGKILL) == 0);
        QWebEnginePage *loading = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWebEnginePage *candidate : view->findChildren<QWebEnginePage *>())
                    if (candidate != before && candidate->renderProcessPid() > 0)
                        loading = candidate;
                return loading != nullptr;
            }(),
            30000);
        QVERIFY(::kill(pid_t(loading->renderProcessPid()), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(told->isVisible(), 60000);
        QCOMPARE(told->text(),
                 QStringLiteral("The page could not be shown; the printout is kept in its file."));
        for (int i = 0; i < 5; ++i)
            QVERIFY(send(DeviceLines(3000 + i, 3001 + i)));
        QVERIFY(told->isVisible());
        QFile file(form.Capture->FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), sent);
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
        QVERIFY(send("after Clear\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(!told->isVisible(), 30000);
        QCOMPARE(BodyText(view), ExpectedPageText("after Clear\r\n"));
    }
};

SCRIVET_APPTEST_MAIN(TestLongReport)
#include "tst_longreport.moc"
