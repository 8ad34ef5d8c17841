#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include "GuiTestMain.h"
#include "ReportView.h"

namespace {
const QByteArray kHead =
    "<HTML><HEAD><style type='text/css'>body{font-family: 'Courier New', Courier, "
    "monospace;line-height:1.2;}</style></HEAD><BODY>";
const QByteArray kFoot = "</BODY></HTML>";

QByteArray PlainPage(const QByteArray &body) {
    return kHead + body + kFoot;
}

// A report body of about size bytes, lines like the device prints, raw high bytes included.
QByteArray ReportBody(qsizetype size) {
    QByteArray body;
    body.reserve(size + 64);
    for (int i = 0; body.size() < size; ++i)
        body += "Stored&nbspCodes \xe9 P0" + QByteArray::number(i % 1000) + " &#252 ok<br>";
    return body;
}

QVariant RunJs(TReportView &view, const QString &script) {
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 60000))
        qWarning("script timed out: %s", qPrintable(script));
    return result;
}

bool ShowAndWait(TReportView &view, const QByteArray &page, int timeoutMs = 60000) {
    view.ShowPage(page);
    return QTest::qWaitFor([&] { return view.IsIdle(); }, timeoutMs);
}
}  // namespace

class TestReportView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_view = std::make_unique<TReportView>();
        m_view->resize(800, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup() { m_view.reset(); }

    void showsLargePage_data() {
        QTest::addColumn<int>("megabytes");
        QTest::newRow("5 MB") << 5;
        QTest::newRow("20 MB") << 20;
    }
    void showsLargePage() {
        QFETCH(int, megabytes);
        const QByteArray page = PlainPage(ReportBody(megabytes << 20) + "LAST LINE");
        QSignalSpy shown(m_view.get(), &TReportView::PageShown);
        QVERIFY(ShowAndWait(*m_view, page, 180000));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(m_view->ShownPage().size(), page.size());
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.body.innerText.slice(-9)")).toString(),
                 QStringLiteral("LAST LINE"));
        // One character per body byte outside the markup: nothing merged or dropped.
        const int lines = page.count("<br>");
        QCOMPARE(
            RunJs(*m_view, QStringLiteral("document.body.innerText.split('\\n').length")).toInt(),
            lines + 1);
    }

    // NUL bytes and raw high bytes arrive as given; text after a NUL still shows.
    void showsNulAndHighBytes() {
        static constexpr char kBody[] = "A\0B \x80\xe9\xff\x01 end<br>after";
        const QByteArray body(kBody, sizeof kBody - 1);
        const QByteArray page = PlainPage(body);
        QVERIFY(ShowAndWait(*m_view, page));
        QCOMPARE(m_view->ShownPage(), page);
        const QString text = RunJs(*m_view, QStringLiteral("document.body.innerText")).toString();
        QCOMPARE(text, QString::fromUtf8("AB \u20ac\u00e9\u00ff\u0001 end\nafter"));
    }

    void firstPageShows() {
        QVERIFY(ShowAndWait(*m_view, PlainPage({})));
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.body.innerHTML")).toString(), QString());
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.styleSheets.length")).toInt(), 1);
    }

    void replacingDropsTypedText() {
        const QByteArray page =
            PlainPage("Technicians Name <input id=\"a\" size=\"40\"></br>Stored&nbspCodes<br>");
        QVERIFY(ShowAndWait(*m_view, page));
        RunJs(*m_view, QStringLiteral("document.getElementById('a').value = 'typed'"));
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.getElementById('a').value")).toString(),
                 QStringLiteral("typed"));
        QVERIFY(ShowAndWait(*m_view, page));
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.getElementById('a').value")).toString(),
                 QString());
    }

    // Pages faster than the view loads them: it never stalls and ends on the newest one.
    void burstEndsOnNewestPage() {
        const QByteArray big = ReportBody(1 << 20);
        QSignalSpy shown(m_view.get(), &TReportView::PageShown);
        for (int i = 0; i < 40; ++i) {
            m_view->ShowPage(
                PlainPage((i % 4 == 0 ? big : QByteArray()) + "page " + QByteArray::number(i)));
            QTest::qWait(i % 3 == 0 ? 30 : 0);
        }
        QVERIFY(QTest::qWaitFor([&] { return m_view->IsIdle(); }, 120000));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.body.innerText.slice(-7)")).toString(),
                 QStringLiteral("page 39"));
    }

    // The logo page's picture is a file:// URL; the served page may load it.
    void logoLoadsFromFile() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage logo(24, 16, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        QVERIFY(logo.save(dir.filePath(QStringLiteral("logo.bmp")), "BMP"));
        const QByteArray page = "<HTML><HEAD></HEAD><BODY><img src=\"file://" +
                                dir.path().toUtf8() + "/logo.bmp\" /></br></br>text</BODY></HTML>";
        QVERIFY(ShowAndWait(*m_view, page));
        QTRY_VERIFY_WITH_TIMEOUT(
            RunJs(*m_view, QStringLiteral("document.images[0].complete")).toBool(), 10000);
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.images[0].naturalWidth")).toInt(), 24);
        QCOMPARE(RunJs(*m_view, QStringLiteral("document.images[0].naturalHeight")).toInt(), 16);
    }

private:
    std::unique_ptr<TReportView> m_view;
};

SCRIVET_GUITEST_MAIN(TestReportView)
#include "tst_reportview.moc"
