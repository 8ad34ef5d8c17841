// SPDX-License-Identifier: MIT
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
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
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
    // bound only, and no result follows it. What was written is in the file either way.
    void endWithinItsBound_data() {
        QTest::addColumn<int>("opensAfterMs");
        QTest::newRow("slow disk") << 300;
        QTest::newRow("stuck disk") << 2500;
    }
    void endWithinItsBound() {
        QFETCH(int, opensAfterMs);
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
        QCOMPARE(writer->Finish(1000), 0);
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

    // Chunks handed on while the disk holds a sync go to it together: one more sync for
    // all of them, then each comes back, in order.
    void waitingChunksShareOneSync() {
        TCaptureWriter writer(m_folder);
        const std::shared_ptr<TGate> gate = Shut(writer);
        QList<TCaptureResult> results;
        connect(&writer, &TCaptureWriter::Done, this,
                [&](const TCaptureResult &result) { results << result; });
        QByteArray sent = "first\r\n";
        writer.Append(sent);
        QTRY_VERIFY(gate->Syncs() > 0);
        for (int i = 0; i < 50; ++i) {
            const QByteArray line = "line " + QByteArray::number(i) + "\r\n";
            writer.Append(line);
            sent += line;
        }
        gate->Set(true);
        QTRY_COMPARE(results.size(), 51);
        QByteArray back;
        for (int i = 0; i < results.size(); ++i) {
            QCOMPARE(results[i].serial, quint64(i + 1));
            back += results[i].chunk;
        }
        QCOMPARE(back, sent);
        QCOMPARE(Contents(results.back().path), sent);
        // The folder's sync for the new name, the first chunk's, and one for the rest.
        QCOMPARE(gate->Syncs(), 3);
    }

    // The close writes everything handed on before it waits for a sync: a disk that holds
    // its sync past the close's bound keeps every byte in the file.
    void closeWritesBeforeItWaits() {
        auto writer = std::make_unique<TCaptureWriter>(m_folder);
        const std::shared_ptr<TGate> gate = Shut(*writer);
        QByteArray sent = "first\r\n";
        writer->Append(sent);
        QTRY_VERIFY(gate->Syncs() > 0);
        writer->EndReport();
        QByteArray second;
        for (int i = 0; i < 20; ++i) {
            const QByteArray line = "line " + QByteArray::number(i) + "\r\n";
            writer->Append(line);
            second += line;
        }
        QCOMPARE(writer->Finish(500), 0);
        writer.reset();
        QByteArrayList contents;
        for (const QString &file : QDir(m_folder).entryList(QDir::Files))
            contents << Contents(m_folder + u'/' + file);
        std::sort(contents.begin(), contents.end());
        QCOMPARE(contents, (QByteArrayList{sent, second}));
        gate->Set(true);
    }

    // What a job throws (the kept bytes' allocation failing) is a failed write: told,
    // and the next job writes it all.
    void thrownJobIsAFailedWrite() {
        TCaptureWriter writer(m_folder);
        auto throws = std::make_shared<std::atomic<bool>>(true);
        writer.SetSync([throws](int fd) {
            if (throws->exchange(false))
                throw std::bad_alloc();
            return ::fdatasync(fd);
        });
        QList<TCaptureResult> results;
        connect(&writer, &TCaptureWriter::Done, this,
                [&](const TCaptureResult &result) { results << result; });
        writer.Append("one\r\n");
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results[0].failure, QString::fromLocal8Bit(std::strerror(ENOMEM)));
        writer.Append("two\r\n");
        QTRY_COMPARE(results.size(), 2);
        QVERIFY(results[1].failure.isEmpty());
        QCOMPARE(Contents(results[1].path), QByteArray("one\r\ntwo\r\n"));
    }

    // Without a folder nothing is kept, and the chunks come back the same way: later, in
    // order.
    void noFolderComesBackQueued() {
        TCaptureWriter writer(QString{});
        QList<TCaptureResult> results;
        connect(&writer, &TCaptureWriter::Done, this,
                [&](const TCaptureResult &result) { results << result; });
        writer.Append("one");
        writer.EndReport();
        writer.Append("two");
        QVERIFY(results.isEmpty());
        QTRY_COMPARE(results.size(), 3);
        QCOMPARE(results[0].chunk, QByteArray("one"));
        QVERIFY(results[1].ended);
        QCOMPARE(results[2].chunk, QByteArray("two"));
        for (const TCaptureResult &result : std::as_const(results))
            QVERIFY(result.failure.isEmpty() && result.path.isEmpty());
        QCOMPARE(writer.Finish(1000), 0);
    }
};

QTEST_GUILESS_MAIN(TestCaptureWriter)
#include "tst_capturewriter.moc"
