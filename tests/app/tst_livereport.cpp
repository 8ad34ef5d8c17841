// SPDX-License-Identifier: MIT
// The window's report as the view shows it while it grows: random chunk sequences of a
// printout with every byte value, cut where a fragment's end is touched by the next one,
// with "Clear", the logo file coming and going and text typed into the fields in between.
// After every page the view's document is the one a fresh load of the same bytes makes.
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QWebEnginePage>

#include "AppTestMain.h"
#include "DeviceLetters.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "PageTemplate.h"
#include "Pages.h"
#include "Printouts.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

// A battery tester's printout, every byte value and a last line without its line end.
QByteArray EveryBytePrintout() {
    QByteArray printout = kBatteryPrintout +
                          "SOH ;  87% ; Pr\x81"
                          "fung 1\x81"
                          "2\r\r\n";
    for (int byte = 0; byte < 256; ++byte)
        printout.append(char(byte));
    return printout + QByteArray(1, '\0') + "after NUL\r\n   tail without line end \xea";
}

bool IsLetter(char byte) {
    return DeviceLetter(static_cast<unsigned char>(byte)) != 0;
}

// Where a cut leaves a reference open or a CR run split: inside runs of blanks, right
// after a device letter, before and after CR.
QList<qsizetype> NastyCuts(const QByteArray &printout) {
    QList<qsizetype> cuts;
    for (qsizetype i = 1; i < printout.size(); ++i) {
        const char before = printout.at(i - 1);
        if (before == ' ' || IsLetter(before) || before == '\r' || printout.at(i) == '\r')
            cuts.append(i);
    }
    return cuts;
}

}  // namespace

class TestLiveReport : public QObject {
    Q_OBJECT
    QString m_logo = LogoFile();

    void SetLogo(bool present) {
        if (!present) {
            QFile::remove(m_logo);
            return;
        }
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(m_logo, "BMP"));
    }

private Q_SLOTS:
    void cleanup() { QFile::remove(m_logo); }

    void sameAsFreshLoad_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("logo");
        QTest::newRow("logo page") << 11u << true;
        QTest::newRow("plain page") << 12u << false;
    }
    void sameAsFreshLoad() {
        QFETCH(quint32, seed);
        QFETCH(bool, logo);
        SetLogo(logo);
        TForm1 form(NoPorts());
        QVERIFY(ShowForm(form));
        TReportView fresh;
        fresh.resize(form.reportView()->size());
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        TReportView *view = form.reportView();
        QVERIFY(WaitIdle(view));

        QRandomGenerator random(seed);
        const QByteArray printout = EveryBytePrintout();
        const QList<qsizetype> cuts = NastyCuts(printout);
        // Bytes that join or end a reference left open at the end of the report.
        const QByteArrayList touching = {"",  "\r", "\r\r", "5",   ";", QByteArray(1, '\0'),
                                         "<", "&",  "12;",  "\r5", " ", "\r\n"};
        qsizetype read = 0;
        int inPlace = 0;
        int chunks = 0;
        for (int step = 0; step < 60; ++step) {
            const QWebEnginePage *before = view->page();
            const int roll = int(random.bounded(100));
            bool chunk = true;
            if (roll < 5) {
                form.ToolButton4Click();
                chunk = false;
            } else if (roll < 10) {
                SetLogo(!QFile::exists(m_logo));
                chunk = false;
            } else if (roll < 30) {
                form.AppendPrintout(touching.at(random.bounded(int(touching.size()))));
            } else {
                if (read >= printout.size())
                    read = 0;
                // To the next nasty cut, or a random length.
                qsizetype to = read + random.bounded(1, 60);
                if (random.bounded(2) == 0) {
                    const auto next = std::upper_bound(cuts.cbegin(), cuts.cend(), read);
                    if (next != cuts.cend())
                        to = *next;
                }
                form.AppendPrintout(printout.mid(read, to - read));
                read = to;
            }
            if (!chunk)
                continue;
            ++chunks;
            // Now and then the next chunk comes before this page is shown.
            if (random.bounded(4) == 0)
                continue;
            QVERIFY(WaitIdle(view));
            inPlace += view->page() == before ? 1 : 0;
            const QByteArray page =
                (QFile::exists(m_logo) ? LogoHead(QFile::encodeName(ProgramFolder()))
                                       : kPlainHead) +
                form.reportHtml() + kFoot;
            QCOMPARE(view->ShownPage(), page);
            fresh.LoadPage(page);
            QVERIFY(WaitIdle(&fresh));
            QCOMPARE(PageDocument(view), PageDocument(&fresh));
            // Typed into the fields now, gone with the next chunk.
            if (random.bounded(3) == 0)
                Evaluate(view, QStringLiteral("for (const f of document.querySelectorAll("
                                              "'input')) f.value = 'typed'"));
        }
        QVERIFY2(inPlace * 3 >= chunks,
                 qPrintable(QStringLiteral("%1 of %2 in place").arg(inPlace).arg(chunks)));
    }
};

SCRIVET_APPTEST_MAIN(TestLiveReport)
#include "tst_livereport.moc"
