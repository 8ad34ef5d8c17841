// SPDX-License-Identifier: MIT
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

// Qt Test runs each slot once per row that its "_data" twin adds. QFETCH finds a column by its
// name and type, so a column renamed or retyped in one of the two must change in the other as
// well.
class TestPageGrowth : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shape_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("known");
        // Offset of the body's first text byte. Rows with an unknown shape carry 0 as a filler,
        // which shape() does not compare.
        QTest::addColumn<qsizetype>("textFrom");
        QTest::newRow("plain, empty") << Plain({}) << true << kPlainHead.size();
        QTest::newRow("plain, report") << Plain("a<br>b&nbsp</br>") << true << kPlainHead.size();
        // The text counts from ten bytes before the logo head's end, so the head's closing bytes
        // already belong to what can be split into lines.
        QTest::newRow("logo header") << Logo("a<br>") << true << kLogoHead.size() - 10;
        // A '<' opens a tag only before a letter, '/', '!' or '?'. Before '=' it stays text, so
        // the page remains known.
        QTest::newRow("'<' as text") << Plain("a <= b<br>") << true << kPlainHead.size();
        QTest::newRow("script") << Plain("<script>x</script>") << false << qsizetype(0);
        QTest::newRow("element with content") << Plain("<b>x</b>") << false << qsizetype(0);
        QTest::newRow("comment") << Plain("<!-- x -->") << false << qsizetype(0);
        QTest::newRow("no foot") << kPlainHead + "a<br>" << false << qsizetype(0);
        QTest::newRow("text after the foot") << Plain("a") + " " << false << qsizetype(0);
        QTest::newRow("doctype") << "<!DOCTYPE html>" + Plain("a") << false << qsizetype(0);
        // "</stylex>" does not end a style element, as its name only begins like the right one.
        // The scan gives up on such a page instead of looking for the real end.
        QTest::newRow("style ending oddly")
            << QByteArray("<HTML><HEAD><style></stylex></style></HEAD><BODY></BODY></HTML>")
            << false << qsizetype(0);
        // Up to and including <BODY> there are 6 + 6 + 7 + 6 = 25 bytes, and the input tag takes
        // 17 more. The text therefore starts at 42, right behind the tag.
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
            // The foot has to be the last thing in the page, so the body's text runs from textFrom
            // up to footAt.
            QCOMPARE(shape.footAt, page.size() - kFoot.size());
        }
    }

    void growth_data() {
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("possible");
        QTest::addColumn<QByteArray>("nextTail");  // from the restart point
        // Counts the elements of the shown page behind the restart point, not those of the next
        // one: "a line more" brings a new <br> and still expects 0.
        QTest::addColumn<int>("elementsAfter");
        QTest::newRow("first text") << Plain({}) << Plain("a") << true << "a" + kFoot << 0;
        QTest::newRow("a line more")
            << Plain("a<br>") << Plain("a<br>b<br>") << true << "b<br>" + kFoot << 0;
        // The first new byte follows "b", but the restart goes back behind "a<br>", so the tail
        // repeats the "b".
        QTest::newRow("a partial line grows")
            << Plain("a<br>b") << Plain("a<br>bc<br>") << true << "bc<br>" + kFoot << 0;
        // "&#25" and "&#252" are different characters. Appending a "2" to what was parsed would be
        // wrong, so the reference is read again from its line's start.
        QTest::newRow("an open reference is extended")
            << Plain("a<br>&#25") << Plain("a<br>&#252") << true << "&#252" + kFoot << 0;
        QTest::newRow("a reference is closed")
            << Plain("a<br>&nbsp") << Plain("a<br>&nbsp;;") << true << "&nbsp;;" + kFoot << 0;
        QTest::newRow("the last line changed")
            << Plain("a<br>b<br>cd") << Plain("a<br>b<br>ce") << true << "ce" + kFoot << 0;
        // The pages part at "b" against "x", behind the first <br>. The shown page has
        // "b<br>c<br>" from there on, hence two elements.
        QTest::newRow("earlier lines touched")
            << Plain("a<br>b<br>c<br>") << Plain("a<br>x<br>c<br>d") << true
            << "x<br>c<br>d" + kFoot << 2;
        // The unfinished "<b" draws the start of the foot into its tag, so the shown page has no
        // shape to grow from, although the next page is well formed.
        QTest::newRow("cut inside a line break")
            << Plain("a<br>b<b") << Plain("a<br>b<br>") << false << QByteArray() << 0;
        QTest::newRow("logo page grows")
            << Logo("a<br>") << Logo("a<br>b") << true << "b" + kFoot << 0;
        // The restart lies at the very end of the head, ten bytes behind textFrom: the line breaks
        // that close the head are not sent again.
        QTest::newRow("logo page's first text")
            << Logo({}) << Logo("a") << true << "a" + kFoot << 0;
        // Without any changed byte the plan is still possible and starts at the last line.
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
        // The limit includes the foot: this line and kFoot together are exactly kMaxGrowthTail
        // bytes, the longest tail allowed. The line is all 'x' so that it offers no restart point
        // within itself.
        const QByteArray longLine(kMaxGrowthTail - qsizetype(kFoot.size()), 'x');
        QTest::newRow("the longest tail carried")
            << Plain("a<br>") << Plain("a<br>" + longLine) << true << longLine + kFoot << 0;
        QTest::newRow("a longer tail loads whole")
            << Plain("a<br>") << Plain("a<br>" + longLine + 'x') << false << QByteArray() << 0;
        // A line longer than a tail carries (a device that ends its lines with CR alone):
        // the tails start inside its text, behind a byte after which the parser reads text
        // afresh, not inside a reference or a tag, not between CR and LF.
        QTest::newRow("one long line grows")
            << Plain("a<br>" + longLine + "=") << Plain("a<br>" + longLine + "=b") << true
            << "b" + kFoot << 0;
        QTest::newRow("one long line, an open reference")
            << Plain("a<br>" + longLine + "=&nbsp") << Plain("a<br>" + longLine + "=&nbsp;x")
            << true << "&nbsp;x" + kFoot << 0;
        // The first changed byte is the CR that becomes "2". The restart moves back over the
        // digits to the '&', just behind the ';', so that the whole number is read again.
        QTest::newRow("one long line, a digit and CR")
            << Plain(longLine + ";&#25\r") << Plain(longLine + ";&#252\r\n") << true
            << "&#252\r\n" + kFoot << 0;
        // What '<' means depends on the byte after it, so the restart lies before the '<' even
        // though only the '=' changed.
        QTest::newRow("one long line, '<' as text")
            << Plain(longLine + "(<=") << Plain(longLine + "(<-x") << true << "<-x" + kFoot << 0;
        QTest::newRow("one long line, nowhere to restart")
            << Plain("a<br>" + longLine + "x") << Plain("a<br>" + longLine + "xy") << false
            << QByteArray() << 0;
        // The next page does end in the foot, but another foot stands in its new tail. Looking at
        // the page's end alone would let it through.
        QTest::newRow("bytes after the foot")
            << Plain("a<br>") << Plain("a<br>") + Plain("b") << false << QByteArray() << 0;
    }
    void growth() {
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, next);
        QFETCH(bool, possible);
        QFETCH(QByteArray, nextTail);
        QFETCH(int, elementsAfter);
        // Only the shown page is scanned beforehand; the plan works out the next page's shape
        // itself and returns it in nextShape.
        const TPageGrowth growth = PlanGrowth(shown, ScanPage(shown), next);
        QCOMPARE(growth.possible, possible);
        if (!possible)
            return;
        QCOMPARE(growth.nextTail, nextTail);
        QCOMPARE(growth.shownTail, shown.mid(growth.restartAt));
        // Both tails start at the same offset, which is right only if everything before it is
        // equal in the two pages.
        QCOMPARE(next.left(growth.restartAt), shown.left(growth.restartAt));
        QCOMPARE(growth.elementsAfter, elementsAfter);
        // The row's name decides what is expected here: a row that restarts inside a line's text
        // must have a name starting with "one long line", and no other possible row may.
        QCOMPARE(growth.withinText,
                 QByteArray(QTest::currentDataTag()).startsWith("one long line"));
        // The next page's shape is the one a scan of it finds.
        const TPageShape scanned = ScanPage(next);
        QCOMPARE(growth.nextShape.textFrom, scanned.textFrom);
        QCOMPARE(growth.nextShape.footAt, scanned.footAt);
        QCOMPARE(growth.nextShape.headElements, scanned.headElements);
    }

    // A part that lets go of the front of its report: whole lines, then, where one line is
    // longer than the part holds, the start of its text, but only where the parser reads
    // what stays as it did.
    void cutGrowth_data() {
        QTest::addColumn<QByteArray>("report");
        // Bytes taken from the front of the report, counted in its markup: "a<br>" is 5, not one
        // character and a break.
        QTest::addColumn<qsizetype>("dropped");
        QTest::addColumn<bool>("possible");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("whole lines")
            << QByteArray("a<br>b<br>c") << qsizetype(5) << true << 1 << QByteArray();
        QTest::newRow("lines and the next line's start")
            << QByteArray("a<br>b c") << qsizetype(7) << true << 1 << QByteArray("b ");
        QTest::newRow("text before a reference")
            << QByteArray("x&#937y&nbspz") << qsizetype(1) << true << 0 << QByteArray("x");
        // The dropped text is given as markup, with its reference spelled out: "x&#937;" is 7
        // bytes for two characters.
        QTest::newRow("text after a reference")
            << QByteArray("x&#937;y&nbspz") << qsizetype(7) << true << 0 << QByteArray("x&#937;");
        QTest::newRow("inside a reference's name")
            << QByteArray("ab&nbspc") << qsizetype(5) << false << 0 << QByteArray();
        QTest::newRow("between two letters")
            << QByteArray("abc") << qsizetype(1) << false << 0 << QByteArray();
        // The cut falls behind "<=", and what stays, " b", is plain text. A '<' within the dropped
        // text is enough to refuse it.
        QTest::newRow("a '<' in the text")
            << QByteArray("a <= b") << qsizetype(4) << false << 0 << QByteArray();
        QTest::newRow("a line break cut")
            << QByteArray("a<br>b") << qsizetype(3) << false << 0 << QByteArray();
    }
    void cutGrowth() {
        QFETCH(QByteArray, report);
        QFETCH(qsizetype, dropped);
        QFETCH(bool, possible);
        QFETCH(int, lines);
        QFETCH(QByteArray, text);
        const QByteArray shown = Plain(report);
        // The next page loses its front and gains a line at its end in one step, so the plan has
        // to cover both.
        const QByteArray next = Plain(report.mid(dropped) + "<br>more");
        const TPageGrowth growth =
            PlanCutGrowth(shown, ScanPage(shown), kPlainHead.size(), dropped, next);
        QCOMPARE(growth.possible, possible);
        if (!possible)
            return;
        QCOMPARE(growth.dropAfter, 0);
        QCOMPARE(growth.dropLines, lines);
        QCOMPARE(growth.dropText, text);
        // The last bytes are "<br>" and "more", 4 each, and then the foot. The tail may start
        // earlier, so only its end is compared.
        QCOMPARE(growth.nextTail.right(4 + 4 + kFoot.size()), "<br>more" + kFoot);
    }

    // A whole load's long page comes with its lines in blocks of kBlockLines, each with its
    // line breaks and an empty <span> after it, all in one box, while kFlatLines or more
    // stay as they came; taken out again, the markup leaves the page's own bytes.
    void linesInBlocks_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("blocks");
        // Where the first block starts and what its last line is.
        QTest::addColumn<QByteArray>("firstStart");
        QTest::addColumn<QByteArray>("firstEnd");
        // In blocks of kBlockLines lines: b of them.
        const auto n = [](double b) { return int(b * double(kBlockLines)); };
        const auto line = [](int i) -> QByteArray { return "line&nbsp" + QByteArray::number(i); };
        QByteArray lines;
        // Every third line is empty and every fifth ends in "</br>", so empty lines and both
        // spellings of the break have to count as lines.
        for (int i = 0; i < n(4.5); ++i)
            lines += (i % 3 ? line(i) : QByteArray()) + (i % 5 ? "<br>" : "</br>");
        const QByteArray lessThan = "a <= b<br>" + lines;
        // The expected ends hold only for some values of kBlockLines: line n(1) - 1 must be a
        // multiple of 3, thus empty, and the last three lines of the block must not be multiples
        // of 5, as those end in "</br>". With 100 lines, 99 is empty and 97 to 99 all end in
        // "<br>".
        const QByteArray firstEnd = line(n(1) - 2) + "<br><br>";
        // For pages with one more line break in front, where the first block ends one line
        // earlier.
        const QByteArray shiftedEnd = line(n(1) - 3) + "<br>" + line(n(1) - 2) + "<br>";
        // The page is cut before line n(2) - 1, which leaves one break too few for a block and
        // kFlatLines behind it. The line searched for must not be an empty one, or indexOf would
        // return 0 and the page would have no lines.
        QTest::newRow("two blocks' lines but one")
            << Plain(lines.left(lines.indexOf(line(n(2) - 1)))) << 0 << QByteArray()
            << QByteArray();
        QTest::newRow("two blocks' lines")
            << Plain(lines.left(lines.indexOf(line(n(2))))) << 1 << kPlainHead << firstEnd;
        // Three blocks leave one and a half blocks' lines flat. A fourth would leave only half a
        // block, less than kFlatLines.
        QTest::newRow("four and a half blocks' lines")
            << Plain(lines) << 3 << kPlainHead << firstEnd;
        QTest::newRow("'<' as text") << Plain(lessThan) << 3 << kPlainHead << shiftedEnd;
        // The first block takes in the head's last five bytes, which hold one line break, so it
        // ends a line earlier than on the plain page.
        QTest::newRow("behind the fields")
            << Logo(lines) << 3 << kLogoHead.left(kLogoHead.size() - 5) << shiftedEnd;
        QTest::newRow("unknown markup")
            << Plain("<b>x</b>" + lines) << 0 << QByteArray() << QByteArray();
    }
    void linesInBlocks() {
        QFETCH(QByteArray, page);
        QFETCH(int, blocks);
        QFETCH(QByteArray, firstStart);
        QFETCH(QByteArray, firstEnd);
        const QByteArray open = "<div style=\"display:inline-block;width:100%\">";
        const QByteArray close = "</div><span></span>";
        const QByteArray boxOpen = "<section style=\"position:relative\">";
        const QByteArray boxClose = "</section>";
        const QByteArray served = WithLinesInBlocks(page, ScanPage(page));
        QCOMPARE(served.count(open), blocks);
        QCOMPARE(served.count(close), blocks);
        // One box around all the blocks, none without them.
        QCOMPARE(served.count(boxOpen), blocks ? 1 : 0);
        QCOMPARE(served.count(boxClose), blocks ? 1 : 0);
        QByteArray back = served;
        // The closing tag and its <span> are removed as one string, so a span anywhere but right
        // behind its block would remain and fail the comparison.
        QCOMPARE(
            back.replace(open, {}).replace(close, {}).replace(boxOpen, {}).replace(boxClose, {}),
            page);
        if (!blocks)
            return;
        QVERIFY(served.startsWith(QByteArray(firstStart + boxOpen + open)));
        QCOMPARE(served.indexOf(boxClose), served.lastIndexOf(close) + close.size());
        QVERIFY(served.left(served.indexOf(close)).endsWith(firstEnd));
        // Each block holds kBlockLines line breaks; after the last, kFlatLines and more stay.
        qsizetype at = 0;
        for (int i = 0; i < blocks; ++i) {
            const qsizetype start = served.indexOf(open, at) + open.size();
            at = served.indexOf(close, start);
            const QByteArray block = served.mid(start, at - start);
            // "<br>" does not occur inside "</br>", so no break is counted twice.
            QCOMPARE(block.count("<br>") + block.count("</br>"), kBlockLines);
        }
        // After the loop, at stands on the last block's closing markup, which has no line breaks
        // of its own to disturb the count.
        const QByteArray rest = served.mid(at);
        QVERIFY(rest.count("<br>") + rest.count("</br>") >= kFlatLines);
    }
};

// The functions under test work on byte arrays alone, so no application object is made.
QTEST_APPLESS_MAIN(TestPageGrowth)
#include "tst_pagegrowth.moc"
