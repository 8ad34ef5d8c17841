// SPDX-License-Identifier: MIT
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>

#include "AppTestMain.h"
#include "FormSteps.h"
#include "LogoFile.h"
#include "NoPorts.h"
#include "PageTemplate.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"
#include "WindowCloser.h"

namespace {

// Every device letter followed by a digit, by ";" and by itself.
QByteArray AllLettersJoined() {
    const QByteArray letters(
        "\x81\x82\x83\x84\x86\x88\x8c\x8d\x94\x98\x9d\xa0\xa1\xa2\xa3\xa5\xa9\xad\xb6\xb8"
        "\xc6\xc7\xd7\xdd\xe4\xea\xee");
    QByteArray bytes;
    for (int i = 0; i < letters.size(); ++i)
        bytes += letters.at(i) + QByteArray::number(i % 10) + letters.at(i) + ';' + letters.at(i) +
                 letters.at(i) + '\n';
    return bytes;
}

}  // namespace

// Each test feeds bytes to a real window and then asks the web page itself what it shows, so the
// checks cover the whole path from AppendPrintout to the rendered text. init and cleanup run
// around every data row, so no row sees another's report.
class TestReportFlow : public QObject {
    Q_OBJECT

    QVariant Evaluate(const QString &script) { return ::Evaluate(m_form->reportView(), script); }
    QString ShownText() { return BodyText(m_form->reportView()); }

    int ImageCount() { return Evaluate(QStringLiteral("document.images.length")).toInt(); }

    // Each chunk is an AppendPrintout call of its own, so where a row cuts its bytes is part of
    // the test.
    void Feed(const QByteArrayList &chunks) {
        for (const QByteArray &chunk : chunks)
            m_form->AppendPrintout(chunk);
    }

    std::unique_ptr<TForm1> m_form;

private Q_SLOTS:
    void init() {
        // A logo left behind would put the header and an image on the page, and the exact text and
        // zero image checks would fail.
        QFile::remove(LogoFile());
        m_form = std::make_unique<TForm1>(NoPorts());
        QVERIFY(ShowForm(*m_form, TTicks::ByTimer));
    }
    // Without this, init would build the next window before the assignment destroyed the old one.
    void cleanup() { m_form.reset(); }

    // The view shows what the device printed, also where a reference written without
    // its semicolon would have run into the next byte.
    void pageTextIsDeviceText_data() {
        // A "|" in a row's name marks the cut between two chunks.
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::newRow("stored codes") << QByteArrayList{"Sto-red Codes\r\n", "MIL Status OFF\r\n"};
        // The literal is split because a hex escape takes every hex digit that follows: "\x81f"
        // would be one escape.
        QTest::newRow("letter then digit") << QByteArrayList{
            "Pr\x81"
            "fung 1\x81"
            "2\r\n"};
        QTest::newRow("letter | digit") << QByteArrayList{"1\x81", "2\r\n"};
        // Here the last byte before the cut is the CR, so looking back one byte would not find the
        // letter.
        QTest::newRow("letter CR | digit") << QByteArrayList{"\xea\r", "5\r\n"};
        QTest::newRow("letter then semicolon") << QByteArrayList{"\x9d;\xa2;;"};
        // The report writes a space as "&nbsp" with no semicolon, so one printed by the device
        // could be swallowed as its end.
        QTest::newRow("space then semicolon") << QByteArrayList{"SOH ; 87% ;\r\n"};
        QTest::newRow("space | semicolon") << QByteArrayList{"SOH ", ";", " \r", "; 87"};
        QTest::newRow("space then digit") << QByteArrayList{"R = 4.52 m\xea\r\n"};
        // Taken as HTML, "&amp;" would show as a single "&" and the "<b>" tags would vanish.
        QTest::newRow("markup characters") << QByteArrayList{"P0420 <b>Cat</b> & &amp; O2&lt;\n"};
        QTest::newRow("every letter") << QByteArrayList{AllLettersJoined()};
    }
    void pageTextIsDeviceText() {
        QFETCH(QByteArrayList, chunks);
        Feed(chunks);
        // The expected text comes from the joined bytes, so "1\x81" | "2" must read the same as if
        // it had come uncut.
        QByteArray device = chunks.join();
        device.replace("Sto-red", "Stored");
        QCOMPARE(ShownText(), ExpectedPageText(device));
        QCOMPARE(ImageCount(), 0);
    }

    void logoPageAndClear() {
        TLogoFile logo;
        QVERIFY(logo.saved());
        // The start page never has the header, even with the file present.
        m_form = std::make_unique<TForm1>(NoPorts());
        m_form->show();
        QCOMPARE(ShownText(), QString());
        QCOMPARE(ImageCount(), 0);

        const QByteArrayList chunks{"Voltage  12.61 V\r\n\x81", "5 ;", "\r", ";\n"};
        Feed(chunks);
        const QString text = ShownText();
        QVERIFY2(text.contains(QStringLiteral("RX730 - Battery Test Result\n")), qPrintable(text));
        // The header stands above the device's text, so only the end of the page can be compared
        // exactly.
        QVERIFY2(text.endsWith(ExpectedPageText(chunks.join())), qPrintable(text));
        QCOMPARE(ImageCount(), 1);
        // document.images also counts a picture that failed to load, but its naturalWidth is 0; 4
        // proves the logo was decoded.
        QVERIFY(Evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt() == 4);

        m_form->ToolButton4Click();
        QCOMPARE(m_form->reportHtml(), QByteArray());
        QCOMPARE(ShownText(), QString());
        QCOMPARE(ImageCount(), 0);

        // An empty chunk is enough to bring the header back after a clear.
        m_form->AppendPrintout({});
        QVERIFY(ShownText().contains(QStringLiteral("RX730 - Battery Test Result\n")));
        QCOMPARE(ImageCount(), 1);
    }

    // A program folder whose name would end the attribute or cut the URL short: the logo
    // still shows, and nothing of the name becomes markup.
    void logoFromAnOddFolder_data() {
        QTest::addColumn<QString>("name");
        // The "/" in "</b>" also splits this name into two nested folders, which is why mkpath
        // creates it.
        QTest::newRow("quote and markup") << QStringLiteral("x\" onerror=\"x<b>bold</b>&amp;");
        // Unescaped in a URL, "#" would start the fragment, "?" the query and "%" an escape.
        QTest::newRow("URL characters") << QStringLiteral("50% #1 ?a=b");
        QTest::newRow("non-ASCII") << QStringLiteral("Werkstatt M\u00fcller");
    }
    void logoFromAnOddFolder() {
        QFETCH(QString, name);
        QTemporaryDir root;
        const QString folder = root.path() + u'/' + name + u'/';
        QVERIFY(QDir().mkpath(folder));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(folder + QStringLiteral("logo.bmp"), "BMP"));

        m_form->reportView()->SetLogoFile(folder + QStringLiteral("logo.bmp"));
        m_form->reportView()->ShowPage(ComposePage("Stored&nbspCodes<br>", folder));
        const QString text = ShownText();
        QVERIFY2(text.contains(QStringLiteral("RX730 - Battery Test Result\n")), qPrintable(text));
        QCOMPARE(ImageCount(), 1);
        QCOMPARE(Evaluate(QStringLiteral("document.images[0].naturalWidth")).toInt(), 4);
        QCOMPARE(Evaluate(QStringLiteral("document.querySelectorAll('b').length")).toInt(), 0);
        // The one attribute is the image's source; an onerror that broke out of the quotes would
        // make it two.
        QCOMPARE(Evaluate(QStringLiteral("document.images[0].attributes.length")).toInt(), 1);
    }

    void clearShowsEmptyPage() {
        Feed({"Stored Codes\r\n", "P0420\r\n"});
        // Makes sure there was text to clear, or the empty page below would prove nothing.
        QVERIFY(!ShownText().isEmpty());
        m_form->ToolButton4Click();
        QCOMPARE(m_form->reportHtml(), QByteArray());
        QCOMPARE(ShownText(), QString());
        // A cut letter and digit again, now as the start of a new report; the exact comparison
        // also shows that P0420 does not return.
        Feed({"\x81", "5"});
        QCOMPARE(ShownText(), ExpectedPageText("\x81"
                                               "5"));
    }

    // Emptiness is judged on the report's HTML, not on the device's bytes: CR LF and spaces leave
    // markup there, while bell and backspace leave nothing that counts.
    void print_data() {
        QTest::addColumn<QByteArray>("printout");
        QTest::addColumn<bool>("saysEmpty");
        QTest::newRow("CR LF only") << QByteArray("\r\n") << false;
        QTest::newRow("bell and backspace only") << QByteArray("\a\b\a") << true;
        QTest::newRow("nothing") << QByteArray() << true;
        QTest::newRow("spaces and CR") << QByteArray(" \r ") << false;
    }
    void print() {
        QFETCH(QByteArray, printout);
        QFETCH(bool, saysEmpty);
        m_form->AppendPrintout(printout);
        QVERIFY(WaitIdle(m_form->reportView()));

        // Close whatever window the click opens, the message box or the preview, so
        // that a modal one does not hold the test.
        QStringList boxTexts;
        int otherWindows = 0;
        // Must be running before the click, which may not return until its modal window closes.
        TWindowCloser closer(
            [&](QWidget *widget) {
                if (auto *box = qobject_cast<QMessageBox *>(widget);
                    box && box->objectName() == QLatin1String("ConfirmBox"))
                    boxTexts.append(box->text());
                else
                    ++otherWindows;
                return true;
            },
            50);
        m_form->ToolButton2Click();
        // Leaves time for a window that opens only after the click has returned.
        QTest::qWait(300);
        closer.Stop();

        // Comparing the whole list also fails if the box appears twice.
        if (saysEmpty)
            QCOMPARE(boxTexts, QStringList{QStringLiteral("Please check empty data.")});
        else
            QCOMPARE(boxTexts, QStringList());
        if (otherWindows)
            QVERIFY2(!saysEmpty, "a preview opened for an empty report");
    }
};

SCRIVET_APPTEST_MAIN(TestReportFlow)
#include "tst_reportflow.moc"
