// SPDX-License-Identifier: MIT
// The dialog "Earlier Printouts" and the earlier printout's window, through the real
// window and a folder of real files, some of them bad: the rows newest first, the
// newest chosen, the filter, Enter and a double click, a file that cannot be opened, and
// the page the window shows, the same as the live page of the same bytes.
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>
#include <utime.h>
#include <algorithm>
#include <atomic>
#include <memory>

#include "AppTestMain.h"
#include "BoxCatcher.h"
#include "CaptureFolder.h"
#include "EarlierPrintouts.h"
#include "FindBar.h"
#include "FormSteps.h"
#include "IndexIdle.h"
#include "NoPorts.h"
#include "OpenChosen.h"
#include "PageMenu.h"
#include "PrintoutWindow.h"
#include "Printouts.h"
#include "ReportCapture.h"
#include "ReportView.h"
#include "SaveAnswers.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

const QDateTime kLongAgo(QDate(2026, 1, 1), QTime(12, 0));

// A scan tool's report: the same header every time, the vehicle only in line 4, the codes
// in padded columns after lines of live data, "Sto-red" as the device misspells it.
QByteArray ScanReport(const QByteArray &vin, int liveLines, const QByteArray &codes) {
    QByteArray report =
        "================================\r\n"
        "          SCAN REPORT\r\n"
        "================================\r\n"
        "VIN: " +
        vin +
        "\r\n"
        "Tool: SCAN-9 v2.1\r\n"
        "--------------------------------\r\n";
    for (int i = 0; i < liveLines; ++i)
        report += "Live data " + QByteArray::number(i) + "\r\n";
    return report + "Sto-red codes:\r\n" + codes;
}
// The codes 70 KB down.
const QByteArray kScanA = ScanReport("WVWZZZ1KZ8W000001", 5000,
                                     "P0420  Catalyst Below Threshold\r\n"
                                     "P0136\tO2 Sensor Circuit B1S2\r\n");
const QByteArray kScanB = ScanReport("WVWZZZ1KZ8W000002", 10,
                                     "P0171  System Too Lean\r\n"
                                     "P0420  Catalyst Below Threshold\r\n");
// A receipt printer's: ESC commands for bold and size, a byte of the C1 range, a cut at
// the end.
const QByteArray kReceipt = QByteArrayLiteral(
    "\x1b@\x1b!\x00\x1b"
    "E\x01Zebra Motors\x9b Ltd\x1b"
    "E\x00\r\n\x1b!\x10Receipt 0042\r\nTotal: 120.00\r\n\x1dV\x00");

QStringList Rows(const QTreeWidget *list, bool shownOnly = false) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        if (!shownOnly || !item->isHidden())
            rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}

// The page menu as a right click below the text opens it; null when none opened.
QMenu *OpenPageMenu(TReportView *view) {
    return OpenPageMenu(view, QPoint(300, view->height() - 40));
}

// The page menu's items as "text|shortcut".
QStringList PageMenu(TReportView *view) {
    QMenu *menu = OpenPageMenu(view);
    if (!menu)
        return {QStringLiteral("no menu")};
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            items << action->text() + u'|' + action->shortcut().toString();
    }
    menu->close();
    (void)QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
    return items;
}

QString Counts(const QList<int> &counts) {
    QStringList texts;
    for (const int count : counts)
        texts << QString::number(count);
    return texts.join(u' ');
}

QList<TPrintoutWindow *> EarlierWindows() {
    QList<TPrintoutWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<TPrintoutWindow *>(widget))
            windows << window;
    }
    return windows;
}

}  // namespace

class TestEarlierPrintouts : public QObject {
    Q_OBJECT
    QTemporaryDir m_data;
    QString m_folder;
    std::unique_ptr<TForm1> m_form;

    QString Put(const QString &name, const QByteArray &bytes,
                const QDateTime &written = QDateTime::currentDateTime()) {
        const QString path = m_folder + u'/' + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        file.flush();
        file.setFileTime(written, QFileDevice::FileModificationTime);
        return path;
    }

    void PutVehicles() {
        Put(QStringLiteral("2026-12-29 10.00.00.prn"), kScanA);
        Put(QStringLiteral("2026-12-29 11.00.00.prn"), kScanB);
        Put(QStringLiteral("2026-12-29 09.00.00.prn"), kReceipt);
    }

    // Makes the row of when current (added to the chosen ones with add); false when none.
    static bool Choose(TEarlierPrintouts *dialog, const QString &when, bool add = false) {
        QTreeWidget *list = dialog->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->text(0) == when && !item->isHidden()) {
                list->setCurrentItem(
                    item, 0,
                    add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
                return true;
            }
        }
        return false;
    }

    // The dialog as Ctrl+O in the main window opens it.
    TEarlierPrintouts *OpenDialog() {
        m_form->activateWindow();
        if (!QTest::qWaitForWindowActive(m_form.get()))
            return nullptr;
        QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier);
        TEarlierPrintouts *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                dialog = m_form->findChild<TEarlierPrintouts *>();
                return dialog && dialog->isVisible();
            },
            5000);
        return dialog && QTest::qWaitForWindowActive(dialog) &&
                       QTest::qWaitFor([dialog] { return dialog->Settled(); })
                   ? dialog
                   : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        // The dates of the list as a desktop in the UK writes them.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
        m_folder = PrintoutsFolder();
    }
    void init() {
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
        Put(QStringLiteral("2026-12-30 09.00.00.prn"), kBatteryPrintout);
        Put(QStringLiteral("2026-12-31 08.15.02.prn"), "Stored Codes\r\nP0420\r\n");
        Put(QStringLiteral("2026-12-31 08.15.02 (2).prn"), "second of that second");
        Put(QStringLiteral("notes.prn"), "a note of someone else's\n", kLongAgo);
        Put(QStringLiteral("empty.prn"), "", kLongAgo.addDays(-1));
        Put(QStringLiteral("readme.txt"), "not a printout");
        QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/2026-12-31 09.00.00.prn")));
        QVERIFY(QFile::link(m_folder + QStringLiteral("/notes.prn"),
                            m_folder + QStringLiteral("/2026-12-31 10.00.00.prn")));
        // Of ours and old: the window's start removes it.
        const QString old = Put(QStringLiteral("2026-01-02 12.00.00.prn"), "old", kLongAgo);
        TWindowWiring hw = NoPorts();
        hw.PrintoutsFolder = m_folder;
        m_form = std::make_unique<TForm1>(std::move(hw));
        QVERIFY(IndexIdle(*m_form));
        QVERIFY(!QFile::exists(old));
        QVERIFY(ShowForm(*m_form));
    }
    void cleanup() {
        qDeleteAll(EarlierWindows());
        m_form.reset();
    }

    void listsNewestFirstAndOpens() {
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Earlier Printouts"));
        QCOMPARE(Rows(dialog->List()),
                 (QStringList{
                     // A link's own size.
                     QStringLiteral("31/12/2026 10:00:00|%1 bytes|(it is a symbolic link)")
                         .arg(QFile::encodeName(m_folder + QStringLiteral("/notes.prn")).size()),
                     QStringLiteral("31/12/2026 08:15:02|21 bytes|second of that second"),
                     QStringLiteral("31/12/2026 08:15:02|21 bytes|Stored Codes"),
                     QStringLiteral("30/12/2026 09:00:00|%1 bytes|BATTERY TEST REPORT")
                         .arg(kBatteryPrintout.size()),
                     QStringLiteral("01/01/2026 12:00:00|25 bytes|a note of someone else's"),
                     QStringLiteral("31/12/2025 12:00:00|0 bytes|"),
                 }));
        // The newest is chosen: a link, which is never followed.
        QCOMPARE(dialog->List()->currentItem(), dialog->List()->topLevelItem(0));
        // The window system hands the activation over a moment later.
        QTRY_VERIFY(dialog->Filter()->hasFocus());
        // The arrows choose in the list from the field.
        QTest::keyClick(dialog->Filter(), Qt::Key_Down);
        QCOMPARE(dialog->List()->currentItem(), dialog->List()->topLevelItem(1));
        QTest::keyClick(dialog->Filter(), Qt::Key_Up);
        QCOMPARE(dialog->List()->currentItem(), dialog->List()->topLevelItem(0));
        QTest::keyClick(dialog->Filter(), Qt::Key_Return);
        QCOMPARE(
            dialog->Message()->text(),
            QStringLiteral("2026-12-31 10.00.00.prn cannot be opened: it is a symbolic link."));
        QVERIFY(dialog->Message()->isVisible());
        QVERIFY(EarlierWindows().isEmpty());
        QVERIFY(dialog->isVisible());

        // Another row chosen: the word about the link goes.
        QTest::keyClick(dialog->Filter(), Qt::Key_Down);
        QVERIFY(dialog->Message()->isHidden());

        // By a device letter, in any case; Enter in the field opens the one row left.
        QTest::keyClicks(dialog->Filter(), QStringLiteral("JÜRGEN"));
        QTRY_VERIFY(dialog->Settled());
        QCOMPARE(Rows(dialog->List(), true).size(), 1);
        QCOMPARE(dialog->List()->currentItem()->text(0), QStringLiteral("30/12/2026 09:00:00"));
        // The dialog goes once the index has read the printout.
        const QPointer<TEarlierPrintouts> going = dialog;
        QTest::keyClick(dialog->Filter(), Qt::Key_Return);
        QTRY_VERIFY(!going || !going->isVisible());
        QCOMPARE(EarlierWindows().size(), 1);
        TPrintoutWindow *earlier = EarlierWindows().first();
        QCOMPARE(earlier->windowTitle(),
                 QStringLiteral("30/12/2026 09:00:00 - Earlier Printout - Scrivet"));
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        QCOMPARE(BodyText(earlier->reportView()), ExpectedPageText(kBatteryPrintout));

        // The live page of the same bytes is the same page.
        m_form->AppendPrintout(kBatteryPrintout);
        QVERIFY(WaitIdle(m_form->reportView()));
        QCOMPARE(earlier->reportView()->ShownPage(), m_form->reportView()->ShownPage());

        // Closing it changes nothing on disk.
        const QStringList before = QDir(m_folder).entryList(QDir::AllEntries | QDir::System);
        earlier->close();
        QTRY_VERIFY(EarlierWindows().isEmpty());
        QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::System), before);
    }

    void filterNarrows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("dates");
        const QString link = QStringLiteral("31/12/2026 10:00:00");
        const QString codes = QStringLiteral("31/12/2026 08:15:02");
        const QString battery = QStringLiteral("30/12/2026 09:00:00");
        const QString scanA = QStringLiteral("29/12/2026 10:00:00");
        const QString scanB = QStringLiteral("29/12/2026 11:00:00");
        QTest::newRow("none") << QString()
                              << QStringList{link,
                                             codes,
                                             codes,
                                             battery,
                                             scanB,
                                             scanA,
                                             QStringLiteral("29/12/2026 09:00:00"),
                                             QStringLiteral("01/01/2026 12:00:00"),
                                             QStringLiteral("31/12/2025 12:00:00")};
        QTest::newRow("later line") << QStringLiteral("p0420") << QStringList{codes, scanB, scanA};
        QTest::newRow("blanks and markup")
            << QStringLiteral("<RECHARGE> & RETEST") << QStringList{battery};
        // A blank typed for the padding of a column; words in any order.
        QTest::newRow("one blank for two")
            << QStringLiteral("P0420 Catalyst") << QStringList{scanB, scanA};
        QTest::newRow("two codes of one printout")
            << QStringLiteral("P0420 P0136") << QStringList{scanA};
        QTest::newRow("blanks around")
            << QStringLiteral("  p0136\u00a0 \tp0420 ") << QStringList{scanA};
        // As the page shows it: the device's "Sto-red" repaired.
        QTest::newRow("as the page shows")
            << QStringLiteral("stored codes:") << QStringList{scanB, scanA};
        QTest::newRow("a date of the name")
            << QStringLiteral("2026-12-31") << QStringList{link, codes, codes};
        QTest::newRow("a date as shown")
            << QStringLiteral("29/12/2026 scan") << QStringList{scanB, scanA};
        QTest::newRow("nothing") << QStringLiteral("no such text") << QStringList();
    }
    void filterNarrows() {
        QFETCH(QString, text);
        QFETCH(QStringList, dates);
        PutVehicles();
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->Filter()->setText(text);
        QTRY_VERIFY(dialog->Settled());
        QStringList shown;
        for (const QString &row : Rows(dialog->List(), true))
            shown << row.section(u'|', 0, 0);
        QCOMPARE(shown, dates);
        auto *open = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
        QCOMPARE(open->isEnabled(), !dates.isEmpty());
        if (!dates.isEmpty())
            QVERIFY(!dialog->List()->currentItem()->isHidden());
    }

    // Gone since the dialog listed it: said why, nothing opens; a double click opens.
    void missingFileThenDoubleClick() {
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QTreeWidget *list = dialog->List();
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/2026-12-31 08.15.02 (2).prn")));
        const auto doubleClick = [list](int row) {
            const QRect rect = list->visualItemRect(list->topLevelItem(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        };
        doubleClick(1);
        // The index reads it, and answers why not.
        QTRY_COMPARE(dialog->Message()->text(),
                     QStringLiteral("2026-12-31 08.15.02 (2).prn cannot be "
                                    "opened: No such file or directory."));
        QVERIFY(EarlierWindows().isEmpty());
        doubleClick(2);
        QTRY_COMPARE(EarlierWindows().size(), 1);
        QCOMPARE(EarlierWindows().first()->windowTitle(),
                 QStringLiteral("31/12/2026 08:15:02 - Earlier Printout - Scrivet"));
        QCOMPARE(BodyText(EarlierWindows().first()->reportView()),
                 ExpectedPageText("Stored Codes\r\nP0420\r\n"));
    }

    // The item beside "Save as PDF..." in the main window's page menu; the earlier
    // printout's window has the rest of the menu and its keys.
    void pageMenuAndKeys() {
        const QStringList menu = PageMenu(m_form->reportView());
        QCOMPARE(
            menu.mid(menu.size() - 3),
            (QStringList{QStringLiteral("Print...|Ctrl+P"), QStringLiteral("Save as PDF...|Ctrl+S"),
                         QStringLiteral("Earlier Printouts...|Ctrl+O")}));
        QMenu *pageMenu = OpenPageMenu(m_form->reportView());
        QVERIFY(pageMenu);
        pageMenu->actions().last()->trigger();
        pageMenu->close();
        QTRY_VERIFY(m_form->findChild<TEarlierPrintouts *>());
        TEarlierPrintouts *dialog = m_form->findChild<TEarlierPrintouts *>();
        QTRY_VERIFY(dialog->isActiveWindow());
        // The rows come from the index's thread.
        QTRY_VERIFY(dialog->Settled());
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(2));
        TPrintoutWindow *earlier = OpenChosenAndWait(dialog);
        QVERIFY(earlier);
        // Without a window manager a new window is not made active by itself.
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        earlier->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(earlier));
        QCOMPARE(BodyText(earlier->reportView()), ExpectedPageText("Stored Codes\r\nP0420\r\n"));
        QCOMPARE(PageMenu(earlier->reportView()), menu);

        QTest::keyClick(earlier, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(earlier->findBar()->isVisible());
        QTest::keyClicks(earlier->findBar()->Field(), QStringLiteral("p04"));
        QTRY_COMPARE(earlier->findBar()->CountText(), QStringLiteral("1 of 1"));
        QTest::keyClick(earlier, Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE(earlier->zoomLabel()->text(), QStringLiteral("110 %"));
        QVERIFY(earlier->zoomLabel()->isVisible());
        QCOMPARE(m_form->reportView()->ZoomPercent(), 100);
    }

    // A printout longer than a page holds (20 MiB) opens, at its end, in parts cut at line
    // ends; Ctrl+Page Up goes back part by part to its first, whose first line it shows;
    // opened from the filter by a word only its first part has, it opens at that part.
    void longPrintoutOpensInParts() {
        QByteArray bytes = "FIRSTPARTWORD only here\r\n";
        for (int i = 0; bytes.size() < 20 * 1024 * 1024; ++i)
            bytes += "Line " + QByteArray::number(i) + "  R = 4.52 mOhm  SOH 87%\r\n";
        bytes += "THE END\r\n";
        Put(QStringLiteral("2026-12-31 23.00.00.prn"), bytes);
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(Choose(dialog, QStringLiteral("31/12/2026 23:00:00")));
        QCOMPARE(dialog->List()->currentItem()->text(1), QStringLiteral("20.1 MiB"));
        QElapsedTimer clock;
        clock.start();
        TPrintoutWindow *earlier = OpenChosenAndWait(dialog);
        QVERIFY(earlier);
        QVERIFY(WaitIdle(earlier->reportView(), 60000));
        qInfo("opened in %lld ms", clock.elapsed());
        QVERIFY(earlier->PartCount() >= 13);
        QCOMPARE(earlier->Part(), earlier->PartCount() - 1);
        QVERIFY(BodyText(earlier->reportView()).endsWith(ExpectedPageText("THE END\r\n")));
        QVERIFY(!earlier->reportView()->HasFailed());
        QVERIFY(
            PageMenu(earlier->reportView()).contains(QStringLiteral("Previous Part|Ctrl+PgUp")));
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        earlier->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(earlier));
        while (earlier->Part() > 0) {
            const int part = earlier->Part();
            QTest::keyClick(earlier, Qt::Key_PageUp, Qt::ControlModifier);
            QCOMPARE(earlier->Part(), part - 1);
            QVERIFY(WaitIdle(earlier->reportView(), 60000));
            // Every part starts at a line's start.
            QVERIFY(BodyText(earlier->reportView())
                        .startsWith(part == 1 ? QStringLiteral("FIRSTPARTWORD")
                                              : QStringLiteral("Line")));
        }
        QVERIFY(!earlier->PreviousPartAction()->isEnabled());
        QTest::keyClick(earlier, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(earlier->Part(), 1);
        earlier->close();
        QTRY_VERIFY(EarlierWindows().isEmpty());

        dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->Filter()->setText(QStringLiteral("firstpartword"));
        QTRY_COMPARE(Rows(dialog->List(), true).size(), 1);
        earlier = OpenChosenAndWait(dialog);
        QVERIFY(earlier);
        QCOMPARE(earlier->Part(), 0);
        QTRY_COMPARE(earlier->findBar()->CountText(), QStringLiteral("1 of 1"));

        // Chosen so again while its window shows another part: the window comes to the
        // front at the part that has the word.
        earlier->ShowPart(earlier->PartCount() - 1);
        QVERIFY(WaitIdle(earlier->reportView(), 60000));
        dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->Filter()->setText(QStringLiteral("firstpartword"));
        QTRY_COMPARE(Rows(dialog->List(), true).size(), 1);
        QCOMPARE(dialog->OpenChosen(), earlier);
        QTRY_COMPARE_WITH_TIMEOUT(earlier->Part(), 0, 30000);
        QCOMPARE(EarlierWindows().size(), 1);
    }

    // A printout that leaves the report empty has nothing to print, as on the live page.
    void blankPrintout() {
        TPrintoutWindow earlier(QStringLiteral("blank"), "\r\r\r");
        earlier.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlier));
        TBoxCatcher boxes;
        earlier.Print();
        earlier.SavePdf();
        QTRY_COMPARE(boxes.Texts, (QStringList{QStringLiteral("Please check empty data."),
                                               QStringLiteral("Please check empty data.")}));
    }

    void emptyFolder() {
        QDir(m_folder).removeRecursively();
        TPrintoutsIndex index(m_folder);
        TEarlierPrintouts dialog(&index);
        QTRY_VERIFY(dialog.Settled());
        QCOMPARE(dialog.List()->topLevelItemCount(), 0);
        QCOMPARE(dialog.Message()->text(), QStringLiteral("No printouts have been saved yet."));
        QVERIFY(
            !dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->isEnabled());
        QVERIFY(!dialog.OpenChosen());
    }

    // Every row tells its printout from the others: not by the header every printout of
    // a device starts with, nor by a rule, nor with a receipt printer's commands as boxes.
    void rowsTellPrintoutsApart() {
        PutVehicles();
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QStringList lines;
        for (const QString &row : Rows(dialog->List()))
            lines << row.section(u'|', 0, 0) + u'|' + row.section(u'|', 2);
        for (const char *expected :
             {"29/12/2026 11:00:00|VIN: WVWZZZ1KZ8W000002",
              "29/12/2026 10:00:00|VIN: WVWZZZ1KZ8W000001",
              // 0x9b is no control on the page: windows-1252's single right angle quote.
              "29/12/2026 09:00:00|Zebra Motors\u203a Ltd",
              "30/12/2026 09:00:00|BATTERY TEST REPORT"})
            QVERIFY2(lines.contains(QString::fromUtf8(expected)), qPrintable(lines.join(u'\n')));
        for (const QString &line : std::as_const(lines)) {
            QVERIFY2(
                std::all_of(line.cbegin(), line.cend(),
                            [](QChar c) { return c >= u' ' && c != u'\ufffd' && c != u'\u25af'; }),
                qPrintable(line));
        }
    }

    // Opened from the filter: the find bar holds its words (the first one where they are
    // not next to each other), and the first match, far down, is in view and marked.
    void openedFromTheFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("next to each other")
            << QStringLiteral("P0420 Catalyst") << QStringLiteral("P0420 Catalyst");
        QTest::newRow("blanks between")
            << QStringLiteral(" catalyst   below ") << QStringLiteral("catalyst below");
        QTest::newRow("apart") << QStringLiteral("p0136 P0420") << QStringLiteral("p0136");
        QTest::newRow("a word of the date first")
            << QStringLiteral("29/12/2026 p0136") << QStringLiteral("p0136");
    }
    void openedFromTheFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        PutVehicles();
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->Filter()->setText(typed);
        QTRY_VERIFY(dialog->Settled());
        QVERIFY(Choose(dialog, QStringLiteral("29/12/2026 10:00:00")));
        QTest::keyClick(dialog->Filter(), Qt::Key_Return);
        QTRY_COMPARE(EarlierWindows().size(), 1);
        TPrintoutWindow *earlier = EarlierWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        QTRY_VERIFY(earlier->findBar()->isVisible());
        QCOMPARE(earlier->findBar()->Field()->text(), found);
        QTRY_COMPARE(earlier->findBar()->CountText(), QStringLiteral("1 of 1"));
        const QString currentInView = QStringLiteral(
            "(() => { const mark = document.querySelector('div.current');"
            " if (!mark) return false; const box = mark.getBoundingClientRect();"
            " return box.top >= 0 && box.bottom <= innerHeight; })()");
        QTRY_VERIFY2(Evaluate(earlier->reportView(), currentInView).toBool(),
                     qPrintable(Evaluate(earlier->reportView(),
                                         QStringLiteral("JSON.stringify([scrollY, innerHeight, "
                                                        "document.querySelector('div.current') && "
                                                        "document.querySelector('div.current')"
                                                        ".getBoundingClientRect().top])"))
                                    .toString()));
        QVERIFY(Evaluate(earlier->reportView(), QStringLiteral("scrollY")).toInt() > 10000);
    }

    // Its title, its PDF named by its own time, Ctrl+O in it, one window per printout,
    // Ctrl+W.
    void windowOfItsOwn() {
        PutVehicles();
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QVERIFY(Choose(dialog, QStringLiteral("29/12/2026 11:00:00")));
        TPrintoutWindow *earlier = OpenChosenAndWait(dialog);
        QVERIFY(earlier);
        QCOMPARE(earlier->windowTitle(),
                 QStringLiteral("29/12/2026 11:00:00 - Earlier Printout - Scrivet"));
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        QVERIFY(WaitIdle(earlier->reportView()));
        // The main window takes the activation back when the dialog over it goes.
        const auto activate = [](QWidget *window) {
            QTest::qWait(200);
            return QTest::qWaitFor(
                [window] { return window->activateWindow(), window->isActiveWindow(); }, 10000);
        };
        QVERIFY(activate(earlier));
        {
            TSaveAnswers answers({QString()}, {});
            QTest::keyClick(earlier, Qt::Key_S, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(answers.Finished(), 30000);
            QCOMPARE(answers.Offered, QStringList{QStringLiteral("Scrivet 2026-12-29 1100.pdf")});
        }

        QVERIFY(activate(earlier));
        QTest::keyClick(earlier, Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY((dialog = m_form->findChild<TEarlierPrintouts *>()) && dialog->isVisible());
        QTRY_VERIFY(dialog->Settled());
        QVERIFY(Choose(dialog, QStringLiteral("29/12/2026 11:00:00")));
        QCOMPARE(dialog->OpenChosen(), earlier);
        QCOMPARE(EarlierWindows().size(), 1);
        QVERIFY(!dialog->isVisible());

        QVERIFY(activate(earlier));
        QTest::keyClick(earlier->reportView()->focusProxy(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(EarlierWindows().isEmpty());
    }

    // A printout that comes while the list is open shows in it, one deleted goes; the
    // chosen row stays chosen.
    void listFollowsTheFolder() {
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QTreeWidget *list = dialog->List();
        const int before = list->topLevelItemCount();
        QVERIFY(Choose(dialog, QStringLiteral("30/12/2026 09:00:00")));
        Put(QStringLiteral("2026-12-31 23.00.00.prn"), "Arrived meanwhile\r\n");
        QTRY_COMPARE(list->topLevelItemCount(), before + 1);
        QTRY_COMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Arrived meanwhile"));
        QVERIFY(QFile::remove(m_folder + QStringLiteral("/2026-12-31 08.15.02.prn")));
        QTRY_COMPARE(list->topLevelItemCount(), before);
        QVERIFY(!Rows(list).join(u'\n').contains(QStringLiteral("Stored Codes")));
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("30/12/2026 09:00:00"));
    }

    // Delete (the key or the button) asks first, naming the printouts, and deletes on Yes.
    void deleteAsks_data() {
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("yes");
        QTest::newRow("key, yes") << true << true;
        QTest::newRow("button, no") << false << false;
        QTest::newRow("button, yes") << false << true;
    }
    void deleteAsks() {
        QFETCH(bool, key);
        QFETCH(bool, yes);
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QTreeWidget *list = dialog->List();
        const int before = list->topLevelItemCount();
        QVERIFY(Choose(dialog, QStringLiteral("30/12/2026 09:00:00")));
        QVERIFY(Choose(dialog, QStringLiteral("01/01/2026 12:00:00"), true));
        QStringList asked;
        QTimer answer;
        connect(&answer, &QTimer::timeout, &answer, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("DeleteBox"))
                return;
            asked << box->windowTitle() + u'|' + box->text();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        answer.start(20);
        if (key) {
            list->setFocus();
            QTRY_VERIFY(list->hasFocus());
            QTest::keyClick(list, Qt::Key_Delete);
        } else {
            QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
        }
        QCOMPARE(asked,
                 QStringList{QStringLiteral("Confirm|Delete these 2 printouts?\n\n"
                                            "30/12/2026 09:00:00  BATTERY TEST REPORT\n"
                                            "01/01/2026 12:00:00  a note of someone else's")});
        QTRY_VERIFY(dialog->Settled());
        QCOMPARE(QFile::exists(m_folder + QStringLiteral("/2026-12-30 09.00.00.prn")), !yes);
        QCOMPARE(QFile::exists(m_folder + QStringLiteral("/notes.prn")), !yes);
        QCOMPARE(list->topLevelItemCount(), before - (yes ? 2 : 0));
    }

    // The printout being captured now is not deleted, and the list says why.
    void currentPrintoutStays() {
        m_form->Capture->Append("Live now\r\n");
        // The writer's thread makes the file.
        QTRY_VERIFY(!m_form->Capture->FilePath().isEmpty());
        const QString current = m_form->Capture->FilePath();
        QVERIFY(QFile::exists(current));
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->List()->topLevelItem(0)->toolTip(0), QFileInfo(current).fileName());
        // Chosen alone, whatever modifiers the keys before left held.
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0), 0,
                                       QItemSelectionModel::ClearAndSelect);
        TBoxCatcher boxes;
        QTest::mouseClick(dialog->DeleteButton(), Qt::LeftButton);
        QCOMPARE(dialog->Message()->text(),
                 QStringLiteral("The printout being captured now cannot be deleted."));
        QVERIFY(dialog->Message()->isVisible());
        QVERIFY(QFile::exists(current));
        QVERIFY(!qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
    }

    // "Open Folder" hands the folder to the desktop.
    void openFolder() {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OpenUrl");
        const auto unset =
            qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->FolderButton(), Qt::LeftButton);
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(m_folder)});
    }

    // Enter pressed while the filter's search is still reading: the chosen printout opens
    // once the search is done, with the words it found.
    void enterDuringTheSearch() {
        PutVehicles();
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        m_form->findChild<TPrintoutsIndex *>()->SetReadPause(
            [](const QByteArray &) { QThread::msleep(30); });
        dialog->Filter()->setText(QStringLiteral("p0420 catalyst"));
        QTest::keyClick(dialog->Filter(), Qt::Key_Return);
        QVERIFY(EarlierWindows().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(EarlierWindows().size(), 1, 20000);
        TPrintoutWindow *earlier = EarlierWindows().first();
        QCOMPARE(earlier->windowTitle(),
                 QStringLiteral("29/12/2026 11:00:00 - Earlier Printout - Scrivet"));
        QTRY_VERIFY(earlier->findBar()->isVisible());
        QCOMPARE(earlier->findBar()->Field()->text(), QStringLiteral("p0420 catalyst"));
    }

    // Printouts on a disk whose every read is slow: the window goes on answering while
    // the list fills and filters and a printout opens, and the rows come as the index
    // reads them.
    void slowDiskHoldsNothingUp() {
        constexpr int kSlow = 40;
        for (int i = 0; i < kSlow; ++i)
            Put(QStringLiteral("2026-11-02 10.00.%1.prn").arg(i, 2, 10, QLatin1Char('0')),
                "Slow printout " + QByteArray::number(i) + "\r\n");
        auto *index = m_form->findChild<TPrintoutsIndex *>();
        QVERIFY(index);
        index->SetReadPause([](const QByteArray &) { QThread::msleep(25); });
        QElapsedTimer beat;
        qint64 longest = 0;
        QTimer timer;
        // It goes once it has opened a printout.
        QPointer<TEarlierPrintouts> dialog;
        QList<int> lined;
        connect(&timer, &QTimer::timeout, this, [&] {
            longest = std::max(longest, beat.restart());
            if (!dialog)
                dialog = m_form->findChild<TEarlierPrintouts *>();
            if (!dialog)
                return;
            int count = 0;
            for (int i = 0; i < dialog->List()->topLevelItemCount(); ++i)
                count += dialog->List()->topLevelItem(i)->text(2).startsWith(u"Slow");
            if (lined.isEmpty() || lined.last() != count)
                lined << count;
        });
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        beat.start();
        timer.start(10);
        QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(dialog && dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Settled(), 30000);
        QCOMPARE(lined.last(), kSlow);
        QVERIFY2(std::any_of(lined.cbegin(), lined.cend(),
                             [](int count) { return count > 0 && count < kSlow; }),
                 qPrintable(QString::number(lined.size())));
        dialog->Filter()->setText(QStringLiteral("slow printout 17"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->Settled(), 30000);
        QCOMPARE(Rows(dialog->List(), true).size(), 1);
        // The open reads on the index's thread too: held at that read, the dialog goes on
        // answering and no window comes until the read is done.
        const auto held = std::make_shared<std::atomic<bool>>(true);
        index->SetReadPause([held](const QByteArray &) {
            for (int i = 0; *held && i < 3000; ++i)
                QThread::msleep(10);
        });
        QVERIFY(Choose(dialog, QStringLiteral("02/11/2026 10:00:17")));
        QVERIFY(!dialog->OpenChosen());
        QTest::qWait(300);
        QVERIFY(EarlierWindows().isEmpty());
        QVERIFY(dialog->isVisible());
        // What follows makes a window and its page, which is no disk's doing.
        timer.stop();
        *held = false;
        QTRY_COMPARE_WITH_TIMEOUT(EarlierWindows().size(), 1, 30000);
        QVERIFY(!dialog || !dialog->isVisible());
        QTRY_COMPARE(BodyText(EarlierWindows().first()->reportView()),
                     ExpectedPageText("Slow printout 17\r\n"));
        index->SetReadPause({});
        qInfo("longest stall of the window %lld ms; rows with their lines as they came: %s",
              longest, qPrintable(Counts(lined)));
        QVERIFY2(longest < 100, qPrintable(QStringLiteral("%1 ms").arg(longest)));
    }

    // Today's and yesterday's printouts say so; a name that is not UTF-8 opens.
    void todayYesterdayAndAnyName() {
        const QDate today = QDate::currentDate();
        Put(CaptureFileName(QDateTime(today, QTime(0, 0, 5))), "today\r\n");
        Put(CaptureFileName(QDateTime(today.addDays(-1), QTime(23, 59, 59))), "yesterday\r\n");
        const QByteArray odd = QFile::encodeName(m_folder) + "/caf\xe9.prn";
        const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "Latin-1 name\n", 13), 13);
        ::close(fd);
        ::utime(odd.constData(), nullptr);
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        QStringList rows = Rows(dialog->List()).mid(0, 3);
        for (QString &row : rows)
            row = row.section(u'|', 0, 0).section(u' ', 0, 0) + u'|' + row.section(u'|', 2);
        QCOMPARE(rows,
                 (QStringList{QStringLiteral("Today|Latin-1 name"), QStringLiteral("Today|today"),
                              QStringLiteral("Yesterday|yesterday")}));
        QCOMPARE(dialog->List()->topLevelItem(1)->text(0), QStringLiteral("Today 00:00:05"));
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
        TPrintoutWindow *earlier = OpenChosenAndWait(dialog);
        QVERIFY(earlier);
        QCOMPARE(earlier->Path(), odd);
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        QTRY_COMPARE(BodyText(earlier->reportView()), ExpectedPageText("Latin-1 name\n"));
    }

public Q_SLOTS:
    void OpenUrl(const QUrl &url) { m_opened << url; }

private:
    QList<QUrl> m_opened;
};

SCRIVET_APPTEST_MAIN(TestEarlierPrintouts)
#include "tst_earlierprintouts.moc"
