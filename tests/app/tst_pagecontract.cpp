// SPDX-License-Identifier: MIT
// The pages the report composes are pages the view grows in place: the view's scan knows
// the real template's plain and logo pages, and a report grown by a chunk is planned as a
// growth, so that a change of the template that would turn every update into a whole load
// fails here rather than only in a benchmark.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "PageGrowth.h"
#include "PageTemplate.h"
#include "Printouts.h"
#include "ReportDocument.h"

class TestPageContract : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composedPagesGrowInPlace_data() {
        QTest::addColumn<QString>("folderName");  // empty: no logo
        QTest::addColumn<QByteArray>("anchorTag");
        QTest::newRow("plain page") << QString() << QByteArray();
        QTest::newRow("logo page") << QStringLiteral("Shop Tools") << QByteArray("INPUT");
        QTest::newRow("logo page, odd folder")
            << QStringLiteral("x\" onerror=\"x<b>#?%&amp;") << QByteArray("INPUT");
    }
    void composedPagesGrowInPlace() {
        QFETCH(QString, folderName);
        QFETCH(QByteArray, anchorTag);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QString folder = root.path() + u'/';
        if (!folderName.isEmpty()) {
            folder += folderName + u'/';
            QVERIFY(QDir().mkpath(folder));
            QFile logo(folder + QStringLiteral("logo.bmp"));
            QVERIFY(logo.open(QIODevice::WriteOnly));
        }

        QByteArray report;
        AppendChunkToReport(report, kBatteryPrintout.left(40));
        QByteArray shown = ComposePage(report, folder);
        QCOMPARE(shown.contains("<img"), !folderName.isEmpty());
        TPageShape shape = ScanPage(shown);
        QVERIFY(shape.known);
        QCOMPARE(shape.anchorTag, anchorTag);
        QCOMPARE(shown.mid(shape.footAt), QByteArray("</BODY></HTML>"));
        // The body starts at or after the text region's start: the report is all text.
        QVERIFY(shape.textFrom <= shown.size() - report.size() - 14);

        // Chunk after chunk, cut anywhere: each page is the last one grown in place.
        for (qsizetype from = 40; from < kBatteryPrintout.size(); from += 37) {
            AppendChunkToReport(report, kBatteryPrintout.mid(from, 37));
            const QByteArray next = ComposePage(report, folder);
            const TPageGrowth growth = PlanGrowth(shown, shape, next);
            QVERIFY2(growth.possible, qPrintable(QStringLiteral("chunk at %1").arg(from)));
            QVERIFY(growth.nextShape.known);
            QCOMPARE(growth.nextShape.anchorTag, anchorTag);
            shown = next;
            shape = growth.nextShape;
        }
    }
};

QTEST_GUILESS_MAIN(TestPageContract)
#include "tst_pagecontract.moc"
