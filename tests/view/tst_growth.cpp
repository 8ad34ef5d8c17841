// SPDX-License-Identifier: MIT
// The view grows the shown document in place when a page is the shown one grown at the
// end of its body. Whatever path a page takes, the document must be the one a fresh
// load of the same bytes makes; the fields start empty; the view follows the end or
// keeps its place; nothing is lost, doubled or left behind under a flood or when the
// page process dies.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <csignal>

#include "PageCall.h"
#include "PageGrowth.h"
#include "Pages.h"
#include "ReportView.h"
#include "ViewText.h"

namespace {

// Report text as the transcoder writes it, with the bytes that make a grown tail differ
// from what was shown: references without ";" that the next bytes extend or end, a
// letter before a digit with and without the closing ";", CR runs, NUL, every raw byte
// value (a raw "<" is followed by "=", so it is text) and both forms of line break.
QByteArray ReportSource() {
    QByteArray source =
        "Stored&nbspCodes<br>P0420&nbsp&lt;Catalyst&gt;&nbsp&amp;&nbspO2<br>"
        "Pr&#252fung&nbsp1&#2522<br>Pr&#252;5&nbsp;x<br>&#321&#243d&#378<br>"
        "R&nbsp=&nbsp4.52&nbspm&#937<br>\r\r\n\r<br>a\rb\r\r<br>";
    for (int byte = 0; byte < 256; ++byte)
        source += char(byte);
    source += QByteArray("<br>after\0NUL&nbsp&nbsp", 23) + "</br>&#&#25&nbs&;1;2<br>";
    for (int i = 0; i < 12; ++i)
        source += "Line&nbsp" + QByteArray::number(i) + "&nbsp&nbsp\xe9\x81\x9d ok<br>";
    return source;
}

QString FirstDifference(const QString &a, const QString &b) {
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    return QStringLiteral("at %1: shown \"%2\", fresh \"%3\"")
        .arg(at)
        .arg(a.mid(std::max<qsizetype>(0, at - 40), 80),
             b.mid(std::max<qsizetype>(0, at - 40), 80));
}

qreal Scroll(TReportView *view, const char *what) {
    return Evaluate(view, QStringLiteral("document.scrollingElement.%1").arg(QLatin1String(what)))
        .toReal();
}

bool EndInView(TReportView *view) {
    return Evaluate(view, QStringLiteral("(v => v.scrollTop + v.clientHeight >= v.scrollHeight - "
                                         "2)(document.scrollingElement)"))
        .toBool();
}

// The lines of a test written for blocks of 1000 lines that are as many blocks of the
// view's (kBlockLines): n of them.
constexpr int L(int n) {
    return int(n * kBlockLines / 1000);
}

QByteArray Lines(int from, int to) {
    QByteArray lines;
    for (int i = from; i < to; ++i)
        lines += "Line&nbsp" + QByteArray::number(i) + "&nbspof&nbspthe&nbspprintout<br>";
    return lines;
}

// Lines of every kind a long printout has, numbered from..to: empty ones, blanks only
// (tabs, which a line start collapses), indented, wider than the view with and without
// places to wrap, and letters beyond Latin-1. Around line kBlockLines, where the first block
// of a long page ends, and around twice that, where the last one ends (an empty line first after
// it on the plain page, a blank one on the logo page), lines that show nothing come in a run.
QByteArray MixedLines(int from, int to) {
    QByteArray lines;
    for (int i = from; i < to; ++i) {
        const QByteArray n = QByteArray::number(i);
        const int block = int(kBlockLines);
        const bool firstEnd = i >= block - 3 && i <= block,
                   lastEnd = i >= 2 * block - 2 && i <= 2 * block + 1;
        if (firstEnd ? i % 2 == 1 : lastEnd ? i % 2 == 0 : i % 7 == 3)
            lines += "<br>";
        else if (firstEnd || lastEnd || i % 11 == 5)
            lines += "\t\t<br>";
        else if (i % 17 == 0)
            lines += "wrap" + n + QByteArray("-here").repeated(60) + "<br>";
        else if (i % 19 == 0)
            lines += "wide" + n + QByteArray("&nbspcolumn").repeated(30) + "<br>";
        else if (i % 13 == 0)
            lines += "&nbsp&nbspindented&nbsp" + n + "<br>";
        else
            lines += "Line&nbsp" + n + "&nbspR&nbsp=&nbsp4.52&nbspm&#937&nbsp\xe9<br>";
    }
    return lines;
}

// Where every line shows in the document: the boxes of what stands between each two line
// breaks and of each line break, from the page's top, and the size of the whole.
QString LineBoxes(TReportView *view) {
    return Evaluate(view, QStringLiteral(R"((() => {
          const out = [], breaks = document.getElementsByTagName('br'), range = document.createRange();
          // A box of no size shows nothing.
          const boxes = list => Array.from(list).filter(b => b.width || b.height).map(b =>
              [b.left + scrollX, b.top + scrollY, b.width, b.height].map(v => v.toFixed(2)).join(','));
          for (let i = 0; i < breaks.length; ++i) {
            range.setStartAfter(breaks[i - 1] || document.body.firstChild);
            range.setEndBefore(breaks[i]);
            out.push(boxes(range.getClientRects()).join(' ') + '|' + boxes([breaks[i].getBoundingClientRect()]));
          }
          const view = document.scrollingElement;
          return out.join('\\n') + '\\n' + view.scrollWidth + 'x' + view.scrollHeight;
        })())"))
        .toString();
}

// Selects from inside the first text after line break from to inside the first after line
// break to (the breaks counted from the page's start); answers the selection's text.
QString SelectBetweenBreaks(TReportView *view, int from, int to) {
    return Evaluate(view, QStringLiteral(R"((() => {
          const breaks = document.getElementsByTagName('br'), range = document.createRange();
          const textAfter = br => { let n = br.nextSibling; while (n.nodeType !== 3) n = n.nextSibling; return n; };
          const start = textAfter(breaks[%1]), end = textAfter(breaks[%2]);
          range.setStart(start, Math.min(2, start.length));
          range.setEnd(end, Math.min(3, end.length));
          const s = getSelection();
          s.removeAllRanges();
          s.addRange(range);
          return s.toString();
        })())")
                              .arg(from)
                              .arg(to))
        .toString();
}

// Sends key with Ctrl to the view's page, as a user's keystroke.
bool CtrlKey(TReportView *view, Qt::Key key) {
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view))
        return false;
    QWidget *page = view->focusProxy() ? view->focusProxy() : view;
    page->setFocus();
    QTest::keyClick(page, key, Qt::ControlModifier);
    return true;
}

// Ctrl+A, until the page has taken it: a view just shown may not have its keys yet.
bool SelectAll(TReportView *view) {
    for (int i = 0; i < 20; ++i) {
        if (!CtrlKey(view, Qt::Key_A))
            return false;
        QTest::qWait(100);
        if (!Evaluate(view, QStringLiteral("getSelection().isCollapsed")).toBool())
            return true;
    }
    return false;
}

// What Ctrl+C puts on the clipboard; empty when nothing came within 10 s.
QString CopiedText(TReportView *view) {
    QApplication::clipboard()->clear();
    if (!CtrlKey(view, Qt::Key_C))
        return {};
    if (!QTest::qWaitFor([] { return !QApplication::clipboard()->text().isEmpty(); }, 10000))
        return {};
    return QApplication::clipboard()->text();
}

}  // namespace

class TestGrowth : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls it before it makes the application: the view's URL scheme must be
    // known by then.
    static void initMain() { TReportView::PrepareBeforeApplication(); }

private:
private Q_SLOTS:
    // The view under test is new for every row; the one that shows fresh loads to compare
    // with only ever loads whole pages (LoadPage), so one serves all rows.
    void initTestCase() { QVERIFY(NewView(m_fresh)); }
    void cleanupTestCase() { m_fresh.reset(); }
    void init() { QVERIFY(NewView(m_view)); }
    void cleanup() { m_view.reset(); }

    // The page scripts are resources of the view, defined in every page in the world the
    // view calls them in, and a grown page is grown by them, not loaded whole: a missing
    // script, one that does not compile or one under another name fails here first.
    void pageScriptsAreInEveryPage() {
        for (const char *name : {":/view/growth.js", ":/view/find.js", ":/view/scroll.js"})
            QVERIFY2(QFile::exists(QLatin1String(name)), name);
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + Lines(0, 3) + kFoot));
        const QVariant types = Evaluate(
            m_view.get(), QWebEngineScript::ApplicationWorld,
            QStringLiteral("[typeof scrivetGrow, typeof scrivetScrollToEnd, typeof scrivetFind]"));
        QCOMPARE(types.toStringList(),
                 QStringList({QStringLiteral("function"), QStringLiteral("function"),
                              QStringLiteral("function")}));
        // Every function the program calls is there, in the world it is called in.
        for (const char *function : PageFunction::kAll)
            QVERIFY2(Evaluate(m_view.get(), QWebEngineScript::ApplicationWorld,
                              QStringLiteral("typeof window.%1").arg(QLatin1String(function)))
                             .toString() == QStringLiteral("function"),
                     function);
        // The page can collect its garbage.
        QCOMPARE(
            Evaluate(m_view.get(), QWebEngineScript::ApplicationWorld, QStringLiteral("typeof gc")),
            QVariant(QStringLiteral("function")));
        // A call of a function that is not there, or that throws, says so, once.
        const QVariant missing = Evaluate(m_view.get(), QWebEngineScript::ApplicationWorld,
                                          PageCall("scrivetMisspelled"));
        QTest::ignoreMessage(QtWarningMsg,
                             "page: the call of scrivetMisspelled failed: it is not in the page");
        QVERIFY(!AnswerMap("scrivetMisspelled", missing));
        QVERIFY(!AnswerMap("scrivetMisspelled", missing));
        const QVariant thrown = Evaluate(m_view.get(), QWebEngineScript::ApplicationWorld,
                                         PageCall(PageFunction::kFieldValues, {}));
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^page: the call of scrivetFieldValues failed: .+")));
        QVERIFY(!AnswerMap(PageFunction::kFieldValues, thrown));
        // scroll.js also adopts a sheet, which shows that it ran whole.
        QCOMPARE(Evaluate(m_view.get(),
                          QStringLiteral("getComputedStyle(document.body).overflowAnchor")),
                 QVariant(QStringLiteral("none")));
        Evaluate(m_view.get(), QStringLiteral("document.body.firstChild.kept = true"));
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + Lines(0, 4) + kFoot));
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.body.firstChild.kept === true")),
                 QVariant(true));
    }

    // Random growth of the report, cut anywhere (inside references, tags, CR runs), with
    // tails rewritten, Clear and the logo header coming and going in between: after every
    // page the document equals a fresh load of the same bytes.
    void sameAsFreshLoad_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("logo");
        QTest::newRow("plain page") << 1u << false;
        QTest::newRow("logo page") << 2u << true;
        QTest::newRow("plain page, other cuts") << 3u << false;
    }
    void sameAsFreshLoad() {
        QFETCH(quint32, seed);
        QFETCH(bool, logo);
        QRandomGenerator random(seed);
        const QByteArray source = ReportSource();
        QByteArray body;
        qsizetype read = 0;  // how much of the source the body holds
        bool withLogo = logo;
        int inPlace = 0;
        int grown = 0;
        for (int step = 0; step < 45; ++step) {
            const int roll = int(random.bounded(100));
            if (roll < 5) {  // Clear: the plain page with nothing
                body.clear();
                read = 0;
                withLogo = false;
            } else if (roll < 10) {  // the logo file appears or goes
                withLogo = !withLogo;
            } else if (roll < 20 && !body.isEmpty()) {  // the last bytes touched
                const qsizetype cut = std::min<qsizetype>(body.size(), random.bounded(1, 4));
                body.chop(cut);
                body += source.mid(qsizetype(random.bounded(int(source.size()))), cut + 1);
            } else {
                // Up to a line's worth, cut anywhere; sometimes nothing at all.
                if (read >= source.size())
                    read = 0;
                const qsizetype take = roll < 25 ? 0 : qsizetype(random.bounded(1, 40));
                body += source.mid(read, take);
                read += take;
                ++grown;
            }
            const QByteArray page = (withLogo ? kLogoHead : kPlainHead) + body + kFoot;
            const QWebEnginePage *before = m_view->page();
            m_view->ShowPage(page);
            // Now and then the next page comes before this one is shown.
            if (random.bounded(4) == 0)
                continue;
            QVERIFY(WaitIdle(m_view.get()));
            inPlace += m_view->page() == before ? 1 : 0;
            QCOMPARE(m_view->ShownPage(), page);
            m_fresh->LoadPage(page);
            QVERIFY(WaitIdle(m_fresh.get()));
            const QString shown = PageDocument(m_view.get());
            const QString fresh = PageDocument(m_fresh.get());
            QVERIFY2(
                shown == fresh,
                qPrintable(
                    QStringLiteral("step %1: %2").arg(step).arg(FirstDifference(shown, fresh))));
        }
        // Most growth went in place: the test is not a test of full loads alone.
        QVERIFY2(inPlace * 3 >= grown,
                 qPrintable(QStringLiteral("%1 of %2 in place").arg(inPlace).arg(grown)));
    }

    // A device that ends its lines with CR alone prints one line, longer than a growth's
    // tail may be: it grows inside its text, cut anywhere, its end touched now and then,
    // and after every page the document equals a fresh load of the same bytes.
    void oneLongLineAsFreshLoad_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("plain page") << kPlainHead;
        QTest::newRow("logo page") << kLogoHead;
    }
    void oneLongLineAsFreshLoad() {
        QFETCH(QByteArray, head);
        QByteArray source = ReportSource();
        source.replace("</br>", "\r").replace("<br>", "\r");
        QByteArray body;
        while (body.size() < kMaxGrowthTail + 40000)
            body += source;
        QRandomGenerator random(7);
        QVERIFY(ShowAndWait(m_view.get(), head + body + kFoot));
        const QWebEnginePage *shown = m_view->page();
        for (int step = 0; step < 16; ++step) {
            if (step % 5 == 4) {
                const qsizetype cut = random.bounded(1, 4);
                body.chop(cut);
                body += source.mid(qsizetype(random.bounded(int(source.size()))), cut + 1);
            } else {
                body += source.mid(qsizetype(random.bounded(int(source.size()))),
                                   qsizetype(random.bounded(1, 60)));
            }
            const QByteArray page = head + body + kFoot;
            QVERIFY(ShowAndWait(m_view.get(), page));
            QVERIFY2(m_view->page() == shown, qPrintable(QString::number(step)));
            m_fresh->LoadPage(page);
            QVERIFY(WaitIdle(m_fresh.get()));
            const QString grown = PageDocument(m_view.get());
            const QString fresh = PageDocument(m_fresh.get());
            QVERIFY2(
                grown == fresh,
                qPrintable(
                    QStringLiteral("step %1: %2").arg(step).arg(FirstDifference(grown, fresh))));
        }
    }

    // The same line after a whole load, whose text the browser split into nodes where its
    // streamed load's chunks ended: ten ticks grow it in place, each the same document as a
    // fresh load, whether the tail carries the whole line or only its end.
    void oneLongLineAfterAWholeLoad_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("180 KB") << 180000;
        QTest::newRow("220 KB") << 220000;
        QTest::newRow("300 KB") << 300000;
    }
    void oneLongLineAfterAWholeLoad() {
        QFETCH(int, size);
        QByteArray line;
        for (int i = 0; line.size() < size; ++i)
            line += "Line&nbsp" + QByteArray::number(i) + "&nbspR&nbsp=&nbsp4.52\r";
        m_view->LoadPage(kPlainHead + line + kFoot);
        QVERIFY(WaitIdle(m_view.get()));
        const QWebEnginePage *shown = m_view->page();
        for (int tick = 0; tick < 10; ++tick) {
            line += "Tick&nbsp" + QByteArray::number(tick) + "&nbspok\r";
            const QByteArray page = kPlainHead + line + kFoot;
            QVERIFY(ShowAndWait(m_view.get(), page));
            QVERIFY2(m_view->page() == shown, qPrintable(QStringLiteral("tick %1").arg(tick)));
            if (tick % 3 != 0)
                continue;
            m_fresh->LoadPage(page);
            QVERIFY(WaitIdle(m_fresh.get()));
            const QString grown = PageDocument(m_view.get());
            const QString fresh = PageDocument(m_fresh.get());
            QVERIFY2(grown == fresh, qPrintable(FirstDifference(grown, fresh)));
        }
    }

    // Every byte value, added in place, reads as in a fresh load: the same decoder.
    void everyByteDecodesAsInAFreshLoad_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("after a line break") << QByteArray("line<br>");
        QTest::newRow("inside a line") << QByteArray("line<br>x");
        QTest::newRow("after an open reference") << QByteArray("line<br>&nbsp");
    }
    void everyByteDecodesAsInAFreshLoad() {
        QFETCH(QByteArray, before);
        QByteArray bytes;
        for (int byte = 0; byte < 256; ++byte)
            bytes += char(byte) + QByteArray("|");
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + before + kFoot));
        const QWebEnginePage *shown = m_view->page();
        const QByteArray page = kPlainHead + before + bytes + "<br>" + kFoot;
        QVERIFY(ShowAndWait(m_view.get(), page));
        QVERIFY(m_view->page() == shown);
        m_fresh->LoadPage(page);
        QVERIFY(WaitIdle(m_fresh.get()));
        QCOMPARE(PageDocument(m_view.get()), PageDocument(m_fresh.get()));
        // And byte by byte: the text of the two documents, character for character.
        const QString text =
            Evaluate(m_view.get(), QStringLiteral("document.body.innerText")).toString();
        const QString fresh =
            Evaluate(m_fresh.get(), QStringLiteral("document.body.innerText")).toString();
        QCOMPARE(text.size(), fresh.size());
        QCOMPARE(text, fresh);
    }

    // What shows on the screen, pixel for pixel: a page grown line by line, with open
    // references and partial lines, against a fresh load of it, both at their end.
    void rendersAsAFreshLoad() {
        QByteArray body;
        const QWebEnginePage *first = nullptr;
        for (int i = 0; i < 60; ++i) {
            body += "Line&nbsp" + QByteArray::number(i) + "&nbsp&nbsp\xe9\x81 R&nbsp=&nbspm&#937";
            if (i % 3)
                body += "<br>";
            if (i % 7 == 0)
                body += "&#25";
            QVERIFY(ShowAndWait(m_view.get(), kLogoHead + body + kFoot));
            first = first ? first : m_view->page();
        }
        QVERIFY(m_view->page() == first);
        m_fresh->LoadPage(kLogoHead + body + kFoot);
        QVERIFY(WaitIdle(m_fresh.get()));
        for (TReportView *view : {m_view.get(), m_fresh.get()})
            Evaluate(view, QStringLiteral("window.scrollTo(0, 1e9)"));
        QTRY_VERIFY_WITH_TIMEOUT(m_view->grab().toImage() == m_fresh->grab().toImage(), 5000);
    }

    // Text typed into the logo page's fields is gone after every page, as after a load.
    void fieldsStartEmpty() {
        QVERIFY(ShowAndWait(m_view.get(), kLogoHead + "Stored&nbspCodes<br>" + kFoot));
        const QWebEnginePage *shown = m_view->page();
        Evaluate(m_view.get(),
                 QStringLiteral("for (const f of document.querySelectorAll('input')) f.value = "
                                "'typed ' + f.id; document.getElementById('b').focus()"));
        QVERIFY(ShowAndWait(m_view.get(), kLogoHead + "Stored&nbspCodes<br>P0420<br>" + kFoot));
        QVERIFY(m_view->page() == shown);
        QCOMPARE(
            Evaluate(m_view.get(),
                     QStringLiteral("Array.from(document.querySelectorAll('input'), f => "
                                    "f.value).join('|') + '|' + document.activeElement.tagName"))
                .toString(),
            QStringLiteral("||||BODY"));
        // An empty chunk gives the same page again; the fields still empty afterwards.
        Evaluate(m_view.get(), QStringLiteral("document.getElementById('a').value = 'again'"));
        QVERIFY(ShowAndWait(m_view.get(), kLogoHead + "Stored&nbspCodes<br>P0420<br>" + kFoot));
        QCOMPARE(
            Evaluate(m_view.get(), QStringLiteral("document.getElementById('a').value")).toString(),
            QString());
    }

    // The end in view stays in view as lines arrive; scrolled away, the view stays put;
    // a selection survives; a whole load starts at the top unless the end was followed.
    void followsTheEnd() {
        QByteArray body = Lines(0, 100);
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
        QVERIFY(!EndInView(m_view.get()));  // a fresh page longer than the view: at the top
        QCOMPARE(Scroll(m_view.get(), "scrollTop"), 0.0);
        Evaluate(m_view.get(), QStringLiteral("window.scrollTo(0, document.body.scrollHeight)"));
        for (int i = 100; i < 110; ++i) {
            body += Lines(i, i + 1);
            QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
            QVERIFY2(EndInView(m_view.get()), qPrintable(QString::number(i)));
        }
        // A partial line grows in place too.
        body += "partial";
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
        body += "&nbspline<br>";
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
        QVERIFY(EndInView(m_view.get()));
    }
    void keepsItsPlaceAndSelection() {
        QByteArray body = Lines(0, 100);
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
        Evaluate(m_view.get(), QStringLiteral("window.scrollTo(0, 700)"));
        // The user selects part of line 40 and the last, unfinished line.
        body += "unfinished";
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
        const QString select = QStringLiteral(
            "(() => { const nodes = Array.from(document.body.childNodes).filter(n => n.nodeType "
            "=== 3); const range = document.createRange(); range.setStart(nodes[40], 5); "
            "range.setEnd(nodes[nodes.length - 1], 3); const s = getSelection(); "
            "s.removeAllRanges(); s.addRange(range); return s.toString(); })()");
        const QString selected = Evaluate(m_view.get(), select).toString();
        QVERIFY(selected.startsWith(QStringLiteral("40")));
        QVERIFY(selected.endsWith(QStringLiteral("unf")));
        const QWebEnginePage *shown = m_view->page();
        for (int i = 0; i < 5; ++i) {
            body += i == 0 ? QByteArray("ished&nbsp") : Lines(100 + i, 101 + i);
            QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
            QCOMPARE(Scroll(m_view.get(), "scrollTop"), 700.0);
            QCOMPARE(Evaluate(m_view.get(), QStringLiteral("getSelection().toString()")).toString(),
                     selected);
        }
        QVERIFY(m_view->page() == shown);
    }
    void wholeLoadStartsAtTopOrFollows_data() {
        QTest::addColumn<bool>("following");
        QTest::newRow("scrolled away: top") << false;
        QTest::newRow("following: end") << true;
    }
    void wholeLoadStartsAtTopOrFollows() {
        QFETCH(bool, following);
        const QByteArray body = Lines(0, 100);
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot));
        Evaluate(m_view.get(), following ? QStringLiteral("window.scrollTo(0, 100000)")
                                         : QStringLiteral("window.scrollTo(0, 300)"));
        // The scroll position reaches the view with the next frame.
        QTest::qWait(200);
        const QWebEnginePage *shown = m_view->page();
        QVERIFY(ShowAndWait(m_view.get(), kLogoHead + body + kFoot));  // the logo appears
        QVERIFY(m_view->page() != shown);
        QCOMPARE(EndInView(m_view.get()), following);
        if (!following)
            QCOMPARE(Scroll(m_view.get(), "scrollTop"), 0.0);
    }

    // A long printout's early lines are laid out in blocks of their own, so that a growth
    // costs what the end of the page costs. Grown past two blocks, then rewritten inside
    // the last block, the document is the one a fresh load of the same bytes makes, blocks
    // and all. And the blocks may not show: the page reads, copies, finds and draws every
    // line where the same document without them has it, a find open meanwhile counts what
    // a fresh one does, and a selection made before its lines went into a block is still
    // there.
    void longPageShowsAsAFreshLoad_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("plain page") << kPlainHead;
        QTest::newRow("logo page") << kLogoHead;
    }
    void longPageShowsAsAFreshLoad() {
        QFETCH(QByteArray, head);
        // Line i of the printout ends with line break i + lead.
        const int lead = int(head.count("<br>") + head.count("</br>"));
        QByteArray body = MixedLines(0, L(1200));
        QVERIFY(ShowAndWait(m_view.get(), head + body + kFoot));
        const QWebEnginePage *shown = m_view->page();
        const int half = L(500);
        const QString selected =
            SelectBetweenBreaks(m_view.get(), lead + half - 1, lead + half + 2);
        QVERIFY(selected.contains(QStringLiteral("Line\u00a0%1").arg(half + 2)));
        // A find open all along follows the lines into their blocks.
        QSignalSpy found(m_view.get(), &TReportView::FindCounted);
        m_view->Find(QStringLiteral("line 1"));
        for (int lines = L(1200); lines < L(3300); lines += L(150)) {
            body += MixedLines(lines, lines + L(150));
            if (lines >= L(2250) && lines < L(2250) + L(150))
                body += "partial&nbspline";
            QVERIFY(ShowAndWait(m_view.get(), head + body + kFoot));
        }
        QVERIFY(m_view->page() == shown);
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("getSelection().toString()")).toString(),
                 selected);
        // Two blocks, the first ending among the lines that show nothing.
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.body.querySelectorAll('div')"
                                                       ".length")),
                 QVariant(2));
        const int blockEnd =
            Evaluate(m_view.get(), QStringLiteral("Array.prototype.indexOf.call(document."
                                                  "getElementsByTagName('br'), document.body."
                                                  "querySelector('div').lastElementChild)"))
                .toInt() -
            lead;
        QVERIFY2(blockEnd >= kBlockLines - 3 && blockEnd <= kBlockLines,
                 qPrintable(QString::number(blockEnd)));

        for (const bool rewritten : {false, true}) {
            if (rewritten) {
                // A line inside the second block changes: the view still grows in place.
                m_view->Find(QStringLiteral("line 1"));
                const QByteArray line = "Line&nbsp" + QByteArray::number(L(1602)) + "&nbspR";
                const qsizetype at = body.indexOf(line);
                QVERIFY(at > 0);
                body.insert(at + line.size(), "&nbspchanged");
                QVERIFY(ShowAndWait(m_view.get(), head + body + kFoot));
                QVERIFY(m_view->page() == shown);
            }
            m_fresh->LoadPage(head + body + kFoot);
            QVERIFY(WaitIdle(m_fresh.get()));
            // A fresh load has its lines in the same blocks.
            // (The body: the find's marks are beside it.)
            const QString document =
                Evaluate(m_view.get(), QStringLiteral("document.body.outerHTML")).toString();
            const QString freshDocument =
                Evaluate(m_fresh.get(), QStringLiteral("document.body.outerHTML")).toString();
            QVERIFY2(document == freshDocument,
                     qPrintable(FirstDifference(document, freshDocument)));
            // What the blocks are held against: the same document with its lines back in
            // the body, as the page's bytes have them.
            Evaluate(m_fresh.get(),
                     QStringLiteral("for (const end of [...document."
                                    "querySelectorAll('body > section > span')]) { const "
                                    "block = end.previousElementSibling; end.remove(); "
                                    "block.replaceWith(...block.childNodes); } "
                                    "const box = document.querySelector('body > section'); "
                                    "box.replaceWith(...box.childNodes);"));
            QCOMPARE(Evaluate(m_fresh.get(), QStringLiteral("document.querySelectorAll('div, "
                                                            "span, section').length")),
                     QVariant(0));
            QSignalSpy freshFound(m_fresh.get(), &TReportView::FindCounted);
            m_fresh->Find(QStringLiteral("line 1"));
            QVERIFY(freshFound.wait(10000));
            QVERIFY(!found.isEmpty());
            QCOMPARE(found.last().at(1), freshFound.last().at(1));
            QVERIFY(found.last().at(1).toInt() > L(500) / 3);
            for (TReportView *view : {m_view.get(), m_fresh.get()})
                view->Find({});
            for (const QString &text :
                 {BodyTextScript(),
                  QStringLiteral("Array.from(document.querySelectorAll('input'), f => f.id)")})
                QCOMPARE(Evaluate(m_view.get(), text), Evaluate(m_fresh.get(), text));
            const QString boxes = LineBoxes(m_view.get());
            const QString fresh = LineBoxes(m_fresh.get());
            QVERIFY2(boxes == fresh, qPrintable(FirstDifference(boxes, fresh)));

            // Across the end of the first block, and of the last, which ends the box they
            // stand in: the same text selected, copied and seen.
            const int boxEnd =
                Evaluate(m_view.get(),
                         QStringLiteral("Array.prototype.indexOf.call(document."
                                        "getElementsByTagName('br'), document.body.querySelector("
                                        "'section').lastElementChild.previousElementSibling."
                                        "lastElementChild)"))
                    .toInt() -
                lead;
            QVERIFY2(boxEnd >= 2 * kBlockLines - 3 && boxEnd <= 2 * kBlockLines,
                     qPrintable(QString::number(boxEnd)));
            for (const int end : {int(kBlockLines), int(2 * kBlockLines)}) {
                const QString across =
                    SelectBetweenBreaks(m_fresh.get(), lead + end - 5, lead + end + 5);
                QVERIFY2(across.contains(QStringLiteral("%1\u00a0R").arg(end - 4)) &&
                             across.contains(QStringLiteral("Line\u00a0%1").arg(end + 2)),
                         qPrintable(across));
                QCOMPARE(SelectBetweenBreaks(m_view.get(), lead + end - 5, lead + end + 5), across);
                QStringList copies;
                for (TReportView *view : {m_view.get(), m_fresh.get()}) {
                    QApplication::clipboard()->clear();
                    view->activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(view));
                    QTest::keyClick(view->focusProxy() ? view->focusProxy() : view, Qt::Key_C,
                                    Qt::ControlModifier);
                    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::clipboard()->text().isEmpty(), 10000);
                    copies += QApplication::clipboard()->text();
                    Evaluate(view,
                             QStringLiteral("getSelection().removeAllRanges(); window.scrollTo(0, "
                                            "document.getElementsByTagName('br')[%1]."
                                            "getBoundingClientRect().top + scrollY - 250)")
                                 .arg(lead + blockEnd));
                }
                QCOMPARE(copies.at(0), copies.at(1));
            }
            QTRY_VERIFY_WITH_TIMEOUT(m_view->grab().toImage() == m_fresh->grab().toImage(), 5000);
        }
    }

    // Ctrl+A selects the whole page, and on a page that grows the selection goes on
    // covering all of it, new lines included: so also when the growth puts lines into a
    // block. Ctrl+C then copies the whole text, as from a fresh load selected whole.
    void selectAllFollowsTheEnd_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("lines");
        QTest::newRow("no block forms") << kPlainHead << L(800);
        QTest::newRow("a block forms, plain page") << kPlainHead << L(2400);
        QTest::newRow("a block forms, logo page") << kLogoHead << L(2400);
    }
    void selectAllFollowsTheEnd() {
        QFETCH(QByteArray, head);
        QFETCH(int, lines);
        QByteArray body = MixedLines(0, lines - L(600));
        QVERIFY(ShowAndWait(m_view.get(), head + body + kFoot));
        const QWebEnginePage *shown = m_view->page();
        QVERIFY(SelectAll(m_view.get()));
        for (int from = lines - L(600); from < lines; from += L(100)) {
            body += MixedLines(from, from + L(100));
            QVERIFY(ShowAndWait(m_view.get(), head + body + kFoot));
        }
        QVERIFY(m_view->page() == shown);
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.body.querySelectorAll('div')"
                                                       ".length"))
                     .toInt(),
                 lines > 2 * kBlockLines ? 1 : 0);
        const QString copied = CopiedText(m_view.get());
        m_fresh->LoadPage(head + body + kFoot);
        QVERIFY(WaitIdle(m_fresh.get()));
        QVERIFY(SelectAll(m_fresh.get()));
        const QString fresh = CopiedText(m_fresh.get());
        // Every line, the last one's break aside.
        QVERIFY2(fresh.count(u'\n') >= lines - 1, qPrintable(QString::number(fresh.count(u'\n'))));
        QVERIFY2(copied == fresh, qPrintable(FirstDifference(copied, fresh)));
    }

    // A page that holds the last part of a long report: as the part lets go of its oldest
    // lines, whole blocks' worth, the live document lets go of them in place and grows, and
    // stays the document of a fresh load; the notice above it is in none of its text.
    void partLetsGoInPlace_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("plain page") << kPlainHead;
        QTest::newRow("logo page") << kLogoHead;
    }
    void partLetsGoInPlace() {
        QFETCH(QByteArray, head);
        int first = 0, last = 9000;
        const auto page = [&]() -> QByteArray { return head + MixedLines(first, last) + kFoot; };
        const auto part = [&] { return TPagePart{head.size(), MixedLines(0, first).size()}; };
        m_view->ShowPage(page(), part());
        QVERIFY(WaitIdle(m_view.get()));
        const QWebEnginePage *shown = m_view->page();
        m_view->SetNotice(QStringLiteral("Earlier lines are only in the file."));
        for (const auto &[drop, grow] :
             {std::pair{0, 7}, {2000, 3}, {1000, 1}, {0, 900}, {3000, 2}}) {
            first += drop;
            last += grow;
            m_view->ShowPage(page(), part());
            QVERIFY(WaitIdle(m_view.get()));
            QVERIFY2(m_view->page() == shown,
                     qPrintable(QStringLiteral("from line %1").arg(first)));
            QCOMPARE(m_view->ShownPage(), page());
            m_fresh->LoadPage(page());
            QVERIFY(WaitIdle(m_fresh.get()));
            const QString grown = PageDocument(m_view.get());
            const QString fresh = PageDocument(m_fresh.get());
            QVERIFY2(grown == fresh, qPrintable(FirstDifference(grown, fresh)));
        }
        QCOMPARE(Evaluate(m_view.get(),
                          QStringLiteral("getComputedStyle(document.body, '::before').content"))
                     .toString(),
                 QStringLiteral("\"Earlier lines are only in the file.\""));
        QVERIFY(!BodyText(m_view.get()).contains(QStringLiteral("Earlier")));
        // A part that lets go of lines that are no whole block: loaded whole, all the same.
        first += 10;
        last += 1;
        QVERIFY(ShowAndWait(m_view.get(), page()));
        m_view->ShowPage(page(), part());
        QVERIFY(WaitIdle(m_view.get()));
        QCOMPARE(m_view->ShownPage(), page());
    }

    // Pages faster than the view takes them, growing while an update is applied, with
    // every few pages waited for: each line shows once, in order.
    void floodKeepsEveryLineOnce() {
        QByteArray body;
        QSignalSpy shown(m_view.get(), &TReportView::PageShown);
        for (int i = 0; i < 400; ++i) {
            body += Lines(i, i + 1);
            m_view->ShowPage(kPlainHead + body + kFoot);
            if (i % 37 == 0)
                QTest::qWait(5);
        }
        QVERIFY(WaitIdle(m_view.get()));
        QCOMPARE(m_view->ShownPage(), kPlainHead + body + kFoot);
        QString expected;
        for (int i = 0; i < 400; ++i)
            expected += QStringLiteral("Line\u00a0%1\u00a0of\u00a0the\u00a0printout\n").arg(i);
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.body.innerText")).toString(),
                 expected);
        QVERIFY(shown.count() < 400);
    }

    // The page process dies while an update is on its way: the next page brings the
    // whole report back, once.
    void pageProcessDiesMidUpdate() {
        QByteArray body = Lines(0, 20000);
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot, 120000));
        const qint64 pid = m_view->page()->renderProcessPid();
        QVERIFY(pid > 0);
        body += "&nbspgrown";
        m_view->ShowPage(kPlainHead + body + kFoot);
        QVERIFY(!m_view->IsIdle());
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        body += Lines(20000, 20001);
        m_view->ShowPage(kPlainHead + body + kFoot);
        QVERIFY(WaitIdle(m_view.get(), 120000));
        // Once more, now on the new process: in place again.
        const QWebEnginePage *page = m_view->page();
        QVERIFY(page->renderProcessPid() != pid);
        body += Lines(20001, 20002);
        QVERIFY(ShowAndWait(m_view.get(), kPlainHead + body + kFoot, 120000));
        QVERIFY(m_view->page() == page);
        QCOMPARE(m_view->ShownPage(), kPlainHead + body + kFoot);
        const QString text = BodyText(m_view.get());
        QCOMPARE(text.count(QStringLiteral("Line\u00a020000\u00a0of")), 1);
        QVERIFY(
            text.endsWith(QStringLiteral("grownLine\u00a020000\u00a0of\u00a0the\u00a0"
                                         "printout\nLine\u00a020001\u00a0of\u00a0the\u00a0"
                                         "printout\n")));
        QCOMPARE(text.count(u'\n'), 20002);

        // Killed while the last page is on its way, with none after it: that page still
        // comes to be shown, loaded whole.
        const qint64 second = m_view->page()->renderProcessPid();
        body += Lines(20002, 20003);
        m_view->ShowPage(kPlainHead + body + kFoot);
        QVERIFY(::kill(pid_t(second), SIGKILL) == 0);
        QVERIFY(WaitIdle(m_view.get(), 120000));
        QCOMPARE(m_view->ShownPage(), kPlainHead + body + kFoot);
    }

    // The process of a page that loads ends before the page is shown (a page too large for
    // the machine's memory): the view goes on, and the next page shows. Over a shown page it
    // loads off screen; the first page loads in the view's own blank page.
    void loadingPageProcessDies_data() {
        QTest::addColumn<bool>("first");
        QTest::newRow("off screen, over a shown page") << false;
        QTest::newRow("the first page, in the view's own") << true;
    }
    void loadingPageProcessDies() {
        QFETCH(bool, first);
        if (!first)
            QVERIFY(ShowAndWait(m_view.get(), kPlainHead + Lines(0, 2) + kFoot));
        const QByteArray page = kPlainHead + Lines(0, 60000) + kFoot;
        m_view->ShowPage(page);
        QWebEnginePage *loading = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWebEnginePage *candidate : m_view->findChildren<QWebEnginePage *>())
                    if ((candidate == m_view->page()) == first && candidate->renderProcessPid() > 0)
                        loading = candidate;
                return loading != nullptr;
            }(),
            30000);
        QVERIFY(!m_view->IsIdle());
        QVERIFY(::kill(pid_t(loading->renderProcessPid()), SIGKILL) == 0);
        QVERIFY(WaitIdle(m_view.get(), 120000));
        const QByteArray next = kPlainHead + Lines(0, 3) + kFoot;
        QVERIFY(ShowAndWait(m_view.get(), next));
        QCOMPARE(m_view->ShownPage(), next);
        QCOMPARE(BodyText(m_view.get()).count(u'\n'), 3);
    }

    // Killed with nothing on its way, the shown page loads again by itself, whole; killed
    // again while it loads, the view says it could not show it and gives up on a page as
    // large, but shows a smaller one (after Clear).
    void killedPageComesBackOrIsTold() {
        const QByteArray page = kPlainHead + Lines(0, 2000) + kFoot;
        QVERIFY(ShowAndWait(m_view.get(), page));
        QSignalSpy failed(m_view.get(), &TReportView::PageFailed);
        QSignalSpy recovered(m_view.get(), &TReportView::PageRecovered);
        const auto killShown = [this] {
            const qint64 pid = m_view->page()->renderProcessPid();
            return pid > 0 && ::kill(pid_t(pid), SIGKILL) == 0;
        };
        QWebEnginePage *before = m_view->page();
        QVERIFY(killShown());
        QTRY_VERIFY_WITH_TIMEOUT(m_view->page() != before && m_view->IsIdle(), 60000);
        QCOMPARE(m_view->ShownPage(), page);
        QCOMPARE(BodyText(m_view.get()).count(u'\n'), 2000);
        QCOMPARE(failed.count(), 0);

        // Twice in a row: the shown one, then the one that loads it again.
        before = m_view->page();
        QVERIFY(killShown());
        QWebEnginePage *loading = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (QWebEnginePage *candidate : m_view->findChildren<QWebEnginePage *>())
                    if (candidate != before && candidate->renderProcessPid() > 0)
                        loading = candidate;
                return loading != nullptr;
            }(),
            30000);
        QVERIFY(::kill(pid_t(loading->renderProcessPid()), SIGKILL) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
        QVERIFY(m_view->HasFailed());
        QVERIFY(WaitIdle(m_view.get()));
        // The next tick's page, as large: not tried again.
        m_view->ShowPage(kPlainHead + Lines(0, 2001) + kFoot);
        QVERIFY(m_view->IsIdle());
        QVERIFY(m_view->HasFailed());
        const QByteArray cleared = kPlainHead + Lines(0, 3) + kFoot;
        QVERIFY(ShowAndWait(m_view.get(), cleared));
        QCOMPARE(m_view->ShownPage(), cleared);
        QCOMPARE(BodyText(m_view.get()).count(u'\n'), 3);
        QCOMPARE(recovered.count(), 1);
        QVERIFY(!m_view->HasFailed());
    }

private:
    static bool NewView(std::unique_ptr<TReportView> &view) {
        view = std::make_unique<TReportView>();
        view->resize(800, 600);
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }

    std::unique_ptr<TReportView> m_view;
    std::unique_ptr<TReportView> m_fresh;
};

QTEST_MAIN(TestGrowth)
#include "tst_growth.moc"
