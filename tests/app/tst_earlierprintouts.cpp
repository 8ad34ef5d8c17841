// The dialog "Earlier Printouts" and the earlier printout's window, through the real
// window and a folder of real files, some of them bad: the rows newest first, the
// newest chosen, the filter, Enter and a double click, a file that cannot be opened, and
// the page the window shows, the same as the live page of the same bytes.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "AppTestMain.h"
#include "BoxCatcher.h"
#include "CaptureFolder.h"
#include "EarlierPrintouts.h"
#include "FindBar.h"
#include "NoPorts.h"
#include "PageMenu.h"
#include "PrintoutWindow.h"
#include "Printouts.h"
#include "ReportCapture.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"

namespace {

const QDateTime kLongAgo(QDate(2026, 1, 1), QTime(12, 0));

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
        return dialog && QTest::qWaitForWindowActive(dialog) ? dialog : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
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
        THardware hw = NoPorts();
        hw.PrintoutsFolder = m_folder;
        m_form = std::make_unique<TForm1>(std::move(hw));
        QVERIFY(!QFile::exists(old));
        m_form->Timer1->stop();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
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
                     QStringLiteral("2026-12-31 10:00:00|%1 bytes|(it is a symbolic link)")
                         .arg(QFile::encodeName(m_folder + QStringLiteral("/notes.prn")).size()),
                     QStringLiteral("2026-12-31 08:15:02|21 bytes|second of that second"),
                     QStringLiteral("2026-12-31 08:15:02|21 bytes|Stored Codes"),
                     QStringLiteral("2026-12-30 09:00:00|%1 bytes|BATTERY TEST REPORT")
                         .arg(kBatteryPrintout.size()),
                     QStringLiteral("2026-01-01 12:00:00|25 bytes|a note of someone else's"),
                     QStringLiteral("2025-12-31 12:00:00|0 bytes|"),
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
        QCOMPARE(Rows(dialog->List(), true).size(), 1);
        QCOMPARE(dialog->List()->currentItem()->text(0), QStringLiteral("2026-12-30 09:00:00"));
        QTest::keyClick(dialog->Filter(), Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(EarlierWindows().size(), 1);
        TPrintoutWindow *earlier = EarlierWindows().first();
        QCOMPARE(earlier->windowTitle(), QStringLiteral("2026-12-30 09:00:00"));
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
        QTest::newRow("none") << QString() << QStringList{QStringLiteral("2026-12-31 10:00:00"),
                                                          QStringLiteral("2026-12-31 08:15:02"),
                                                          QStringLiteral("2026-12-31 08:15:02"),
                                                          QStringLiteral("2026-12-30 09:00:00"),
                                                          QStringLiteral("2026-01-01 12:00:00"),
                                                          QStringLiteral("2025-12-31 12:00:00")};
        QTest::newRow("later line")
            << QStringLiteral("p0420") << QStringList{QStringLiteral("2026-12-31 08:15:02")};
        QTest::newRow("blanks and markup") << QStringLiteral("<RECHARGE> & RETEST")
                                           << QStringList{QStringLiteral("2026-12-30 09:00:00")};
        QTest::newRow("a date") << QStringLiteral("2026-12-31")
                                << QStringList{QStringLiteral("2026-12-31 10:00:00"),
                                               QStringLiteral("2026-12-31 08:15:02"),
                                               QStringLiteral("2026-12-31 08:15:02")};
        QTest::newRow("nothing") << QStringLiteral("no such text") << QStringList();
    }
    void filterNarrows() {
        QFETCH(QString, text);
        QFETCH(QStringList, dates);
        TEarlierPrintouts *dialog = OpenDialog();
        QVERIFY(dialog);
        dialog->Filter()->setText(text);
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
        QCOMPARE(dialog->Message()->text(), QStringLiteral("2026-12-31 08.15.02 (2).prn cannot be "
                                                           "opened: No such file or directory."));
        QVERIFY(EarlierWindows().isEmpty());
        doubleClick(2);
        QTRY_COMPARE(EarlierWindows().size(), 1);
        QCOMPARE(EarlierWindows().first()->windowTitle(), QStringLiteral("2026-12-31 08:15:02"));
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
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(2));
        TPrintoutWindow *earlier = dialog->OpenChosen();
        QVERIFY(earlier);
        // Without a window manager a new window is not made active by itself.
        QVERIFY(QTest::qWaitForWindowExposed(earlier));
        earlier->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(earlier));
        QCOMPARE(BodyText(earlier->reportView()), ExpectedPageText("Stored Codes\r\nP0420\r\n"));
        QCOMPARE(PageMenu(earlier->reportView()), menu.mid(0, menu.size() - 1));

        QTest::keyClick(earlier, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(earlier->findBar()->isVisible());
        QTest::keyClicks(earlier->findBar()->Field(), QStringLiteral("p04"));
        QTRY_COMPARE(earlier->findBar()->CountText(), QStringLiteral("1 of 1"));
        QTest::keyClick(earlier, Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE(earlier->zoomLabel()->text(), QStringLiteral("110 %"));
        QVERIFY(earlier->zoomLabel()->isVisible());
        QCOMPARE(m_form->reportView()->ZoomPercent(), 100);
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
        TEarlierPrintouts dialog(m_folder);
        QCOMPARE(dialog.List()->topLevelItemCount(), 0);
        QCOMPARE(dialog.Message()->text(), QStringLiteral("No printouts have been saved yet."));
        QVERIFY(
            !dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->isEnabled());
        QVERIFY(!dialog.OpenChosen());
    }
};

SCRIVET_APPTEST_MAIN(TestEarlierPrintouts)
#include "tst_earlierprintouts.moc"
