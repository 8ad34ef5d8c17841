// SPDX-License-Identifier: MIT
// Every report kept on disk as it arrives, through the real window on pty ports and real
// files in a data folder of the test's own: a process killed mid-printout loses nothing
// the page showed, a failing disk loses nothing on the page and says so, "Clear" starts
// the next file, a file or folder deleted mid-report loses nothing, a wrong clock removes
// nothing new, and a slow disk keeps the window answering.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "CaptureFolder.h"
#include "DiskGate.h"
#include "EarlierAccess.h"
#include "EarlierPrintouts.h"
#include "EventLoop.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "IndexIdle.h"
#include "NoPorts.h"
#include "OpenChosen.h"
#include "PrintoutWindow.h"
#include "Printouts.h"
#include "ReportCapture.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"
#include "SkipOrFail.h"
#include "TinyDisk.h"
#include "ViewText.h"

namespace {

// A long printout, line by line: the battery tester's, numbered, again and again.
QByteArray NumberedLine(int n) {
    const QByteArrayList lines = kBatteryPrintout.split('\n');
    return QByteArray::number(n).rightJustified(5, '0') + ' ' + lines.at(n % (lines.size() - 1)) +
           '\n';
}
QByteArray NumberedLines(int count) {
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += NumberedLine(n);
    return bytes;
}

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList Captures(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name);
}

mode_t Mode(const QString &path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// The gate behind the window's capture, shut; it outlives a writer that the close leaves
// waiting on it.
std::shared_ptr<TGate> ShutDisk(TForm1 &form) {
    auto gate = std::make_shared<TGate>();
    form.Capture->SetSync([gate](int fd) { return gate->Sync(fd); });
    return gate;
}

// A disk whose every sync takes ms longer.
void SlowDisk(TForm1 &form, int ms) {
    form.Capture->SetSync([ms](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return ::fdatasync(fd);
    });
}

// Ticks for ms: whatever the port delivers is handed on.
void TickFor(TForm1 &form, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        form.Timer1Timer();
        QTest::qWait(20);
    }
}

QByteArray ReportOf(const QByteArray &bytes) {
    QByteArray html;
    AppendChunkToReport(html, bytes);
    return html;
}

// A capture file in folder last written at written.
QString PutCapture(const QString &folder, const QDateTime &written) {
    const QString path = folder + u'/' + CaptureFileName(written);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1 || !file.flush() ||
        !file.setFileTime(written, QFileDevice::FileModificationTime))
        return {};
    return path;
}

// The child: the program on a pty port of its own, the device printing a line every
// 40 ms, each sync syncMs slower; after every page shown, how many lines it shows goes to
// stdout. It runs until it is killed.
int RunChild(int syncMs) {
    TPtyPorts ports;
    if (!ports.Plug("ttyUSB0"))
        return 2;
    TWindowWiring hw = ports.Hardware();
    hw.PrintoutsFolder = PrintoutsFolder();
    TForm1 form(std::move(hw));
    if (syncMs > 0)
        SlowDisk(form, syncMs);
    form.show();
    QObject::connect(form.reportView(), &TReportView::PageShown, &form, [&form] {
        std::printf("%lld\n", static_cast<long long>(form.reportView()->ShownPage().count("<br>")));
        std::fflush(stdout);
    });
    int next = 0;
    QTimer device;
    QObject::connect(&device, &QTimer::timeout, &form,
                     [&] { ports.Feed("ttyUSB0", NumberedLine(next++)); });
    // Once the port is open: what comes before would only wait in the line.
    QTimer::singleShot(1500, &device, [&device] { device.start(40); });
    return QApplication::exec();
}

}  // namespace

class TestCapture : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    QString m_folder;

    // A window on one pty port, its timer stopped: the test ticks.
    std::unique_ptr<TForm1> ConnectedForm(TPtyPorts &ports) {
        if (!ports.Plug("ttyUSB0"))
            return nullptr;
        TWindowWiring hw = ports.Hardware();
        hw.PrintoutsFolder = m_folder;
        auto form = std::make_unique<TForm1>(std::move(hw));
        if (!ShowForm(*form) || !IndexIdle(*form))
            return nullptr;
        form->Timer1Timer();
        return form->serialPort() && form->serialPort()->IsOpen() ? std::move(form) : nullptr;
    }
    // Feeds bytes and ticks until the report has them all.
    static bool FeedAndTake(TPtyPorts &ports, TForm1 &form, const QByteArray &bytes) {
        // The report it makes in one piece; no piece of these printouts changes in the
        // report by where a read cuts it.
        QByteArray whole = form.reportHtml();
        AppendChunkToReport(whole, bytes);
        if (!ports.Feed("ttyUSB0", bytes))
            return false;
        return QTest::qWaitFor(
            [&] {
                form.Timer1Timer();
                return form.reportHtml().size() >= whole.size();
            },
            10000);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        m_folder = PrintoutsFolder();
    }
    void cleanup() { QDir(m_data.path() + QStringLiteral("/Scrivet")).removeRecursively(); }

    // Killed mid-printout: every line the page showed is in the file, byte for byte, in
    // order, on a plain disk and on one whose syncs take 2 s. After a restart the page
    // starts empty and the earlier printout shows the same text.
    void killedMidPrintout_data() {
        QTest::addColumn<int>("syncMs");
        QTest::newRow("plain disk") << 0;
        QTest::newRow("2 s syncs") << 2000;
    }
    void killedMidPrintout() {
        QFETCH(int, syncMs);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child's pty tree outlives it: in the test's folder, which goes.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QVERIFY(QDir().mkpath(m_data.path() + QStringLiteral("/tmp")));
        env.insert(QStringLiteral("TMPDIR"), m_data.path() + QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QString::number(syncMs)});
        QVERIFY(child.waitForStarted());
        qlonglong shown = 0;
        QVERIFY2(Spin(60000,
                      [&] {
                          while (child.canReadLine())
                              shown = child.readLine().trimmed().toLongLong();
                          return shown >= 120 || child.state() != QProcess::Running;
                      }),
                 qPrintable(QStringLiteral("the child showed %1 lines").arg(shown)));
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        // Pages shown in the last moment before the kill.
        while (child.canReadLine())
            shown = qMax(shown, child.readLine().trimmed().toLongLong());

        const QStringList files = Captures(m_folder);
        QCOMPARE(files.size(), 1);
        const QByteArray saved = Contents(m_folder + u'/' + files.first());
        const QByteArray sent = NumberedLines(int(saved.count('\n')) + 1);
        QCOMPARE(saved, sent.left(saved.size()));
        QVERIFY2(saved.count('\n') >= shown,
                 qPrintable(
                     QStringLiteral("%1 lines shown, %2 saved").arg(shown).arg(saved.count('\n'))));

        // The restart.
        TWindowWiring hw = NoPorts();
        hw.PrintoutsFolder = m_folder;
        TForm1 form(std::move(hw));
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        QCOMPARE(BodyText(form.reportView()), QString());
        QVERIFY(form.reportHtml().isEmpty());
        form.findChild<TEarlierAccess *>()->OpenEarlier();
        auto *dialog = form.findChild<TEarlierPrintouts *>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->Settled());
        QCOMPARE(dialog->List()->topLevelItemCount(), 1);
        TPrintoutWindow *earlier = OpenChosenAndWait(dialog);
        QVERIFY(earlier);
        QCOMPARE(BodyText(earlier->reportView()), ExpectedPageText(saved));
        QVERIFY(BodyText(earlier->reportView()).contains(ExpectedPageText(sent.left(1000))));
        QCOMPARE(Captures(m_folder), files);
    }

    // The disk fails: the page loses nothing and the status bar says why, once; when the
    // disk works again the word goes and the file holds the whole report.
    void failingDisk_data() {
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<QString>("why");
        QTest::newRow("file where the folder should be")
            << false << QStringLiteral("Not a directory");
        QTest::newRow("full disk") << true << QStringLiteral("No space left on device");
    }
    void failingDisk() {
        QFETCH(bool, tmpfs);
        QFETCH(QString, why);
        std::unique_ptr<TTinyDisk> disk;
        if (tmpfs) {
            disk = std::make_unique<TTinyDisk>(m_folder, 4 * 1024);
            if (!disk->Mounted())
                SCRIVET_SKIP_OR_FAIL("mounting a tmpfs needs root");
        } else {
            QVERIFY(QDir().mkpath(m_data.path() + QStringLiteral("/Scrivet")));
            QFile blocker(m_folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        QLabel *label = form->Capture->Label();
        QVERIFY(label->isHidden());

        const QByteArray first = NumberedLines(400);
        QVERIFY(FeedAndTake(ports, *form, first));
        QCOMPARE(BodyText(form->reportView()), ExpectedPageText(first));
        QCOMPARE(label->text(), QStringLiteral("Printouts are not being saved: ") + why);
        QVERIFY(label->isVisible());
        QCOMPARE(label->parentWidget(), form->StatusBar1);

        if (tmpfs)
            QVERIFY(disk->Grow(1024 * 1024));
        else
            QVERIFY(QFile::remove(m_folder));
        const QByteArray second = "after the disk came back\r\n";
        QVERIFY(FeedAndTake(ports, *form, second));
        QTRY_VERIFY(label->isHidden());
        QCOMPARE(BodyText(form->reportView()), ExpectedPageText(first + second));
        const QStringList files = Captures(m_folder);
        QCOMPARE(files.size(), 1);
        QCOMPARE(Contents(m_folder + u'/' + files.first()), first + second);
    }

    // One file a report: "Clear" ends it, a report without bytes leaves none, closing
    // keeps them all.
    void oneFileAReport() {
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        form->Timer1Timer();
        form->ToolButton4Click();
        QVERIFY(Captures(m_folder).isEmpty());
        QVERIFY(FeedAndTake(ports, *form, "first vehicle\r\n"));
        const QString firstFile = form->Capture->FilePath();
        const QList<TCaptureEntry> listed = ListCaptures(m_folder);
        QCOMPARE(listed.size(), 1);
        QCOMPARE(QFileInfo(firstFile).fileName(), CaptureFileName(listed.first().time));
        form->ToolButton4Click();
        form->ToolButton4Click();
        QVERIFY(FeedAndTake(ports, *form, "second vehicle\r\n"));
        QVERIFY(FeedAndTake(ports, *form, "more\r\n"));
        const QString secondFile = form->Capture->FilePath();
        QVERIFY(secondFile != firstFile);
        form.reset();
        QCOMPARE(Captures(m_folder).size(), 2);
        QCOMPARE(Contents(firstFile), QByteArray("first vehicle\r\n"));
        QCOMPARE(Contents(secondFile), QByteArray("second vehicle\r\nmore\r\n"));
    }

    // The report's file, or its whole folder, deleted mid-report: the next lines go on in
    // a new file holding the whole report, and the status bar says nothing.
    void fileGoneMidReport_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file deleted") << false;
        QTest::newRow("folder deleted") << true;
    }
    void fileGoneMidReport() {
        QFETCH(bool, folder);
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        const QByteArray all = NumberedLines(120);
        const QByteArray first = all.left(all.indexOf("00050 "));
        QVERIFY(FeedAndTake(ports, *form, first));
        const QString file = form->Capture->FilePath();
        QCOMPARE(Contents(file), first);
        QVERIFY(folder ? QDir(m_folder).removeRecursively() : QFile::remove(file));
        QVERIFY(FeedAndTake(ports, *form, all.mid(first.size())));
        QCOMPARE(BodyText(form->reportView()), ExpectedPageText(all));
        const QStringList files = Captures(m_folder);
        QCOMPARE(files.size(), 1);
        QCOMPARE(Contents(m_folder + u'/' + files.first()), all);
        QCOMPARE(form->Capture->FilePath(), m_folder + u'/' + files.first());
        QVERIFY(form->Capture->Label()->isHidden());
    }

    // A start with the clock years ahead of the printouts keeps those written minutes
    // apart; only one more than 90 days older than the newest goes.
    void clockYearsAhead() {
        QVERIFY(QDir().mkpath(m_folder));
        const QDateTime written = QDateTime::currentDateTime().addYears(-3);
        const QStringList recent{PutCapture(m_folder, written),
                                 PutCapture(m_folder, written.addSecs(-120)),
                                 PutCapture(m_folder, written.addSecs(-600))};
        const QString old = PutCapture(m_folder, written.addDays(-91));
        TWindowWiring hw = NoPorts();
        hw.PrintoutsFolder = m_folder;
        TForm1 form(std::move(hw));
        TickByHand(form);
        QVERIFY(IndexIdle(form));
        for (const QString &path : recent)
            QVERIFY2(QFile::exists(path), qPrintable(path));
        QVERIFY(!QFile::exists(old));
    }

    // A printouts folder open to others becomes the user's alone at start; one that
    // another user owns is not used, and the status bar says so at once.
    void privateFolder() {
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0777) == 0);
        {
            TWindowWiring hw = NoPorts();
            hw.PrintoutsFolder = m_folder;
            TForm1 form(std::move(hw));
            TickByHand(form);
            QVERIFY(IndexIdle(form));
            QCOMPARE(Mode(m_folder), mode_t(0700));
            QVERIFY(form.Capture->Label()->isHidden());
        }
        const QString old = PutCapture(m_folder, QDateTime::currentDateTime().addYears(-1));
        const QString newest = PutCapture(m_folder, QDateTime::currentDateTime());
        if (::chown(QFile::encodeName(m_folder).constData(), 65534, 65534) != 0)
            SCRIVET_SKIP_OR_FAIL("giving a folder to another user needs root");
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        const QString why =
            QStringLiteral("Printouts are not being saved: the folder belongs to another user");
        QCOMPARE(form->Capture->Label()->text(), why);
        QVERIFY(form->Capture->Label()->isVisible());
        QVERIFY(FeedAndTake(ports, *form, "a line\r\n"));
        QCOMPARE(form->Capture->Label()->text(), why);
        QCOMPARE(Captures(m_folder).size(), 2);
        QVERIFY(QFile::exists(old) && QFile::exists(newest));
    }

    // "Clear" while the disk is full: the report's tail waits, the status bar says an
    // earlier printout is incomplete, and once there is room the earlier file is whole
    // before the next report goes on.
    void clearOnAFullDisk() {
        TTinyDisk disk(m_folder, 4 * 1024);
        if (!disk.Mounted())
            SCRIVET_SKIP_OR_FAIL("mounting a tmpfs needs root");
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        QLabel *label = form->Capture->Label();
        const QByteArray first = NumberedLines(400);
        QVERIFY(FeedAndTake(ports, *form, first));
        QCOMPARE(label->text(),
                 QStringLiteral("Printouts are not being saved: No space left on device"));
        const QString firstFile = form->Capture->FilePath();
        QVERIFY(!firstFile.isEmpty());
        form->ToolButton4Click();
        const QString incomplete = QStringLiteral(
            "An earlier printout is incomplete: its end waits for the disk; Printouts are not "
            "being saved: No space left on device");
        QTRY_COMPARE(label->text(), incomplete);
        const QByteArray second = "second vehicle\r\n";
        QVERIFY(FeedAndTake(ports, *form, second));
        QCOMPARE(label->text(), incomplete);

        QVERIFY(disk.Grow(1024 * 1024));
        const QByteArray third = "more\r\n";
        QVERIFY(FeedAndTake(ports, *form, third));
        QTRY_VERIFY(label->isHidden());
        QCOMPARE(Contents(firstFile), first);
        QCOMPARE(Contents(form->Capture->FilePath()), second + third);
        QCOMPARE(Captures(m_folder).size(), 2);
        QCOMPARE(BodyText(form->reportView()), ExpectedPageText(second + third));
    }

    // A disk that takes its time: the window goes on ticking and taking the port's bytes
    // while a sync waits, the page shows each chunk only once it is in the file, in
    // order, each once.
    void slowDiskKeepsTheWindowAnswering() {
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        const std::shared_ptr<TGate> gate = ShutDisk(*form);
        QByteArray saved;
        QStringList unsaved;
        connect(form->Capture, &TReportCapture::Saved, this, [&](const QByteArray &chunk) {
            saved += chunk;
            if (!Contents(form->Capture->FilePath()).startsWith(saved))
                unsaved << QString::number(saved.size());
        });
        const QByteArray all = NumberedLines(60);
        const qsizetype third = all.size() / 3;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(ports.Feed("ttyUSB0", all.mid(i * third, i < 2 ? third : -1)));
            TickFor(*form, 300);
        }
        // Every tick came back while the first syncs (the new file's name in its folder,
        // and its bytes, side by side) still wait: nothing is shown yet.
        QCOMPARE(gate->Syncs(), 2);
        QVERIFY(form->reportHtml().isEmpty());
        QVERIFY(form->Capture->Waiting() > 1);
        QVERIFY(saved.isEmpty());
        gate->Set(true);
        QTRY_COMPARE(form->reportHtml(), ReportOf(all));
        QCOMPARE(saved, all);
        QCOMPARE(unsaved, QStringList());
        QCOMPARE(Contents(form->Capture->FilePath()), all);
        QCOMPARE(form->Capture->Waiting(), 0);
        QCOMPARE(BodyText(form->reportView()), ExpectedPageText(all));
    }

    // Writes still waiting at "Clear" go to the ended report's file and not to the page;
    // at the close they are written before the file is let go.
    void waitingWritesAcrossClearAndClose() {
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        const std::shared_ptr<TGate> gate = ShutDisk(*form);
        const QByteArray first = NumberedLines(20);
        QVERIFY(ports.Feed("ttyUSB0", first));
        TickFor(*form, 300);
        form->ToolButton4Click();
        const QByteArray second = "second vehicle\r\n";
        QVERIFY(ports.Feed("ttyUSB0", second));
        TickFor(*form, 300);
        QVERIFY(form->reportHtml().isEmpty());
        gate->Set(true);
        QTRY_COMPARE(form->reportHtml(), ReportOf(second));
        const QString secondFile = form->Capture->FilePath();

        gate->Set(false);
        const QByteArray third = "more\r\n";
        QVERIFY(ports.Feed("ttyUSB0", third));
        TickFor(*form, 300);
        QCOMPARE(form->reportHtml(), ReportOf(second));
        std::thread opener([gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            gate->Set(true);
        });
        form.reset();
        opener.join();
        const QStringList files = Captures(m_folder);
        QCOMPARE(files.size(), 2);
        QCOMPARE(Contents(secondFile), second + third);
        const QString firstFile =
            m_folder + u'/' + files.at(files.first() == QFileInfo(secondFile).fileName());
        QCOMPARE(Contents(firstFile), first);
    }

    // The window closed while a device prints 20 lines a second onto a disk whose syncs
    // take seconds: every line sent before the close is in the file when the window has
    // gone, and the close keeps its bound.
    void closeOnASlowDisk_data() {
        QTest::addColumn<int>("syncMs");
        QTest::newRow("2 s syncs") << 2000;
        QTest::newRow("10 s syncs") << 10000;
    }
    void closeOnASlowDisk() {
        QFETCH(int, syncMs);
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        SlowDisk(*form, syncMs);
        form->Timer1->start();
        QByteArray sent;
        int next = 0;
        QTimer device;
        connect(&device, &QTimer::timeout, form.get(), [&] {
            const QByteArray line = NumberedLine(next++);
            QVERIFY(ports.Feed("ttyUSB0", line));
            sent += line;
        });
        device.start(50);
        QTest::qWait(5000);
        device.stop();
        // What the line has, the close takes; a pty shows a write to its reader a moment
        // later.
        QTest::qWait(50);
        QElapsedTimer closing;
        closing.start();
        form.reset();
        QVERIFY2(closing.elapsed() < 10000, qPrintable(QString::number(closing.elapsed())));
        const QStringList files = Captures(m_folder);
        QCOMPARE(files.size(), 1);
        QCOMPARE(Contents(m_folder + u'/' + files.first()), sent);
    }

    // A disk that does not answer does not hold the close back; what it takes later is
    // still written.
    void stuckDiskAtClose() {
        TPtyPorts ports;
        std::unique_ptr<TForm1> form = ConnectedForm(ports);
        QVERIFY(form);
        const std::shared_ptr<TGate> gate = ShutDisk(*form);
        const QByteArray bytes = NumberedLines(10);
        QVERIFY(ports.Feed("ttyUSB0", bytes));
        TickFor(*form, 300);
        QElapsedTimer closing;
        closing.start();
        form.reset();
        QVERIFY2(closing.elapsed() < 10000, qPrintable(QString::number(closing.elapsed())));
        gate->Set(true);
        QTRY_COMPARE(Captures(m_folder).size(), 1);
        const QString file = m_folder + u'/' + Captures(m_folder).first();
        QTRY_COMPARE(Contents(file), bytes);
    }

    // Without a folder to keep them in, nothing is kept and nothing is said.
    void noFolder() {
        TWindowWiring hw = NoPorts();
        TForm1 form(std::move(hw));
        TickByHand(form);
        form.Capture->Append("bytes");
        QVERIFY(form.Capture->FilePath().isEmpty());
        QVERIFY(form.Capture->Label()->isHidden());
        QVERIFY(!QFile::exists(m_folder));
    }
};

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(argc > 2 ? std::atoi(argv[2]) : 0);
    TestCapture tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_capture.moc"
