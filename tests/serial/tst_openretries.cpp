// SPDX-License-Identifier: MIT
// A port that does not open at once is tried again, the events handled in between; a
// selection made meanwhile stops the retries before the port, maybe gone, is touched again.
#include <QTest>
#include <QTimer>

#include "BlockSerial.h"
#include "OpenRetries.h"
#include "PtyFixture.h"

namespace {

// Opens a name that is not there until its opensToFail-th open, then the pty.
class TLatePort : public TBlockSerial {
public:
    TLatePort(QByteArray path, int opensToFail) : m_path(std::move(path)), m_fail(opensToFail) {}
    void OpenPort(const QByteArray &) override {
        ++opens;
        TBlockSerial::OpenPort(opens <= m_fail ? QByteArray("/dev/scrivet-no-such-port") : m_path);
    }
    int opens = 0;

private:
    QByteArray m_path;
    int m_fail;
};

}  // namespace

class TestOpenRetries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void retries_data() {
        QTest::addColumn<int>("opensToFail");
        QTest::addColumn<int>("opens");
        QTest::addColumn<bool>("open");
        QTest::newRow("opens at the third attempt") << 3 << 4 << true;
        QTest::newRow("never opens: five retries") << 100 << 6 << false;
    }
    void retries() {
        QFETCH(int, opensToFail);
        QFETCH(int, opens);
        QFETCH(bool, open);
        Pty pty;
        QVERIFY(!pty.path.isEmpty());
        TLatePort port(pty.path, opensToFail);
        port.OpenPort("name");
        QVERIFY(port.ErrorCode() != 0);
        QVERIFY(RetryOpen(
            port, "name", [] { return false; }, kOpenRetries, 1));
        QCOMPARE(port.opens, opens);
        QCOMPARE(port.ErrorCode() == 0, open);
    }

    // The events handled between attempts include the one that makes another selection.
    void otherSelectionStopsRetries() {
        Pty pty;
        TLatePort port(pty.path, 100);
        port.OpenPort("name");
        bool selected = false;
        QTimer::singleShot(0, this, [&selected] { selected = true; });
        QVERIFY(!RetryOpen(
            port, "name", [&selected] { return selected; }, kOpenRetries, 1));
        QCOMPARE(port.opens, 1);
    }
};

QTEST_GUILESS_MAIN(TestOpenRetries)
#include "tst_openretries.moc"
