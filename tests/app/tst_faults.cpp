// SPDX-License-Identifier: MIT
// Faults around the window: the browser's page process dying, a window without its
// web view, and a port menu rebuilt under the user's hand.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>

#include <csignal>

#include "AppTestMain.h"
#include "BoxCatcher.h"
#include "FakePorts.h"
#include "FormSteps.h"
#include "PortCaption.h"
#include "ReportView.h"
#include "ViewText.h"

namespace {

// Without a web view the window is a capture without a display: ticks read and the
// report grows, Clear empties it, Print of a report has nothing to show and does
// nothing, resizing and closing are safe.
void NoView() {
    TPtyPorts ports;
    QVERIFY(ports.Plug("ttyUSB0"));
    TWindowWiring hw = ports.Hardware();
    int asked = 0;
    hw.NewReportView = [&](QWidget *) -> TReportView * {
        ++asked;
        return nullptr;
    };
    auto form = std::make_unique<TForm1>(std::move(hw));
    QCOMPARE(asked, 1);
    QVERIFY(!form->reportView());
    QVERIFY(ShowForm(*form));
    TBoxCatcher boxes;
    form->resize(800, 600);
    form->ToolButton2Click();  // empty report: said as always
    QTRY_COMPARE(boxes.Texts, QStringList{QStringLiteral("Please check empty data.")});

    form->Timer1Timer();
    QCOMPARE(form->ToolButton6->text(), Connected(ports.Port("ttyUSB0")));
    QVERIFY(ports.Feed("ttyUSB0", "kept\r\n"));
    QTRY_VERIFY((form->Timer1Timer(), !form->reportHtml().isEmpty()));
    QCOMPARE(form->reportHtml(), QByteArray("kept<br>"));
    form->ToolButton2Click();
    QTest::qWait(100);
    QCOMPARE(boxes.Texts.size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
    form->ToolButton4Click();
    QCOMPARE(form->reportHtml(), QByteArray());
    form->resize(500, 400);
    QTest::qWait(50);
    form.reset();
}

}  // namespace

class TestFaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The page process is killed: nothing is reported, and the next chunk brings the
    // whole report back on a fresh page.
    void pageProcessDies() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        TBoxCatcher boxes;
        form.Timer1Timer();
        form.AppendPrintout("first line\r\n");
        QCOMPARE(BodyText(form.reportView()), QStringLiteral("first\u00a0line\n"));

        QWebEnginePage *page = form.reportView()->page();
        QSignalSpy died(page, &QWebEnginePage::renderProcessTerminated);
        const qint64 pid = page->renderProcessPid();
        QVERIFY(pid > 0);
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        QVERIFY(died.wait(20000));

        // The poll tick, Clear and Print go on as before.
        QVERIFY(ports.Feed("ttyUSB0", "second line\r\n"));
        QTRY_VERIFY((form.Timer1Timer(), form.reportHtml().contains("second")));
        QCOMPARE(BodyText(form.reportView()),
                 QStringLiteral("first\u00a0line\nsecond\u00a0line\n"));
        const qint64 now = form.reportView()->page()->renderProcessPid();
        QVERIFY(now > 0 && now != pid);
        form.ToolButton4Click();
        QCOMPARE(BodyText(form.reportView()), QString());
        QVERIFY(boxes.Texts.isEmpty());
    }

    // Without a web view the window is a capture without a display: ticks read and
    // the report grows, Clear empties it, Print of a report has nothing to show and
    // does nothing, resizing and closing are safe.
    void noView() { NoView(); }

    // A rebuild under the open menu while the user has an item highlighted: the removed
    // item leaves the menu at once, and Return acts on none of the removed ones.
    void highlightedItemReplaced() {
        TPtyPorts ports;
        QVERIFY(ports.Plug("ttyUSB0"));
        QVERIFY(ports.Plug("ttyUSB1"));
        TForm1 form(ports.Hardware());
        QVERIFY(ShowForm(form));
        TBoxCatcher boxes;
        form.Timer1Timer();
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));

        form.ToolButton6Click();
        QTRY_VERIFY(form.PopupMenu1->isVisible());
        QPointer<QAction> highlighted = form.PopupMenu1->actions().last();  // ttyUSB0
        form.PopupMenu1->setActiveAction(highlighted);
        QCOMPARE(form.PopupMenu1->activeAction(), highlighted.data());

        // ttyUSB0 goes; the tick rebuilds the open menu and opens ttyUSB1 again.
        ports.Unplug("ttyUSB0");
        form.Timer1Timer();
        const int created = ports.Created;
        QVERIFY(!form.PopupMenu1->actions().contains(highlighted.data()));
        QVERIFY(form.PopupMenu1->activeAction() != highlighted.data());
        QTest::keyClick(form.PopupMenu1, Qt::Key_Return);
        QTest::qWait(50);
        QTRY_VERIFY(highlighted.isNull());
        QCOMPARE(ports.Created, created);
        QCOMPARE(form.ToolButton6->text(), Connected(ports.Port("ttyUSB1")));
        QCOMPARE(ports.Opens("ttyUSB1"), 1);
        QVERIFY(boxes.Texts.isEmpty());
        form.PopupMenu1->hide();
    }
};

SCRIVET_APPTEST_MAIN(TestFaults)
#include "tst_faults.moc"
