// The text the earlier printouts' list and filter read (PrintoutText) against the text
// the real browser shows for the page of the same bytes, for every byte value: the list
// must find what the page shows, and show what it finds.
#include <QEventLoop>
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
