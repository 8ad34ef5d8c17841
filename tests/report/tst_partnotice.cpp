// SPDX-License-Identifier: MIT
// What a page says above the part of a report it holds: nothing while it holds it whole,
// else whether whole earlier lines or only a long line's start are left to the file.
#include <QTest>

#include "PartNotice.h"

class TestPartNotice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void notice_data() {
        QTest::addColumn<qint64>("earlierLines");
        QTest::addColumn<qint64>("earlierBytes");
        QTest::addColumn<QString>("begins");
        QTest::newRow("whole report") << qint64(0) << qint64(0) << QString();
        QTest::newRow("a long line's start")
            << qint64(0) << qint64(9000) << QStringLiteral("The start of this line");
        QTest::newRow("earlier lines")
            << qint64(250) << qint64(9000) << QStringLiteral("250 earlier line(s)");
        // More lines than an int holds are not shown as a negative count.
        QTest::newRow("lines past an int") << qint64(5000000000) << qint64(9000000000)
                                           << QStringLiteral("%1 earlier line(s)").arg(INT_MAX);
    }
    void notice() {
        QFETCH(qint64, earlierLines);
        QFETCH(qint64, earlierBytes);
        QFETCH(QString, begins);
        TReportPart part;
        part.earlierLines = earlierLines;
        part.earlierBytes = earlierBytes;
        const QString notice = PartNotice(part);
        if (begins.isEmpty()) {
            QVERIFY(notice.isEmpty());
            return;
        }
        QVERIFY2(notice.startsWith(begins), qPrintable(notice));
        QVERIFY(notice.endsWith(QStringLiteral("Earlier Printouts (Ctrl+O).")));
    }
};

QTEST_GUILESS_MAIN(TestPartNotice)
#include "tst_partnotice.moc"
