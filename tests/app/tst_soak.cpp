// SPDX-License-Identifier: MIT
// Soak: the real window, driven by its own timer in the real event loop, against
// pseudo-terminal ports that come and go every few seconds (the connected device also goes
// and comes back under its own name) while a device thread prints at 9600-baud pace and in
// bursts, with "Clear", "Print" and port menu choices in between.
//
// Afterwards: no error box and no box other than those the actions provoke; every byte
// that was sent to the open connection is in the report, exactly once and in order (the
// reports taken at each "Clear" joined with the last one equal the transcoded stream), and
// the printout files in the window's printouts folder, joined, hold that stream; and
// after a final "Clear" the heap is back within kHeapSlack of where it stood after warm-up,
// however long the soak ran.
//
// It runs for SCRIVET_SOAK_SECONDS seconds, 120 by default; SCRIVET_SOAK_SEED picks
// another sequence of actions. ctest stops it after its timeout, so run a long soak
// directly, e.g. for an hour:
//   SCRIVET_SOAK_SECONDS=3600 xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/app/tst_soak
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "AppTestMain.h"
#include "BlockSerial.h"
#include "EventLoop.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "PortCaption.h"
#include "PrintPreview.h"
#include "ReportCapture.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"

// Runs one step of the soak and ends the test at its first failure.
#define STEP(call)                      \
    do {                                \
        call;                           \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)

namespace {

using namespace std::chrono_literals;

// The heap may end this much above its level after warm-up, whatever the soak's length.
// The report, its page and the views' copies of it are gone after "Clear"; what stays is
// the browser's own bookkeeping. Chunks grow the shown document in place; only "Clear"
// and "Print" (whose snapshot loads a page of its own) load a new document, each of which
// leaves 2-4 KB inside the web engine for good: some 800 an hour here, about 3 MB. A page
// kept per tick (tens of KB, two ticks a second) would pass this within the first minute.
constexpr qint64 kHeapSlack = 8 << 20;

int Setting(const char *name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// QtTest aborts a test function after five minutes unless told otherwise; give the soak
// its length and a quarter of an hour for warm-up, checks and previews. Before main():
// the watchdog reads the setting once, while the first test function starts.
const bool kWatchdogSet = [] {
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT",
                QByteArray::number((qint64(Setting("SCRIVET_SOAK_SECONDS", 120)) + 900) * 1000));
    return true;
}();

// The transcoded form of bytes, as a report that starts empty holds it.
QByteArray Html(const QByteArray &bytes) {
    QByteArray html;
    AppendChunkToReport(html, bytes);
    return html;
}

// Printout n. It never holds "Sto-red", and no reference is followed by a byte that would
// join it (a digit or ";"), so the report of any cut of the stream joins to the report of
// the whole: the check below can be exact however the reads and "Clear" fall.
QByteArray Printout(int n) {
    QByteArray text = "No. " + QByteArray::number(n).rightJustified(7, '0') +
                      "  BATTERY TEST REPORT\r\n"
                      "Rated:     640 A EN\r\n"
                      "Voltage:   12.64 V\r\n"
                      "R = 4.52 m\xea\r\n"
                      "Result: GOOD <RECHARGE> & RETEST\r\n"
                      "Technician: J\x81rgen B\x94hm\r\n"
                      "Kierowca: \x9d"
                      "ukasz \x98wi\xa9tek\r\n"
                      "\tcontrol\x07\x1b\x7f bytes\r\n";
    if (n % 16 == 0) {
        for (int byte = 0; byte < 256; ++byte)
            text += char(byte);
        text += "\r\n";
    }
    return text + "\r\n";
}

// The device: a thread that writes the endless printout stream to one master at about
// 960 bytes a second, plus bursts as fast as the line takes them. Bytes the line refused
// stay queued for the next port, so the stream is one sequence across all ports.
class TDevice {
public:
    TDevice() : m_thread([this] { Run(); }) {}
    ~TDevice() {
        {
            const std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Writes go to fd from now on; -1 stops them. Returns with no write in progress.
    void Target(int fd) {
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        const std::lock_guard lock(m_mutex);
        m_fd = fd;
    }
    int Target() const {
        const std::lock_guard lock(m_mutex);
        return m_fd;
    }
    void Burst(qsizetype bytes) {
        const std::lock_guard lock(m_mutex);
        m_burst += bytes;
    }
    // What the line accepted since the last call, in order.
    QByteArray TakeSent() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_sent, {});
    }

private:
    void Run() {
        auto last = std::chrono::steady_clock::now();
        double credit = 0;
        std::unique_lock lock(m_mutex);
        while (!m_wake.wait_for(lock, 10ms, [this] { return m_quit; })) {
            const auto now = std::chrono::steady_clock::now();
            // A full line holds the device back (its flow control); it does not catch up.
            credit =
                std::min(credit + std::chrono::duration<double>(now - last).count() * 960, 960.0);
            last = now;
            if (m_fd < 0)
                continue;
            const qsizetype want = qsizetype(credit) + m_burst;
            while (m_queue.size() < want)
                m_queue += Printout(m_next++);
            const ssize_t n = want > 0 ? ::write(m_fd, m_queue.constData(), size_t(want)) : 0;
            if (n <= 0)
                continue;
            m_sent += m_queue.left(n);
            m_queue.remove(0, n);
            const qsizetype paced = std::min<qsizetype>(n, qsizetype(credit));
            credit -= double(paced);
            m_burst -= n - paced;
        }
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    int m_fd = -1;
    qsizetype m_burst = 0;
    QByteArray m_queue;
    QByteArray m_sent;
    int m_next = 0;
    std::thread m_thread;
};

// Closes every box and preview that opens and records what it saw.
class TWatcher : public QObject {
public:
    // A preview stays open for up to longestHoldMs.
    explicit TWatcher(quint32 seed, int longestHoldMs = 1500)
        : m_random(seed), m_longestHold(longestHoldMs) {
        connect(&m_poll, &QTimer::timeout, this, &TWatcher::Look);
        m_poll.start(20);
    }
    QStringList Errors;
    QStringList Confirms;
    int Previews = 0;

private:
    void Look() {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                if (box->objectName() == QLatin1String("ConfirmBox"))
                    Confirms.append(box->text());
                else
                    Errors.append(box->windowTitle() + QStringLiteral(": ") + box->text());
                box->buttons().first()->click();
            } else if (auto *preview = qobject_cast<TPrintPreview *>(widget)) {
                // Open for a moment, sometimes closed while its pages are still drawn.
                if (preview != m_preview) {
                    m_preview = preview;
                    ++Previews;
                    m_open.start();
                    m_hold = std::uniform_int_distribution(0, m_longestHold)(m_random);
                } else if (m_open.elapsed() >= m_hold) {
                    preview->reject();
                }
            }
        }
    }

    QTimer m_poll;
    std::mt19937 m_random;
    int m_longestHold = 0;
    QPointer<TPrintPreview> m_preview;
    QElapsedTimer m_open;
    int m_hold = 0;
};

struct TMemory {
    qint64 heap = 0;       // bytes in use by malloc
    qint64 rss = 0;        // this process
    qint64 renderers = 0;  // the browser's helper processes, all descendants of this one
};

qint64 StatusRss(const QString &pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

TMemory Measure() {
    TMemory memory{HeapBytes(), StatusRss(QStringLiteral("self")), 0};
    std::multimap<qint64, QString> children;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (pid.toLongLong() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // pid (comm) state ppid ...; comm may hold blanks and parentheses.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields.at(1).toLongLong(), pid);
    }
    QList<qint64> parents{::getpid()};
    while (!parents.isEmpty()) {
        const auto [from, to] = children.equal_range(parents.takeFirst());
        for (auto it = from; it != to; ++it) {
            memory.renderers += StatusRss(it->second);
            parents.append(it->second.toLongLong());
        }
    }
    return memory;
}

QString Mb(qint64 bytes) {
    return QString::number(double(bytes) / (1 << 20), 'f', 2) + QStringLiteral(" MB");
}

// Nothing but bytes 0..32: what "Print" calls an empty report.
bool Blank(const QByteArray &html) {
    return std::all_of(html.begin(), html.end(), [](char c) { return uchar(c) <= 32; });
}

}  // namespace

class TestSoak : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The premise of the exact check: the stream's report splits at any byte.
    void streamSplitsAnywhere() {
        QByteArray stream;
        for (int n = 15; n < 18; ++n)
            stream += Printout(n);
        const QByteArray whole = Html(stream);
        for (qsizetype cut = 0; cut <= stream.size(); ++cut)
            QCOMPARE(Html(stream.left(cut)) + Html(stream.mid(cut)), whole);
    }

    // The watcher sees the error box of an escaped error, and closes it.
    void watcherSeesErrorBox() {
        TWatcher watcher(1);
        QTimer::singleShot(0, this, [] { throw std::runtime_error("Disk gone"); });
        QTRY_COMPARE(watcher.Errors, QStringList{QStringLiteral("Scrivet: Disk gone.")});
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // Previews leave next to nothing behind: with every icon picture of a closed preview
    // kept in Qt's pixmap cache, these left some 45 KB each, more than the soak's bound
    // in an hour of its printing; the printed page's own load leaves 2-4 KB.
    void previewsLeaveNothing() {
        constexpr int kPreviews = 40;
        constexpr qint64 kSlack = 512 << 10;
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        form.AppendPrintout(Printout(1));
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 30000);
        TWatcher watcher(1, 200);
        const auto preview = [&] {
            const int previews = watcher.Previews;
            form.ToolButton2->click();
            QCOMPARE(watcher.Previews, previews + 1);
        };
        for (int i = 0; i < 3; ++i)
            STEP(preview());
        QTest::qWait(1000);
        const TMemory start = Measure();
        for (int i = 0; i < kPreviews; ++i)
            STEP(preview());
        QTest::qWait(1000);
        const TMemory end = Measure();
        qInfo("%d previews: heap %s -> %s", kPreviews, qPrintable(Mb(start.heap)),
              qPrintable(Mb(end.heap)));
        QVERIFY2(watcher.Errors.isEmpty(), qPrintable(watcher.Errors.join(u'\n')));
        QVERIFY2(end.heap <= start.heap + kSlack,
                 qPrintable(QStringLiteral("heap grew by %1").arg(Mb(end.heap - start.heap))));
    }

    // The printout files of folder, in the order they were made (by the time in their
    // names, then by their number), joined: the stream the device sent.
    static void filesHold(const QString &folder, const QByteArray &stream) {
        static const QRegularExpression name(QStringLiteral("^(.*?)(?: \\((\\d+)\\))?\\.prn$"));
        std::vector<std::tuple<QString, int, QString>> files;
        for (const QString &file : QDir(folder).entryList(QDir::Files)) {
            const QRegularExpressionMatch match = name.match(file);
            QVERIFY2(match.hasMatch(), qPrintable(file));
            files.emplace_back(match.captured(1), qMax(1, match.captured(2).toInt()), file);
        }
        std::sort(files.begin(), files.end());
        QByteArray joined;
        for (const auto &[time, number, file] : files) {
            QFile part(folder + u'/' + file);
            QVERIFY(part.open(QIODevice::ReadOnly));
            joined += part.readAll();
        }
        qsizetype at = 0;
        while (at < std::min(joined.size(), stream.size()) && joined[at] == stream[at])
            ++at;
        QVERIFY2(
            joined == stream,
            qPrintable(QStringLiteral("%1 files of %2 bytes for %3 sent, first difference at %4")
                           .arg(files.size())
                           .arg(joined.size())
                           .arg(stream.size())
                           .arg(at)));
    }

    void soak() {
        const int seconds = Setting("SCRIVET_SOAK_SECONDS", 120);
        const auto seed = quint32(Setting("SCRIVET_SOAK_SEED", 6));
        qInfo("soak of %d s, seed %u", seconds, seed);
        std::mt19937 random(seed);
        const auto chance = [&](int percent) {
            return std::uniform_int_distribution(0, 99)(random) < percent;
        };
        const auto between = [&](int low, int high) {
            return std::uniform_int_distribution(low, high)(random);
        };

        TPtyPorts ports;
        TWindowWiring machine = ports.Hardware();
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        TWatcher watcher(seed);
        TDevice device;
        int ticks = 0;
        connect(form.Timer1, &QTimer::timeout, this, [&] { ++ticks; });

        QStringList confirms;  // the boxes the actions provoke, in order
        const QByteArrayList pool{"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyACM0", "ttyACM1", "ttyS4"};
        QByteArrayList plugged;
        // The ledger: report text not yet checked (from reports taken at "Clear" and the
        // current one from offset on) against the bytes sent since the last check.
        QByteArray got, sent;
        // Every byte checked so far: the printout files, oldest first, hold them all.
        QByteArray stream;
        qsizetype offset = 0;
        qint64 checked = 0, biggest = 0;
        int portEvents = 0, hides = 0, cycles = 0, choices = 0, clears = 0, prints = 0, bursts = 0;

        const auto noSurprises = [&] {
            QVERIFY2(watcher.Errors.isEmpty(), qPrintable(watcher.Errors.join(u'\n')));
            QCOMPARE(watcher.Confirms, confirms);
        };
        // Stops the device and waits until the report holds all it sent, then compares.
        const auto drain = [&](bool resume = false) {
            const int target = device.Target();
            device.Target(-1);
            sent += device.TakeSent();
            const QByteArray expected = Html(sent);
            const auto have = [&] { return got.size() + form.reportHtml().size() - offset; };
            // The comparison below says what is missing when this gives up.
            (void)QTest::qWaitFor([&] { return have() >= expected.size(); }, 60000);
            biggest = std::max(biggest, qint64(form.reportHtml().size()));
            const QByteArray report = got + form.reportHtml().mid(offset);
            qsizetype at = 0;
            while (at < std::min(report.size(), expected.size()) && report[at] == expected[at])
                ++at;
            QVERIFY2(report == expected,
                     qPrintable(QStringLiteral("%1 of %2 bytes of report, first difference at %3")
                                    .arg(report.size())
                                    .arg(expected.size())
                                    .arg(at)));
            checked += sent.size();
            stream += sent;
            offset = form.reportHtml().size();
            got.clear();
            sent.clear();
            if (resume)
                device.Target(target);
        };
        // Waits until the window has made a new connection to port (to any listed port when
        // empty; created -1: or kept the one it had) and sees the list as it is now, then
        // points the device at it.
        const auto settle = [&](const QByteArray &port, int created) {
            const QByteArray list = machine.ListSerialPorts();
            QByteArray at;
            const bool settled = QTest::qWaitFor(
                [&] {
                    TBlockSerial *serial = form.serialPort();
                    if (ports.Created == created || form.knownPorts() != list ||
                        form.autoSelecting() || !serial || !serial->IsOpen() ||
                        form.ToolButton6->text() != Connected(serial->DevicePath()))
                        return false;
                    at = serial->DevicePath();
                    return true;
                },
                20000);
            QVERIFY2(settled,
                     qPrintable(QStringLiteral("not connected with %1 listed, caption %2")
                                    .arg(QString::fromLocal8Bit(list), form.ToolButton6->text())));
            if (!port.isEmpty())
                QCOMPARE(at, port);
            for (const QByteArray &entry : std::as_const(plugged)) {
                if (ports.Port(entry) == at)
                    device.Target(ports.Master(entry));
            }
            QVERIFY(device.Target() >= 0);
        };
        const auto plug = [&] {
            QByteArrayList free;
            for (const QByteArray &entry : pool) {
                if (!plugged.contains(entry))
                    free.append(entry);
            }
            const QByteArray entry = free.at(between(0, int(free.size()) - 1));
            drain();
            const int created = ports.Created;
            QVERIFY(ports.Plug(entry));
            plugged.append(entry);
            ++portEvents;
            // A new port is chosen; the port that went last, back alone, is its device
            // come back, and is connected again too.
            settle(ports.Port(entry), created);
        };
        const auto unplug = [&] {
            const QByteArray entry = plugged.takeAt(between(0, int(plugged.size()) - 1));
            drain();
            ports.Unplug(entry);
            ++portEvents;
            // The connected port may stay connected (it is then the top of the menu): the
            // list seen anew is enough.
            if (!plugged.isEmpty())
                settle({}, -1);
        };
        // The connected device is switched off and on: back under its name, between two
        // ticks or after the ticks saw it gone, it is connected again.
        const auto cycle = [&] {
            QByteArray entry;
            for (const QByteArray &each : std::as_const(plugged)) {
                if (form.serialPort() && ports.Port(each) == form.serialPort()->DevicePath())
                    entry = each;
            }
            if (entry.isEmpty())
                return;
            drain();
            const int created = ports.Created;
            ports.Unplug(entry);
            ++cycles;
            if (chance(50))
                QTest::qWait(between(600, 2000));
            QVERIFY(ports.Plug(entry));
            settle(ports.Port(entry), created);
        };
        // Every port off the list and back as it was: the connection stays and is not
        // read meanwhile; what the device sent in between comes afterwards.
        const auto hideAll = [&] {
            for (const QByteArray &entry : std::as_const(plugged))
                ports.Hide(entry);
            ++hides;
            // What was read before is on the page once the disk has it.
            QVERIFY(QTest::qWaitFor([&] { return form.Capture->Waiting() == 0; }, 20000));
            const QByteArray before = form.reportHtml();
            QTest::qWait(between(600, 2500));
            QCOMPARE(form.reportHtml(), before);
            for (const QByteArray &entry : std::as_const(plugged))
                QVERIFY(ports.Show(entry));
        };
        const auto choose = [&] {
            const QList<QAction *> items = form.PopupMenu1->actions();
            QAction *item = items.at(between(0, int(items.size()) - 1));
            const QByteArray port = item->data().toByteArray();
            drain();
            const int created = ports.Created;
            ++choices;
            if (chance(50)) {
                item->trigger();
            } else {
                form.ToolButton6Click();
                QVERIFY(QTest::qWaitFor(
                    [&] {
                        return form.PopupMenu1->isVisible() &&
                               form.PopupMenu1->actionGeometry(item).isValid();
                    },
                    10000));
                QTest::mouseClick(form.PopupMenu1, Qt::LeftButton, {},
                                  form.PopupMenu1->actionGeometry(item).center());
            }
            settle(port, created);
        };
        const auto clear = [&] {
            // A chunk still on its way to the disk at "Clear" goes to the ended report's file
            // but not to the page: the ledger, which follows the page, takes the page once
            // the disk has everything read so far (nothing runs between this and the click).
            QVERIFY(QTest::qWaitFor([&] { return form.Capture->Waiting() == 0; }, 20000));
            got += form.reportHtml().mid(offset);
            biggest = std::max(biggest, qint64(form.reportHtml().size()));
            form.ToolButton4->click();
            QCOMPARE(form.reportHtml(), QByteArray());
            offset = 0;
            ++clears;
        };
        const auto print = [&] {
            const int previews = watcher.Previews;
            const bool empty = Blank(form.reportHtml());
            if (empty)
                confirms.append(QStringLiteral("Please check empty data."));
            ++prints;
            form.ToolButton2->click();
            QVERIFY(
                QTest::qWaitFor([&] { return watcher.Confirms.size() == confirms.size(); }, 10000));
            QCOMPARE(watcher.Previews, previews + (empty ? 0 : 1));
        };

        // Warm-up: every path once, so that what is made once and kept (fonts, the print
        // dialog's classes, the browser's caches) is in the baseline.
        QTest::qWait(1000);
        STEP(print());
        STEP(plug());
        device.Burst(20000);
        QTest::qWait(2000);
        STEP(print());
        STEP(choose());
        STEP(cycle());
        STEP(drain(true));
        STEP(clear());
        STEP(print());
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 30000);
        QTest::qWait(2000);
        STEP(noSurprises());
        const TMemory start = Measure();
        qint64 shown = 0;
        connect(form.reportView(), &TReportView::PageShown, this, [&shown] { ++shown; });

        QElapsedTimer clock;
        clock.start();
        qint64 nextLog = 60000;
        while (clock.elapsed() < seconds * 1000LL) {
            if (clock.elapsed() >= nextLog) {
                nextLog += 60000;
                const TMemory now = Measure();
                qInfo("%lld s: %lld bytes checked, heap %s, RSS %s, browser processes %s",
                      clock.elapsed() / 1000, checked, qPrintable(Mb(now.heap)),
                      qPrintable(Mb(now.rss)), qPrintable(Mb(now.renderers)));
            }
            // The device prints meanwhile; the first choice that applies is taken.
            QTest::qWait(between(300, 1500));
            const int roll = between(0, 99);
            if (roll < 22 && plugged.size() < 4)
                STEP(plug());
            else if (roll < 40 && plugged.size() > 1)
                STEP(unplug());
            else if (roll < 44 && !plugged.isEmpty())
                STEP(unplug());
            else if (roll < 48 && !plugged.isEmpty())
                STEP(hideAll());
            else if (roll < 54 && !plugged.isEmpty())
                STEP(cycle());
            else if (roll < 60 && !plugged.isEmpty())
                STEP(choose());
            else if (roll < 70)
                STEP(clear());
            else if (roll < 80)
                STEP(print());
            else if (roll < 90 && ++bursts)
                device.Burst(between(10000, 60000));
            else if (plugged.isEmpty())
                STEP(plug());
            STEP(noSurprises());
        }

        // The last check, then the final "Clear" and the memory.
        if (plugged.isEmpty())
            STEP(plug());
        STEP(drain());
        STEP(filesHold(ports.Printouts(), stream));
        STEP(clear());
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 30000);
        QTest::qWait(2000);
        STEP(noSurprises());
        const TMemory end = Measure();
        qInfo("%d s, %d ticks: %lld bytes sent and found in order (%s), largest report %s",
              int(clock.elapsed() / 1000), ticks, checked, qPrintable(Mb(checked)),
              qPrintable(Mb(biggest)));
        qInfo(
            "%d port changes, %d times all hidden, %d devices off and on, %d menu choices, "
            "%d clears, %d prints (%d previews), %d bursts",
            portEvents, hides, cycles, choices, clears, prints, watcher.Previews, bursts);
        qInfo("%lld pages shown; heap %s -> %s, RSS %s -> %s, browser processes %s -> %s", shown,
              qPrintable(Mb(start.heap)), qPrintable(Mb(end.heap)), qPrintable(Mb(start.rss)),
              qPrintable(Mb(end.rss)), qPrintable(Mb(start.renderers)),
              qPrintable(Mb(end.renderers)));
        QVERIFY2(end.heap <= start.heap + kHeapSlack,
                 qPrintable(QStringLiteral("heap grew by %1 over %2 pages shown")
                                .arg(Mb(end.heap - start.heap))
                                .arg(shown)));
    }
};

SCRIVET_APPTEST_MAIN(TestSoak)
#include "tst_soak.moc"
