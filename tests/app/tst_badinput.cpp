// SPDX-License-Identifier: MIT
// Bad input on the real window: every byte value wherever it can stand, huge chunks and
// reports, odd sysfs entries and names, devices that are no terminals or may not be
// opened, and a device that vanishes while it is read.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "AppTestMain.h"
#include "BoxCatcher.h"
#include "ByteValues.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "ReportCapture.h"
#include "ReportDocument.h"
#include "ReportPart.h"
#include "ReportView.h"
#include "SkipOrFail.h"
#include "ViewText.h"

namespace {

constexpr char kSelectPort[] = "Select COM Port ?";

// A caption as the toolkit must be given it so that it shows text exactly.
QString Shown(const QString &text) {
    return QString(text).replace(u'&', QStringLiteral("&&"));
}
QString Shown(const QByteArray &name) {
    return Shown(QString::fromLocal8Bit(name));
}

// The body's text nodes in order, every <br> as "\n"; innerText would fold blanks and
// control characters.
QString PageText(TReportView *view) {
    if (!WaitIdle(view))
        return QStringLiteral("<view never idle>");
    return Evaluate(view, QStringLiteral(
                              "(() => { let s = ''; const w = document.createTreeWalker("
                              "document.body); for (let n = w.nextNode(); n; n = w.nextNode())"
                              " s += n.nodeType === 3 ? n.data : n.nodeName === 'BR' ? '\\n' : '';"
                              " return s; })()"))
        .toString();
}

// Every byte value, each after a letter reference, a no-break space and itself, before
// ";" and a digit, and at both ends of a chunk.
QByteArrayList EveryBytePlaced() {
    QByteArrayList chunks;
    for (int b = 0; b < 256; ++b) {
        chunks += "\x81";
        chunks += Bytes({b, 0x81, b, ' ', b, ';', b, b});
        chunks += Bytes({';', b, '5'}) + "\r\n";
    }
    return chunks;
}

// The first place where got and want part, for failure messages.
QByteArray FirstDifference(const QString &got, const QString &want) {
    qsizetype at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    return QStringLiteral("%1 vs %2 characters, first difference at %3: got \"%4\", want \"%5\"")
        .arg(got.size())
        .arg(want.size())
        .arg(at)
        .arg(got.mid(std::max<qsizetype>(0, at - 10), 30).toHtmlEscaped(),
             want.mid(std::max<qsizetype>(0, at - 10), 30).toHtmlEscaped())
        .toUtf8();
}

// Hands out Pending as one read, whatever the line delivered.
class TBigRead : public TBlockSerial {
public:
    QByteArray ReadWaiting(int timeoutMs) override {
        QByteArray line = TBlockSerial::ReadWaiting(timeoutMs);
        if (Pending.isEmpty())
            return line;
        SetError(0);
        return std::exchange(Pending, {});
    }
    static inline QByteArray Pending;
};

QByteArray PrintoutLines(qsizetype size) {
    QByteArray data;
    data.reserve(size + 100);
    for (int n = 0; data.size() < size; ++n)
        data += "No. " + QByteArray::number(n) + " Voltage 12.64 V  R = 4.52 m\xea  SOH 95%\r\n";
    return data;
}

}  // namespace

class TestBadInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every byte placed around references and blanks: the page reads exactly as the device
    // printed.
    void everyByteOnThePage() {
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form));
        const QByteArrayList chunks = EveryBytePlaced();
        QByteArray report;
        for (const QByteArray &chunk : chunks) {
            form.AppendPrintout(chunk);
            AppendChunkToReport(report, chunk);
        }
        QCOMPARE(form.reportHtml(), report);
        const QString got = PageText(form.reportView());
        const QString want = ExpectedPageText(chunks.join());
        QVERIFY2(got == want, FirstDifference(got, want).constData());
        QCOMPARE(Evaluate(form.reportView(), QStringLiteral("document.characterSet")).toString(),
                 QStringLiteral("windows-1252"));
    }

    // High bytes that happen to form UTF-8, or nothing but ASCII around a few: the page
    // is still read byte for byte, whatever a charset guess would make of it.
    void eightBitWhateverTheContent_data() {
        QTest::addColumn<QByteArray>("chunk");
        QTest::newRow("UTF-8 look-alike") << QByteArray(
            "Gr\xc3\xbc\xc3\x9f"
            "e aus K\xc3\xb6ln\r\n");
        QTest::newRow("one raw byte in ASCII") << QByteArray("Voltage 12.6 V\r\n").repeated(50) +
                                                      "\xb0"
                                                      "C\r\n";
        QTest::newRow("windows-1250 look-alike")
            << QByteArray("\x9a\x9d\x9e\x8a\x8d\x8e \xe8\xf8\r\n").repeated(20);
    }
    void eightBitWhateverTheContent() {
        QFETCH(QByteArray, chunk);
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form));
        form.AppendPrintout(chunk);
        const QString got = PageText(form.reportView());
        const QString want = ExpectedPageText(chunk);
        QVERIFY2(got == want, FirstDifference(got, want).constData());
    }

    // One read of 1 MB from the port, all byte values among it: taken whole, shown whole.
    void megabyteInOneRead() {
        QByteArray chunk = PrintoutLines(1024 * 1024 - 300);
        for (int b = 0; b < 256; ++b)
            chunk += char(b);
        chunk += "\r\nEnd of the megabyte\r\n";
        TPtyPorts ports;
        ports.NewSerial = [] { return std::make_unique<TBigRead>(); };
        QVERIFY(ports.Plug("ttyUSB0"));
        // A megabyte of blank-padded lines is some 2.5 MiB of page, past the page's bound:
        // the read is what is tried here, so the page may hold it all.
        TWindowWiring wiring = ports.Hardware();
        wiring.PageBound = 8 * 1024 * 1024;
        TForm1 form(std::move(wiring));
        QVERIFY(ShowForm(form));
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Shown(ports.Port("ttyUSB0") + " Connected OK"));
        TBigRead::Pending = chunk;
        form.Timer1Timer();
        QVERIFY(TBigRead::Pending.isEmpty());
        QByteArray report;
        AppendChunkToReport(report, chunk);
        QTRY_COMPARE(form.reportHtml(), report);
        const QString got = PageText(form.reportView());
        const QString want = ExpectedPageText(chunk);
        QVERIFY2(got == want, FirstDifference(got, want).constData());
    }

    // A report of 50 MB: the page holds its last part, ticks go on appending, and no tick,
    // nor anything else on the event loop, holds it long. The bound is generous: the whole-page
    // design copies the report about twice per chunk (composing, then the view's reply), some 20 ms
    // per copy here, and a busy two-core machine or the sanitizers multiply that.
    void fiftyMegabytes() {
        const QByteArray big = PrintoutLines(50 * 1024 * 1024);
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        form.Timer1Timer();
        QVERIFY(form.serialPort()->IsOpen());
        form.AppendPrintout(big);
        const auto reportSize = [&] {
            return form.report().earlierBytes + form.reportHtml().size();
        };
        QVERIFY(reportSize() > 50 * 1024 * 1024);
        QVERIFY(form.reportHtml().size() <= kPageBound);

        // The device prints a line every 100 ms; the poll timer's pace, measured.
        QElapsedTimer clock, tick;
        qint64 longestTick = 0, longestGap = 0, last = 0;
        int ticks = 0, line = 0;
        QTimer probe, poll, device;
        clock.start();
        connect(&probe, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        connect(&poll, &QTimer::timeout, this, [&] {
            tick.start();
            form.Timer1Timer();
            longestTick = std::max(longestTick, tick.elapsed());
            ++ticks;
            last = clock.elapsed();  // the tick is measured on its own
        });
        connect(&device, &QTimer::timeout, this,
                [&] { ports.Feed("ttyUSB0", "Line " + QByteArray::number(line++) + "\r\n"); });
        const qint64 before = reportSize();
        last = clock.elapsed();
        probe.start(5);
        poll.start(500);
        device.start(100);
        QTest::qWait(6000);
        probe.stop();
        poll.stop();
        device.stop();
        qInfo("50 MB report: %d ticks, longest tick %lld ms, longest other block %lld ms", ticks,
              longestTick, longestGap);
        QVERIFY(ticks >= 6);
        QVERIFY(reportSize() > before);
        QVERIFY2(longestTick < 1500, qPrintable(QString::number(longestTick)));
        QVERIFY2(longestGap < 1500, qPrintable(QString::number(longestGap)));
        QVERIFY(form.reportHtml().endsWith("<br>"));
    }

    // Odd sysfs entries and names reach the menu with exact captions, and a choice opens
    // exactly the listed name.
    void oddEntriesInTheMenu() {
        TPtyPorts ports;
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;

        // Listed although the device link leads nowhere and there is no node: the
        // automatic choice fails silently, the user's choice says why.
        QVERIFY(ports.Plug("ttyS9", "../../../devices/gone"));
        ports.HangUp("ttyS9");
        ports.DropNode("ttyS9");
        // A type that is garbage, one that cannot be read (a directory), one that loops:
        // listed, and they work.
        QVERIFY(ports.Plug("ttyS10"));
        QVERIFY(ports.Plug("ttyS11"));
        QVERIFY(ports.Plug("ttyS12"));
        const QByteArray classDir = QFile::encodeName(ports.Sys()) + "/class/tty/";
        {
            QFile type(QFile::decodeName(classDir + "ttyS10/type"));
            QVERIFY(type.open(QIODevice::WriteOnly));
            type.write("\xff\xfe garbage\n");
        }
        QVERIFY(::mkdir(QByteArray(classDir + "ttyS11/type").constData(), 0755) == 0);
        QVERIFY(::symlink("type", QByteArray(classDir + "ttyS12/type").constData()) == 0);
        form.Timer1Timer();
        QCOMPARE(MenuNames(form), (QByteArrayList{ports.Port("ttyS12"), ports.Port("ttyS11"),
                                                  ports.Port("ttyS10"), ports.Port("ttyS9")}));
        QCOMPARE(form.ToolButton6->text(), Shown(ports.Port("ttyS12") + " Connected OK"));
        ChooseAndExpect(form, boxes, ports.Port("ttyS9"),
                        QStringLiteral(" Error: No such file or directory"));
        ChooseAndExpect(form, boxes, ports.Port("ttyS10"), {});
        ChooseAndExpect(form, boxes, ports.Port("ttyS11"), {});

        // Quotes, a comma, "&", UTF-8 and a byte that is no UTF-8, in one list. The list
        // text quotes some of them; the menu has the real names, and the open takes them.
        for (const QByteArray &entry : {QByteArray("say \"hi\""), QByteArray("r&d,2"),
                                        QByteArray("t\xc3\xbcr"), QByteArray("caf\xe9")})
            QVERIFY(ports.Plug(entry));
        form.Timer1Timer();
        const QByteArray quote = ports.Port("say \"hi\"");
        const QByteArray comma = ports.Port("r&d,2");
        QVERIFY(form.knownPorts().contains(QByteArray('"' + ports.Port("say \"\"hi\"\"") + '"')));
        const QByteArrayList names = MenuNames(form);
        QCOMPARE(names, (QByteArrayList{ports.Port("t\xc3\xbcr"), ports.Port("ttyS12"),
                                        ports.Port("ttyS11"), ports.Port("ttyS10"),
                                        ports.Port("ttyS9"), quote, comma, ports.Port("caf\xe9")}));
        for (QAction *item : form.PopupMenu1->actions()) {
            const QByteArray name = item->data().toByteArray();
            QCOMPARE(item->text(), Shown(name));
            QVERIFY(QKeySequence::mnemonic(item->text()).isEmpty());
        }
        // The UTF-8 name shows as its letters; the other shows its stray byte as U+FFFD
        // but still opens the node of that very byte.
        QVERIFY(names.first().endsWith("t\xc3\xbcr"));
        QVERIFY(form.PopupMenu1->actions().first()->text().endsWith(QStringLiteral("tür")));
        QCOMPARE(form.ToolButton6->text(), Shown(ports.Port("t\xc3\xbcr") + " Connected OK"));
        ChooseAndExpect(form, boxes, ports.Port("caf\xe9"), {});
        QCOMPARE(ports.Opens("caf\xe9"), 1);
        QVERIFY(form.ToolButton6->text().contains(QChar(0xfffd)));
        ChooseAndExpect(form, boxes, quote, {});
        QCOMPARE(ports.Opens("say \"hi\""), 1);
        ChooseAndExpect(form, boxes, comma, {});
        QCOMPARE(ports.Opens("r&d,2"), 1);
        QCOMPARE(boxes.Texts.size(), 1);
        ports.Unplug("caf\xe9");  // a name QDir could not remove, being no UTF-8
    }

    // A device that is no terminal: the open fails and says so, and the file is left
    // as it was.
    void notATerminal_data() {
        QTest::addColumn<bool>("regularFile");
        QTest::newRow("regular file") << true;
        QTest::newRow("/dev/null") << false;
    }
    void notATerminal() {
        QFETCH(bool, regularFile);
        TPtyPorts ports;
        QByteArray port = "/dev/null";
        if (regularFile) {
            port = ports.Port("ttyFILE");
            QFile file(QFile::decodeName(port));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("contents\n");
            file.close();
            QVERIFY(ports.Show("ttyFILE"));
        } else {
            ports.Scripted = port;
        }
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();  // automatic: silent
        QCOMPARE(form.ToolButton6->text(), QString::fromLatin1(kSelectPort));
        QVERIFY(!form.serialPort()->IsOpen());
        form.PopupMenu1->actions().first()->trigger();
        QTRY_COMPARE(boxes.Texts,
                     QStringList{QString::fromLocal8Bit(port) +
                                 QStringLiteral(" Error: Inappropriate ioctl for device")});
        QCOMPARE(form.ToolButton6->text(), QString::fromLatin1(kSelectPort));
        if (regularFile) {
            QFile file(QFile::decodeName(port));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("contents\n"));
        }
        form.Timer1Timer();
        QCOMPARE(form.reportHtml(), QByteArray());
    }

    // Without the rights to a device: "<device> Error: Permission denied". Root opens
    // everything, so as root the case runs again in a child as nobody.
    void permissionDenied() {
        if (::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                SCRIVET_SKIP_OR_FAIL("setpriv not installed");
            QString program = QCoreApplication::applicationFilePath();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // A build under a private folder (root's home): nobody runs a copy instead,
            // with a copy of the leak suppressions, which LSan reads as nobody too.
            QTemporaryDir open;
            if (!OpenToOthers(program)) {
                QVERIFY(open.isValid());
                QVERIFY(QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner | QFile::ReadOther |
                                                               QFile::ExeOther));
                const QString copy = open.filePath(QFileInfo(program).fileName());
                QVERIFY(QFile::copy(program, copy));
                program = copy;
                QVERIFY2(OpenToOthers(program), qPrintable(program));
                QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
                const QRegularExpression supp(QStringLiteral("suppressions=([^:]+)"));
                if (const auto found = supp.match(lsan); found.hasMatch()) {
                    const QString file = open.filePath(QStringLiteral("lsan.supp"));
                    QVERIFY(QFile::copy(found.captured(1), file));
                    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther));
                    lsan.replace(found.capturedStart(1), found.capturedLength(1), file);
                    env.insert(QStringLiteral("LSAN_OPTIONS"), lsan);
                }
            }
            QProcess child;
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
            env.insert(QStringLiteral("HOME"), QDir::tempPath());
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            // Off screen means no X server at all: the browser would reach the test's
            // display otherwise, and load libraries whose leaks LSan cannot name.
            env.remove(QStringLiteral("DISPLAY"));
            env.remove(QStringLiteral("XAUTHORITY"));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.setWorkingDirectory(QDir::tempPath());
            child.start(setpriv,
                        {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                         QStringLiteral("--clear-groups"), QStringLiteral("--"), program,
                         QStringLiteral("permissionDenied")});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     output.constData());
            QVERIFY2(output.contains("PASS   : TestBadInput::permissionDenied()"),
                     output.constData());
            return;
        }

        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        const QByteArray slave =
            QFile::encodeName(QFileInfo(QFile::decodeName(ports.Port("ttyUSB0"))).symLinkTarget());
        QVERIFY(::chmod(slave.constData(), 0) == 0);
        QByteArrayList names{ports.Port("ttyUSB0")};
        // The machine's own first serial port, where it exists and is closed to us.
        if (::access("/dev/ttyS0", F_OK) == 0 && ::access("/dev/ttyS0", R_OK | W_OK) != 0 &&
            errno == EACCES)
            names.prepend("/dev/ttyS0");
        ports.Scripted = names.join(',');
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), QString::fromLatin1(kSelectPort));
        QCOMPARE(boxes.Texts, QStringList());
        QStringList want;
        for (const QByteArray &name : names) {
            for (QAction *item : form.PopupMenu1->actions()) {
                if (item->data().toByteArray() == name)
                    item->trigger();
            }
            want += QString::fromLocal8Bit(name) + QStringLiteral(" Error: Permission denied");
            QTRY_COMPARE(boxes.Texts, want);
        }
        ::chmod(slave.constData(), 0620);
    }

    // The device goes away in the middle of the printout and comes back under the same
    // name before a tick sees the list without it: the failed read lets the old port go,
    // and the device back under its name is connected again.
    void vanishesMidReadAndComesBack() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        QVERIFY(ports.Plug("ttyUSB1"));
        TForm1 form(ports.Hardware());
        TickByHand(form);
        TBoxCatcher boxes;
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Shown(ports.Port("ttyUSB1") + " Connected OK"));

        // The device streams lines of letters and digits (cut anywhere, they transcode
        // the same) and is pulled by its own thread, at a moment the ticks do not know.
        QByteArray sent;
        for (int n = 0; sent.size() < 400000; ++n)
            sent += "Line" + QByteArray::number(n) + "\n";
        const int device = ::dup(ports.Master("ttyUSB1"));
        ports.HangUp("ttyUSB1");  // the thread's descriptor alone keeps the line up now
        std::atomic<qsizetype> written = 0;
        std::atomic<bool> pulled = false;
        std::thread writer([&] {
            while (written < 300001) {
                const ssize_t n = ::write(device, sent.constData() + written, 997);
                if (n <= 0)
                    break;
                written += n;
            }
            ::close(device);
            pulled = true;
        });
        QVERIFY(TickUntil(
            form, [&] { return pulled && !form.serialPort()->IsOpen(); }, 10000));
        QCOMPARE(form.ToolButton6->text(), QString::fromLatin1(kSelectPort));
        writer.join();
        // What was read before the pull is on the page once the disk has it.
        QTRY_COMPARE(form.Capture->Waiting(), 0);
        const QByteArray report = form.reportHtml();
        const QByteArray got = QByteArray(report).replace("<br>", "\n");
        qInfo("%lld of %lld bytes sent before the pull were read", qlonglong(got.size()),
              qlonglong(written.load()));
        QVERIFY(got.size() > 0 && got.size() <= written);
        // What was read is what was sent, in order. Only at the very end may a piece be
        // missing: the hang-up discards the line's read buffer while bytes still in the
        // kernel's flip buffers can come after it.
        qsizetype same = 0;
        while (same < got.size() && got.at(same) == sent.at(same))
            ++same;
        if (same < got.size()) {
            constexpr qsizetype kKernelBuffers = 64 * 1024;
            QVERIFY2(got.size() - same <= kKernelBuffers, "a gap long before the pull");
            QVERIFY2(sent.indexOf(got.mid(same), same) > same,
                     "after the gap at the pull, the bytes read are not the later ones in order");
        }

        // Back under the same name, with nothing else changed: opened again, and what the
        // device sends from then on shows.
        ports.Hide("ttyUSB1");
        ports.DropNode("ttyUSB1");
        QVERIFY(ports.Plug("ttyUSB1"));
        form.Timer1Timer();
        QCOMPARE(ports.Created, 2);
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QCOMPARE(form.ToolButton6->text(), Shown(ports.Port("ttyUSB1") + " Connected OK"));
        QCOMPARE(form.reportHtml(), report);
        QVERIFY(ports.Feed("ttyUSB1", "again\n"));
        QVERIFY(TickUntil(
            form, [&] { return form.reportHtml().size() > report.size(); }, 10000));
        QCOMPARE(form.reportHtml(), report + "again<br>");

        // The other port goes: a new list without a new name, so the top, ttyUSB1, is
        // selected; it is the connected port, and its connection goes on being read.
        ports.Unplug("ttyUSB0");
        form.Timer1Timer();
        QCOMPARE(ports.Created, 2);
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QVERIFY(ports.Feed("ttyUSB1", "more\n"));
        QVERIFY(TickUntil(
            form, [&] { return form.reportHtml().endsWith("more<br>"); }, 10000));
        QCOMPARE(form.reportHtml(), report + "again<br>more<br>");
        QVERIFY(boxes.Texts.isEmpty());
    }

private:
    // True when every folder on the way to path, and path itself, may be entered and
    // run by other users.
    static bool OpenToOthers(const QString &path) {
        for (QString at = QFileInfo(path).absoluteFilePath();; at = QFileInfo(at).path()) {
            struct stat st {};
            if (::stat(QFile::encodeName(at).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
                return false;
            if (at == QLatin1String("/"))
                return true;
        }
    }
    // The user picks name from the menu; error is the end of the box text, or empty for
    // a connection.
    static void ChooseAndExpect(TForm1 &form, TBoxCatcher &boxes, const QByteArray &name,
                                const QString &error) {
        QAction *chosen = nullptr;
        for (QAction *item : form.PopupMenu1->actions()) {
            if (item->data().toByteArray() == name)
                chosen = item;
        }
        QVERIFY2(chosen, name.constData());
        const qsizetype seen = boxes.Texts.size();
        chosen->trigger();
        if (error.isEmpty()) {
            QCOMPARE(form.ToolButton6->text(), Shown(name + " Connected OK"));
            QVERIFY(form.serialPort()->IsOpen());
            return;
        }
        QTRY_COMPARE(boxes.Texts.size(), seen + 1);
        QCOMPARE(boxes.Texts.last(), QString::fromLocal8Bit(name) + error);
        QCOMPARE(form.ToolButton6->text(), QString::fromLatin1(kSelectPort));
    }
};

SCRIVET_APPTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
