// SPDX-License-Identifier: MIT
// The part of a long report a page holds: whole lines from its front go, blocks of them at a
// time, the part stays within its bound in bytes and lines, and it is always the report's
// own end; an earlier printout too long for a page is cut into parts at line ends.
#include <QTest>

#include "ReportDocument.h"
#include "ReportPart.h"

class TestReportPart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void partIsTheReportsEnd_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<qsizetype>("bound");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("short lines, blocks go")
            << QByteArray("Line 12  ok\r\n") << qsizetype(16 * 1024) << true;
        QTest::newRow("few lines in the bound, single lines go")
            << QByteArray("a long line of the printout, some sixty bytes and more....\r\n")
            << qsizetype(4 * 1024) << false;
        QTest::newRow("one line longer than the bound (CR alone)")
            << QByteArray("R = 4.52 \x81 &; SOH 87%\r") << qsizetype(16 * 1024) << false;
    }
    void partIsTheReportsEnd() {
        QFETCH(QByteArray, line);
        QFETCH(qsizetype, bound);
        QFETCH(bool, blocks);
        TReportPart part;
        QByteArray whole;
        qint64 cuts = 0;
        for (int chunk = 0; chunk < 400; ++chunk) {
            const QByteArray bytes = line.repeated(1 + chunk % 7);
            const qint64 before = part.earlierBytes;
            AppendChunkToPart(part, bytes, bound);
            AppendChunkToReport(whole, bytes);
            cuts += part.earlierBytes != before ? 1 : 0;
            QVERIFY(part.html.size() <= bound);
            QCOMPARE(part.html, whole.mid(part.earlierBytes));
            QCOMPARE(part.lines, part.html.count("<br>"));
            QCOMPARE(part.earlierLines, whole.left(part.earlierBytes).count("<br>"));
            if (blocks)
                QCOMPARE(part.earlierLines % kPartLines, 0);
        }
        QVERIFY(cuts > 0);
        // Not at every chunk: an eighth of the bound goes at once.
        QVERIFY2(cuts <= whole.size() / (bound / 8) + 1, qPrintable(QString::number(cuts)));
    }

    void printoutParts() {
        QCOMPARE(PrintoutParts("small\r\n"), QList<qsizetype>{0});
        QByteArray bytes;
        for (int i = 0; bytes.size() < 1000000; ++i)
            bytes += "Line " + QByteArray::number(i) + "   R = 4.52\r\n";
        // Within the bound as a page: whole.
        QCOMPARE(PrintoutParts(bytes, 16 * 1024 * 1024, 300000), QList<qsizetype>{0});
        const QList<qsizetype> parts = PrintoutParts(bytes, 512 * 1024, 300000);
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.first(), 0);
        for (int i = 1; i < parts.size(); ++i) {
            QCOMPARE(bytes.at(parts[i] - 1), '\n');
            QVERIFY(parts[i] - parts[i - 1] <= 300000);
        }
        // The last part, which a printout opens at, is a full one.
        QVERIFY(bytes.size() - parts.last() > 299000);
        // No line end at all: cut where the room ends.
        const QByteArray oneLine(1000000, 'x');
        QCOMPARE(PrintoutParts(oneLine, 512 * 1024, 300000),
                 (QList<qsizetype>{0, 100000, 400000, 700000}));
    }
};

QTEST_APPLESS_MAIN(TestReportPart)
#include "tst_reportpart.moc"
