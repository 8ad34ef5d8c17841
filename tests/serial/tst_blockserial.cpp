// SPDX-License-Identifier: MIT
// TBlockSerial against real pseudo-terminals: the test holds the master (the "device")
// and its own slave descriptor, which keeps the line and its settings alive between
// opens and lets the test read the line's state.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <fcntl.h>
#include <linux/serial.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <memory>
#include <thread>

#include "BlockSerial.h"
#include "LineFeed.h"
#include "PtyFixture.h"

namespace {

// Counts from 0 to 255 and starts over, so a lost, doubled or altered byte shows when the whole is
// compared. The array may start uninitialized because the loop writes all of its bytes.
QByteArray AllByteValues(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i % 256);
    return bytes;
}

// Takes the process's open descriptors from the entries under /proc. System is needed besides
// Files so that descriptors on devices, sockets and pipes are counted too. The number means
// something only against another count in the same process.
int OpenDescriptors() {
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

}  // namespace

// Takes TBlockSerial through its life: OpenPort, ApplyLineSettings, ReadWaiting, then ClosePort or
// the destructor. The steps are checked from two sides, by what the instance reports in ErrorCode,
// ErrorText and IsOpen, and by what the line itself shows through the fixture. The error belongs
// to the latest call, so it is compared right after it. Codes are either system errno values or
// the class's own, from 9991 up. Tests that need a line make their own Pty, so no settings, lock
// or queued bytes pass between them; error texts and line counters are checked from tables alone.
class TestBlockSerial : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, after the application object exists. That
    // order counts, since on Unix creating the object sets the locale from the environment and
    // would undo an earlier choice.
    void initTestCase() {
        // The expected error texts are the untranslated ones.
        std::setlocale(LC_MESSAGES, "C");
    }

    // COM with a number n stands for /dev/ttyS with n minus 1, so COM10 becomes /dev/ttyS9, and an
    // absolute path is kept as it is. The other names listed here are refused, which shows as an
    // empty result.
    void portNames_data() {
        QTest::addColumn<QByteArray>("port");
        QTest::addColumn<QByteArray>("device");  // empty: refused
        QTest::newRow("COM1") << QByteArray("COM1") << QByteArray("/dev/ttyS0");
        QTest::newRow("lower case") << QByteArray("com3") << QByteArray("/dev/ttyS2");
        QTest::newRow("mixed case") << QByteArray("cOm3") << QByteArray("/dev/ttyS2");
        QTest::newRow("leading zeros") << QByteArray("COM003") << QByteArray("/dev/ttyS2");
        QTest::newRow("two digits") << QByteArray("COM10") << QByteArray("/dev/ttyS9");
        // 2147483647 is the largest 32-bit int, and the number above it is refused further down. A
        // number that wrapped would name some other port.
        QTest::newRow("largest") << QByteArray("COM2147483647")
                                 << QByteArray("/dev/ttyS2147483646");
        QTest::newRow("absolute") << QByteArray("/dev/ttyUSB0") << QByteArray("/dev/ttyUSB0");
        QTest::newRow("absolute ttyS") << QByteArray("/dev/ttyS4") << QByteArray("/dev/ttyS4");
        QTest::newRow("absolute blank") << QByteArray("/tmp/a b") << QByteArray("/tmp/a b");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("COM") << QByteArray("COM") << QByteArray();
        QTest::newRow("COM0") << QByteArray("COM0") << QByteArray();
        QTest::newRow("COM000") << QByteArray("COM000") << QByteArray();
        QTest::newRow("COMX") << QByteArray("COMX") << QByteArray();
        QTest::newRow("COM1X") << QByteArray("COM1X") << QByteArray();
        // Signs and blanks are refused although common number parsers take them, so converting the
        // text after COM is not enough of a check.
        QTest::newRow("COM-1") << QByteArray("COM-1") << QByteArray();
        QTest::newRow("COM+1") << QByteArray("COM+1") << QByteArray();
        QTest::newRow("COM 1") << QByteArray("COM 1") << QByteArray();
        QTest::newRow("blank first") << QByteArray(" COM1") << QByteArray();
        QTest::newRow("overflow") << QByteArray("COM2147483648") << QByteArray();
        QTest::newRow("quoted") << QByteArray("\"COM 1\"") << QByteArray();
        QTest::newRow("relative") << QByteArray("ttyUSB0") << QByteArray();
        QTest::newRow("relative dir") << QByteArray("dev/ttyS0") << QByteArray();
        QTest::newRow("dot") << QByteArray("./ttyS0") << QByteArray();
    }
    void portNames() {
        QFETCH(QByteArray, port);
        QFETCH(QByteArray, device);
        QCOMPARE(TBlockSerial::DeviceForPort(port), device);
        // Accepted names end here without being opened, as these devices belong to the machine the
        // test runs on. An empty name is left out because no link can be made for it.
        if (!device.isEmpty() || port.isEmpty())
            return;

        // A refused name is not looked up at all, not even when a terminal of that name
        // sits in the current folder.
        Pty pty;
        QTemporaryDir dir;
        const QString link = dir.filePath(QString::fromLatin1(port));
        // Only the row with a folder in its name needs this: for dev/ttyS0 the folder dev must
        // exist before the link can be made in it.
        QVERIFY(QDir().mkpath(QFileInfo(link).path()));
        QVERIFY(QFile::link(QString::fromLatin1(pty.path), link));
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        TBlockSerial serial;
        serial.OpenPort(port);
        // The old folder comes back before the first check, because a failing QCOMPARE returns at
        // once and would leave the later tests in a temporary folder.
        QDir::setCurrent(cwd);
        QCOMPARE(serial.ErrorCode(), ENOENT);
        QCOMPARE(serial.ErrorText(), QByteArray("No such file or directory"));
        QVERIFY(!serial.IsOpen());
        QVERIFY(serial.DevicePath().isEmpty());
        QVERIFY(!pty.Exclusive());
    }

    void openFailures_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("missing") << QByteArray("/dev/scrivet-no-such-port") << ENOENT
                                 << QByteArray("No such file or directory");
        QTest::newRow("regular file")
            << QByteArray() << ENOTTY << QByteArray("Inappropriate ioctl for device");
        QTest::newRow("folder") << QByteArray("/tmp") << EISDIR << QByteArray("Is a directory");
        // This device opens without trouble and fails only at a terminal request, so the
        // descriptor already obtained has to be closed again.
        QTest::newRow("not a terminal")
            << QByteArray("/dev/null") << ENOTTY << QByteArray("Inappropriate ioctl for device");
    }
    void openFailures() {
        QFETCH(QByteArray, path);
        QFETCH(int, error);
        QFETCH(QByteArray, text);
        QTemporaryFile file;
        if (path.isEmpty()) {
            QVERIFY(file.open());
            path = QFile::encodeName(file.fileName());
        }
        // Counted after the temporary file is open, so that its descriptor is in both counts.
        const int descriptors = OpenDescriptors();
        TBlockSerial serial;
        serial.OpenPort(path);
        QCOMPARE(serial.ErrorCode(), error);
        QCOMPARE(serial.ErrorText(), text);
        QVERIFY(!serial.IsOpen());
        QCOMPARE(serial.DevicePath(), path);
        QCOMPARE(OpenDescriptors(), descriptors);  // a refused device is closed again
        // The closed instance answers like one never opened.
        QCOMPARE(serial.ReadWaiting(0), QByteArray());
        QCOMPARE(serial.ErrorCode(), int(TBlockSerial::ErrPortNotOpen));
    }

    void openFlushesAndHoldsTheLine() {
        Pty pty;
        QVERIFY(pty.Send("left over from before"));
        TBlockSerial serial;
        QCOMPARE(serial.ErrorCode(), 0);
        QCOMPARE(serial.ErrorText(), QByteArray("OK"));
        QVERIFY(!serial.IsOpen());
        serial.OpenPort(pty.path);
        QCOMPARE(serial.ErrorCode(), 0);
        QCOMPARE(serial.ErrorText(), QByteArray("OK"));
        QVERIFY(serial.IsOpen());
        QCOMPARE(serial.DevicePath(), pty.path);
        QVERIFY(pty.Exclusive());

        // The old input goes once the port is raw.
        serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
        // A wait of 0 only looks. An empty result with ErrTimeout means that nothing was queued,
        // so the old input is gone.
        QCOMPARE(serial.ReadWaiting(0), QByteArray());
        QCOMPARE(serial.ErrorCode(), int(TBlockSerial::ErrTimeout));
        QCOMPARE(serial.ErrorText(), QByteArray("Timeout during operation"));

        // An instance holds one port at a time. Opening again fails, even for the same device, and
        // must leave the first connection working, which the read below proves.
        serial.OpenPort(pty.path);
        QCOMPARE(serial.ErrorCode(), int(TBlockSerial::ErrAlreadyInUse));
        QCOMPARE(serial.ErrorText(), QByteArray("Instance already in use"));
        QVERIFY(serial.IsOpen());
        QVERIFY(pty.Send("still here"));
        QCOMPARE(serial.ReadWaiting(0), QByteArray("still here"));
        QCOMPARE(serial.ErrorCode(), 0);
    }

    // Connects while the device sends without pause: nothing is read with the settings
    // the line was found with (its CR turned into LF), and every line from the first whole
    // one on arrives, in order.
    void connectUnderAFeed() {
        // One terminal and one feed serve all 30 rounds, while each round's TBlockSerial is
        // destroyed at its end and frees the port. From the second round on, the open therefore
        // meets a line that has just been released.
        Pty pty;
        TLineFeed device(pty.master, std::chrono::microseconds(50));
        int broken = 0;
        for (int round = 0; round < 30; ++round) {
            TBlockSerial serial;
            serial.OpenPort(pty.path);
            // The window names the port in its caption before it sets the line.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
            QByteArray got;
            QElapsedTimer reading;
            reading.start();
            while (reading.elapsed() < 20)
                got += serial.ReadWaiting(5);
            // A flush may part a line's CR from its LF.
            if (got.startsWith('\n'))
                got.remove(0, 1);
            // Were CR still turned into LF, a line end would arrive as two LFs, and there would be
            // more LFs than CR LF pairs.
            bool whole = got.count("\r\n") == got.count('\n');
            // Everything up to the first complete line end is dropped, as reading may have begun
            // in the middle of a line.
            const QByteArrayList lines = got.sliced(got.indexOf("\r\n") + 2).split('\n');
            // The first six characters of a line are its number, which must be one more than that
            // of the line before: 42 after 41. The last piece is left out, since the end of the
            // reading may have cut it.
            for (qsizetype i = 1; i + 1 < lines.size(); ++i)
                whole = whole && lines[i].left(6).toInt() == lines[i - 1].left(6).toInt() + 1;
            if (!whole) {
                // Broken rounds are counted rather than failing at once, so the log shows each of
                // them.
                ++broken;
                qWarning("round %d: %s", round, got.left(200).constData());
            }
        }
        device.Stop();
        QCOMPARE(broken, 0);
    }

    // Stop 0 gives one stop bit, and both 1 and 2 set CSTOPB, as termios has no flag for one and a
    // half. Parity letters are taken in either case: n, e and s appear here in lower case.
    void lineSettings_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("bits");
        QTest::addColumn<char>("parity");
        QTest::addColumn<int>("stop");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<bool>("hard");
        QTest::addColumn<uint>("speed");
        QTest::addColumn<uint>("cflag");  // besides CLOCAL|CREAD|HUPCL and the speed
        QTest::addColumn<uint>("iflag");
        QTest::newRow("the program's")
            << 9600 << 8 << 'N' << 0 << false << true << uint(B9600) << uint(CS8 | CRTSCTS) << 0u;
        QTest::newRow("no flow") << 9600 << 8 << 'n' << 0 << false << false << uint(B9600)
                                 << uint(CS8) << 0u;
        QTest::newRow("soft flow") << 19200 << 8 << 'N' << 0 << true << false << uint(B19200)
                                   << uint(CS8) << uint(IXON | IXOFF);
        QTest::newRow("odd") << 115200 << 7 << 'O' << 0 << false << true << uint(B115200)
                             << uint(CS7 | PARENB | PARODD | CRTSCTS) << uint(INPCK);
        QTest::newRow("even") << 1200 << 7 << 'e' << 2 << false << false << uint(B1200)
                              << uint(CS7 | PARENB | CSTOPB) << uint(INPCK);
        // With CMSPAR the parity bit is constant and PARODD picks its value: set, it is mark;
        // clear, it is space.
        QTest::newRow("mark") << 4800 << 8 << 'M' << 0 << false << false << uint(B4800)
                              << uint(CS8 | PARENB | CMSPAR | PARODD) << uint(INPCK);
        QTest::newRow("space") << 4800 << 5 << 's' << 0 << false << false << uint(B4800)
                               << uint(CS5 | PARENB | CMSPAR) << uint(INPCK);
        QTest::newRow("one and a half")
            << 2400 << 6 << 'N' << 1 << false << false << uint(B2400) << uint(CS6 | CSTOPB) << 0u;
    }
    void lineSettings() {
        QFETCH(int, baud);
        QFETCH(int, bits);
        QFETCH(char, parity);
        QFETCH(int, stop);
        QFETCH(bool, soft);
        QFETCH(bool, hard);
        QFETCH(uint, speed);
        QFETCH(uint, cflag);
        QFETCH(uint, iflag);
        Pty pty;
        // The line is altered before the open, so the flags compared below have to come from
        // ApplyLineSettings and not from a fresh terminal's defaults.
        pty.Spoil();
        TBlockSerial serial;
        serial.OpenPort(pty.path);
        QCOMPARE(serial.ErrorCode(), 0);
        serial.ApplyLineSettings(baud, bits, parity, stop, soft, hard);
        QCOMPARE(serial.ErrorCode(), 0);

        const termios t = pty.Line();
        // A pty forces CS8 and drops PARENB whatever it is given; everything else shows.
        const tcflag_t forced = CSIZE | PARENB;
        // Both sides lose the forced bits, so this comparison says nothing about data bits and
        // PARENB. For the odd row CS7 and PARENB drop out, while PARODD, CRTSCTS and the speed
        // still have to match.
        QCOMPARE(t.c_cflag & ~forced, (CLOCAL | CREAD | HUPCL | speed | cflag) & ~forced);
        // Compared whole and not masked: one leftover flag such as ICRNL would change the bytes
        // received.
        QCOMPARE(t.c_iflag, tcflag_t(iflag));
        QCOMPARE(t.c_oflag, tcflag_t(0));
        QCOMPARE(t.c_lflag, tcflag_t(0));
        QCOMPARE(::cfgetispeed(&t), speed_t(speed));
        QCOMPARE(::cfgetospeed(&t), speed_t(speed));
        // With these two values a read waits for one byte and has no time limit of its own; the
        // limit comes from the wait given to ReadWaiting.
        QCOMPARE(t.c_cc[VMIN], cc_t(1));
        QCOMPARE(t.c_cc[VTIME], cc_t(0));
        QCOMPARE(t.c_cc[VSTART], cc_t(17));
        QCOMPARE(t.c_cc[VSTOP], cc_t(19));
    }

    void lineSettingsRefused() {
        Pty pty;
        TBlockSerial serial;
        serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
        QCOMPARE(serial.ErrorCode(), EBADF);  // not open
        serial.OpenPort(pty.path);
        const termios before = pty.Line();
        // Each set has one wrong value: a speed without a termios constant, nine data bits, or a
        // stop value above 2. The first element is spelled out as a tuple so that the braces after
        // it can take its type.
        for (const auto &[baud, bits, stop] :
             {std::tuple{9601, 8, 0}, {9600, 9, 0}, {9600, 8, 3}}) {
            serial.ApplyLineSettings(baud, bits, 'N', stop, false, true);
            QCOMPARE(serial.ErrorCode(), EINVAL);
        }
        // The control flags must be as before, so the valid values in a refused call may not reach
        // the line either.
        QCOMPARE(pty.Line().c_cflag, before.c_cflag);
        // An unknown parity letter keeps the parity the line has.
        pty.Spoil();
        serial.ApplyLineSettings(9600, 8, '?', 0, false, false);
        QCOMPARE(serial.ErrorCode(), 0);
        QCOMPARE(pty.Line().c_cflag & (PARODD | CMSPAR), tcflag_t(PARODD | CMSPAR));
        QCOMPARE(pty.Line().c_iflag, tcflag_t(0));  // a pty has PARENB cleared
    }

    void readsEverythingQueued_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("one byte") << 1;
        QTest::newRow("a tick's worth") << 480;
        QTest::newRow("more than one read") << 4000;
    }
    void readsEverythingQueued() {
        QFETCH(int, size);
        Pty pty;
        pty.Spoil();
        TBlockSerial serial;
        serial.OpenPort(pty.path);
        serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
        // Every byte value, CR, LF, XON, XOFF and ^C included, arrives untouched, and
        // straight after it was sent (a pty's FIONREAD may still say 0 then).
        const QByteArray sent = AllByteValues(size);
        QVERIFY(pty.Send(sent));
        QCOMPARE(serial.ReadWaiting(0), sent);
        QCOMPARE(serial.ErrorCode(), 0);
        QCOMPARE(serial.ReadWaiting(0), QByteArray());
        QCOMPARE(serial.ErrorCode(), int(TBlockSerial::ErrTimeout));
    }

    void waitsOnlyWhenNothingIsQueued() {
        Pty pty;
        TBlockSerial serial;
        serial.OpenPort(pty.path);
        serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
        QElapsedTimer clock;

        clock.start();
        QCOMPARE(serial.ReadWaiting(300), QByteArray());
        QCOMPARE(serial.ErrorCode(), int(TBlockSerial::ErrTimeout));
        // The lower limit is under the 300 asked for, to leave room for timer rounding.
        QVERIFY2(clock.elapsed() >= 250, qPrintable(QString::number(clock.elapsed())));

        // Queued bytes come at once, whatever the wait.
        QVERIFY(pty.Send("ready"));
        clock.start();
        QCOMPARE(serial.ReadWaiting(10000), QByteArray("ready"));
        // A call that sat out its wait would take 10 seconds, so a limit of 5 tells the two cases
        // apart even on a slow machine.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));

        // A byte that arrives during the wait ends it.
        std::thread device([&pty] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pty.Send("late");
        });
        clock.start();
        const QByteArray late = serial.ReadWaiting(10000);
        // Joined before the first check: a failing QCOMPARE would return and destroy a thread that
        // is still joinable, which ends the whole process.
        device.join();
        QCOMPARE(late, QByteArray("late"));
        QCOMPARE(serial.ErrorCode(), 0);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    void unplugged() {
        Pty pty;
        TBlockSerial serial;
        serial.OpenPort(pty.path);
        serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
        // With the master gone the slave side is hung up, which is how a terminal sees its device
        // disappear.
        pty.CloseMaster();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 3; ++i) {
            // The first call only looks and the next two allow 10 seconds each. All three must
            // report the loss at once and keep reporting it, not turn into timeouts.
            QCOMPARE(serial.ReadWaiting(i == 0 ? 0 : 10000), QByteArray());
            QVERIFY(serial.ErrorCode() != 0);
            QVERIFY(serial.ErrorCode() != int(TBlockSerial::ErrTimeout));
            QVERIFY(!serial.ErrorText().isEmpty());
            // What the window takes as the device gone for good.
            QVERIFY2(TBlockSerial::IsDeviceGone(serial.ErrorCode()),
                     serial.ErrorText().constData());
        }
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(serial.IsOpen());  // only a new selection gives the port up
        serial.ClosePort();
        QVERIFY(!serial.IsOpen());
        QCOMPARE(serial.ErrorCode(), 0);
    }

    void exclusiveAgainstAnotherInstance() {
        Pty pty;
        QTemporaryDir dir;
        // A second path to the same terminal, so telling ports apart by their names would not be
        // enough.
        const QString link = dir.filePath(QStringLiteral("alias"));
        QVERIFY(QFile::link(QString::fromLatin1(pty.path), link));
        auto owner = std::make_unique<TBlockSerial>();
        owner->OpenPort(pty.path);
        owner->ApplyLineSettings(9600, 8, 'N', 0, false, true);
        QCOMPARE(owner->ErrorCode(), 0);
        QVERIFY(pty.Send("for the owner"));

        // Root passes TIOCEXCL; the lock still stops it, under any name of the device.
        for (const QByteArray &name : {pty.path, QFile::encodeName(link)}) {
            auto second = std::make_unique<TBlockSerial>();
            second->OpenPort(name);
            QCOMPARE(second->ErrorCode(), EBUSY);
            QCOMPARE(second->ErrorText(), QByteArray("Device or resource busy"));
            QVERIFY(!second->IsOpen());
            second.reset();  // releasing a failed open touches no port
        }
        // Both refused opens must leave the owner's state alone: exclusive mode, handshake and the
        // input queued before them are all still there.
        QVERIFY(pty.Exclusive());
        QCOMPARE(pty.Line().c_cflag & CRTSCTS, tcflag_t(CRTSCTS));
        QCOMPARE(owner->ReadWaiting(0), QByteArray("for the owner"));

        owner.reset();  // the destructor releases
        QVERIFY(!pty.Exclusive());
        TBlockSerial next;
        next.OpenPort(pty.path);
        QCOMPARE(next.ErrorCode(), 0);
    }

    void exclusiveAgainstAnotherProcess() {
        Pty pty;
        LockHolder holder(pty.path);
        QVERIFY(holder.Locked());
        TBlockSerial serial;
        serial.OpenPort(pty.path);
        QCOMPARE(serial.ErrorCode(), EBUSY);
        QVERIFY(!serial.IsOpen());
        QVERIFY(!pty.Exclusive());  // nothing set on a line we did not get
        holder.Release();
        serial.OpenPort(pty.path);
        QCOMPARE(serial.ErrorCode(), 0);
        // And the other way round: our lock keeps the other process out.
        LockHolder intruder(pty.path);
        QVERIFY(!intruder.Locked());
    }

    void release() {
        Pty pty;
        TBlockSerial serial;
        serial.OpenPort(pty.path);
        serial.ApplyLineSettings(9600, 8, 'N', 0, false, true);
        // Output nobody reads and input nobody fetched must not hold the release up.
        QVERIFY(pty.Send(AllByteValues(1000)));
        // Written through the slave, so it waits at the master, which this test does not read.
        // Closing a terminal can wait for such output to drain.
        QCOMPARE(::write(pty.slave, "unread", 6), ssize_t(6));
        serial.ClosePort();
        QVERIFY(!serial.IsOpen());
        QCOMPARE(serial.ErrorCode(), 0);
        QCOMPARE(serial.ErrorText(), QByteArray("OK"));
        QCOMPARE(pty.Line().c_cflag & CRTSCTS, tcflag_t(0));
        QVERIFY(!pty.Exclusive());
        LockHolder other(pty.path);
        QVERIFY(other.Locked());
        other.Release();
        serial.ClosePort();  // twice is harmless
        QCOMPARE(serial.ErrorCode(), 0);

        // Reopened: the input left at the release is gone.
        serial.OpenPort(pty.path);
        QCOMPARE(serial.ErrorCode(), 0);
        QCOMPARE(serial.ReadWaiting(0), QByteArray());
    }

    // The port is left as it was found: a line prepared cooked, at 4800 baud and without
    // handshake has exactly those settings again once the program lets it go, by ClosePort
    // or by freeing the connection. A pty has no modem lines to put back; that failure
    // changes nothing.
    void releaseLeavesTheLineAsFound_data() {
        QTest::addColumn<bool>("freed");
        QTest::newRow("ClosePort") << false;
        QTest::newRow("freed") << true;
    }
    void releaseLeavesTheLineAsFound() {
        QFETCH(bool, freed);
        Pty pty;
        termios prepared{};
        QCOMPARE(::tcgetattr(pty.slave, &prepared), 0);
        prepared.c_iflag = BRKINT | ICRNL | IXON | IMAXBEL | IUTF8;
        prepared.c_oflag = OPOST | ONLCR;
        prepared.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
        // CLOCAL, HUPCL and CRTSCTS are absent here and ApplyLineSettings will set all three, so
        // the release has to take them off again.
        prepared.c_cflag = CS8 | CREAD;
        ::cfsetispeed(&prepared, B4800);
        ::cfsetospeed(&prepared, B4800);
        prepared.c_cc[VMIN] = 1;
        prepared.c_cc[VTIME] = 0;
        QCOMPARE(::tcsetattr(pty.slave, TCSANOW, &prepared), 0);
        // Read back instead of relying on what was asked for, because a pty alters some flags on
        // its own.
        const termios found = pty.Line();
        QCOMPARE(::cfgetispeed(&found), speed_t(B4800));

        auto serial = std::make_unique<TBlockSerial>();
        serial->OpenPort(pty.path);
        QCOMPARE(serial->ErrorCode(), 0);
        serial->ApplyLineSettings(9600, 8, 'N', 0, false, true);
        QCOMPARE(serial->ErrorCode(), 0);
        // Shows that the settings really changed in between; otherwise the final comparison would
        // hold even if the release did nothing.
        const termios used = pty.Line();
        QCOMPARE(::cfgetispeed(&used), speed_t(B9600));
        QCOMPARE(used.c_cflag & CRTSCTS, tcflag_t(CRTSCTS));
        QCOMPARE(used.c_lflag, tcflag_t(0));

        if (freed)
            serial.reset();
        else
            serial->ClosePort();
        const termios left = pty.Line();
        QCOMPARE(left.c_iflag, found.c_iflag);
        QCOMPARE(left.c_oflag, found.c_oflag);
        QCOMPARE(left.c_lflag, found.c_lflag);
        QCOMPARE(left.c_cflag, found.c_cflag);
        QCOMPARE(::cfgetispeed(&left), speed_t(B4800));
        QCOMPARE(::cfgetospeed(&left), speed_t(B4800));
        // The control characters are given with an explicit length, so zero bytes among them do
        // not cut the comparison short.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(left.c_cc), NCCS),
                 QByteArray(reinterpret_cast<const char *>(found.c_cc), NCCS));
        QVERIFY(!pty.Exclusive());
    }

    // The texts have three sources: 0 is OK, 9991 to 10003 are the class's own, and errno values
    // get the system's message.
    void errorTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0") << 0 << QByteArray("OK");
        QTest::newRow("9991") << 9991 << QByteArray("Port owned by other process");
        QTest::newRow("9992") << 9992 << QByteArray("Instance already in use");
        QTest::newRow("9993") << 9993 << QByteArray("Wrong parameter at call");
        QTest::newRow("9994") << 9994 << QByteArray("Instance not yet connected");
        QTest::newRow("9995") << 9995 << QByteArray("No device answer detected");
        QTest::newRow("9996") << 9996 << QByteArray("Maximal buffer length exceeded");
        QTest::newRow("9997") << 9997 << QByteArray("Timeout during operation");
        QTest::newRow("9998") << 9998 << QByteArray("Reading of data failed");
        QTest::newRow("9999") << 9999 << QByteArray("Receive framing error");
        QTest::newRow("10000") << 10000 << QByteArray("Receive Overrun Error");
        QTest::newRow("10001") << 10001 << QByteArray("Receive Queue overflow");
        QTest::newRow("10002") << 10002 << QByteArray("Receive Parity Error");
        QTest::newRow("10003") << 10003 << QByteArray("Tranceive Queue is full");
        QTest::newRow("EBUSY") << EBUSY << QByteArray("Device or resource busy");
        QTest::newRow("EACCES") << EACCES << QByteArray("Permission denied");
        QTest::newRow("EIO") << EIO << QByteArray("Input/output error");
        QTest::newRow("no message") << 4000 << QByteArray();
        // 9990 and 10004 lie directly outside the class's own range and catch a table lookup that
        // is off by one.
        QTest::newRow("between the tables") << 9990 << QByteArray();
        QTest::newRow("after the table") << 10004 << QByteArray();
        QTest::newRow("negative") << -1 << QByteArray();
    }
    void errorTexts() {
        QFETCH(int, code);
        QFETCH(QByteArray, text);
        QCOMPARE(TBlockSerial::GetErrorDesc(code), text);
    }

    void lineErrors_data() {
        QTest::addColumn<QList<int>>("moved");  // counter indexes of frame..buf_overrun
        QTest::addColumn<int>("error");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("frame") << QList<int>{0} << 9999;
        QTest::newRow("overrun") << QList<int>{1} << 10000;
        QTest::newRow("parity") << QList<int>{2} << 10002;
        QTest::newRow("break only") << QList<int>{3} << 0;
        QTest::newRow("queue overflow") << QList<int>{4} << 10001;
        // When several counters moved, the highest code wins in these rows: frame with overrun
        // gives 10000, overrun with overflow 10001, and all together 10002 for parity.
        QTest::newRow("frame and overrun") << QList<int>{0, 1} << 10000;
        QTest::newRow("overflow and overrun") << QList<int>{1, 4} << 10001;
        QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4} << 10002;
    }
    void lineErrors() {
        QFETCH(QList<int>, moved);
        QFETCH(int, error);
        serial_icounter_struct before{};
        before.rx = 100;
        before.frame = 7;
        // These counters stand at the largest int, so one more step wraps them to the smallest.
        // Looking for a greater value would miss that; the counters have to be compared for being
        // different. Frame goes from 7 to 8, the ordinary case.
        before.overrun = before.parity = before.brk = before.buf_overrun = INT_MAX;
        serial_icounter_struct after = before;
        after.rx += 50;  // bytes arriving alone are no error
        // The order is what the indexes in the moved column refer to.
        int *counters[] = {&after.frame, &after.overrun, &after.parity, &after.brk,
                           &after.buf_overrun};
        // The step is done on unsigned values because signed overflow is undefined.
        for (int index : moved)
            *counters[index] = int(unsigned(*counters[index]) + 1u);  // wraps, still moved
        QCOMPARE(TBlockSerial::LineError(before, after), error);
        // A line error leaves the device where it is.
        QVERIFY(!TBlockSerial::IsDeviceGone(error));
    }

    // Which errors mean that the descriptor will never read again.
    void deviceGone_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("gone");
        QTest::newRow("EIO (also end of file)") << EIO << true;
        QTest::newRow("ENXIO") << ENXIO << true;
        QTest::newRow("ENODEV") << ENODEV << true;
        // The codes from here on describe a passing state, an unopened port or no error, so the
        // device must not be given up for them.
        QTest::newRow("nothing queued") << int(TBlockSerial::ErrTimeout) << false;
        QTest::newRow("not open") << int(TBlockSerial::ErrPortNotOpen) << false;
        QTest::newRow("EINTR") << EINTR << false;
        QTest::newRow("EAGAIN") << EAGAIN << false;
        QTest::newRow("OK") << 0 << false;
    }
    void deviceGone() {
        QFETCH(int, code);
        QFETCH(bool, gone);
        QCOMPARE(TBlockSerial::IsDeviceGone(code), gone);
    }
};

QTEST_GUILESS_MAIN(TestBlockSerial)
#include "tst_blockserial.moc"
