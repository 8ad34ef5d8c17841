// Which pages the view grows in place and from where: only a page that is the shown one
// grown at the end of its body, of markup whose parse the view knows; the parse restarts
// right behind a line break before the first changed byte.
#include <QTest>

#include "PageGrowth.h"
#include "Pages.h"

namespace {
QByteArray Plain(const QByteArray &body) {
    return kPlainHead + body + kFoot;
}
QByteArray Logo(const QByteArray &body) {
    return kLogoHead + body + kFoot;
}
}  // namespace

class TestPageGrowth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shape_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("known");
        QTest::addColumn<qsizetype>("textFrom");
        QTest::newRow("plain, empty") << Plain({}) << true << kPlainHead.size();
        QTest::newRow("plain, report") << Plain("a<br>b&nbsp</br>") << true << kPlainHead.size();
        QTest::newRow("logo header") << Logo("a<br>") << true << kLogoHead.size() - 10;
        QTest::newRow("'<' as text") << Plain("a <= b<br>") << true << kPlainHead.size();
        QTest::newRow("script") << Plain("<script>x</script>") << false << qsizetype(0);
        QTest::newRow("element with content") << Plain("<b>x</b>") << false << qsizetype(0);
        QTest::newRow("comment") << Plain("<!-- x -->") << false << qsizetype(0);
        QTest::newRow("no foot") << kPlainHead + "a<br>" << false << qsizetype(0);
        QTest::newRow("text after the foot") << Plain("a") + " " << false << qsizetype(0);
        QTest::newRow("doctype") << "<!DOCTYPE html>" + Plain("a") << false << qsizetype(0);
        QTest::newRow("style ending oddly")
            << QByteArray("<HTML><HEAD><style></stylex></style></HEAD><BODY></BODY></HTML>")
            << false << qsizetype(0);
        QTest::newRow("attributes without values")
            << QByteArray("<HTML><HEAD></HEAD><BODY><input a b=\"1\" c></BODY></HTML>") << true
            << qsizetype(42);
        QTest::newRow("values run together")
            << QByteArray("<HTML><HEAD></HEAD><BODY><img a=\"1\"b=\"2\"></BODY></HTML>") << false
            << qsizetype(0);
        QTest::newRow("unquoted attribute cut")
            << QByteArray("<HTML><HEAD></HEAD><BODY><img src=a\"b></BODY></HTML>") << false
            << qsizetype(0);
    }
    void shape() {
        QFETCH(QByteArray, page);
        QFETCH(bool, known);
        QFETCH(qsizetype, textFrom);
        const TPageShape shape = ScanPage(page);
        QCOMPARE(shape.known, known);
        if (known) {
            QCOMPARE(shape.textFrom, textFrom);
            QCOMPARE(shape.footAt, page.size() - kFoot.size());
        }
    }

    void growth_data() {
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("possible");
        QTest::addColumn<QByteArray>("nextTail");  // from the restart point
        QTest::addColumn<int>("elementsAfter");
        QTest::newRow("first text") << Plain({}) << Plain("a") << true << "a" + kFoot << 0;
        QTest::newRow("a line more")
            << Plain("a<br>") << Plain("a<br>b<br>") << true << "b<br>" + kFoot << 0;
        QTest::newRow("a partial line grows")
            << Plain("a<br>b") << Plain("a<br>bc<br>") << true << "bc<br>" + kFoot << 0;
        QTest::newRow("an open reference is extended")
            << Plain("a<br>&#25") << Plain("a<br>&#252") << true << "&#252" + kFoot << 0;
        QTest::newRow("a reference is closed")
            << Plain("a<br>&nbsp") << Plain("a<br>&nbsp;;") << true << "&nbsp;;" + kFoot << 0;
        QTest::newRow("the last line changed")
            << Plain("a<br>b<br>cd") << Plain("a<br>b<br>ce") << true << "ce" + kFoot << 0;
        QTest::newRow("earlier lines touched")
            << Plain("a<br>b<br>c<br>") << Plain("a<br>x<br>c<br>d") << true
            << "x<br>c<br>d" + kFoot << 2;
        QTest::newRow("cut inside a line break")
            << Plain("a<br>b<b") << Plain("a<br>b<br>") << false << QByteArray() << 0;
        QTest::newRow("logo page grows")
            << Logo("a<br>") << Logo("a<br>b") << true << "b" + kFoot << 0;
        QTest::newRow("logo page's first text")
            << Logo({}) << Logo("a") << true << "a" + kFoot << 0;
        QTest::newRow("same page again")
            << Plain("a<br>b") << Plain("a<br>b") << true << "b" + kFoot << 0;
        QTest::newRow("Clear: the body shrinks")
            << Plain("a<br>b") << Plain({}) << false << QByteArray() << 0;
        QTest::newRow("the logo appears")
            << Plain("a<br>") << Logo("a<br>b") << false << QByteArray() << 0;
        QTest::newRow("the logo goes")
            << Logo("a<br>") << Plain("a<br>b") << false << QByteArray() << 0;
        QTest::newRow("markup in the new tail")
            << Plain("a<br>") << Plain("a<br><b>x</b>") << false << QByteArray() << 0;
        const QByteArray longLine(kMaxGrowthTail - qsizetype(kFoot.size()), 'x');
        QTest::newRow("the longest tail carried")
            << Plain("a<br>") << Plain("a<br>" + longLine) << true << longLine + kFoot << 0;
        QTest::newRow("a longer tail loads whole")
            << Plain("a<br>") << Plain("a<br>" + longLine + 'x') << false << QByteArray() << 0;
        QTest::newRow("bytes after the foot")
            << Plain("a<br>") << Plain("a<br>") + Plain("b") << false << QByteArray() << 0;
    }
    void growth() {
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, next);
        QFETCH(bool, possible);
        QFETCH(QByteArray, nextTail);
        QFETCH(int, elementsAfter);
        const TPageGrowth growth = PlanGrowth(shown, ScanPage(shown), next);
        QCOMPARE(growth.possible, possible);
        if (!possible)
            return;
        QCOMPARE(growth.nextTail, nextTail);
        QCOMPARE(growth.shownTail, shown.mid(growth.restartAt));
        QCOMPARE(next.left(growth.restartAt), shown.left(growth.restartAt));
        QCOMPARE(growth.elementsAfter, elementsAfter);
        // The next page's shape is the one a scan of it finds.
        const TPageShape scanned = ScanPage(next);
        QCOMPARE(growth.nextShape.textFrom, scanned.textFrom);
        QCOMPARE(growth.nextShape.footAt, scanned.footAt);
        QCOMPARE(growth.nextShape.headElements, scanned.headElements);
    }
};

QTEST_APPLESS_MAIN(TestPageGrowth)
#include "tst_pagegrowth.moc"
