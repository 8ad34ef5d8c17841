// SPDX-License-Identifier: MIT
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWebEnginePage>

#include "PagePrint.h"
#include "Pages.h"
#include "PrintPreview.h"
#include "ReportView.h"
#include "SkipOrFail.h"
#include "ViewText.h"
#include "WindowCloser.h"

namespace {
QByteArray PlainPage(const QByteArray &body) {
    return kPlainHead + body + kFoot;
}

// A report body of about size bytes, lines like the device prints, raw high bytes included.
QByteArray ReportBody(qsizetype size) {
    QByteArray body;
    body.reserve(size + 64);
    for (int i = 0; body.size() < size; ++i)
        body += "Stored&nbspCodes \xe9 P0" + QByteArray::number(i % 1000) + " &#252 ok<br>";
    return body;
}

// The rows of a rendered PDF page that hold dark pixels, as fractions of the page height.
struct TInk {
    int pages = 0;
    double firstRow = 1;
    double lastRow = 0;
    int darkPixels = 0;
};

TInk InkOf(const QString &pdfPath) {
    TInk ink;
    QPdfDocument document;
    document.load(pdfPath);
    ink.pages = document.pageCount();
    if (ink.pages == 0)
        return ink;
    const QSize pixels = (document.pagePointSize(0) * 100 / 72).toSize();
    QImage page(pixels, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, document.render(0, pixels));
    for (int y = 0; y < page.height(); ++y) {
        const uchar *row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (row[x] < 128) {
                ++ink.darkPixels;
                ink.firstRow = std::min(ink.firstRow, double(y) / page.height());
                ink.lastRow = std::max(ink.lastRow, double(y) / page.height());
            }
        }
    }
    return ink;
}

// The pixels of the first page, rendered at 100 dpi, that are clearly blue.
int BluePixels(const QString &pdfPath) {
    QPdfDocument document;
    document.load(pdfPath);
    if (document.pageCount() == 0)
        return 0;
    const QImage page = document.render(0, (document.pagePointSize(0) * 100 / 72).toSize());
    int blue = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor color = page.pixelColor(x, y);
            blue += color.alpha() > 128 && color.blue() > color.red() + 60;
        }
    }
    return blue;
}

void SetUpPdfPrinter(QPrinter &printer, const QString &path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QByteArray ManyLines(int count) {
    QByteArray body;
    for (int i = 0; i < count; ++i)
        body += "Line " + QByteArray::number(i) + " of the long report<br>";
    return body;
}

// What an attempt in the page calls: done() once with what it got, "read ..." when it
// got through; fetched() reads a URL by script, picture() loads it as an image.
const QByteArray kAttemptHelpers =
    "let outcome = '';"
    "function done(what) { if (!outcome) outcome = what || 'nothing'; }"
    "function fetched(url) { fetch(url).then(r => r.text())"
    "  .then(t => done('read ' + t.length), () => done('refused')); }"
    "function picture(url) { const i = new Image();"
    "  i.onload = () => done('read ' + i.naturalWidth);"
    "  i.onerror = () => done('refused'); i.src = url; }"
    "setTimeout(() => done('no answer'), 10000);";

}  // namespace

class TestReportView : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls it before it makes the application: the view's URL scheme must be
    // known by then.
    static void initMain() { TReportView::PrepareBeforeApplication(); }

private:
private Q_SLOTS:
    // A new view for every test; the rows of pageReachesOnlyItsLogo share one, as each
    // sets its own logo file and loads a page of its own whole (it holds a script).
    void init() {
        if (RowsShareView() && m_view)
            return;
        m_view = std::make_unique<TReportView>();
        m_view->resize(800, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup() {
        if (!RowsShareView() || QTest::currentTestFailed())
            m_view.reset();
    }

    void showsLargePage_data() {
        QTest::addColumn<int>("megabytes");
        QTest::newRow("5 MB") << 5;
        QTest::newRow("20 MB") << 20;
    }
    void showsLargePage() {
        QFETCH(int, megabytes);
        const QByteArray page = PlainPage(ReportBody(megabytes << 20) + "LAST LINE");
        QSignalSpy shown(m_view.get(), &TReportView::PageShown);
        QVERIFY(ShowAndWait(m_view.get(), page, 180000));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(m_view->ShownPage().size(), page.size());
        QCOMPARE(
            Evaluate(m_view.get(), QStringLiteral("document.body.innerText.slice(-9)")).toString(),
            QStringLiteral("LAST LINE"));
        // One character per body byte outside the markup: nothing merged or dropped.
        const int lines = page.count("<br>");
        QCOMPARE(BodyText(m_view.get()).count(u'\n'), lines);
    }

    // NUL bytes and raw high bytes arrive as given; text after a NUL still shows.
    void showsNulAndHighBytes() {
        static constexpr char kBody[] = "A\0B \x80\xe9\xff\x01 end<br>after";
        const QByteArray body(kBody, sizeof kBody - 1);
        const QByteArray page = PlainPage(body);
        QVERIFY(ShowAndWait(m_view.get(), page));
        QCOMPARE(m_view->ShownPage(), page);
        const QString text =
            Evaluate(m_view.get(), QStringLiteral("document.body.innerText")).toString();
        QCOMPARE(text, QString::fromUtf8("AB \u20ac\u00e9\u00ff\u0001 end\nafter"));
    }

    void firstPageShows() {
        QVERIFY(ShowAndWait(m_view.get(), PlainPage({})));
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.body.innerHTML")).toString(),
                 QString());
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.styleSheets.length")).toInt(), 1);
    }

    // The page's language is on its root before its text is parsed: set once the document is
    // ready, it styles and lays out the whole page again (a long page: hundreds of MB and
    // seconds more).
    void languageComesBeforeTheText() {
        const QByteArray page = PlainPage(
            "<script>document.body.dataset.lang = document.documentElement.lang</script>line");
        QVERIFY(ShowAndWait(m_view.get(), page));
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.body.dataset.lang")).toString(),
                 QStringLiteral("en"));
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.documentElement.lang")).toString(),
                 QStringLiteral("en"));
    }

    // A page loads with the notice above it from the start, the first one and those after it:
    // drawn once the page has loaded, it styles the whole page again.
    void noticeComesBeforeTheText() {
        const QString notice = QStringLiteral("Part 2 of 5 of this printout.");
        m_view->SetNotice(notice);
        for (const QByteArray &line : {QByteArray("first"), QByteArray("second")}) {
            const QByteArray page = PlainPage(
                "<script>document.body.dataset.notice = "
                "getComputedStyle(document.body, '::before').content</script>" +
                line);
            QVERIFY(ShowAndWait(m_view.get(), page));
            QCOMPARE(
                Evaluate(m_view.get(), QStringLiteral("document.body.dataset.notice")).toString(),
                QLatin1Char('"') + notice + QLatin1Char('"'));
            QCOMPARE(BodyText(m_view.get()), QString::fromLatin1(line));
        }
    }

    void replacingDropsTypedText() {
        const QByteArray page =
            PlainPage("Technicians Name <input id=\"a\" size=\"40\"></br>Stored&nbspCodes<br>");
        QVERIFY(ShowAndWait(m_view.get(), page));
        Evaluate(m_view.get(), QStringLiteral("document.getElementById('a').value = 'typed'"));
        QCOMPARE(
            Evaluate(m_view.get(), QStringLiteral("document.getElementById('a').value")).toString(),
            QStringLiteral("typed"));
        QVERIFY(ShowAndWait(m_view.get(), page));
        QCOMPARE(
            Evaluate(m_view.get(), QStringLiteral("document.getElementById('a').value")).toString(),
            QString());
    }

    // Pages faster than the view loads them: it never stalls and ends on the newest one.
    // Each is a whole load of 1 MiB (it differs from the one before at its start), which
    // takes longer than the 30 ms between two of them: a small page could load in between,
    // and the view would be idle and tell it.
    void burstEndsOnNewestPage() {
        const QByteArray big = ReportBody(1 << 20);
        QSignalSpy shown(m_view.get(), &TReportView::PageShown);
        for (int i = 0; i < 40; ++i) {
            const QByteArray number = QByteArray::number(i);
            m_view->ShowPage(PlainPage("burst " + number + "<br>" + big + "page " + number));
            QTest::qWait(i % 3 == 0 ? 30 : 0);
        }
        QVERIFY(WaitIdle(m_view.get(), 120000));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(
            Evaluate(m_view.get(), QStringLiteral("document.body.innerText.slice(-7)")).toString(),
            QStringLiteral("page 39"));
    }

    // The logo page's picture is a file:// URL; the served page may load it.
    void logoLoadsFromFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage logo(24, 16, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.bmp")), "BMP"));
        m_view->SetLogoFile(dir.filePath(QStringLiteral("logo.bmp")));
        const QByteArray page = "<HTML><HEAD></HEAD><BODY><img src=\"file://" +
                                dir.path().toUtf8() + "/logo.bmp\" /></br></br>text</BODY></HTML>";
        QVERIFY(ShowAndWait(m_view.get(), page));
        QTRY_VERIFY_WITH_TIMEOUT(
            Evaluate(m_view.get(), QStringLiteral("document.images[0].complete")).toBool(), 10000);
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.images[0].naturalWidth")).toInt(),
                 24);
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.images[0].naturalHeight")).toInt(),
                 16);

        // The print loads the page afresh, picture included.
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, dir.filePath(QStringLiteral("logo.pdf")));
        QVERIFY(m_view->SnapshotForPrint()->Print(&printer));
        QVERIFY(BluePixels(printer.outputFileName()) > 100);
    }

    // Script in the page reaches no file but the logo, and no other scheme or the network;
    // the logo still shows, from a folder with a blank in its name written as the page
    // template writes it.
    void pageReachesOnlyItsLogo_data() {
        QTest::addColumn<QByteArray>("attempt");
        QTest::newRow("fetch of a file") << QByteArray("fetched('file:///etc/hostname');");
        QTest::newRow("XMLHttpRequest for a file") << QByteArray(
            "const x = new XMLHttpRequest();"
            "x.onload = () => done(x.responseText ? 'read ' + x.responseText : '');"
            "x.onerror = () => done('refused');"
            "x.open('GET', 'file:///etc/passwd'); x.send();");
        QTest::newRow("picture beside the logo") << QByteArray("picture(FOLDER + 'other.bmp');");
        QTest::newRow("logo.bmp of another folder")
            << QByteArray("picture(ELSEWHERE + 'logo.bmp');");
        QTest::newRow("logo read by script") << QByteArray("fetched(FOLDER + 'logo.bmp');");
        QTest::newRow("frame of a file") << QByteArray(
            "window.onmessage = e => done(e.data);"
            "const f = document.createElement('iframe');"
            "f.onload = () => setTimeout(() => done('refused'), 1000);"
            "f.src = FOLDER + 'frame.html'; document.body.appendChild(f);");
        QTest::newRow("style sheet of a file") << QByteArray(
            "const l = document.createElement('link'); l.rel = 'stylesheet';"
            "l.onload = () => done('read ' + getComputedStyle(document.body).color);"
            "l.onerror = () => done('refused');"
            "l.href = FOLDER + 'style.css'; document.head.appendChild(l);");
        QTest::newRow("fetch from the network") << QByteArray("fetched(SERVER);");
        QTest::newRow("picture from the network") << QByteArray("picture(SERVER + 'a.png');");
        QTest::newRow("web socket") << QByteArray(
            "const w = new WebSocket(SERVER.replace('http', 'ws'));"
            "w.onopen = () => done('read'); w.onerror = () => done('refused');");
        QTest::newRow("preconnect") << QByteArray(
            "const l = document.createElement('link'); l.rel = 'preconnect';"
            "l.href = SERVER; document.head.appendChild(l);"
            "setTimeout(() => done('tried'), 1500);");
        QTest::newRow("peer connection") << QByteArray(
            "const c = new RTCPeerConnection({iceServers: [{urls: ['stun:127.0.0.1:' + UDP_PORT,"
            "'turn:127.0.0.1:' + UDP_PORT, SERVER.replace('http://', 'turn:').replace('/', '') +"
            "'?transport=tcp'], username: 'u', credential: 'c'}]});"
            "c.createDataChannel('x'); c.createOffer().then(o => c.setLocalDescription(o));"
            "setTimeout(() => done('tried'), 2000);");
        QTest::newRow("resource of the program")
            << QByteArray("picture('qrc:/qt-project.org/qmessagebox/images/qtlogo-64.png');");
    }
    void pageReachesOnlyItsLogo() {
        QFETCH(QByteArray, attempt);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString folder = root.path() + QStringLiteral("/Shop Tools/");
        const QString elsewhere = root.path() + QStringLiteral("/elsewhere/");
        QVERIFY(QDir().mkpath(folder) && QDir().mkpath(elsewhere));
        QImage logo(24, 16, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        for (const QString &path :
             QStringList{folder + QStringLiteral("logo.bmp"), folder + QStringLiteral("other.bmp"),
                         elsewhere + QStringLiteral("logo.bmp")})
            QVERIFY(logo.save(path, "BMP"));
        const auto write = [&](const QString &name, const QByteArray &text) {
            QFile file(folder + name);
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        QVERIFY(write(QStringLiteral("frame.html"),
                      "<script>parent.postMessage('read frame', '*')</script>"));
        QVERIFY(write(QStringLiteral("style.css"), "body { color: rgb(1, 2, 3) }"));
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QUdpSocket udp;
        QVERIFY(udp.bind(QHostAddress::LocalHost));

        m_view->SetLogoFile(folder + QStringLiteral("logo.bmp"));
        const QByteArray page =
            "<HTML><HEAD></HEAD><BODY><img src=\"file://" + folder.toUtf8() +
            "logo.bmp\" /></br></br><script>const FOLDER = 'file://" + folder.toUtf8() +
            "'; const ELSEWHERE = 'file://" + elsewhere.toUtf8() +
            "'; const SERVER = 'http://127.0.0.1:" + QByteArray::number(server.serverPort()) +
            "/'; const UDP_PORT = " + QByteArray::number(udp.localPort()) + ";" + kAttemptHelpers +
            "try { " + attempt + " } catch (e) { done('refused: ' + e); }</script></BODY></HTML>";
        QVERIFY(ShowAndWait(m_view.get(), page));
        QString outcome;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(outcome = Evaluate(m_view.get(), QStringLiteral("outcome")).toString()).isEmpty(),
            20000);
        QVERIFY2(!outcome.startsWith(QLatin1String("read")), qPrintable(outcome));
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!udp.hasPendingDatagrams());
        QTRY_VERIFY_WITH_TIMEOUT(
            Evaluate(m_view.get(), QStringLiteral("document.images[0].complete")).toBool(), 10000);
        QCOMPARE(Evaluate(m_view.get(), QStringLiteral("document.images[0].naturalWidth")).toInt(),
                 24);
    }

    void printsShortReportToPdf_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("PDF file: the browser's PDF") << 0;
        QTest::newRow("paper: pictures of the pages") << int(TPagePrint::kPrintDpi);
    }
    void printsShortReportToPdf() {
        QFETCH(int, dpi);
        QTemporaryDir dir;
        QVERIFY(ShowAndWait(m_view.get(), PlainPage("Stored&nbspCodes<br>P0420 Catalyst<br>")));
        const auto print = m_view->SnapshotForPrint();
        QVERIFY(print);
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, dir.filePath(QStringLiteral("out.pdf")));
        QVERIFY(print->Print(&printer, dpi));
        const TInk ink = InkOf(printer.outputFileName());
        QCOMPARE(ink.pages, 1);
        // Two lines of text, inside the 15 mm top margin of a 297 mm sheet and just below it.
        QVERIFY2(ink.darkPixels > 300, qPrintable(QString::number(ink.darkPixels)));
        QVERIFY(ink.firstRow > 0.04);
        QVERIFY(ink.lastRow < 0.15);
    }

    // What was typed into the fields before "Print" is on the paper.
    void typedFieldsArePrinted() {
        QTemporaryDir dir;
        QVERIFY(ShowAndWait(m_view.get(), PlainPage("Name <input id=\"a\" size=\"40\"><br>"
                                                    "Reg <input id=\"b\" size=\"40\"><br>")));
        const QString typed = QStringLiteral("J. M\u00fcller & \"Sons\" </script>");
        Evaluate(m_view.get(), QStringLiteral("document.getElementById('a').value = %1;")
                                   .arg(QStringLiteral("'J. M\u00fcller & \"Sons\" </script>'")));
        const auto print = m_view->SnapshotForPrint();
        QVERIFY(print);
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, dir.filePath(QStringLiteral("typed.pdf")));
        QVERIFY(print->Print(&printer));
        QCOMPARE(InkOf(printer.outputFileName()).pages, 1);
        // The PDF library reads a field's text with blanks between its glyphs.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            SCRIVET_SKIP_OR_FAIL("pdftotext (poppler-utils) is not installed");
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {printer.outputFileName(), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished());
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(text.contains(typed), qPrintable(text));
    }

    // A print keeps the page it was taken from, whatever the view shows afterwards.
    void printKeepsSnapshot() {
        QTemporaryDir dir;
        QVERIFY(ShowAndWait(m_view.get(), PlainPage("Stored&nbspCodes<br>")));
        const auto print = m_view->SnapshotForPrint();
        QVERIFY(ShowAndWait(m_view.get(), PlainPage(ManyLines(200))));
        QPrinter printer(QPrinter::HighResolution);
        SetUpPdfPrinter(printer, dir.filePath(QStringLiteral("snapshot.pdf")));
        QVERIFY(print->Print(&printer));
        const TInk ink = InkOf(printer.outputFileName());
        QCOMPARE(ink.pages, 1);
        QVERIFY(ink.darkPixels > 0);
        QVERIFY(ink.lastRow < 0.1);

        // The newer page, for comparison, runs over several sheets.
        QPrinter newer(QPrinter::HighResolution);
        SetUpPdfPrinter(newer, dir.filePath(QStringLiteral("newer.pdf")));
        QVERIFY(m_view->SnapshotForPrint()->Print(&newer));
        QVERIFY(InkOf(newer.outputFileName()).pages > 2);
    }

    // Nothing to print before a page has loaded, and the preview opens no window: any
    // that shows is noted and closed, during the call and once it has returned.
    void noPrintBeforeFirstPage() {
        QVERIFY(!m_view->SnapshotForPrint());
        QStringList opened;
        TWindowCloser closer([&](QWidget *widget) {
            opened.append(QString::fromLatin1(widget->metaObject()->className()));
            return true;
        });
        m_view->OpenPrintPreview();
        closer.Look();
        QCOMPARE(opened, QStringList());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The preview opens on the shown page, pages keep coming underneath it, and a new
    // rendering inside the open preview (a page setup change) still shows the snapshot.
    void previewStaysOnSnapshot() {
        QVERIFY(ShowAndWait(m_view.get(), PlainPage("Stored&nbspCodes<br>")));
        // Steps driven by a timer from inside the dialog's loop; none of them blocks, as the
        // preview renders from inside that loop too.
        int step = 0;
        int firstPages = 0;
        int laterPages = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            auto *preview = dialog ? dialog->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!preview || preview->pageCount() == 0)
                return;
            if (step == 0) {
                firstPages = preview->pageCount();
                m_view->ShowPage(PlainPage(ManyLines(200)));
                step = 1;
            } else if (step == 1 && m_view->IsIdle()) {
                preview->setOrientation(QPageLayout::Landscape);
                preview->updatePreview();
                laterPages = preview->pageCount();
                dialog->reject();
                step = 2;
            }
        });
        driver.start(50);
        m_view->OpenPrintPreview();
        QCOMPARE(step, 2);
        QCOMPARE(firstPages, 1);
        QCOMPARE(laterPages, 1);
    }

    // A page that is not the whole printout says so above its pages, in the preview too;
    // the line is in no text of the page, and the print has none.
    void noticeShowsAboveThePageAndInThePreview() {
        QVERIFY(ShowAndWait(m_view.get(), PlainPage("line<br>")));
        const QString notice = QStringLiteral("12 earlier lines are only in the file.");
        m_view->SetNotice(notice);
        QTRY_COMPARE(Evaluate(m_view.get(),
                              QStringLiteral("getComputedStyle(document.body, '::before').content"))
                         .toString(),
                     QLatin1Char('"') + notice + QLatin1Char('"'));
        QCOMPARE(BodyText(m_view.get()), QStringLiteral("line\n"));
        QString shown;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (auto *note = dialog->findChild<QLabel *>(QStringLiteral("PreviewNote")))
                shown = note->text();
            dialog->reject();
        });
        driver.start(50);
        m_view->OpenPrintPreview();
        QCOMPARE(shown, notice);
        // Gone again: nothing above the next page.
        m_view->SetNotice({});
        QTRY_COMPARE(Evaluate(m_view.get(),
                              QStringLiteral("getComputedStyle(document.body, '::before').content"))
                         .toString(),
                     QStringLiteral("none"));
    }

private:
    static bool RowsShareView() {
        return qstrcmp(QTest::currentTestFunction(), "pageReachesOnlyItsLogo") == 0;
    }

    std::unique_ptr<TReportView> m_view;
};

QTEST_MAIN(TestReportView)
#include "tst_reportview.moc"
