// The capture file on its own thread, with a disk whose syncs the test holds shut: the
// chunks are handed on at once, come back in order once on the disk, and the end waits
// for them within its bound.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CaptureWriter.h"
#include "DiskGate.h"

namespace {

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

class TestCaptureWriter : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_folder;

    std::shared_ptr<TGate> Shut(TCaptureWriter &writer) {
        auto gate = std::make_shared<TGate>();
        writer.SetSync([gate](int fd) { return gate->Sync(fd); });
        return gate;
    }

private Q_SLOTS:
    void init() {
        m_folder = m_dir.path() + QStringLiteral("/printouts");
        QDir(m_folder).removeRecursively();
    }

    // Two reports handed on while the disk holds the first sync: each chunk comes back
    // once, in order, and each report is whole in its own file.
    void inOrderOnceOnTheDisk() {
        TCaptureWriter writer(m_folder);
        const std::shared_ptr<TGate> gate = Shut(writer);
        QList<TCaptureResult> results;
        connect(&writer, &TCaptureWriter::Done, this,
                [&](const TCaptureResult &result) { results << result; });
        QByteArray first;
        QByteArray second;
        for (int i = 0; i < 50; ++i) {
            first += "line " + QByteArray::number(i) + "\r\n";
            QCOMPARE(writer.Append(first.right(first.size() - first.lastIndexOf("line"))),
                     quint64(i + 1));
        }
        QCOMPARE(writer.EndReport(), quint64(51));
        for (int i = 0; i < 10; ++i) {
            second += "next " + QByteArray::number(i) + "\r\n";
            writer.Append(second.right(second.size() - second.lastIndexOf("next")));
        }
        QTest::qWait(100);
        QVERIFY(results.isEmpty());
        gate->Set(true);
        QTRY_COMPARE(results.size(), 61);
        QByteArray back;
        for (int i = 0; i < results.size(); ++i) {
            QCOMPARE(results[i].serial, quint64(i + 1));
            QCOMPARE(results[i].ended, i == 50);
            QVERIFY(results[i].failure.isEmpty());
            back += results[i].chunk;
        }
        QCOMPARE(back, first + second);
        QCOMPARE(Contents(results[49].path), first);
        QVERIFY(results[50].path.isEmpty());
        QCOMPARE(Contents(results[60].path), second);
    }

    // The end waits for what was handed on; a disk that does not answer holds it for the
    // bound only, and no result follows it.
    void endWithinItsBound_data() {
        QTest::addColumn<int>("opensAfterMs");
        QTest::addColumn<bool>("whole");
        QTest::newRow("slow disk") << 300 << true;
        QTest::newRow("stuck disk") << 2500 << false;
    }
    void endWithinItsBound() {
        QFETCH(int, opensAfterMs);
        QFETCH(bool, whole);
        auto writer = std::make_unique<TCaptureWriter>(m_folder);
        const std::shared_ptr<TGate> gate = Shut(*writer);
        int results = 0;
        connect(writer.get(), &TCaptureWriter::Done, this, [&] { ++results; });
        const QByteArray bytes = "a printout\r\n";
        writer->Append(bytes);
        std::thread opener([gate, opensAfterMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(opensAfterMs));
            gate->Set(true);
        });
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(writer->Finish(1000), whole ? 0 : bytes.size());
        QVERIFY(waited.elapsed() < 3000);
        QCOMPARE(writer->Append("after the end"), quint64(0));
        writer.reset();
        QTest::qWait(50);
        QCOMPARE(results, 0);
        opener.join();
        QTRY_COMPARE(QDir(m_folder).entryList(QDir::Files).size(), 1);
        QTRY_COMPARE(Contents(m_folder + u'/' + QDir(m_folder).entryList(QDir::Files).first()),
                     bytes);
    }
};

QTEST_GUILESS_MAIN(TestCaptureWriter)
#include "tst_capturewriter.moc"
