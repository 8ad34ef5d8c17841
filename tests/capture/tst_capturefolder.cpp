// SPDX-License-Identifier: MIT
// The folder of capture files as the listing, the clean-up and the reading back meet it,
// with files in it that are not ours or not files at all.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CaptureFolder.h"

namespace {

// Every age in these tests is counted from this fixed moment, not from the machine's clock, so a
// file of 91 days is that old whenever the tests run. It is also the time of writing that a file
// gets when a test names none.
const QDateTime kNow(QDate(2026, 12, 31), QTime(23, 0, 0));

}  // namespace

// Each test fills a fresh folder through Put, which fixes both things a capture's age can come
// from, its name and its time of writing, and then calls ListCaptures, RemoveOldCaptures or
// ReadCapture on it. The two times are often set far apart, so that a result shows which one was
// used. The _data slots supply rows to the slot of the same name, and init runs again before each
// row, so no row sees another's files.
class TestCaptureFolder : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Lies below m_dir, which lasts as long as the test object. Names such as /absent beside it
    // are never created and stand for a folder that does not exist.
    QString m_folder;

    // Returns the path, or an empty string if the file could not be opened or written whole. An
    // existing file of that name is overwritten.
    QString Put(const QString &name, const QByteArray &bytes, const QDateTime &written = kNow) {
        const QString path = m_folder + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        file.close();
        // The time is set through a second open, after the close has flushed the bytes, because a
        // later write would move it to the present. ReadWrite keeps the content, where WriteOnly
        // alone would truncate it.
        QFile touched(path);
        touched.open(QIODevice::ReadWrite);
        touched.setFileTime(written, QFileDevice::FileModificationTime);
        return path;
    }

private Q_SLOTS:
    void init() {
        m_folder = m_dir.path() + QStringLiteral("/printouts");
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }

    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("time");
        const QDateTime morning(QDate(2026, 12, 31), QTime(8, 15, 2));
        QTest::newRow("first") << "2026-12-31 08.15.02.prn" << morning;
        QTest::newRow("second") << "2026-12-31 08.15.02 (2).prn" << morning;
        // Month 13 has the shape of a capture's name but is no date. The invalid QDateTime in this
        // row and those below tells names() that the name gives no time.
        QTest::newRow("not a time") << "2026-13-31 08.15.02.prn" << QDateTime();
        QTest::newRow("other name") << "notes.prn" << QDateTime();
        QTest::newRow("other suffix") << "2026-12-31 08.15.02.txt" << QDateTime();
        // A name without a number counts as 1 and the numbers in brackets start at 2, so (0) is
        // not read as a capture's name.
        QTest::newRow("number 0") << "2026-12-31 08.15.02 (0).prn" << QDateTime();
    }
    // What a listing takes from a file's name: a name of ours gives the time, any other the
    // time of writing (long before every name's here).
    void names() {
        QFETCH(QString, name);
        QFETCH(QDateTime, time);
        // About eleven years back, in January 2016, so a time taken from the file can't be
        // mistaken for one taken from the name.
        const QDateTime written = kNow.addDays(-4000);
        QVERIFY(!Put(name, "x", written).isEmpty());
        const QList<TCaptureEntry> listed = ListCaptures(m_folder);
        if (!name.endsWith(QStringLiteral(".prn"))) {
            QVERIFY(listed.isEmpty());
            return;
        }
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().time, time.isValid() ? time : written);
        // The way back must agree too: the time read from the name, with its number, has to build
        // exactly the same name again.
        if (time.isValid()) {
            const int n = name.contains(QStringLiteral("(2)")) ? 2 : 1;
            QCOMPARE(CaptureFileName(time, n), name);
        }
    }

    // Only our old files go: not others' files, nor folders, links or new ones.
    void removesOnlyOldCaptures() {
        // This file and the next stand on either side of the age limit: 91 days goes, 89 days
        // stays.
        const QString old =
            Put(QStringLiteral("2026-09-01 10.00.00.prn"), "old", kNow.addDays(-91));
        const QString recent =
            Put(QStringLiteral("2026-10-03 10.00.00.prn"), "recent", kNow.addDays(-89));
        // Named long ago, written lately: the time of writing counts.
        const QString rewritten = Put(QStringLiteral("2020-01-01 10.00.00.prn"), "x", kNow);
        // At 400 days these two are well past the limit, so only their names can keep them.
        const QString foreign = Put(QStringLiteral("notes.prn"), "notes", kNow.addDays(-400));
        const QString other =
            Put(QStringLiteral("2026-09-01 10.00.00.txt"), "t", kNow.addDays(-400));
        const QString folder = m_folder + QStringLiteral("/2026-01-01 10.00.00.prn");
        QVERIFY(QDir().mkpath(folder));
        // The link has a capture's name and points to the file that is removed. The sweep must
        // neither delete the link nor count it, hence the result of exactly 1.
        const QString link = m_folder + QStringLiteral("/2026-01-02 10.00.00.prn");
        QVERIFY(QFile::link(old, link));
        QCOMPARE(RemoveOldCaptures(m_folder, kNow), 1);
        QVERIFY(!QFile::exists(old));
        for (const QString &kept : {recent, rewritten, foreign, other, folder})
            QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
        // By now the link's target is gone, and exists() follows links and would say false. Only
        // isSymLink() can still show that the link itself was left, which is why it is not in the
        // loop above.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(RemoveOldCaptures(m_dir.path() + QStringLiteral("/absent"), kNow), 0);
    }

    // Old means old by now and by the newest printout too: no clock, however wrong,
    // empties the folder, and months without use keep the last printouts.
    void sweepFollowsTheNewest_data() {
        QTest::addColumn<QDateTime>("now");
        // Days before kNow each printout was last written, and which of them stay.
        QTest::addColumn<QList<int>>("ages");
        QTest::addColumn<QList<bool>>("stays");
        QTest::newRow("clock right")
            << kNow << QList<int>{0, 89, 91, 400} << QList<bool>{true, true, false, false};
        // Against this clock all four files are about three years old. Counted from the newest one
        // they are 0, 0, 1 and 91 days old, so only the last goes.
        QTest::newRow("clock years ahead")
            << kNow.addYears(3) << QList<int>{0, 0, 1, 91} << QList<bool>{true, true, true, false};
        // The files are 200 to 295 days old by the clock, but 0, 60, 89 and 95 days older than the
        // newest, which leaves just the last over the limit.
        QTest::newRow("unused for months") << kNow.addDays(200) << QList<int>{0, 60, 89, 95}
                                           << QList<bool>{true, true, true, false};
        // Here every file was written after now, so none is old by the clock and even the one of
        // 91 days stays.
        QTest::newRow("clock years behind")
            << kNow.addYears(-3) << QList<int>{0, 91} << QList<bool>{true, true};
    }
    void sweepFollowsTheNewest() {
        QFETCH(QDateTime, now);
        QFETCH(QList<int>, ages);
        QFETCH(QList<bool>, stays);
        QStringList paths;
        for (int i = 0; i < ages.size(); ++i) {
            // Minutes apart, as printouts of one morning are.
            const QDateTime written = kNow.addDays(-ages[i]).addSecs(-60 * i);
            // The minutes also keep the names apart: two ages of 0 give 23.00.00 and 22.59.00,
            // where equal times would make the second file overwrite the first.
            paths << Put(CaptureFileName(written), "x", written);
        }
        RemoveOldCaptures(m_folder, now);
        for (int i = 0; i < ages.size(); ++i)
            QVERIFY2(QFile::exists(paths[i]) == stays[i], qPrintable(paths[i]));
    }

    void listsNewestFirstSurvivingBadFiles() {
        Put(QStringLiteral("2026-12-30 09.00.00.prn"), "\r\n   \r\n  BATTERY TEST  \r\nRated\r\n");
        Put(QStringLiteral("2026-12-31 08.15.02.prn"), "first\r\n");
        Put(QStringLiteral("2026-12-31 08.15.02 (2).prn"), "second");
        // Shares its second and its time of writing with the two before it, so only the number can
        // order them. It must be compared as a number: as text, (10) would sort below (2).
        Put(QStringLiteral("2026-12-31 08.15.02 (10).prn"), "tenth");
        // Has no time in its name, so its time of writing, 2026-12-30 23:00, places it between the
        // captures of the 31st and the one of 09.00 on the 30th.
        Put(QStringLiteral("empty.prn"), "", kNow.addDays(-1));
        Put(QStringLiteral("notes.txt"), "not listed");
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/2026-12-31 09.00.00.prn")));
        // A listing that followed this link would read zeros without ever meeting a line's end,
        // and opening the fifo below for reading would block until a writer came.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_folder + QStringLiteral("/link.prn")));
        QVERIFY(::mkfifo(QFile::encodeName(m_folder + QStringLiteral("/fifo.prn")).constData(),
                         0600) == 0);
        // A huge one, sparse: its first line is read, no more.
        const QString huge = Put(QStringLiteral("2025-01-01 00.00.00.prn"), "huge\n");
        // 2ll << 30 is 2147483648 bytes, 2048 MiB; the ll is needed because the value does not fit
        // an int. Resizing changes the time of writing, but the name's time still puts the file
        // last.
        QVERIFY(QFile::resize(huge, 2ll << 30));

        const QList<TCaptureEntry> entries = ListCaptures(m_folder);
        QStringList names;
        for (const TCaptureEntry &entry : entries)
            names << entry.name;
        // The link and the fifo have just been made: their times are now, after all others.
        QCOMPARE(names.mid(2), (QStringList{
                                   QStringLiteral("2026-12-31 08.15.02 (10).prn"),
                                   QStringLiteral("2026-12-31 08.15.02 (2).prn"),
                                   QStringLiteral("2026-12-31 08.15.02.prn"),
                                   QStringLiteral("empty.prn"),
                                   QStringLiteral("2026-12-30 09.00.00.prn"),
                                   QStringLiteral("2025-01-01 00.00.00.prn"),
                               }));
        // Compared as a set, since the order of these two between themselves is not fixed.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cbegin() + 2),
                 (QSet<QString>{QStringLiteral("link.prn"), QStringLiteral("fifo.prn")}));
        // names runs parallel to entries, so an index in one serves the other. The comparisons
        // above end the test on a mismatch, so each name asked for here is present.
        const auto entry = [&](const QString &name) { return entries.at(names.indexOf(name)); };
        QCOMPARE(entry(QStringLiteral("2026-12-30 09.00.00.prn")).lines,
                 (QList<QByteArray>{"BATTERY TEST", "Rated"}));
        QCOMPARE(entry(QStringLiteral("2026-12-30 09.00.00.prn")).time,
                 QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
        QCOMPARE(entry(QStringLiteral("empty.prn")).time, kNow.addDays(-1));
        QCOMPARE(entry(QStringLiteral("empty.prn")).lines, QList<QByteArray>());
        QVERIFY(entry(QStringLiteral("empty.prn")).problem.isEmpty());
        QCOMPARE(entry(QStringLiteral("2025-01-01 00.00.00.prn")).size, 2ll << 30);
        QCOMPARE(entry(QStringLiteral("2025-01-01 00.00.00.prn")).lines, QList<QByteArray>{"huge"});
        // Its row says why it will not open.
        QVERIFY(entry(QStringLiteral("2025-01-01 00.00.00.prn"))
                    .problem.startsWith(QStringLiteral("it is too large to open (2048 MiB;")));
        QCOMPARE(entry(QStringLiteral("link.prn")).problem,
                 QStringLiteral("it is a symbolic link"));
        QCOMPARE(entry(QStringLiteral("fifo.prn")).problem,
                 QStringLiteral("it is not a plain file"));
        QVERIFY(ListCaptures(m_dir.path() + QStringLiteral("/absent")).isEmpty());
    }

    // Listed and read back by the system's bytes: a name that is not UTF-8 opens too.
    void readsByTheNamesBytes() {
        // The byte e9 is é in Latin-1, but in UTF-8 it opens a sequence that the t after it can't
        // continue. Such a name would not survive a trip through QString, so the file is made with
        // ::open and its path stays a QByteArray throughout.
        const QByteArray name = "2026-12-31 08.15.02 \xe9t\xe9.prn";
        const QByteArray path = QFile::encodeName(m_folder) + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "Latin-1 name\n", 13), 13);
        ::close(fd);
        const QList<TCaptureEntry> entries = ListCaptures(m_folder);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().path, path);
        QCOMPARE(entries.first().lines, QList<QByteArray>{"Latin-1 name"});
        const TCaptureRead read = ReadCapture(entries.first().path);
        QCOMPARE(read.error, QString());
        QCOMPARE(read.bytes, QByteArray("Latin-1 name\n"));
    }

    void readsBack_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The length is given because the bytes hold a NUL, at which a plain literal would end
        // after 3 of the 5.
        QTest::newRow("plain") << "a.prn" << QByteArray("A\r\n\x00\xff", 5) << QString();
        QTest::newRow("empty") << "empty.prn" << QByteArray() << QString();
        QTest::newRow("missing") << "missing.prn" << QByteArray()
                                 << QStringLiteral("No such file or directory");
        QTest::newRow("link") << "link.prn" << QByteArray()
                              << QStringLiteral("it is a symbolic link");
        QTest::newRow("folder") << "folder.prn" << QByteArray()
                                << QStringLiteral("it is not a plain file");
        QTest::newRow("huge")
            << "huge.prn" << QByteArray()
            << QStringLiteral(
                   "it is too large to open (2048 MiB; a window can hold at most %1 MiB "
                   "within a PC's memory)")
                   .arg(kMaxCaptureBytes >> 20);
    }
    void readsBack() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        if (name != QStringLiteral("missing.prn"))
            Put(name, bytes);
        if (name == QStringLiteral("link.prn")) {
            QFile::remove(m_folder + u'/' + name);
            // The target is a readable file holding "t", so empty bytes show that the link was
            // refused, not that reading it failed. The plain file made by Put is removed first
            // because QFile::link does not replace an existing name.
            QVERIFY(QFile::link(Put(QStringLiteral("target"), "t"), m_folder + u'/' + name));
        } else if (name == QStringLiteral("folder.prn")) {
            QFile::remove(m_folder + u'/' + name);
            QVERIFY(QDir().mkpath(m_folder + u'/' + name));
        } else if (name == QStringLiteral("huge.prn")) {
            QVERIFY(QFile::resize(m_folder + u'/' + name, 2ll << 30));
        }
        const TCaptureRead read = ReadCapture(m_folder + u'/' + name);
        QCOMPARE(read.error, error);
        QCOMPARE(read.bytes, bytes);
    }
};

// Creates a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCaptureFolder)
#include "tst_capturefolder.moc"
