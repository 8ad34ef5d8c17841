// Every report kept on disk as it arrives, through the real window on pty ports and real
// files in a data folder of the test's own: a process killed mid-printout loses nothing
// the page showed, a failing disk loses nothing on the page and says so, and "Clear"
// starts the next file.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>

#include "CaptureFolder.h"
#include "EarlierPrintouts.h"
#include "EventLoop.h"
#include "FakePorts.h"
#include "NoPorts.h"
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

// The child: the program on a pty port of its own, the device printing a line every
// 40 ms; after every page shown, how many lines it shows goes to stdout. It runs until
// it is killed.
int RunChild() {
    TPtyPorts ports;
    if (!ports.Plug("ttyUSB0"))
        return 2;
    THardware hw = ports.Hardware();
    hw.PrintoutsFolder = PrintoutsFolder();
    TForm1 form(std::move(hw));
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
        THardware hw = ports.Hardware();
        hw.PrintoutsFolder = m_folder;
        auto form = std::make_unique<TForm1>(std::move(hw));
        form->Timer1->stop();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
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
    // order. After a restart the page starts empty and the earlier printout shows the
    // same text.
    void killedMidPrintout() {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child's pty tree outlives it: in the test's folder, which goes.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QVERIFY(QDir().mkpath(m_data.path() + QStringLiteral("/tmp")));
        env.insert(QStringLiteral("TMPDIR"), m_data.path() + QStringLiteral("/tmp"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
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
        THardware hw = NoPorts();
        hw.PrintoutsFolder = m_folder;
        TForm1 form(std::move(hw));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(BodyText(form.reportView()), QString());
        QVERIFY(form.reportHtml().isEmpty());
        form.Capture->OpenEarlier();
        auto *dialog = form.findChild<TEarlierPrintouts *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->List()->topLevelItemCount(), 1);
        TPrintoutWindow *earlier = dialog->OpenChosen();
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

    // Without a folder to keep them in, nothing is kept and nothing is said.
    void noFolder() {
        THardware hw = NoPorts();
        TForm1 form(std::move(hw));
        form.Timer1->stop();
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
        return RunChild();
    TestCapture tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_capture.moc"
