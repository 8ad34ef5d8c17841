// SPDX-License-Identifier: MIT
// The printouts index called directly, over a folder of real files: its answers come by
// signal while the caller's thread goes on, the listing in parts, the search through the
// whole of every file whatever its size, a file that changed searched anew, a newer search
// in place of an older one, a printout read to open.
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "PackedParts.h"
#include "PrintoutsIndex.h"

namespace {

// The paths the search found, of those it was asked about.
QSet<QByteArray> Matched(const QHash<QByteArray, TPrintoutMatch> &found) {
    QSet<QByteArray> matched;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (it->matched)
            matched << it.key();
    }
    return matched;
}

}  // namespace

class TestPrintoutsIndex : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_folder;

    QByteArray Put(const QString &name, const QByteArray &bytes) {
        const QString path = m_folder + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return QFile::encodeName(path);
    }

    // The last search's answer once it is complete.
    static QHash<QByteArray, TPrintoutMatch> Search(TPrintoutsIndex &index, const QString &typed) {
        QHash<QByteArray, TPrintoutMatch> answer;
        bool complete = false;
        const quint64 serial = index.Search(TypedWords(typed), {});
        const QMetaObject::Connection connection = QObject::connect(
            &index, &TPrintoutsIndex::Found,
            [&](quint64 search, const QHash<QByteArray, TPrintoutMatch> &found, bool done) {
                if (search == serial && done) {
                    answer = found;
                    complete = true;
                }
            });
        (void)QTest::qWaitFor([&] { return complete; }, 60000);
        QObject::disconnect(connection);
        return answer;
    }

    static bool Listed(TPrintoutsIndex &index) {
        QSignalSpy listed(&index, &TPrintoutsIndex::Listed);
        index.Relist();
        return QTest::qWaitFor([&] { return !index.Busy(); }, 60000) && !listed.isEmpty();
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + QStringLiteral("/printouts");
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }

    // A file far past what a window opens whole: a word only in its first piece, one only
    // at its end, one across two pieces, and words apart and together.
    void wholeOfEveryFile() {
        QByteArray big = "VIN: FIRSTPIECE01\r\n";
        const QByteArray line = "Live data 0123456789 abcdefghij\r\n";
        while (big.size() < 20 * 1024 * 1024)
            big += line;
        // Across the first two pieces.
        big.replace(TPrintoutsIndex::kPieceBytes - 4, 8, "ACROSSIT");
        big += "P0420  Catalyst LASTLINE\r\n";
        const QByteArray bigPath = Put(QStringLiteral("2026-12-01 10.00.00.prn"), big);
        const QByteArray smallPath =
            Put(QStringLiteral("2026-12-02 10.00.00.prn"), "Catalyst \x96 P0420\r\n");
        TPrintoutsIndex index(m_folder);
        QVERIFY(Listed(index));
        QCOMPARE(Matched(Search(index, QStringLiteral("firstpiece01"))), QSet{bigPath});
        QCOMPARE(Matched(Search(index, QStringLiteral("LastLine"))), QSet{bigPath});
        QCOMPARE(Matched(Search(index, QStringLiteral("acrossit"))), QSet{bigPath});
        // The en dash as the page shows it.
        QCOMPARE(Matched(Search(index, QStringLiteral("\u2013"))), QSet{smallPath});
        const QHash<QByteArray, TPrintoutMatch> found =
            Search(index, QStringLiteral("p0420   catalyst"));
        QCOMPARE(Matched(found), (QSet{bigPath, smallPath}));
        QVERIFY(found.value(bigPath).together);
        QVERIFY(!found.value(smallPath).together);
        QCOMPARE(found.value(smallPath).firstInText, 0);
        QVERIFY(Matched(Search(index, QStringLiteral("no such words"))).isEmpty());
    }

    // A printout that grew since the last search is searched again, not from memory.
    void changedFileSearchedAnew() {
        const QByteArray path = Put(QStringLiteral("2026-12-02 10.00.00.prn"), "first\r\n");
        TPrintoutsIndex index(m_folder);
        QVERIFY(Listed(index));
        QVERIFY(Matched(Search(index, QStringLiteral("second"))).isEmpty());
        QFile file(QFile::decodeName(path));
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.write("second\r\n") > 0);
        file.close();
        QVERIFY(Listed(index));
        QCOMPARE(Matched(Search(index, QStringLiteral("second"))), QSet{path});
    }

    // On a slow disk: the listing comes in parts, first the files alone, the caller's
    // thread goes on meanwhile, and a newer search answers in place of an older one.
    void slowDisk() {
        constexpr int kFiles = 30;
        for (int i = 0; i < kFiles; ++i)
            Put(QStringLiteral("2026-12-02 10.00.%1.prn").arg(i, 2, 10, QLatin1Char('0')),
                "Printout number " + QByteArray::number(i) + "\r\n");
        TPrintoutsIndex index(m_folder);
        index.SetReadPause([](const QByteArray &) { QThread::msleep(20); });
        QList<int> known;
        connect(&index, &TPrintoutsIndex::Listed, this,
                [&](const QList<TPrintoutRow> &rows, int count) {
                    QCOMPARE(rows.size(), kFiles);
                    known << count;
                });
        QElapsedTimer beat;
        qint64 longest = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this,
                [&] { longest = std::max(longest, beat.restart()); });
        beat.start();
        timer.start(10);
        index.Relist();
        QVERIFY(index.Busy());
        QVERIFY(QTest::qWaitFor([&] { return !index.Busy(); }, 60000));
        QVERIFY2(known.size() > 2, qPrintable(QString::number(known.size())));
        QCOMPARE(known.first(), 0);
        QCOMPARE(known.last(), kFiles);
        QVERIFY(std::is_sorted(known.cbegin(), known.cend()));

        QList<quint64> answered;
        connect(&index, &TPrintoutsIndex::Found, this,
                [&](quint64 search, const QHash<QByteArray, TPrintoutMatch> &, bool complete) {
                    if (complete)
                        answered << search;
                });
        index.Search(TypedWords(QStringLiteral("number")), {});
        const quint64 newer = index.Search(TypedWords(QStringLiteral("number 7")), {});
        QVERIFY(QTest::qWaitFor([&] { return !index.Busy(); }, 60000));
        QCOMPARE(answered, QList<quint64>{newer});
        QVERIFY2(longest < 100, qPrintable(QString::number(longest)));
    }

    // At start: the capture files past their time go, others stay; the answer says why a
    // folder is not the user's alone, here nothing.
    void prepareSweeps() {
        const QByteArray old = Put(QStringLiteral("2026-01-02 12.00.00.prn"), "old");
        const QByteArray recent = Put(QStringLiteral("2026-12-02 12.00.00.prn"), "recent");
        QFile file(QFile::decodeName(old));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addYears(-1),
                                 QFileDevice::FileModificationTime));
        file.close();
        TPrintoutsIndex index(m_folder);
        QSignalSpy prepared(&index, &TPrintoutsIndex::Prepared);
        index.Prepare();
        QVERIFY(prepared.wait(10000));
        QCOMPARE(prepared.first().first().toString(), QString());
        QVERIFY(!QFile::exists(QFile::decodeName(old)));
        QVERIFY(QFile::exists(QFile::decodeName(recent)));
    }

    // A printout read to open: packed in the parts a page holds, nothing lost or doubled
    // between them, at the last part that has what its find opens with (words together on
    // one line), else at its last; one that cannot be read says why.
    void opensInPackedParts_data() {
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("atFirst");
        QTest::newRow("nothing to find") << QString() << false;
        QTest::newRow("a word of the first part") << QStringLiteral("firstword") << true;
        QTest::newRow("words together, blanks folded")
            << QStringLiteral("FIRSTWORD   here") << true;
        QTest::newRow("words apart: not together") << QStringLiteral("here firstword") << false;
        QTest::newRow("a word of every part") << QStringLiteral("mohm") << false;
    }
    void opensInPackedParts() {
        QFETCH(QString, found);
        QFETCH(bool, atFirst);
        QByteArray bytes = "FIRSTWORD here\r\n";
        for (int i = 0; bytes.size() < 12 * 1024 * 1024; ++i)
            bytes += "Line " + QByteArray::number(i) + "  R = 4.52 mOhm  SOH 87%\r\n";
        const QByteArray path = Put(QStringLiteral("2026-12-01 10.00.00.prn"), bytes);
        TPrintoutsIndex index(m_folder);
        QSignalSpy opened(&index, &TPrintoutsIndex::Opened);
        index.Open(path, found);
        QVERIFY(opened.wait(60000));
        const auto printout = opened.first().first().value<TOpenedPrintout>();
        QCOMPARE(printout.error, QString());
        QCOMPARE(printout.path, path);
        QVERIFY(printout.parts.size() > 4);
        QByteArray joined;
        for (const QByteArray &part : printout.parts)
            joined += UnpackedPart(part);
        QVERIFY(joined == bytes);
        QCOMPARE(printout.part, atFirst ? 0 : int(printout.parts.size()) - 1);

        // Asked again of the parts, from the last: the same part.
        QSignalSpy partFound(&index, &TPrintoutsIndex::PartFound);
        const quint64 ask = index.FindPart(printout.parts, int(printout.parts.size()) - 1, found);
        QVERIFY(partFound.wait(60000));
        QCOMPARE(partFound.first().at(0).toULongLong(), ask);
        QCOMPARE(partFound.first().at(1).toInt(), printout.part);

        opened.clear();
        index.Open(path + ".gone", found);
        QVERIFY(opened.wait(10000));
        QVERIFY(!opened.first().first().value<TOpenedPrintout>().error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrintoutsIndex)
#include "tst_printoutsindex.moc"
