// SPDX-License-Identifier: MIT
// The poll tick on the real window: pseudo-terminals shown to the program through
// a throw-away sysfs tree and device directory, read by the real sysfs lister.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "AppTestMain.h"
#include "BlockSerial.h"
#include "BoxCatcher.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "LineFeed.h"
#include "PagePrint.h"
#include "PdfText.h"
#include "PortCaption.h"
#include "PortList.h"
#include "Printouts.h"
#include "ReportCapture.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

// Hands over what the line delivered, but flags a line error with it, as a real UART
// does after a bad stop bit or a lost byte (a pty cannot).
class TErroredReads : public TBlockSerial {
public:
    QByteArray ReadWaiting(int timeoutMs) override {
        QByteArray bytes = TBlockSerial::ReadWaiting(timeoutMs);
        if (!bytes.isEmpty()) {
            SetError(Error);
            ++Delivered;
        }
        return bytes;
    }
    static inline int Error = ErrFrame;
    static inline int Delivered = 0;
};

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A broken adapter: the port opens, but every read fails as if the device had gone.
class TBrokenReads : public TBlockSerial {
public:
    QByteArray ReadWaiting(int timeoutMs) override {
        TBlockSerial::ReadWaiting(timeoutMs);
        SetError(EIO);
        return {};
    }
};

}  // namespace

class TestPollTick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoPortsAtStartSelectTheTop() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        QVERIFY(ports.Plug("ttyUSB1"));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        QCOMPARE(MenuNames(form), (QByteArrayList{ports.Port("ttyUSB1"), ports.Port("ttyUSB0")}));
        QCOMPARE(form.knownPorts(), ports.Port("ttyUSB0") + ',' + ports.Port("ttyUSB1"));
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QCOMPARE(ports.Opens("ttyUSB0"), 0);
        QVERIFY(!form.autoSelecting());
        QCOMPARE(ports.Created, 1);
        QTest::qWait(50);
        QVERIFY(boxes.Texts.isEmpty());

        // The line as the device needs it.
        const termios line = ports.Line("ttyUSB1");
        QCOMPARE(cfgetispeed(&line), speed_t(B9600));
        QCOMPARE(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t(CS8 | CRTSCTS));

        // Unchanged list: no rebuild, no new connection.
        const QList<QAction *> items = form.PopupMenu1->actions();
        form.Timer1Timer();
        form.Timer1Timer();
        QCOMPARE(form.PopupMenu1->actions(), items);
        QCOMPARE(ports.Created, 1);
    }

    // Which port a list change selects, and what becomes of the connection it had.
    void selection_data() {
        QTest::addColumn<QByteArrayList>("before");
        QTest::addColumn<QByteArrayList>("added");
        QTest::addColumn<QByteArrayList>("removed");
        QTest::addColumn<QByteArray>("selected");
        using L = QByteArrayList;
        // ttyUSB3 is new but not the top item.
        QTest::newRow("a new port") << L{"ttyUSB5"} << L{"ttyUSB3"} << L{} << QByteArray("ttyUSB3");
        QTest::newRow("several new: the last listed")
            << L{"ttyUSB9"} << L{"ttyUSB3", "ttyUSB5"} << L{} << QByteArray("ttyUSB5");
        // ttyUSB1 occurs inside the old list text "…/ttyUSB10": nothing is new, the top
        // item is selected, and it is the connected port: its connection stays.
        QTest::newRow("substring counts as known")
            << L{"ttyUSB10"} << L{"ttyUSB1"} << L{} << QByteArray("ttyUSB10");
        QTest::newRow("only removed: the top")
            << L{"ttyS1", "ttyS3", "ttyS4"} << L{} << L{"ttyS4"} << QByteArray("ttyS3");
        QTest::newRow("removed and added: the new one")
            << L{"ttyS1", "ttyS3"} << L{"ttyACM0"} << L{"ttyS3"} << QByteArray("ttyACM0");
    }
    void selection() {
        QFETCH(QByteArrayList, before);
        QFETCH(QByteArrayList, added);
        QFETCH(QByteArrayList, removed);
        QFETCH(QByteArray, selected);
        TPtyPorts ports;
        for (const QByteArray &entry : before)
            QVERIFY(ports.Plug(entry));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        // Then by hand to the first listed, so that a selection of the top is visible.
        form.PopupMenu1->actions().last()->trigger();
        const QByteArray current = before.first();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port(current)));
        QCOMPARE(ports.Opens(current), 1);
        const int created = ports.Created;

        for (const QByteArray &entry : added)
            QVERIFY(ports.Plug(entry));
        for (const QByteArray &entry : removed)
            ports.Hide(entry);
        TBlockSerial *const kept = form.serialPort();
        form.Timer1Timer();
        QCOMPARE(ports.Created, selected == current ? created : created + 1);
        if (selected == current)
            QCOMPARE(form.serialPort(), kept);
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port(selected)));
        QCOMPARE(form.serialPort()->DevicePath(), ports.Port(selected));
        for (const QByteArray &entry : before + added)
            QCOMPARE(ports.Opens(entry), entry == selected ? 1 : 0);
        QVERIFY(!form.autoSelecting());

        // The menu: every listed name, last listed on top.
        QByteArrayList listed;
        for (const QByteArray &entry : before + added) {
            if (!removed.contains(entry))
                listed.append(ports.Port(entry));
        }
        std::sort(listed.begin(), listed.end(), NaturalLess);
        std::reverse(listed.begin(), listed.end());
        QCOMPARE(MenuNames(form), listed);
        QTest::qWait(50);
        QVERIFY(boxes.Texts.isEmpty());
    }

    void allGoneThenBack() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        QVERIFY(ports.Plug("ttyUSB1"));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        form.Timer1Timer();
        const QByteArray known = form.knownPorts();
        const QByteArrayList menu = MenuNames(form);
        const QString caption = form.ToolButton6->text();
        QVERIFY(ports.Feed("ttyUSB1", "before\r\n"));
        QVERIFY(TickUntil(form, [&] { return !form.reportHtml().isEmpty(); }));
        QCOMPARE(form.reportHtml(), QByteArray("before<br>"));

        // Nothing listed: everything stays, and the device's bytes wait in the line.
        ports.Hide("ttyUSB0");
        ports.Hide("ttyUSB1");
        QVERIFY(ports.Feed("ttyUSB1", "while gone\r\n"));
        for (int tick = 0; tick < 20; ++tick) {
            form.Timer1Timer();
            QTest::qWait(5);
        }
        QCOMPARE(form.knownPorts(), known);
        QCOMPARE(MenuNames(form), menu);
        QCOMPARE(form.ToolButton6->text(), caption);
        QCOMPARE(ports.Created, 1);
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QCOMPARE(form.reportHtml(), QByteArray("before<br>"));
        // The button still offers the old menu.
        QVERIFY(ShowForm(form));
        form.ToolButton6Click();
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        form.PopupMenu1->hide();

        // The same list again: the old connection is read, nothing is selected.
        QVERIFY(ports.Show("ttyUSB0"));
        QVERIFY(ports.Show("ttyUSB1"));
        QVERIFY(TickUntil(form, [&] { return form.reportHtml().size() > 10; }));
        QCOMPARE(form.reportHtml(), QByteArray("before<br>while&nbspgone<br>"));
        QCOMPARE(ports.Created, 1);
        QCOMPARE(form.ToolButton6->text(), caption);
    }

    // The sysfs scan is most of an idle tick's cost: every tick reads the list once, the
    // step that reads the port included.
    void oneListReadPerTick() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TWindowWiring hardware = ports.Hardware();
        int reads = 0;
        hardware.ListSerialPorts = [&reads, list = hardware.ListSerialPorts] {
            ++reads;
            return list();
        };
        TForm1 form(std::move(hardware));
        TickByHand(form);
        form.Timer1Timer();  // the list changed: the port is opened
        QCOMPARE(reads, 1);
        QVERIFY(ports.Feed("ttyUSB0", "read\r\n"));
        QVERIFY(TickUntil(form, [&] { return !form.reportHtml().isEmpty(); }));
        QCOMPARE(form.reportHtml(), QByteArray("read<br>"));
        reads = 0;
        form.Timer1Timer();  // unchanged, nothing queued
        ports.Hide("ttyUSB0");
        form.Timer1Timer();  // nothing listed
        QCOMPARE(reads, 2);
    }

    // A line error flagged with the bytes of a read keeps them, on the page and in the
    // file; the error itself shows nowhere.
    void lineErrorsKeepTheBytes_data() {
        QTest::addColumn<int>("error");
        QTest::newRow("framing") << int(TBlockSerial::ErrFrame);
        QTest::newRow("overrun") << int(TBlockSerial::ErrOverrun);
        QTest::newRow("queue overflow") << int(TBlockSerial::ErrRxOver);
        QTest::newRow("parity") << int(TBlockSerial::ErrRxParity);
    }
    void lineErrorsKeepTheBytes() {
        QFETCH(int, error);
        QTemporaryDir folder;
        TPtyPorts ports;
        TErroredReads::Error = error;
        ports.NewSerial = [] { return std::make_unique<TErroredReads>(); };
        QVERIFY(ports.Plug("ttyUSB0"));
        TWindowWiring hardware = ports.Hardware();
        hardware.PrintoutsFolder = folder.path();
        TForm1 form(std::move(hardware));
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        QVERIFY(form.serialPort()->IsOpen());
        TErroredReads::Delivered = 0;
        const QByteArray line = "P0420 Catalyst Efficiency\r\n";
        QByteArray expected;
        AppendChunkToReport(expected, line);
        QVERIFY(ports.Feed("ttyUSB0", line));
        QVERIFY(TickUntil(form, [&] { return form.reportHtml() == expected; }));
        QVERIFY(TErroredReads::Delivered > 0);
        QCOMPARE(Contents(form.Capture->FilePath()), line);
        QVERIFY(form.Capture->Label()->isHidden());
        // A line error is no reason to let the port go.
        for (int tick = 0; tick < 5; ++tick)
            form.Timer1Timer();
        QVERIFY(form.serialPort()->IsOpen());
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
        QCOMPARE(ports.Opens("ttyUSB0"), 1);
        QCOMPARE(ports.Created, 1);
        QCOMPARE(form.reportHtml(), expected);
        QTest::qWait(50);
        QVERIFY(boxes.Texts.isEmpty());
    }

    // A line reaches the connected port, and then another adapter goes or comes: the
    // selection that follows takes the line before it lets the port go, so every line is
    // on the page and in the printout's file, once, in order, at whatever phase of the
    // tick the line and the change come. The window's own timer drives it.
    void lineBeforeAListChange_data() {
        QTest::addColumn<bool>("adding");  // else removing
        QTest::newRow("another adapter goes") << false;
        QTest::newRow("another adapter comes") << true;
    }
    void lineBeforeAListChange() {
        QFETCH(bool, adding);
        // Where the line comes after a tick, and how long after it the list changes.
        const QList<std::pair<int, int>> phases{{0, 0},   {100, 0},   {200, 40},
                                                {300, 0}, {400, 150}, {480, 0}};
        QTemporaryDir folder;
        TPtyPorts ports;
        // Going: ttyUSB0.. one after the other, and the connection stays on ttyUSB9, the
        // top. Coming: ttyUSB1.. one after the other, each of them connected.
        for (qsizetype k = 0; k < (adding ? 1 : phases.size()); ++k)
            QVERIFY(ports.Plug("ttyUSB" + QByteArray::number(k)));
        if (!adding)
            QVERIFY(ports.Plug("ttyUSB9"));
        TWindowWiring hardware = ports.Hardware();
        hardware.PrintoutsFolder = folder.path();
        TForm1 form(std::move(hardware));
        TBoxCatcher boxes;
        QElapsedTimer sinceTick;
        QObject counter;
        connect(form.Timer1, &QTimer::timeout, &counter, [&sinceTick] { sinceTick.start(); });
        QByteArray connected = adding ? "ttyUSB0" : "ttyUSB9";
        QTRY_COMPARE_WITH_TIMEOUT(form.ToolButton6->text(), Connected(ports.Port(connected)), 5000);

        QByteArray sent = "Stored Codes\r\n";
        QVERIFY(ports.Feed(connected, sent));
        QByteArray expected;
        AppendChunkToReport(expected, sent);
        QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 5000);
        for (qsizetype k = 0; k < phases.size(); ++k) {
            const auto [offsetMs, delayMs] = phases[k];
            const int created = ports.Created;
            QTest::qWait(int((offsetMs + 1000 - sinceTick.elapsed() % 500) % 500));
            const QByteArray line = "P0" + QByteArray::number(300 + k) + " Misfire\r\n";
            QVERIFY(ports.Feed(connected, line));
            if (delayMs > 0)
                QTest::qWait(delayMs);
            const QByteArray other = "ttyUSB" + QByteArray::number(adding ? k + 1 : k);
            if (adding) {
                QVERIFY(ports.Plug(other));
                connected = other;
            } else {
                ports.Hide(other);
            }
            sent += line;
            AppendChunkToReport(expected, line);
            // A port that comes is connected; one that goes leaves the connection as it is.
            if (adding)
                QVERIFY(QTest::qWaitFor([&] { return ports.Created > created; }, 2000));
            else
                QVERIFY(QTest::qWaitFor(
                    [&] { return !MenuNames(form).contains(ports.Port(other)); }, 2000));
            QCOMPARE(ports.Created, adding ? created + 1 : created);
            QCOMPARE(form.ToolButton6->text(), Connected(ports.Port(connected)));
            QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 2000);
            QCOMPARE(Contents(form.Capture->FilePath()), sent);
        }
        QTest::qWait(600);  // and nothing comes twice
        QCOMPARE(form.reportHtml(), expected);
        QCOMPARE(Contents(form.Capture->FilePath()), sent);
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 10000);
        QCOMPARE(BodyText(form.reportView()), ExpectedPageText(sent));
        QVERIFY(boxes.Texts.isEmpty());
    }

    // Connects, again and again, to a port whose device sends without pause: nothing is
    // taken with the line settings the port was found with (a CR turned into LF would
    // show as an empty line), in the page or in the file, however long the window takes
    // between the open and the settings.
    void connectsUnderAFullFeed() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TLineFeed device(ports.Master("ttyUSB0"), std::chrono::microseconds(20));
        // A busy PC: a moment passes between the open and the line settings.
        struct TSlowSettings : TBlockSerial {
            void ApplyLineSettings(int baud, int dataBits, char parity, int stopBits, bool softFlow,
                                   bool hardFlow) override {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                TBlockSerial::ApplyLineSettings(baud, dataBits, parity, stopBits, softFlow,
                                                hardFlow);
            }
        };
        ports.NewSerial = [] { return std::make_unique<TSlowSettings>(); };
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        for (int connect = 0; connect < 30; ++connect) {
            if (connect == 0)
                form.Timer1Timer();
            else
                form.PopupMenu1->actions().first()->trigger();
            QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
            for (int tick = 0; tick < 3; ++tick) {
                QTest::qWait(30);
                form.Timer1Timer();
            }
        }
        device.Stop();
        QTRY_COMPARE(form.Capture->Waiting(), 0);
        const QByteArray saved = Contents(form.Capture->FilePath());
        QVERIFY(saved.count("\r\n") > 100);
        QVERIFY2(!saved.contains("\n\n"), saved.left(300).constData());
        QVERIFY(!form.reportHtml().contains("<br><br>"));
        QVERIFY(boxes.Texts.isEmpty());
    }

    // Another adapter pulled while the connected one, the top of the menu, sends without
    // pause: the connection is not let go (the same instance, one descriptor all along),
    // and every line is on the page and in the file.
    void otherPortPulledUnderAFullFeed() {
        QTemporaryDir folder;
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        QVERIFY(ports.Plug("ttyUSB1"));
        TWindowWiring hardware = ports.Hardware();
        hardware.PrintoutsFolder = folder.path();
        TForm1 form(std::move(hardware));
        TBoxCatcher boxes;
        QTRY_COMPARE_WITH_TIMEOUT(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")), 5000);
        TBlockSerial *const connection = form.serialPort();
        const int created = ports.Created;

        QByteArray sent;
        int next = 0;
        bool opened = true;
        QTimer device;
        connect(&device, &QTimer::timeout, &form, [&] {
            const QByteArray line =
                QByteArray::number(next++).rightJustified(6, '0') + " Measured:  612 A\r\n";
            QVERIFY(ports.Feed("ttyUSB1", line));
            sent += line;
            opened = opened && ports.Opens("ttyUSB1") == 1;
        });
        device.start(5);
        QTest::qWait(1200);
        ports.Unplug("ttyUSB0");
        QTRY_COMPARE_WITH_TIMEOUT(MenuNames(form), QByteArrayList{ports.Port("ttyUSB1")}, 2000);
        QTest::qWait(1200);
        device.stop();

        QCOMPARE(ports.Created, created);
        QCOMPARE(form.serialPort(), connection);
        QVERIFY(opened);
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));
        QByteArray expected;
        AppendChunkToReport(expected, sent);
        QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 5000);
        QCOMPARE(Contents(form.Capture->FilePath()), sent);
        QVERIFY(boxes.Texts.isEmpty());
    }

    // The device goes away while its port is still listed: the first failed read lets
    // the port go, silently, and nothing is opened again until the list changes.
    void goneForGood() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyS0"));
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
        QCOMPARE(CheckedPorts(form), QByteArrayList{ports.Port("ttyUSB0")});
        QVERIFY(ports.Feed("ttyUSB0", "kept\r\n"));
        QVERIFY(TickUntil(form, [&] { return !form.reportHtml().isEmpty(); }));
        const QByteArray report = form.reportHtml();

        ports.HangUp("ttyUSB0");
        QVERIFY(TickUntil(form, [&] {
            return !form.serialPort()->IsOpen() &&
                   form.ToolButton6->text() == QStringLiteral("Select COM Port ?");
        }));
        for (int tick = 0; tick < 20; ++tick) {
            form.Timer1Timer();
            QTest::qWait(5);
        }
        QCOMPARE(ports.Created, 1);
        QCOMPARE(form.reportHtml(), report);
        QCOMPARE(form.ToolButton6->text(), QStringLiteral("Select COM Port ?"));
        QCOMPARE(MenuNames(form), (QByteArrayList{ports.Port("ttyUSB0"), ports.Port("ttyS0")}));
        QCOMPARE(CheckedPorts(form), QByteArrayList());
        QVERIFY(boxes.Texts.isEmpty());

        // The system takes the port off the list: a change like any other.
        ports.Hide("ttyUSB0");
        form.Timer1Timer();
        QCOMPARE(ports.Created, 2);
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyS0")));
        QCOMPARE(CheckedPorts(form), QByteArrayList{ports.Port("ttyS0")});
        QTest::qWait(50);
        QVERIFY(boxes.Texts.isEmpty());
    }

    // Reads fail although the port's entry stays the one it was (a broken adapter): the
    // port is let go once and not opened again and again.
    void failingReadsAreNoReturn() {
        TPtyPorts ports;
        ports.NewSerial = [] { return std::make_unique<TBrokenReads>(); };
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
        // Ten seconds of ticks.
        for (int tick = 0; tick < 20; ++tick) {
            QVERIFY(ports.Feed("ttyUSB0", "x"));
            form.Timer1Timer();
            QTest::qWait(5);
        }
        QCOMPARE(ports.Created, 1);
        QCOMPARE(ports.Opens("ttyUSB0"), 0);
        QCOMPARE(form.ToolButton6->text(), QStringLiteral("Select COM Port ?"));
        QCOMPARE(form.reportHtml(), QByteArray());
        QVERIFY(boxes.Texts.isEmpty());
        // The user can still choose it.
        form.PopupMenu1->actions().first()->trigger();
        QCOMPARE(ports.Created, 2);
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
    }

    // The device goes away and comes back under its name; its next printout shows. The
    // window's own timer drives it.
    void comesBack_data() {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<QByteArrayList>("others");
        QTest::addColumn<bool>("betweenTicks");
        QTest::newRow("alone: the list is empty meanwhile")
            << QByteArray("ttyACM0") << QByteArrayList{} << false;
        QTest::newRow("beside a port that stays")
            << QByteArray("ttyACM0") << QByteArrayList{"ttyS0"} << false;
        QTest::newRow("back before a tick saw it gone")
            << QByteArray("ttyACM0") << QByteArrayList{"ttyS0"} << true;
        // Off the list, the connection goes to ttyUSB10, whose name holds "ttyUSB1".
        QTest::newRow("ttyUSB1 beside ttyUSB10")
            << QByteArray("ttyUSB1") << QByteArrayList{"ttyUSB10"} << false;
    }
    void comesBack() {
        QFETCH(QByteArray, device);
        QFETCH(QByteArrayList, others);
        QFETCH(bool, betweenTicks);
        TPtyPorts ports;
        for (const QByteArray &entry : others)
            QVERIFY(ports.Plug(entry));
        QVERIFY(ports.Plug(device));
        TForm1 form(ports.Hardware());
        TBoxCatcher boxes;
        int ticks = 0;
        QObject counter;
        connect(form.Timer1, &QTimer::timeout, &counter, [&ticks] { ++ticks; });
        QTRY_VERIFY_WITH_TIMEOUT(ports.Created > 0 && !form.autoSelecting(), 5000);
        // ttyUSB10 and ttyS0 are listed last: the user picks the device.
        for (QAction *item : form.PopupMenu1->actions()) {
            if (item->data().toByteArray() == ports.Port(device) &&
                form.ToolButton6->text() != Connected(ports.Port(device)))
                item->trigger();
        }
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port(device)));
        const QByteArray first = "First vehicle\r\n", second = "Second vehicle\r\n";
        QVERIFY(ports.Feed(device, first));
        QByteArray expected;
        AppendChunkToReport(expected, first);
        QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 5000);

        ports.Unplug(device);
        if (!betweenTicks) {
            ticks = 0;
            QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
            // An empty list changes nothing; otherwise the connection went to the top.
            QCOMPARE(form.ToolButton6->text(),
                     Connected(ports.Port(others.isEmpty() ? device : others.last())));
        }
        const int created = ports.Created;
        QVERIFY(ports.Plug(device));
        ticks = 0;
        QElapsedTimer listed;
        listed.start();
        QTRY_VERIFY_WITH_TIMEOUT(
            ports.Created > created && form.ToolButton6->text() == Connected(ports.Port(device)),
            5000);
        qInfo("listed again to connected: %lld ms, %d ticks", qlonglong(listed.elapsed()), ticks);
        QVERIFY2(ticks <= 2, qPrintable(QString::number(ticks)));
        QCOMPARE(ports.Opens(device), 1);
        for (const QByteArray &entry : others)
            QCOMPARE(ports.Opens(entry), 0);

        QVERIFY(ports.Feed(device, second));
        AppendChunkToReport(expected, second);
        QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 10000);
        QCOMPARE(BodyText(form.reportView()), ExpectedPageText(first + second));
        QVERIFY(boxes.Texts.isEmpty());
    }

    // The list text quotes names with a blank, a comma or a quote; the menu, the tooltips,
    // the captions and the open take the real names.
    void oddNames() {
        TPtyPorts ports;
        const QString usb = ports.Sys() + QStringLiteral("/devices/usb1/1-1");
        QVERIFY(QDir().mkpath(usb + QStringLiteral("/1-1:1.0")));
        QFile product(usb + QStringLiteral("/product"));
        QVERIFY(product.open(QIODevice::WriteOnly));
        product.write("USB UART\n");
        product.close();
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;

        // A blank: quoted in the list text, which stays as it is.
        QVERIFY(ports.Plug("my port", "../../../devices/usb1/1-1/1-1:1.0"));
        form.Timer1Timer();
        const QByteArray blank = ports.Port("my port");
        QCOMPARE(form.knownPorts(), '"' + blank + '"');
        QCOMPARE(MenuNames(form), QByteArrayList{blank});
        QAction *item = form.PopupMenu1->actions().first();
        QCOMPARE(item->text(), QString::fromLocal8Bit(blank));
        QCOMPARE(item->toolTip(), QStringLiteral("USB UART"));
        QCOMPARE(form.ToolButton6->text(), Connected(blank));
        QCOMPARE(ports.Opens("my port"), 1);

        // An ampersand shows as itself, and the name is opened unchanged.
        QVERIFY(ports.Plug("r&d"));
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("r&d")));
        QCOMPARE(ports.Opens("r&d"), 1);
        QAction *top = form.PopupMenu1->actions().first();
        QCOMPARE(top->data().toByteArray(), ports.Port("r&d"));
        QCOMPARE(top->text(),
                 QString::fromLocal8Bit(ports.Port("r&d")).replace(u'&', QStringLiteral("&&")));

        // A comma stays inside its name: one item, the new port, opened as named.
        QVERIFY(ports.Plug("a,b"));
        form.Timer1Timer();
        const QByteArray comma = ports.Port("a,b");
        QCOMPARE(form.knownPorts(), '"' + comma + "\",\"" + blank + "\"," + ports.Port("r&d"));
        QCOMPARE(MenuNames(form), (QByteArrayList{ports.Port("r&d"), blank, comma}));
        QCOMPARE(form.PopupMenu1->actions().last()->text(), QString::fromLocal8Bit(comma));
        QCOMPARE(form.ToolButton6->text(), Connected(comma));
        QCOMPARE(ports.Opens("a,b"), 1);
        QCOMPARE(ports.Opens("r&d"), 0);

        // Picked by the user, the name with a blank opens again.
        form.PopupMenu1->actions().at(1)->trigger();
        QCOMPARE(form.ToolButton6->text(), Connected(blank));
        QCOMPARE(ports.Opens("my port"), 1);
        QCOMPARE(ports.Opens("a,b"), 0);

        // Two commas give an empty item, which counts as new: it is tried, not the top.
        ports.Scripted = '"' + blank + "\",," + ports.Port("r&d");
        form.Timer1Timer();
        QCOMPARE(MenuNames(form), (QByteArrayList{ports.Port("r&d"), "", blank}));
        QCOMPARE(form.PopupMenu1->actions().at(1)->text(), QString());
        QCOMPARE(form.ToolButton6->text(), QStringLiteral("Select COM Port ?"));
        QCOMPARE(ports.Opens("r&d"), 0);
        QVERIFY(boxes.Texts.isEmpty());
    }

    void tooltipsNameTheAdapter() {
        TPtyPorts ports;
        const QString usb = ports.Sys() + QStringLiteral("/devices/usb1/1-1");
        QVERIFY(QDir().mkpath(usb + QStringLiteral("/1-1:1.0")));
        for (const auto &[file, text] :
             {std::pair{"manufacturer", "FTDI"}, std::pair{"product", "FT232R USB UART"},
              std::pair{"serial", "A50285BI"}}) {
            QFile f(usb + u'/' + QLatin1String(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(text) + '\n');
        }
        QVERIFY(ports.Plug("ttyUSB0", "../../../devices/usb1/1-1/1-1:1.0"));
        QVERIFY(ports.Plug("ttyS0"));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        form.Timer1Timer();
        QCOMPARE(form.PopupMenu1->actions().at(0)->toolTip(),
                 QStringLiteral("FTDI FT232R USB UART, serial number A50285BI"));
        QCOMPARE(form.PopupMenu1->actions().at(0)->text(),
                 QString::fromLocal8Bit(ports.Port("ttyUSB0")));
        QVERIFY(form.PopupMenu1->toolTipsVisible());
    }

    void buttonWithoutPorts() {
        TPtyPorts ports;
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        TBoxCatcher boxes;
        form.Timer1Timer();
        QTest::mouseClick(form.ToolButton6, Qt::LeftButton, {},
                          QPoint(10, form.ToolButton6->height() / 2));
        QTRY_COMPARE(boxes.Texts, QStringList{QStringLiteral("Please check COM port.")});

        // With a port listed the button drops the menu right under the toolbar.
        QVERIFY(ports.Plug("ttyUSB0"));
        form.Timer1Timer();
        form.ToolButton6Click();
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        const QPoint corner = form.mapToGlobal(
            QPoint(form.ToolButton6->mapTo(&form, QPoint(0, 0)).x(), form.Panel1->y()));
        QCOMPARE(form.PopupMenu1->pos(), corner);
        form.PopupMenu1->hide();
        QCOMPARE(boxes.Texts.size(), 1);
    }

    // The menu rebuilt under an open menu: its items are the new ones, and a click acts.
    void rebuildWhileMenuOpen() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        form.Timer1Timer();
        form.ToolButton6Click();
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        QPointer<QAction> old = form.PopupMenu1->actions().first();

        QVERIFY(ports.Plug("ttyUSB1"));
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));
        QTRY_VERIFY(old.isNull());
        QVERIFY(form.PopupMenu1->isVisible());
        QAction *first = form.PopupMenu1->actions().last();
        QCOMPARE(first->data().toByteArray(), ports.Port("ttyUSB0"));
        QTRY_VERIFY(form.PopupMenu1->actionGeometry(first).isValid());
        QTest::mouseClick(form.PopupMenu1, Qt::LeftButton, {},
                          form.PopupMenu1->actionGeometry(first).center());
        QTRY_COMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
        QCOMPARE(ports.Opens("ttyUSB0"), 1);
        QCOMPARE(ports.Opens("ttyUSB1"), 0);
    }

    // The user's choice fails and its box is up when a tick rebuilds the menu under it.
    void rebuildWhileChoiceShowsBox() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        ports.DropNode("ttyUSB0");
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        TBoxCatcher boxes;
        form.Timer1Timer();
        QVERIFY(boxes.Texts.isEmpty());
        QPointer<QAction> chosen = form.PopupMenu1->actions().first();
        boxes.WhileOpen = [&] {
            QVERIFY(ports.Plug("ttyUSB1"));
            form.Timer1Timer();
        };
        form.ToolButton6Click();
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        QTRY_VERIFY(form.PopupMenu1->actionGeometry(chosen).isValid());
        QTest::mouseClick(form.PopupMenu1, Qt::LeftButton, {},
                          form.PopupMenu1->actionGeometry(chosen).center());
        QTRY_COMPARE(boxes.Texts.size(), 1);
        QVERIFY(boxes.Texts.first().startsWith(QString::fromLocal8Bit(ports.Port("ttyUSB0")) +
                                               QStringLiteral(" Error: ")));
        QTRY_VERIFY(chosen.isNull());
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QCOMPARE(MenuNames(form), (QByteArrayList{ports.Port("ttyUSB1"), ports.Port("ttyUSB0")}));
    }

    // A tick nested in the retries of an automatic selection rebuilds the menu, freeing
    // the item whose click is still running, and opens a port of its own; the outer
    // selection stops there, silently, and the nested connection stays.
    void rebuildInsideRetries() {
        TPtyPorts ports;
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        QVERIFY(ports.Plug("ttyUSB0"));
        ports.DropNode("ttyUSB0");  // listed, but the open fails: retries follow
        form.Timer1Timer();
        QCOMPARE(ports.Created, 1);
        QCOMPARE(form.knownPorts(), ports.Port("ttyUSB0"));

        QPointer<QAction> outer;
        bool nested = false;
        QTimer::singleShot(0, &form, [&] {
            nested = true;
            outer = form.PopupMenu1->actions().first();
            QVERIFY(form.autoSelecting());
            QVERIFY(ports.Plug("ttyUSB1"));
            form.Timer1Timer();
            QVERIFY(!form.autoSelecting());
        });
        QVERIFY(ports.Plug("ttyUSB2"));
        ports.DropNode("ttyUSB2");
        form.Timer1Timer();
        QVERIFY(nested);
        QCOMPARE(ports.Created, 3);
        QTRY_VERIFY(outer.isNull());
        QTest::qWait(50);
        QVERIFY(boxes.Texts.isEmpty());
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));
        QCOMPARE(form.serialPort()->DevicePath(), ports.Port("ttyUSB1"));
        QCOMPARE(CheckedPorts(form), QByteArrayList{ports.Port("ttyUSB1")});
        QVERIFY(!form.autoSelecting());
        // The nested tick's connection is the one that stays, and it is read.
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QVERIFY(ports.Feed("ttyUSB1", "nested\n"));
        QVERIFY(TickUntil(form, [&] { return !form.reportHtml().isEmpty(); }));
        QCOMPARE(form.reportHtml(), QByteArray("nested<br>"));
        QCOMPARE(ports.Created, 3);
    }
    // From an empty machine to a printout on the page, then to another adapter; the timer
    // drives the program.
    void endToEnd() {
        TPtyPorts ports;
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        TBoxCatcher boxes;
        QTest::qWait(1100);
        QVERIFY(form.PopupMenu1->isEmpty());
        QCOMPARE(form.ToolButton6->text(), QStringLiteral("Select COM Port ?"));

        QVERIFY(ports.Plug("ttyUSB0"));
        QTRY_COMPARE_WITH_TIMEOUT(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")), 5000);
        const termios line = ports.Line("ttyUSB0");
        QCOMPARE(cfgetispeed(&line), speed_t(B9600));
        QCOMPARE(cfgetospeed(&line), speed_t(B9600));
        QCOMPARE(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), tcflag_t(CS8 | CRTSCTS));

        // In pieces cut between CR and LF, inside a run of blanks and after a letter.
        const QList<qsizetype> cuts{1, 20, 50, 53, 90, 140, 141, 200, 232, 260};
        qsizetype from = 0;
        for (const qsizetype cut : cuts + QList<qsizetype>{kBatteryPrintout.size()}) {
            QVERIFY(ports.Feed("ttyUSB0", kBatteryPrintout.mid(from, cut - from)));
            from = cut;
            QTest::qWait(150);
        }
        QByteArray expected;
        AppendChunkToReport(expected, kBatteryPrintout);
        QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 10000);
        QCOMPARE(BodyText(form.reportView()), ExpectedPageText(kBatteryPrintout));

        // Printed to a PDF file, the printout reads as the device sent it.
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("report.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const std::unique_ptr<TPagePrint> print = form.reportView()->SnapshotForPrint();
        QVERIFY(print && print->Print(&printer));
        QCOMPARE(PdfText(pdf), ExpectedPageText(kBatteryPrintout).simplified());

        // Unplugged: the empty list changes nothing. Another adapter: the program moves.
        ports.Unplug("ttyUSB0");
        QTest::qWait(1100);
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
        QVERIFY(ports.Plug("ttyACM0"));
        QTRY_COMPARE_WITH_TIMEOUT(form.ToolButton6->text(), Connected(ports.Port("ttyACM0")), 5000);
        QCOMPARE(MenuNames(form), QByteArrayList{ports.Port("ttyACM0")});
        QVERIFY(ports.Feed("ttyACM0", "Second tester\r\n"));
        AppendChunkToReport(expected, "Second tester\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(form.reportHtml(), expected, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(form.reportView()->IsIdle(), 10000);
        QCOMPARE(BodyText(form.reportView()),
                 ExpectedPageText(kBatteryPrintout + QByteArrayLiteral("Second tester\r\n")));
        QVERIFY(boxes.Texts.isEmpty());
    }

    // 5 MB as fast as the pty takes them: every byte once, in order (the page holding the
    // report's last part once it passes the page's bound).
    void flood() {
        QByteArray data;
        for (int n = 0; data.size() < 5 * 1024 * 1024; ++n) {
            data += "No. " + QByteArray::number(n) + "\r\n" + kBatteryPrintout;
            if (n % 16 == 0) {  // every byte value now and then
                for (int byte = 0; byte < 256; ++byte)
                    data += char(byte);
                data += "\r\n";
            }
        }
        QVERIFY(!data.contains("Sto-red"));
        QByteArray expected;
        AppendChunkToReport(expected, data);

        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB0")));

        const int master = ports.Master("ttyUSB0");
        std::atomic<bool> stop = false;
        std::thread device([&] {
            for (qsizetype done = 0; done < data.size() && !stop;) {
                pollfd p{master, POLLOUT, 0};
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                const ssize_t n = ::write(master, data.constData() + done,
                                          size_t(std::min<qsizetype>(data.size() - done, 65536)));
                if (n > 0)
                    done += n;
            }
        });
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        QElapsedTimer clock;
        clock.start();
        // The timer ticks too; extra ticks keep the run short.
        const auto reportSize = [&] {
            return form.report().earlierBytes + form.reportHtml().size();
        };
        while (reportSize() < expected.size() && clock.elapsed() < 240000) {
            form.Timer1Timer();
            QCoreApplication::processEvents();
        }
        stop = true;
        device.join();
        qInfo("%lld bytes in %lld ms", qlonglong(data.size()), qlonglong(clock.elapsed()));
        QCOMPARE(form.report().earlierLines,
                 expected.left(form.report().earlierBytes).count("<br>"));
        const QByteArray &got = form.reportHtml();
        expected.remove(0, form.report().earlierBytes);
        qsizetype at = 0;
        while (at < std::min(got.size(), expected.size()) && got[at] == expected[at])
            ++at;
        QVERIFY2(got == expected,
                 qPrintable(QStringLiteral("%1 of %2 bytes, first difference at %3")
                                .arg(got.size())
                                .arg(expected.size())
                                .arg(at)));
    }
};

SCRIVET_APPTEST_MAIN(TestPollTick)
#include "tst_polltick.moc"
