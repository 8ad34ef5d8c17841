// SPDX-License-Identifier: MIT
// The capture file of a report, on real files in a data folder of the test's own: what
// it holds, its name and modes, and what becomes of it when the folder or the disk fails.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "CaptureFile.h"
#include "CaptureFolder.h"
#include "SkipOrFail.h"
#include "TinyDisk.h"

namespace {

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t Mode(const QString &path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

const QDateTime kMorning(QDate(2026, 12, 31), QTime(8, 15, 2));

}  // namespace

class TestCaptureFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    QString m_folder;

private Q_SLOTS:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Scrivet"));
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        m_folder = PrintoutsFolder();
        QCOMPARE(m_folder, m_data.path() + QStringLiteral("/Scrivet/printouts"));
    }
    void cleanup() { QDir(m_data.path() + QStringLiteral("/Scrivet")).removeRecursively(); }

    void reportInOneFile() {
        TCaptureFile capture(m_folder);
        QVERIFY(capture.Append(QByteArray(), kMorning));
        QVERIFY(capture.FilePath().isEmpty());
        QVERIFY(!QFile::exists(m_folder));
        const QByteArray bytes("  BATTERY TEST\r\n\x81\x00\xff", 19);
        QVERIFY(capture.Append(bytes.left(5), kMorning));
        QVERIFY(capture.Append(QByteArray(), kMorning.addSecs(1)));
        QVERIFY(capture.Append(bytes.mid(5), kMorning.addSecs(3)));
        const QString path = m_folder + QStringLiteral("/2026-12-31 08.15.02.prn");
        QCOMPARE(capture.FilePath(), path);
        QCOMPARE(Contents(path), bytes);
        QCOMPARE(Mode(path), mode_t(0600));
        QCOMPARE(Mode(m_folder), mode_t(0700));
        QVERIFY(capture.Failure().isEmpty());

        // The next report, in the same second, gets a file of its own.
        capture.EndReport();
        QVERIFY(capture.Append("next", kMorning));
        QCOMPARE(capture.FilePath(), m_folder + QStringLiteral("/2026-12-31 08.15.02 (2).prn"));
        capture.EndReport();
        QCOMPARE(Contents(path), bytes);
        // A report with no bytes leaves nothing.
        capture.EndReport();
        QCOMPARE(QDir(m_folder).entryList(QDir::Files).size(), 2);
    }

    void neverThroughWhatIsThere() {
        QVERIFY(QDir().mkpath(m_folder));
        const QString target = m_data.path() + QStringLiteral("/elsewhere");
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        const QString first = m_folder + u'/' + CaptureFileName(kMorning);
        QVERIFY(QFile::link(target, first));
        QFile other(m_folder + u'/' + CaptureFileName(kMorning, 2));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("other");
        other.close();

        TCaptureFile capture(m_folder);
        QVERIFY(capture.Append("new", kMorning));
        QCOMPARE(capture.FilePath(), m_folder + u'/' + CaptureFileName(kMorning, 3));
        QCOMPARE(Contents(target), QByteArray("keep"));
        QCOMPARE(Contents(other.fileName()), QByteArray("other"));
        QCOMPARE(Contents(capture.FilePath()), QByteArray("new"));
    }

    // A file where the folder should be: nothing is written and the reason is told; once
    // the folder can be made, the report's bytes so far go into its file, named by its
    // first byte.
    void fileWhereTheFolderShouldBe() {
        QVERIFY(QDir().mkpath(QFileInfo(m_folder).path()));
        QFile blocker(m_folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TCaptureFile capture(m_folder);
        QVERIFY(!capture.Append("one ", kMorning));
        QCOMPARE(capture.Failure(), QStringLiteral("Not a directory"));
        QVERIFY(!capture.Append("two ", kMorning.addSecs(5)));
        QVERIFY(QFile::remove(m_folder));
        QVERIFY(capture.Append("three", kMorning.addSecs(9)));
        QVERIFY(capture.Failure().isEmpty());
        QCOMPARE(capture.FilePath(), m_folder + u'/' + CaptureFileName(kMorning));
        QCOMPARE(Contents(capture.FilePath()), QByteArray("one two three"));
    }

    void missingParents() {
        const QString deep = m_data.path() + QStringLiteral("/Scrivet/a/b/printouts");
        TCaptureFile capture(deep);
        QVERIFY(capture.Append("x", kMorning));
        QCOMPARE(Mode(deep), mode_t(0700));
    }

    // The report's file goes mid-report: the next append notices and a new file, named by
    // that append's time, takes the report from its first byte that no file holds.
    void fileGone_data() {
        QTest::addColumn<QString>("how");
        // What the files in the folder hold afterwards, oldest name first: the first part
        // "one two " stays in a moved file only.
        QTest::addColumn<QStringList>("holds");
        const QStringList whole{QStringLiteral("one two three")};
        QTest::newRow("deleted") << "deleted" << whole;
        QTest::newRow("moved away") << "moved away" << QStringList{QStringLiteral("three")};
        QTest::newRow("renamed in the folder")
            << "renamed" << QStringList{QStringLiteral("three"), QStringLiteral("one two ")};
        QTest::newRow("folder deleted") << "folder deleted" << whole;
        QTest::newRow("renamed, then the folder deleted") << "renamed, folder deleted" << whole;
    }
    void fileGone() {
        QFETCH(QString, how);
        QFETCH(QStringList, holds);
        TCaptureFile capture(m_folder);
        QVERIFY(capture.Append("one ", kMorning));
        QVERIFY(capture.Append("two ", kMorning.addSecs(1)));
        const QString first = capture.FilePath();
        const QString aside = m_data.path() + QStringLiteral("/aside.prn");
        const QString renamed = m_folder + QStringLiteral("/vehicle 1.prn");
        if (how == QLatin1String("deleted"))
            QVERIFY(QFile::remove(first));
        if (how == QLatin1String("moved away"))
            QVERIFY(QFile::rename(first, aside));
        if (how.startsWith(QLatin1String("renamed")))
            QVERIFY(QFile::rename(first, renamed));
        // The moved file still holds its part; a deleted one holds nothing for anybody.
        if (how.contains(QLatin1String("folder deleted")))
            QVERIFY(QDir(m_folder).removeRecursively());
        QVERIFY(capture.Append("three", kMorning.addSecs(60)));
        QVERIFY(capture.Failure().isEmpty());
        QCOMPARE(capture.FilePath(), m_folder + u'/' + CaptureFileName(kMorning.addSecs(60)));
        QStringList held;
        for (const QString &name : QDir(m_folder).entryList(QDir::Files, QDir::Name))
            held << QString::fromLatin1(Contents(m_folder + u'/' + name));
        QCOMPARE(held, holds);
        if (how == QLatin1String("moved away"))
            QCOMPARE(Contents(aside), QByteArray("one two "));
        QCOMPARE(Mode(m_folder), mode_t(0700));
        // An append with nothing new notices it too.
        QVERIFY(QFile::remove(capture.FilePath()));
        QVERIFY(capture.Append(QByteArray(), kMorning.addSecs(90)));
        QCOMPARE(Contents(m_folder + u'/' + CaptureFileName(kMorning.addSecs(90))),
                 holds.size() == 1 && how != QLatin1String("moved away")
                     ? QByteArray("one two three")
                     : QByteArray("three"));
    }

    // A folder open to others is made the user's alone; one of another user is not used.
    void privateFolder() {
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0777) == 0);
        {
            TCaptureFile capture(m_folder);
            QCOMPARE(Mode(m_folder), mode_t(0700));
            QVERIFY(capture.Append("x", kMorning));
        }
        QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0755) == 0);
        QVERIFY(PrepareCaptureFolder(m_folder, false).isEmpty());
        QCOMPARE(Mode(m_folder), mode_t(0700));

        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
        if (::chown(QFile::encodeName(m_folder).constData(), 65534, 65534) != 0)
            SCRIVET_SKIP_OR_FAIL("giving a folder to another user needs root");
        const QString why = QStringLiteral("the folder belongs to another user");
        TCaptureFile capture(m_folder);
        QVERIFY(!capture.Append(QByteArray(), kMorning));
        QCOMPARE(capture.Failure(), why);
        QVERIFY(!capture.Append("x", kMorning));
        QCOMPARE(capture.Failure(), why);
        QVERIFY(QDir(m_folder).isEmpty());
    }

    // The disk fills: the file keeps only whole writes; with room again the rest follows,
    // in order.
    void fullDisk() {
        TTinyDisk disk(m_folder, 64 * 1024);
        if (!disk.Mounted())
            SCRIVET_SKIP_OR_FAIL("mounting a tmpfs needs root");
        TCaptureFile capture(m_folder);
        QByteArray sent;
        qint64 whole = 0;
        int failures = 0;
        for (int i = 0; i < 40 && failures < 3; ++i) {
            const QByteArray chunk(5000, char('a' + i % 26));
            sent += chunk;
            if (capture.Append(chunk, kMorning)) {
                whole = sent.size();
                continue;
            }
            ++failures;
            QCOMPARE(capture.Failure(), QStringLiteral("No space left on device"));
            QCOMPARE(Contents(capture.FilePath()), sent.left(whole));
        }
        QCOMPARE(failures, 3);
        QVERIFY(disk.Grow(1024 * 1024));
        QVERIFY(capture.Append("end", kMorning));
        QVERIFY(capture.Failure().isEmpty());
        QCOMPARE(Contents(capture.FilePath()), sent + "end");
    }

    // A report ended while the disk is full keeps its tail waiting; with room again the
    // tail goes to its own file before the next report's bytes.
    void endedOnAFullDisk() {
        TTinyDisk disk(m_folder, 64 * 1024);
        if (!disk.Mounted())
            SCRIVET_SKIP_OR_FAIL("mounting a tmpfs needs root");
        TCaptureFile capture(m_folder);
        QByteArray sent;
        for (int i = 0; i < 40 && capture.Failure().isEmpty(); ++i) {
            sent += QByteArray(5000, char('a' + i % 26));
            capture.Append(sent.right(5000), kMorning);
        }
        QVERIFY(!capture.Failure().isEmpty());
        const QString first = capture.FilePath();
        capture.EndReport(kMorning.addSecs(1));
        QVERIFY(!capture.EarlierIncomplete().isEmpty());
        QVERIFY(capture.FilePath().isEmpty());
        QVERIFY(Contents(first).size() < sent.size());
        QVERIFY(!capture.Append("next report", kMorning.addSecs(2)));
        QCOMPARE(capture.Failure(), QStringLiteral("No space left on device"));
        QVERIFY(!capture.EarlierIncomplete().isEmpty());

        QVERIFY(disk.Grow(1024 * 1024));
        QVERIFY(capture.Append(" goes on", kMorning.addSecs(3)));
        QVERIFY(capture.EarlierIncomplete().isEmpty());
        QVERIFY(capture.Failure().isEmpty());
        QCOMPARE(Contents(first), sent);
        QCOMPARE(capture.FilePath(), m_folder + u'/' + CaptureFileName(kMorning.addSecs(2)));
        QCOMPARE(Contents(capture.FilePath()), QByteArray("next report goes on"));
        QCOMPARE(capture.UnsavedBytes(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCaptureFile)
#include "tst_capturefile.moc"
