// SPDX-License-Identifier: MIT
// A logo whose header claims a picture too large to decode shows as a broken one: the
// header without the picture, in the memory and time a small logo takes, also in the
// print preview. A photo-sized logo still shows.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "AppTestMain.h"
#include "BmpHeader.h"
#include "BoxCatcher.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "OwnHome.h"
#include "PageTemplate.h"
#include "PdfText.h"
#include "PrintPreview.h"
#include "ReportView.h"
#include "SaveAnswers.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

const QByteArray kPrintout = "Stored Codes\r\nP0420 Catalyst below threshold\r\n";

// logo.bmp of a 24-bit picture of width x height: its 54 bytes of headers and, unless
// headerOnly, its rows of pixels.
bool WriteLogo(int width, int height, bool headerOnly) {
    const qint64 row = (qint64(width) * 3 + 3) / 4 * 4;
    const QByteArray head = BmpHeader(width, height, 24, 40, quint32(row * height));
    QFile file(LogoFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        return false;
    if (headerOnly)
        return true;
    // Stripes of two blues, so that the picture is not one colour.
    QByteArray pixels(row, '\0');
    for (qint64 x = 0; x + 2 < row; x += 3)
        pixels[x] = (x / 300) % 2 ? char(0xc0) : char(0x40);
    for (int y = 0; y < height; ++y) {
        if (file.write(pixels) != pixels.size())
            return false;
    }
    return true;
}

// The largest peak resident size in kB ("VmHWM") of this process, and of the browser's
// processes, which it starts.
struct TPeaks {
    qint64 program = 0;
    qint64 browser = 0;
    int browserProcesses = 0;
};

qint64 StatusValue(const QString &pid, const QByteArray &key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key + ':')))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

qint64 ParentOf(const QString &pid) {
    return StatusValue(pid, "PPid");
}

TPeaks Peaks() {
    const qint64 self = QCoreApplication::applicationPid();
    TPeaks peaks;
    peaks.program = StatusValue(QStringLiteral("self"), "VmHWM");
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        // A descendant: the zygote's renderers are our grandchildren.
        qint64 up = ParentOf(pid);
        for (int depth = 0; depth < 4 && up > 1 && up != self; ++depth)
            up = ParentOf(QString::number(up));
        if (up == self) {
            peaks.browser = qMax(peaks.browser, StatusValue(pid, "VmHWM"));
            ++peaks.browserProcesses;
        }
    }
    return peaks;
}

QString Describe(qint64 took, const TPeaks &peaks) {
    return QStringLiteral(
               "preview with its pages after %1 ms; peak memory: program %2 MB, "
               "largest of %3 browser processes %4 MB")
        .arg(took)
        .arg(peaks.program / 1024)
        .arg(peaks.browserProcesses)
        .arg(peaks.browser / 1024);
}

}  // namespace

class TestLogoBound : public QObject {
    Q_OBJECT

    QVariant Evaluate(const QString &script) { return ::Evaluate(m_form->reportView(), script); }

    // Shows a printout with the logo present, then opens the preview; returns how long the
    // preview took to show its pages and how many it showed.
    QPair<qint64, int> ShowAndPreview() {
        m_form = std::make_unique<TForm1>(NoPorts());
        if (!ShowForm(*m_form, TTicks::ByTimer))
            return {-1, 0};
        m_form->AppendPrintout(kPrintout);
        if (!WaitIdle(m_form->reportView(), 120000))
            return {-1, 0};
        // The picture has come, or failed to.
        if (!QTest::qWaitFor(
                [this] {
                    return Evaluate(QStringLiteral("document.images.length === 1 && "
                                                   "document.images[0].complete"))
                        .toBool();
                },
                120000))
            return {-1, 0};
        int pages = 0;
        QElapsedTimer clock;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
            // Past two minutes the preview is closed even without pages.
            if (pages > 0 || clock.elapsed() > 120000)
                preview->reject();
        });
        driver.start(20);
        clock.start();
        m_form->ToolButton2Click();
        return {clock.elapsed(), pages};
    }

    std::unique_ptr<TForm1> m_form;
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase() { QVERIFY(UseOwnHome(m_home)); }
    void cleanup() {
        m_form.reset();
        QFile::remove(LogoFile());
    }

    // A 54-byte file that claims 20000 x 20000 pixels (1.6 GB decoded): the header shows
    // without the picture, and memory and the preview stay as with a small logo. Before,
    // the program grew by about 5 GB and the preview took two minutes to show no page.
    void oversizedHeaderIsBroken() {
        QVERIFY(WriteLogo(20000, 20000, true));
        const auto [took, pages] = ShowAndPreview();
        QVERIFY(took >= 0);
        QVERIFY2(
            BodyText(m_form->reportView()).contains(QStringLiteral("RX730 - Battery Test Result")),
            qPrintable(BodyText(m_form->reportView())));
        QCOMPARE(Evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 0);
        QCOMPARE(pages, 1);

        // Ctrl+S saves at once too.
        QTemporaryDir target;
        const QString path = target.filePath(QStringLiteral("AB12.pdf"));
        TSaveAnswers user({path}, {});
        TBoxCatcher boxes;
        QElapsedTimer clock;
        clock.start();
        m_form->SavePdfClick();
        const qint64 saved = clock.elapsed();
        QCOMPARE(boxes.Texts, QStringList());
        QVERIFY2(PdfText(path).contains(QStringLiteral("P0420 Catalyst below threshold")),
                 qPrintable(PdfText(path)));

        const TPeaks peaks = Peaks();
        qInfo("%s; saved after %lld ms", qPrintable(Describe(took, peaks)), saved);
        // Here the preview shows its page and the save is done within half a second each,
        // against two minutes before; the program peaks at about 250 MB and the browser's
        // processes at about 80 MB, against 6.4 GB before.
        QVERIFY2(took < 20000, qPrintable(QString::number(took)));
        QVERIFY2(saved < 20000, qPrintable(QString::number(saved)));
        QVERIFY2(peaks.program < 1024 * 1024, qPrintable(QString::number(peaks.program)));
        QVERIFY2(peaks.browser < 1024 * 1024, qPrintable(QString::number(peaks.browser)));
    }

    // A 6000 x 4000 photo (72 MB, 96 MB decoded) still shows and prints.
    void photoShows() {
        QVERIFY(WriteLogo(6000, 4000, false));
        const auto [took, pages] = ShowAndPreview();
        QVERIFY(took >= 0);
        QCOMPARE(Evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 6000);
        QCOMPARE(Evaluate(QStringLiteral("document.images[0].naturalHeight")).toInt(), 4000);
        const TPeaks peaks = Peaks();
        qInfo("%s", qPrintable(Describe(took, peaks)));
        QVERIFY(pages >= 1);
    }
};

SCRIVET_APPTEST_MAIN(TestLogoBound)
#include "tst_logobound.moc"
