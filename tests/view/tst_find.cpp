// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWebEngineScript>

#include <tuple>

#include "FindBar.h"
#include "Pages.h"
#include "ReportView.h"
#include "ViewText.h"

using namespace Qt::StringLiterals;

namespace {
// Lines as the report writes them: blanks as "&nbsp", the device's omega (byte 234) as its
// reference, a run of blanks.
const QByteArray kLines =
    "Stored&nbspCodes<br>P0420&nbspCatalyst<br>P0171&nbspLean<br>stored&nbspcodes&nbspagain<br>"
    "R&nbsp=&nbsp4.52&nbspm&#937<br>Rated:&nbsp&nbsp&nbsp&nbsp640&nbspA<br>CODES<br>"
    "Volts\t12.6<br>Amps\t\t\t75&nbsp\tmV<br>";

QByteArray Filler(int lines) {
    QByteArray body;
    for (int i = 0; i < lines; ++i)
        body += "Live&nbspdata&nbsp" + QByteArray::number(i) + "<br>";
    return body;
}
}  // namespace

class TestFind : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls it before it makes the application: the view's URL scheme must be
    // known by then.
    static void initMain() { TReportView::PrepareBeforeApplication(); }

private:
    void Show(const QByteArray &body) {
        m_view->ShowPage(kPlainHead + body + kFoot);
        QVERIFY(WaitIdle(m_view));
    }
    void Type(const QString &text) {
        m_bar->Open();
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(m_bar->Field(), c.toLatin1());
                continue;
            }
            // A letter of another keyboard layout, as the input method hands it over.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m_bar->Field(), &key);
        }
    }
    void Press(const QString &key) {
        if (key == QLatin1String("Enter"))
            QTest::keyClick(m_bar->Field(), Qt::Key_Return);
        else if (key == QLatin1String("Shift+Enter"))
            QTest::keyClick(m_bar->Field(), Qt::Key_Return, Qt::ShiftModifier);
        else if (key == QLatin1String("Next"))
            QTest::mouseClick(m_bar->findChild<QWidget *>(QStringLiteral("FindNext")),
                              Qt::LeftButton);
        else if (key == QLatin1String("Previous"))
            QTest::mouseClick(m_bar->findChild<QWidget *>(QStringLiteral("FindPrevious")),
                              Qt::LeftButton);
    }
    // The marks drawn: of all matches in view, of the current one.
    QVariantList Marks() {
        return Evaluate(m_view, QStringLiteral("[document.querySelectorAll('div.match').length,"
                                               " document.querySelectorAll('div.current').length]"))
            .toList();
    }
    bool EndInView() {
        return Evaluate(m_view, QStringLiteral("scrollY + innerHeight >= "
                                               "document.documentElement.scrollHeight - 2"))
            .toBool();
    }
    int ScrollY() { return Evaluate(m_view, QStringLiteral("scrollY")).toInt(); }
    // Where a user reading along puts the view: at the end, or well above it.
    void PlaceView(bool atEnd) {
        Evaluate(m_view, atEnd
                             ? QStringLiteral("scrollTo(0, document.documentElement.scrollHeight)")
                             : QStringLiteral("scrollTo(0, 1000)"));
    }

    std::unique_ptr<QWidget> m_window;
    TReportView *m_view = nullptr;
    TFindBar *m_bar = nullptr;

private Q_SLOTS:
    void init() {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_view = new TReportView(m_window.get());
        m_bar = new TFindBar(m_view, m_window.get());
        layout->addWidget(m_view);
        layout->addWidget(m_bar);
        m_window->resize(800, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY_WITH_TIMEOUT((m_window->activateWindow(), m_window->isActiveWindow()), 30000);
    }
    void cleanup() { m_window.reset(); }

    // What the count says after typing and after the keys, and the marks in view.
    void counts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("marked");
        // name, typed, keys, count, matches
        const QList<std::tuple<const char *, QString, QString, QString, int>> rows = {
            {"typed", u"codes"_s, u""_s, u"1 of 3"_s, 3},
            {"Enter", u"codes"_s, u"Enter"_s, u"2 of 3"_s, 3},
            {"Next button", u"codes"_s, u"Next"_s, u"2 of 3"_s, 3},
            {"Shift+Enter from the first", u"codes"_s, u"Shift+Enter"_s, u"3 of 3"_s, 3},
            {"Previous button from the first", u"codes"_s, u"Previous"_s, u"3 of 3"_s, 3},
            {"Enter wraps", u"codes"_s, u"Enter Enter Enter"_s, u"1 of 3"_s, 3},
            {"upper case", u"STORED"_s, u""_s, u"1 of 2"_s, 2},
            {"device letter", u"\u03a9"_s, u""_s, u"1 of 1"_s, 1},
            {"device letter, lower case", u"m\u03c9"_s, u""_s, u"1 of 1"_s, 1},
            {"not there", u"P0999"_s, u""_s, u"No matches"_s, 0},
            {"not there, Enter", u"P0999"_s, u"Enter"_s, u"No matches"_s, 0},
            // A blank typed stands for any run of blanks: spaces, tabs, no-break spaces.
            {"a run of blanks", u"rated:    640 a"_s, u""_s, u"1 of 1"_s, 1},
            {"one blank for a run", u"Rated: 640"_s, u""_s, u"1 of 1"_s, 1},
            {"across a line break", u"CodesP0420"_s, u""_s, u"No matches"_s, 0},
            {"a blank for a line break", u"codes p0420"_s, u""_s, u"No matches"_s, 0},
            {"a tab", u"Volts 12.6"_s, u""_s, u"1 of 1"_s, 1},
            {"a run of tabs", u"amps 75  mv"_s, u""_s, u"1 of 1"_s, 1},
            {"two blanks for a run of tabs", u"amps  75"_s, u""_s, u"1 of 1"_s, 1},
            {"a no-break space typed", u"amps\u00a075 mv"_s, u""_s, u"1 of 1"_s, 1},
            {"blanks before and after", u" codes "_s, u""_s, u"1 of 1"_s, 1},
            {"blanks only", u"  "_s, u""_s, u"1 of 13"_s, 13},
        };
        for (const auto &[name, typed, keys, count, marked] : rows)
            QTest::newRow(name) << typed << keys.split(u' ', Qt::SkipEmptyParts) << count << marked;
    }
    void counts() {
        QFETCH(QString, typed);
        QFETCH(QStringList, keys);
        QFETCH(QString, count);
        QFETCH(int, marked);
        Show(kLines);
        Type(typed);
        QCOMPARE(m_bar->Field()->text(), typed);
        for (const QString &key : keys)
            Press(key);
        QTRY_COMPARE(m_bar->CountText(), count);
        // Nothing later changes it.
        QTest::qWait(200);
        QCOMPARE(m_bar->CountText(), count);
        // The marks follow the count, drawn once it has been answered.
        QTRY_COMPARE(Marks(), (QVariantList{marked - (marked ? 1 : 0), marked ? 1 : 0}));
    }

    // An empty field shows no count and marks nothing.
    void emptyField() {
        Show(kLines);
        Type(QStringLiteral("codes"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("1 of 3"));
        m_bar->Field()->selectAll();
        QTest::keyClick(m_bar->Field(), Qt::Key_Backspace);
        QTRY_COMPARE(Marks(), (QVariantList{0, 0}));
        QCOMPARE(m_bar->CountText(), QString());
    }

    // Opening shows the bar with its field focused and its text selected.
    void openSelectsTheText() {
        Show(kLines);
        Type(QStringLiteral("codes"));
        m_view->setFocus();
        m_bar->Open();
        QVERIFY(m_bar->isVisible());
        QCOMPARE(m_window->focusWidget(), m_bar->Field());
        QCOMPARE(m_bar->Field()->selectedText(), QStringLiteral("codes"));
    }

    // Escape: the bar goes, the marks go, the page has the focus and the current match is
    // selected.
    void escape_data() {
        QTest::addColumn<bool>("inPage");
        QTest::newRow("in the field") << false;
        QTest::newRow("in the page") << true;
    }
    void escape() {
        QFETCH(bool, inPage);
        Show(kLines);
        Type(QStringLiteral("codes"));
        Press(QStringLiteral("Enter"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("2 of 3"));
        if (inPage) {
            m_view->setFocus();
            QTRY_VERIFY(m_window->focusWidget() != m_bar->Field());
        }
        QTest::keyClick(m_window->focusWidget(), Qt::Key_Escape);
        QVERIFY(!m_bar->isVisible());
        QTRY_COMPARE(Marks(), (QVariantList{0, 0}));
        QWidget *focus = m_window->focusWidget();
        QVERIFY(focus && (focus == m_view || m_view->isAncestorOf(focus)));
        QCOMPARE(Evaluate(m_view, QStringLiteral("[getSelection().toString(),"
                                                 " getSelection().anchorNode.data]")),
                 QVariant(QVariantList{QStringLiteral("codes"),
                                       QStringLiteral("stored\u00a0codes\u00a0again")}));
    }

    // Closing at a match far down the page leaves the view where it is, the match in view,
    // and gives the page the focus without moving it to a field (the logo page has some).
    void closeKeepsTheView_data() {
        QTest::addColumn<bool>("logo");
        QTest::addColumn<bool>("byButton");
        QTest::newRow("logo page, Escape") << true << false;
        QTest::newRow("logo page, close button") << true << true;
        QTest::newRow("plain page, Escape") << false << false;
    }
    void closeKeepsTheView() {
        QFETCH(bool, logo);
        QFETCH(bool, byButton);
        Show((logo ? kLogoHead : QByteArray()) + Filler(300) + "P0420&nbspCatalyst<br>" +
             Filler(300) + "P0420&nbspCatalyst<br>" + Filler(20));
        Type(QStringLiteral("p0420"));
        Press(QStringLiteral("Enter"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("2 of 2"));
        QTRY_VERIFY(ScrollY() > 5000);
        const int at = ScrollY();
        if (byButton)
            QTest::mouseClick(m_bar->findChild<QWidget *>(QStringLiteral("FindClose")),
                              Qt::LeftButton);
        else
            QTest::keyClick(m_bar->Field(), Qt::Key_Escape);
        QVERIFY(!m_bar->isVisible());
        QTRY_COMPARE(Marks(), (QVariantList{0, 0}));
        QWidget *focus = m_window->focusWidget();
        QVERIFY(focus && (focus == m_view || m_view->isAncestorOf(focus)));
        // Give a focus that went to a field the time to scroll there.
        QTest::qWait(300);
        QCOMPARE(Evaluate(m_view, QStringLiteral("document.activeElement.tagName")),
                 QVariant(QStringLiteral("BODY")));
        // The bar's room went to the view, which may have grown at its bottom only.
        QCOMPARE(ScrollY(), at);
        QCOMPARE(Evaluate(m_view, QStringLiteral("(() => { const box = getSelection()"
                                                 ".getRangeAt(0).getBoundingClientRect();"
                                                 " return box.top >= 0 && box.bottom <= "
                                                 "innerHeight; })()")),
                 QVariant(true));
    }

    // On one line as long as a whole printout (a device that ends its lines with CR only)
    // and on a page far longer than the view, the count is exact but only the matches
    // inside the view are marked, also once the view has moved right or down.
    void marksOnlyInView_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("moveTo");
        QTest::newRow("one long line")
            << QByteArray("Live&nbspP0420&nbsp").repeated(9000) << 9000 << u"scrollTo(60000, 0)"_s;
        QTest::newRow("many lines") << Filler(9000) << 9000 << u"scrollTo(0, 60000)"_s;
    }
    void marksOnlyInView() {
        QFETCH(QByteArray, body);
        QFETCH(int, total);
        QFETCH(QString, moveTo);
        Show(body);
        Type(QStringLiteral("live"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("1 of %1").arg(total));
        // Every mark inside the view, and the view full of them.
        const QString inView = QStringLiteral(
            "(() => { const marks = [...document.querySelectorAll('div.match, div.current')];"
            " return [marks.length, marks.every(m => { const r = m.getBoundingClientRect();"
            " return r.right >= 0 && r.left <= innerWidth && r.bottom >= 0 &&"
            " r.top <= innerHeight; })]; })()");
        QTRY_VERIFY(Evaluate(m_view, inView).toList().value(0).toInt() > 5);
        QVariantList marks = Evaluate(m_view, inView).toList();
        QVERIFY2(marks.value(0).toInt() < 200, qPrintable(marks.value(0).toString()));
        QVERIFY(marks.value(1).toBool());
        Evaluate(m_view, moveTo);
        QTRY_COMPARE(Marks().value(1).toInt(), 0);
        QTRY_VERIFY(Evaluate(m_view, inView).toList().value(0).toInt() > 5);
        marks = Evaluate(m_view, inView).toList();
        QVERIFY2(marks.value(0).toInt() < 200, qPrintable(marks.value(0).toString()));
        QVERIFY(marks.value(1).toBool());
    }

    // The page grows in pieces cut anywhere in a line, a match among them: the count is
    // the page's, as a fresh load of the same page counts it.
    void growthCountsAsALoad() {
        QByteArray whole;
        for (int i = 0; i < 40; ++i)
            whole += "P0420&nbspCatalyst&nbspP0420P0420\tx<br>Live&nbspdata&nbsp" +
                     QByteArray::number(i) + "<br>";
        Show(QByteArray());
        Type(QStringLiteral("p0420"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("No matches"));
        qsizetype at = 0;
        for (int step = 0; at < whole.size(); ++step) {
            // Cut anywhere but inside a reference or a line break.
            const auto inside = [&](char open, int length) {
                const qsizetype start = whole.lastIndexOf(open, at - 1);
                return start >= 0 && start + length > at;
            };
            at = std::min(whole.size(), at + 7 + step % 23);
            while (at < whole.size() && (inside('&', 5) || inside('<', 4)))
                ++at;
            const QByteArray body = whole.left(at);
            m_view->ShowPage(kPlainHead + body + kFoot);
            QVERIFY(WaitIdle(m_view));
            const qsizetype total = body.count("P0420");
            QCOMPARE(m_bar->CountText(),
                     total ? QStringLiteral("1 of %1").arg(total) : QStringLiteral("No matches"));
        }
        m_view->LoadPage(kPlainHead + whole + kFoot);
        QVERIFY(WaitIdle(m_view));
        QCOMPARE(m_bar->CountText(), QStringLiteral("1 of 120"));
    }

    // A find that fails in the page says so in the log and shows no count, not "No matches"
    // nor the count before.
    void scriptFailure() {
        Show(kLines);
        Type(QStringLiteral("codes"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("1 of 3"));
        bool broken = false;
        m_view->page()->runJavaScript(
            QStringLiteral("window.scrivetFind = () => { throw new Error('broken'); }"),
            QWebEngineScript::ApplicationWorld, [&](const QVariant &) { broken = true; });
        QTRY_VERIFY(broken);
        QTest::ignoreMessage(QtWarningMsg, "view: the find in the page gave no answer");
        QTest::keyClick(m_bar->Field(), Qt::Key_Backspace);
        QTRY_COMPARE(m_bar->CountText(), QString());
        QTest::qWait(200);
        QCOMPARE(m_bar->CountText(), QString());
    }

    // An answer of the wrong shape is told in the log, as the page's, and shows no count.
    void wrongAnswerShape_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("not a map")
            << QStringLiteral("'1 of 3'")
            << QStringLiteral("page: scrivetFind answered a QString, not a map");
        QTest::newRow("no total")
            << QStringLiteral("({current: 1})")
            << QStringLiteral("page: the answer of scrivetFind has no total of type double");
        QTest::newRow("a count as text")
            << QStringLiteral("({current: 1, total: '3'})")
            << QStringLiteral("page: the answer of scrivetFind has no total of type double");
    }
    void wrongAnswerShape() {
        QFETCH(QString, answer);
        QFETCH(QString, told);
        Show(kLines);
        Type(QStringLiteral("codes"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("1 of 3"));
        bool changed = false;
        m_view->page()->runJavaScript(QStringLiteral("window.scrivetFind = () => %1;").arg(answer),
                                      QWebEngineScript::ApplicationWorld,
                                      [&](const QVariant &) { changed = true; });
        QTRY_VERIFY(changed);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(told));
        QTest::ignoreMessage(QtWarningMsg, "view: the find in the page gave no answer");
        QSignalSpy failed(m_view, &TReportView::FindFailed);
        QTest::keyClick(m_bar->Field(), Qt::Key_Backspace);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(m_bar->CountText(), QString());
    }

    // Lines arrive while the bar is open: the total grows by the time the page shows, the
    // current match stays current, and the view follows the end (or stays where it was
    // put) unless the user moves to a match.
    void linesArrive_data() {
        QTest::addColumn<bool>("following");
        QTest::newRow("following the end") << true;
        QTest::newRow("scrolled up") << false;
    }
    void linesArrive() {
        QFETCH(bool, following);
        QByteArray body = Filler(200) + "P0420&nbspCatalyst<br>" + Filler(20) +
                          "P0420&nbspCatalyst<br>" + Filler(5);
        Show(body);
        PlaceView(following);
        QTRY_COMPARE(EndInView(), following);
        // Typing finds, but leaves the view where it is.
        const int beforeTyping = ScrollY();
        Type(QStringLiteral("p0420"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("1 of 2"));
        // The bar took room from the view; one that followed the end still does.
        QTRY_COMPARE(EndInView(), following);
        if (!following)
            QCOMPARE(ScrollY(), beforeTyping);
        Press(QStringLiteral("Enter"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("2 of 2"));
        // Enter brings the match into view (at the end it was in view already).
        if (!following)
            QTRY_VERIFY(ScrollY() > beforeTyping + 1000);
        // Where the user now is.
        PlaceView(following);
        QTRY_COMPARE(EndInView(), following);
        const int before = ScrollY();
        for (int i = 0; i < 5; ++i) {
            body += Filler(3) + "P0420&nbspCatalyst<br>";
            m_view->ShowPage(kPlainHead + body + kFoot);
            QVERIFY(WaitIdle(m_view));
            // Counted before the page counts as shown: in the same tick.
            QCOMPARE(m_bar->CountText(), QStringLiteral("2 of %1").arg(3 + i));
            QCOMPARE(EndInView(), following);
            if (!following)
                QCOMPARE(ScrollY(), before);
        }
    }

    // A new page (after "Clear", or with the logo): the bar keeps its text and counts
    // afresh.
    void newPageCountsAfresh() {
        Show(kLines);
        Type(QStringLiteral("codes"));
        Press(QStringLiteral("Enter"));
        QTRY_COMPARE(m_bar->CountText(), QStringLiteral("2 of 3"));
        m_view->ShowPage(kPlainHead + kFoot);
        QVERIFY(WaitIdle(m_view));
        QCOMPARE(m_bar->CountText(), QStringLiteral("No matches"));
        m_view->ShowPage(kLogoHead + "Stored&nbspCodes<br>" + kFoot);
        QVERIFY(WaitIdle(m_view));
        QCOMPARE(m_bar->CountText(), QStringLiteral("1 of 1"));
        QVERIFY(m_bar->isVisible());
        QCOMPARE(m_bar->Field()->text(), QStringLiteral("codes"));
        QTRY_COMPARE(Marks(), (QVariantList{0, 1}));
    }
};

QTEST_MAIN(TestFind)
#include "tst_find.moc"
