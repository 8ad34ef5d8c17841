// SPDX-License-Identifier: MIT
// The text the earlier printouts' list and filter read (PrintoutText) against the text
// the real browser shows for the page of the same bytes, for every byte value: the list
// must find what the page shows, and show what it finds.
#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "PageTemplate.h"
#include "ReportDocument.h"

namespace {

// Each byte between two letters on a line of its own, so that the page's text has one
// line for each byte (two for LF) and no blank ends a line.
QByteArray EveryByte() {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += 'x';
        bytes += static_cast<char>(byte);
        bytes += "x\n";
    }
    return bytes;
}

// The page's text as the browser shows it (innerText), or a null string.
QString ShownText(const QByteArray &page) {
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // The charset the program serves its pages with (view/PageSchemeHandler).
    view.setContent(page, QStringLiteral("text/html;charset=windows-1252"));
    loop.exec();
    if (!loaded)
        return {};
    QString text;
    view.page()->runJavaScript(QStringLiteral("document.body.innerText"),
                               [&](const QVariant &value) {
                                   text = value.toString();
                                   loop.quit();
                               });
    loop.exec();
    return text;
}

}  // namespace

class TestPageText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the page makes of bytes together: the "Sto-red" repair (not across a NUL,
    // which the fragment keeps and the browser drops), references next to digits and
    // semicolons, CR alone and CR LF, a run of blanks and tabs.
    void printoutsAsThePageShowsThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("stored") << QByteArray("Sto-red codes: 2\r\nSto-red\r\n");
        QTest::newRow("NUL in the word") << QByteArrayLiteral("Sto\0-red Sto-\0red\n");
        QTest::newRow("letters by digits") << QByteArray(
            "\x81"
            "1;2\x8d;\xea"
            "0 &#59; &amp;\n");
        QTest::newRow("CR alone") << QByteArray("one\rtwo\r\r\nthree\n");
        QTest::newRow("blanks") << QByteArray("MIL \t OFF  \t\tON\n");
    }
    void printoutsAsThePageShowsThem() {
        QFETCH(QByteArray, bytes);
        QByteArray body;
        AppendChunkToReport(body, "x" + bytes + "x");
        const QString shown = ShownText(ComposePlainPage(body));
        QVERIFY(!shown.isNull());
        // The page's white space collapses where a printout's runs of tabs do; the list
        // and the filter take any run of blanks as one.
        const auto blanksAsOne = [](QString text) {
            return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        };
        QCOMPARE(blanksAsOne(PrintoutText("x" + bytes + "x")), blanksAsOne(shown));
    }
    void everyByteAsThePageShowsIt() {
        const QByteArray bytes = EveryByte();
        QByteArray body;
        AppendChunkToReport(body, bytes);
        const QString shown = ShownText(ComposePlainPage(body));
        QVERIFY(!shown.isNull());
        const QString listed = PrintoutText(bytes);
        if (listed == shown)
            return;
        // The bytes whose lines differ, each with both texts in hex.
        const QStringList shownLines = shown.split(u'\n');
        const QStringList listedLines = listed.split(u'\n');
        QStringList differing;
        const auto hex = [](const QString &line) {
            QStringList units;
            for (const QChar c : line)
                units << QString::number(c.unicode(), 16);
            return units.join(u' ');
        };
        for (qsizetype i = 0; i < std::max(shownLines.size(), listedLines.size()); ++i) {
            if (shownLines.value(i) != listedLines.value(i))
                differing << QStringLiteral("line %1: page [%2], list [%3]")
                                 .arg(i)
                                 .arg(hex(shownLines.value(i)), hex(listedLines.value(i)));
        }
        QFAIL(qPrintable(differing.mid(0, 40).join(u'\n')));
    }
};

QTEST_MAIN(TestPageText)
#include "tst_pagetext.moc"
