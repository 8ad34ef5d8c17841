// SPDX-License-Identifier: MIT
#include <QRandomGenerator>
#include <QTest>

#include "ByteValues.h"
#include "PageTemplate.h"
#include "PrintoutFixture.h"
#include "ReportDocument.h"
#include "Transcode.h"

namespace {

// Passes one growing report through all chunks in order, since what a chunk adds can depend on how
// the report ends: a "5" after an open "&#252" brings a ";" with it.
QByteArray ReportOf(const QByteArrayList &chunks) {
    QByteArray report;
    for (const QByteArray &chunk : chunks)
        AppendChunkToReport(report, chunk);
    return report;
}

// Gives one chunk more than there are cuts, and joined they are the input again. The cuts come in
// any order, from 0 to the size: 5 and 2 on eight bytes give chunks of 2, 3 and 3. A cut given
// twice, or at either end, makes an empty chunk. The list is taken by value, so sorting leaves the
// caller's alone.
QByteArrayList CutAt(const QByteArray &bytes, QList<qsizetype> cuts) {
    std::sort(cuts.begin(), cuts.end());
    QByteArrayList chunks;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        chunks.append(bytes.mid(from, cut - from));
        from = cut;
    }
    chunks.append(bytes.mid(from));
    return chunks;
}

}  // namespace

// Expected reports are spelled out for small chunks first; then the fixture and all byte pairs
// check that the place of a cut makes no difference. The one exception is the "Sto-red" repair,
// which works within a chunk, so inputs for the cut tests must not contain that word.
class TestReportDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repair_data() {
        QTest::addColumn<QByteArray>("fragment");
        QTest::addColumn<QByteArray>("repaired");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("alone") << QByteArray("Sto-red") << QByteArray("Stored");
        QTest::newRow("across a break") << QByteArray("Sto-<br>red") << QByteArray("Sto-<br>red");
        QTest::newRow("lower case") << QByteArray("sto-red") << QByteArray("sto-red");
        QTest::newRow("upper case") << QByteArray("STO-RED") << QByteArray("STO-RED");
        // The first "Sto-" is a false start: the match begins at the second one, at index 4.
        QTest::newRow("prefix repeated") << QByteArray("Sto-Sto-red") << QByteArray("Sto-Stored");
        QTest::newRow("twice") << QByteArray("Sto-redSto-red") << QByteArray("StoredStored");
        QTest::newRow("inside text")
            << QByteArray("&nbspSto-red&nbspCodes<br>") << QByteArray("&nbspStored&nbspCodes<br>");
        // The match starts at index 5. The "Sto-r" before it and the "ed" after it must not be
        // joined into another one.
        QTest::newRow("no new match") << QByteArray("Sto-rSto-reded")
                                      << QByteArray(
                                             "Sto-rStored"
                                             "ed");
        QTest::newRow("nearly") << QByteArray("Sto-re d") << QByteArray("Sto-re d");
    }
    void repair() {
        QFETCH(QByteArray, fragment);
        QFETCH(QByteArray, repaired);
        QCOMPARE(RepairStored(fragment), repaired);
    }

    void storedCodesPage() {
        // The 15 bytes become 20: the hyphen and the CR go, the blank grows to 5 bytes and the LF
        // to 4. With the 139 of the empty page that makes 159.
        QByteArray report;
        AppendChunkToReport(report, "Sto-red Codes\r\n");
        QCOMPARE(report, QByteArray("Stored&nbspCodes<br>"));
        QCOMPARE(ComposePlainPage(report).size(), 159);
    }

    // The repair sees one chunk's fragment, never the report it is appended to.
    void repairPerChunk_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("whole") << QByteArrayList{"Sto-red"} << QByteArray("Stored");
        // The CR is dropped before the repair looks, so the two halves already stand together in
        // the fragment.
        QTest::newRow("CR inside, one chunk")
            << QByteArrayList{"Sto-\rred"} << QByteArray("Stored");
        QTest::newRow("split after Sto-") << QByteArrayList{"Sto-", "red"} << QByteArray("Sto-red");
        QTest::newRow("split after CR") << QByteArrayList{"Sto-\r", "red"} << QByteArray("Sto-red");
        // The first two chunks leave "Sto-red" in the report. The third is repaired on its own and
        // must not set off a repair of what is already there.
        QTest::newRow("report not searched")
            << QByteArrayList{"Sto-r", "ed", "Sto-red"} << QByteArray("Sto-redStored");
        QTest::newRow("report ends Sto-")
            << QByteArrayList{"Sto-", "Sto-red"} << QByteArray("Sto-Stored");
    }
    void repairPerChunk() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, report);
        QCOMPARE(ReportOf(chunks), report);
        // Wherever "Sto-red" is cut, it stays.
        for (qsizetype cut = 1; cut < 7; ++cut)
            QCOMPARE(ReportOf({QByteArray("Sto-red").left(cut), QByteArray("Sto-red").mid(cut)}),
                     QByteArray("Sto-red"));
    }

    void emptyAndCrChunksChangeNothing() {
        // The last start ends in an open reference. A chunk that writes nothing must not close it,
        // as only the next byte written decides whether a ";" is needed.
        for (const QByteArray &start : {QByteArray(), QByteArray("ab<br>"), QByteArray("&#252")}) {
            QByteArray report = start;
            AppendChunkToReport(report, {});
            AppendChunkToReport(report, "\r\r");
            QCOMPARE(report, start);
        }
    }

    // A chunk whose first byte written would join the reference that ends the report
    // closes it first.
    void mendAcrossChunks_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArray>("report");
        // Without the ";" the report would read "&#2525", a reference to another character.
        QTest::newRow("letter | digit") << QByteArrayList{"\x81", "5"} << QByteArray("&#252;5");
        // The first ";" closes the reference and the second is the printed one; a single one would
        // be swallowed by the reader.
        QTest::newRow("letter | semicolon") << QByteArrayList{"\x81", ";"} << QByteArray("&#252;;");
        QTest::newRow("letter | CR digit")
            << QByteArrayList{"\x81", "\r5"} << QByteArray("&#252;5");
        QTest::newRow("letter CR | digit")
            << QByteArrayList{"\x81\r", "5"} << QByteArray("&#252;5");
        // Chunks that write nothing in between do not hide the open reference from the digit that
        // comes later.
        QTest::newRow("letter | empty | CR | digit")
            << QByteArrayList{"\x81", "", "\r", "5"} << QByteArray("&#252;5");
        QTest::newRow("space | semicolon") << QByteArrayList{" ", ";"} << QByteArray("&nbsp;;");
        QTest::newRow("space | CR semicolon")
            << QByteArrayList{" ", "\r;"} << QByteArray("&nbsp;;");
        // The report ends in a digit here, but its reference is already closed, so no second ";"
        // is added. The literal is in two pieces because "\x815" would be read as one escape.
        QTest::newRow("closed stays closed") << QByteArrayList{"\x81" "5", "5"} << QByteArray("&#252;55");
        // A digit cannot continue a named reference, so only a ";" makes "&nbsp" need closing.
        QTest::newRow("space | digit") << QByteArrayList{" ", "5"} << QByteArray("&nbsp5");
        QTest::newRow("letter | letter") << QByteArrayList{"\x81", "a"} << QByteArray("&#252a");
        QTest::newRow("letter | LF digit")
            << QByteArrayList{"\x81", "\n5"} << QByteArray("&#252<br>5");
        // The "&" of the next reference ends the open one by itself; the blank's own reference is
        // closed because a ";" follows it.
        QTest::newRow("letter | space")
            << QByteArrayList{"\x81", " ;"} << QByteArray("&#252&nbsp;;");
        // The printed "&" is written as "&amp;", so the "#5" behind it is plain text and needs no
        // closing.
        QTest::newRow("escaped hash | digit") << QByteArrayList{"&#", "5"} << QByteArray("&amp;#5");
        QTest::newRow("digits | digit") << QByteArrayList{"252", "5"} << QByteArray("2525");
    }
    void mendAcrossChunks() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArray, report);
        QCOMPARE(ReportOf(chunks), report);
        // Joined into one chunk, the same bytes must give the same report: closing inside a chunk
        // and between chunks follows one rule.
        QCOMPARE(ReportOf({chunks.join()}), report);
        QCOMPARE(ReaderText(report), ExpectedReaderText(chunks.join()));
    }

    void nulStays() {
        QByteArray report;
        AppendChunkToReport(report, QByteArray("a\0b", 3));
        AppendChunkToReport(report, "c\r\n");
        // The length counts the NUL: 4 bytes of text and 4 of "<br>".
        QCOMPARE(report, QByteArray("a\0bc<br>", 8));
    }

    void fixtureIsValid() {
        const QByteArray fixture = PrintoutFixture();
        QSet<char> values(fixture.begin(), fixture.end());
        QCOMPARE(values.size(), 256);
        // The chunk-cut property below holds only where the repair has nothing to do.
        QVERIFY(!TranscodePrintout(fixture).contains("Sto-red"));
        const QByteArray report = ReportOf({fixture});
        QCOMPARE(ReportTextFault(report), QString());
        QCOMPARE(ReaderText(report), ExpectedReaderText(fixture));
        // The longest pieces take 5 bytes for one printed byte. A closing ";" fits in because a
        // one-byte piece follows: a letter and a digit make 7 bytes of the 10 allowed.
        QVERIFY(report.size() <= 5 * fixture.size());
    }

    // Nothing is lost or changed by where the serial reads happen to cut the stream.
    void chunkCuts() {
        const QByteArray fixture = PrintoutFixture();
        const QByteArray whole = ReportOf({fixture});
        // Both ends are included, so an empty first and an empty last chunk are tried as well.
        for (qsizetype cut = 0; cut <= fixture.size(); ++cut) {
            const QByteArray report = ReportOf(CutAt(fixture, {cut}));
            if (report != whole)
                QFAIL(qPrintable(QStringLiteral("cut at %1 differs").arg(cut)));
        }

        // The seed is new on each run and appears in the failure message; put in here as a
        // constant, it repeats the failing cuts.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int round = 0; round < 2000; ++round) {
            QList<qsizetype> cuts;
            // The upper limit is exclusive: 1 to 199 cuts. Positions may repeat, which mixes empty
            // chunks in.
            const int count = random.bounded(1, 200);
            for (int i = 0; i < count; ++i)
                cuts.append(random.bounded(qsizetype(fixture.size() + 1)));
            const QByteArray report = ReportOf(CutAt(fixture, cuts));
            if (report != whole)
                QFAIL(qPrintable(QStringLiteral("seed %1 round %2 differs").arg(seed).arg(round)));
        }
    }

    // Every pair of byte values, in one chunk and cut between the two, gives the same
    // report, and the report keeps its form: no CR or LF, no markup but <br>.
    void everyPairAnyCut() {
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                // Starting from "x" keeps the report from being empty and cannot touch a
                // reference, so a difference comes from the pair alone.
                QByteArray whole = "x", cut = "x";
                AppendChunkToReport(whole, Bytes({a, b}));
                AppendChunkToReport(cut, Bytes({a}));
                AppendChunkToReport(cut, Bytes({b}));
                if (whole != cut)
                    QFAIL(qPrintable(QStringLiteral("bytes %1 %2").arg(a).arg(b)));
                // What is left of "<" or ">" once the breaks are taken out would be markup. The
                // replacing is done on copies because QByteArray::replace changes the array it is
                // called on.
                if (whole.contains('\r') || whole.contains('\n') ||
                    QByteArray(whole).replace("<br>", "").contains('<') ||
                    QByteArray(whole).replace("<br>", "").contains('>'))
                    QFAIL(qPrintable(QStringLiteral("form of %1 %2").arg(a).arg(b)));
            }
        }
    }
};

// No application object is created, which is enough for functions on byte arrays; a test that
// needs an event loop would need another main.
QTEST_APPLESS_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
