// SPDX-License-Identifier: MIT
// The port selection of the main window, against real pseudo-terminals. The window's
// connections are spies that note every open attempt and then open for real.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <functional>
#include <memory>

#include "BlockSerial.h"
#include "BoxCatcher.h"
#include "FormSteps.h"
#include "PtyFixture.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

namespace {

QString SelectPort() {
    return QStringLiteral("Select COM Port ?");
}

struct Attempt {
    QByteArray port;
    qint64 atMs;
    QString caption;  // of ToolButton6 while the open runs
    int error;
    const TBlockSerial *instance;
    int serial;  // which instance, counted from 1: addresses get reused
};

struct SpyLog {
    QElapsedTimer clock;
    TForm1 *form = nullptr;
    QList<Attempt> attempts;
    // Runs after each attempt, with its number (1-based).
    std::function<void(int)> afterAttempt;
    int instances = 0;
};

class SpySerial : public TBlockSerial {
public:
    explicit SpySerial(SpyLog &log) : m_log(log), m_serial(++log.instances) {}
    void OpenPort(const QByteArray &port) override {
        const qint64 at = m_log.clock.elapsed();
        const QString caption = m_log.form ? m_log.form->ToolButton6->text() : QString();
        TBlockSerial::OpenPort(port);
        m_log.attempts.append({port, at, caption, ErrorCode(), this, m_serial});
        if (m_log.afterAttempt)
            m_log.afterAttempt(int(m_log.attempts.size()));
    }

private:
    SpyLog &m_log;
    const int m_serial;
};

bool CanOpen(const QByteArray &path) {
    TBlockSerial probe;
    probe.OpenPort(path);
    return probe.ErrorCode() == 0;
}

}  // namespace

class TestPortItemClick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { std::setlocale(LC_MESSAGES, "C"); }

    void init() {
        m_boxes.Texts.clear();
        m_ports.clear();
        m_log = std::make_unique<SpyLog>();
        m_log->clock.start();
        TWindowWiring hardware;
        hardware.ListSerialPorts = [this] { return m_ports; };
        hardware.NewSerial = [this] { return std::make_unique<SpySerial>(*m_log); };
        m_form = std::make_unique<TForm1>(std::move(hardware));
        m_log->form = m_form.get();
        m_form->show();
    }

    void cleanup() {
        m_form.reset();
        m_log.reset();
    }

    void manualFailure_data() {
        QTest::addColumn<bool>("locked");  // else a refused name
        QTest::addColumn<QString>("error");
        QTest::newRow("held by another process")
            << true << QStringLiteral("Device or resource busy");
        QTest::newRow("refused name") << false << QStringLiteral("No such file or directory");
    }
    void manualFailure() {
        QFETCH(bool, locked);
        QFETCH(QString, error);
        Pty busy, other;
        LockHolder holder(busy.path);
        QVERIFY(holder.Locked());
        const QByteArray port = locked ? busy.path : QByteArray("COM0");
        // The tick connects the port that is new and listed last; that leaves the item
        // of the failing port in the menu for the user.
        m_ports = port + ',' + other.path;
        m_form->Timer1Timer();
        QCOMPARE(m_log->attempts.size(), 1);
        QCOMPARE(m_form->ToolButton6->text(), QString::fromLatin1(other.path + " Connected OK"));
        m_log->attempts.clear();

        QAction *item = m_form->PopupMenu1->actions().last();
        QCOMPARE(item->text(), QString::fromLatin1(port));
        QVERIFY(!m_form->autoSelecting());
        item->trigger();

        QCOMPARE(m_log->attempts.size(), 1);
        const Attempt &attempt = m_log->attempts.first();
        QCOMPARE(attempt.port, port);
        QCOMPARE(attempt.caption, QString::fromLatin1(port + " Connecting ..."));
        QCOMPARE(m_boxes.Texts, QStringList{QString::fromLatin1(port + " Error: ") + error});
        QCOMPARE(m_form->ToolButton6->text(), SelectPort());
        // The failed connection is the current one now; the previous port was released.
        QCOMPARE(m_form->serialPort(), attempt.instance);
        QVERIFY(!m_form->serialPort()->IsOpen());
        QVERIFY(CanOpen(other.path));
    }

    void automaticFailure() {
        Pty pty;
        LockHolder holder(pty.path);
        QVERIFY(holder.Locked());
        m_ports = pty.path;
        m_form->Timer1Timer();

        QCOMPARE(m_log->attempts.size(), 6);
        for (qsizetype i = 0; i < m_log->attempts.size(); ++i) {
            const Attempt &a = m_log->attempts[i];
            QCOMPARE(a.port, pty.path);
            QCOMPARE(a.error, EBUSY);
            QCOMPARE(a.caption, QString::fromLatin1(pty.path + " Connecting ..."));
            QCOMPARE(a.serial, 1);  // one instance retried
            if (i > 0) {
                const qint64 gap = a.atMs - m_log->attempts[i - 1].atMs;
                QVERIFY2(gap >= 190 && gap < 2000, qPrintable(QString::number(gap)));
            }
        }
        QVERIFY(m_boxes.Texts.isEmpty());
        QCOMPARE(m_form->ToolButton6->text(), SelectPort());
        QVERIFY(!m_form->autoSelecting());

        // No further attempt until the list changes.
        QTest::qWait(1200);
        QCOMPARE(m_log->attempts.size(), 6);
        QVERIFY(m_boxes.Texts.isEmpty());
    }

    void automaticSuccessOnTheThirdAttempt() {
        Pty pty;
        pty.Spoil();
        LockHolder holder(pty.path);
        QVERIFY(holder.Locked());
        m_log->afterAttempt = [&holder](int attempt) {
            if (attempt == 2)
                holder.Release();
        };
        // Left to the window's own timer: the next tick sees the new list.
        m_ports = pty.path;
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ToolButton6->text(),
                                  QString::fromLatin1(pty.path + " Connected OK"), 5000);
        QCOMPARE(m_log->attempts.size(), 3);
        QCOMPARE(m_log->attempts[0].error, EBUSY);
        QCOMPARE(m_log->attempts[1].error, EBUSY);
        QCOMPARE(m_log->attempts[2].error, 0);
        QVERIFY(m_log->attempts[2].atMs - m_log->attempts[1].atMs >= 190);
        QVERIFY(m_boxes.Texts.isEmpty());
        QVERIFY(m_form->serialPort()->IsOpen());

        // The line carries the device's framing, whatever it had before.
        const termios t = pty.Line();
        QCOMPARE(::cfgetospeed(&t), speed_t(B9600));
        QCOMPARE(::cfgetispeed(&t), speed_t(B9600));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(t.c_cflag & (PARENB | PARODD | CMSPAR | CSTOPB), tcflag_t(0));
        QCOMPARE(t.c_cflag & (CRTSCTS | CLOCAL | CREAD | HUPCL),
                 tcflag_t(CRTSCTS | CLOCAL | CREAD | HUPCL));
        QCOMPARE(t.c_iflag, tcflag_t(0));
        QCOMPARE(t.c_lflag, tcflag_t(0));
        QCOMPARE(t.c_cc[VMIN], cc_t(1));
        QVERIFY(pty.Exclusive());

        QTest::qWait(700);  // the following ticks read, they do not select again
        QCOMPARE(m_log->attempts.size(), 3);
    }

    void reselectingTheOpenPortReopensIt() {
        Pty pty;
        m_ports = pty.path;
        m_form->Timer1Timer();
        QCOMPARE(m_log->attempts.size(), 1);
        QVERIFY(m_form->serialPort()->IsOpen());
        QVERIFY(::write(pty.master, "old", 3) == 3);

        m_form->PopupMenu1->actions().first()->trigger();
        // The old connection was released before the new one opened, or the lock would
        // have refused it.
        QCOMPARE(m_log->attempts.size(), 2);
        QCOMPARE(m_log->attempts[1].error, 0);
        QCOMPARE(m_log->attempts[1].serial, 2);
        QCOMPARE(m_form->serialPort(), m_log->attempts[1].instance);
        QCOMPARE(m_form->ToolButton6->text(), QString::fromLatin1(pty.path + " Connected OK"));
        QVERIFY(m_boxes.Texts.isEmpty());
        QVERIFY(!CanOpen(pty.path));
        // What the device had sent was taken before the release, which discards the queues.
        QTRY_COMPARE(m_form->reportHtml(), QByteArray("old"));
        QCOMPARE(m_form->serialPort()->ReadWaiting(0), QByteArray());
    }

    // The connected port's item is checked, and only that one; none while a port is being
    // opened or after a failed open. The captions are the names.
    void connectedItemIsChecked() {
        Pty a, b, busy;
        LockHolder holder(busy.path);
        QVERIFY(holder.Locked());
        m_ports = busy.path + ',' + a.path + ',' + b.path;
        m_form->Timer1Timer();
        QStringList captions;
        for (const QAction *item : m_form->PopupMenu1->actions()) {
            captions.append(item->text());
            QVERIFY(item->isCheckable());
        }
        QCOMPARE(captions, (QStringList{QString::fromLatin1(b.path), QString::fromLatin1(a.path),
                                        QString::fromLatin1(busy.path)}));
        QCOMPARE(CheckedPorts(*m_form), QByteArrayList{b.path});
        QList<QByteArrayList> whileOpening;
        m_log->afterAttempt = [&](int) { whileOpening.append(CheckedPorts(*m_form)); };
        m_form->PopupMenu1->actions().at(1)->trigger();
        QCOMPARE(whileOpening, QList<QByteArrayList>{QByteArrayList()});
        QCOMPARE(CheckedPorts(*m_form), QByteArrayList{a.path});
        // Chosen again, the checked item reconnects and stays checked.
        m_form->PopupMenu1->actions().at(1)->trigger();
        QCOMPARE(CheckedPorts(*m_form), QByteArrayList{a.path});
        m_form->PopupMenu1->actions().at(2)->trigger();
        QCOMPARE(m_boxes.Texts.size(), 1);
        QCOMPARE(m_form->ToolButton6->text(), SelectPort());
        QCOMPARE(CheckedPorts(*m_form), QByteArrayList());
    }

    void nestedSelectionDuringRetries() {
        // While the retries of A run, the list changes again: the nested tick connects B,
        // and the outer selection stops there and leaves B as it is.
        Pty a, b;
        LockHolder holder(a.path);
        QVERIFY(holder.Locked());
        m_log->afterAttempt = [this, &a, &b](int attempt) {
            if (attempt == 1)
                m_ports = a.path + ',' + b.path;
        };
        m_ports = a.path;
        m_form->Timer1Timer();

        // The window's own tick comes inside one of the retries' event processing; no
        // attempt on A follows it.
        QCOMPARE(m_log->attempts.last().port, b.path);
        QCOMPARE(m_log->attempts.last().error, 0);
        for (qsizetype i = 0; i + 1 < m_log->attempts.size(); ++i) {
            QCOMPARE(m_log->attempts[i].port, a.path);
            QCOMPARE(m_log->attempts[i].error, EBUSY);
        }
        QVERIFY(m_log->attempts.size() >= 2 && m_log->attempts.size() <= 6);
        QVERIFY(m_boxes.Texts.isEmpty());
        QCOMPARE(m_form->ToolButton6->text(), QString::fromLatin1(b.path + " Connected OK"));
        QVERIFY(m_form->serialPort()->IsOpen());
        QCOMPARE(m_form->serialPort()->DevicePath(), b.path);
        QCOMPARE(CheckedPorts(*m_form), QByteArrayList{b.path});
        QVERIFY(!m_form->autoSelecting());
    }

    // A selection made inside the retry wait of an automatic one, by a tick that finds the
    // list changed again or by the user's choice in the menu, is the one that stands,
    // whether its port opens or not: no box, and the caption says what SerialPort holds.
    void nestedSelectionInTheRetryWait_data() {
        QTest::addColumn<bool>("byTick");  // else the user's choice
        QTest::addColumn<bool>("opens");
        QTest::newRow("a tick, its port opens") << true << true;
        QTest::newRow("a tick, its port fails") << true << false;
        QTest::newRow("a choice, its port opens") << false << true;
        QTest::newRow("a choice, its port fails") << false << false;
    }
    void nestedSelectionInTheRetryWait() {
        QFETCH(bool, byTick);
        QFETCH(bool, opens);
        TickByHand(*m_form);
        Pty outer, free, busy;
        LockHolder outerHolder(outer.path), busyHolder(busy.path);
        QVERIFY(outerHolder.Locked() && busyHolder.Locked());
        const QByteArray nested = opens ? free.path : busy.path;
        if (!byTick) {
            // The port the user will choose is in the menu already.
            m_ports = nested;
            m_form->Timer1Timer();
        }
        const qsizetype before = m_log->attempts.size();
        bool ran = false;
        m_log->afterAttempt = [&](int attempt) {
            if (attempt != before + 1)
                return;
            // Inside the wait after the outer selection's first attempt.
            QTimer::singleShot(0, m_form.get(), [&] {
                ran = true;
                QVERIFY(m_form->autoSelecting());
                if (byTick) {
                    m_ports = outer.path + ',' + nested;
                    m_form->Timer1Timer();
                    return;
                }
                for (QAction *item : m_form->PopupMenu1->actions()) {
                    if (item->data().toByteArray() == nested)
                        item->trigger();
                }
            });
        };
        // A new port, listed last: the tick selects it, and it fails.
        m_ports = byTick ? outer.path : nested + ',' + outer.path;
        m_form->Timer1Timer();
        QVERIFY(ran);

        const QList<Attempt> made = m_log->attempts.mid(before);
        QCOMPARE(made.first().port, outer.path);
        QCOMPARE(made.first().error, EBUSY);
        // The nested selection's attempts, all of them, and no more of the outer one.
        QCOMPARE(made.size(), 1 + (opens ? 1 : 6));
        for (qsizetype i = 1; i < made.size(); ++i)
            QCOMPARE(made[i].port, nested);
        QCOMPARE(made.last().error, opens ? 0 : EBUSY);

        QTest::qWait(50);
        QVERIFY(m_boxes.Texts.isEmpty());
        QVERIFY(!m_form->autoSelecting());
        const TBlockSerial *current = m_form->serialPort();
        QCOMPARE(current, made.last().instance);
        QCOMPARE(current->IsOpen(), opens);
        QCOMPARE(m_form->ToolButton6->text(),
                 opens ? QString::fromLatin1(nested + " Connected OK") : SelectPort());
        QCOMPARE(CheckedPorts(*m_form), opens ? QByteArrayList{nested} : QByteArrayList());
    }

    void destroyingTheWindowReleasesThePort() {
        Pty pty;
        m_ports = pty.path;
        m_form->Timer1Timer();
        QVERIFY(m_form->serialPort()->IsOpen());
        QVERIFY(!CanOpen(pty.path));
        m_form->close();
        m_form.reset();
        QVERIFY(!pty.Exclusive());
        QVERIFY(CanOpen(pty.path));
    }

private:
    // Every box the program shows is noted and closed, like a user pressing OK.
    TBoxCatcher m_boxes;
    QByteArray m_ports;
    std::unique_ptr<SpyLog> m_log;
    std::unique_ptr<TForm1> m_form;
};

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPortItemClick tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_portitemclick.moc"
