#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "AppTestMain.h"
#include "BlockSerial.h"
#include "ConfirmBox.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"

namespace {

THardware NoPorts() {
    THardware hw;
    hw.ListSerialPorts = [] { return QByteArray(); };
    hw.NewSerial = [] { return std::make_unique<TBlockSerial>(); };
    return hw;
}

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Runs act once the next modal message box is up, after recording what it shows.
void WhenBoxOpens(SeenBox &seen, std::function<void(QMessageBox *)> act) {
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, act] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())};
        poll->deleteLater();
        act(box);
    });
    poll->start(20);
}

bool ViewFillsPanel(const TForm1 &form) {
    const TReportView *view = form.reportView();
    return view && view->geometry() == QRect(QPoint(0, 0), form.Panel1->size()) &&
           view->isVisible();
}

}  // namespace

class TestWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAndTexts() {
        TForm1 form(NoPorts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Scrivet v1.6.0301PR"));
        for (const char *name : {"ToolBar1", "ToolButton2", "ToolButton4", "ToolButton6",
                                 "StatusBar1", "Panel1", "PopupMenu1", "Timer1"})
            QVERIFY2(form.findChild<QObject *>(QLatin1String(name)), name);

        QCOMPARE(form.ToolButton2->text(), QStringLiteral("Print"));
        QCOMPARE(form.ToolButton4->text(), QStringLiteral("Clear"));
        QCOMPARE(form.ToolButton6->text(), QStringLiteral("Select COM Port ?"));
        QCOMPARE(form.ToolButton6->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(form.ToolButton6->menu(), form.PopupMenu1);
        QCOMPARE(form.ToolButton6->toolTip(), QStringLiteral("Serial COM Port"));
        QVERIFY(form.ToolButton2->toolTip().isEmpty() && form.ToolButton4->toolTip().isEmpty());
        for (QToolButton *b : {form.ToolButton2, form.ToolButton4, form.ToolButton6})
            QVERIFY(b->autoRaise());
        QVERIFY(form.PopupMenu1->isEmpty());
        QVERIFY(form.Timer1->isActive());
        QCOMPARE(form.Timer1->interval(), 500);
        QVERIFY(!form.windowIcon().isNull());

        auto *status = form.StatusBar1->findChild<QLabel *>();
        QVERIFY(status);
        QCOMPARE(status->text(),
                 QStringLiteral("Please select Serial COM port connected to device"));
        // The one panel spans the bar, whatever the width.
        form.resize(900, 500);
        QTRY_VERIFY(status->width() > form.StatusBar1->width() - 40);
        QVERIFY(status->width() > status->fontMetrics().horizontalAdvance(status->text()));
    }

    void titleAsTheServerSeesIt() {
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xprop not installed");
        TForm1 form(NoPorts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(form.winId()),
                                              QStringLiteral("_NET_WM_NAME")});
        QVERIFY(xprop.waitForFinished());
        QCOMPARE(xprop.readAllStandardOutput().trimmed(),
                 QByteArray("_NET_WM_NAME(UTF8_STRING) = \"Scrivet v1.6.0301PR\""));
    }

    void viewFollowsResizes() {
        TForm1 form(NoPorts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(ViewFillsPanel(form));
        QCOMPARE(form.Panel1->y(), form.ToolBar1->geometry().bottom() + 1);
        for (const QSize size : {QSize(800, 600), QSize(320, 200), QSize(1200, 900)}) {
            form.resize(size);
            QTRY_VERIFY(ViewFillsPanel(form));
        }
        form.showMaximized();
        QTRY_VERIFY(ViewFillsPanel(form));
        form.showNormal();
        QTRY_VERIFY(ViewFillsPanel(form));
    }

    void startPageAndDestroy() {
        QPointer<TReportView> view;
        {
            TForm1 form(NoPorts());
            form.show();
            view = form.reportView();
            QVERIFY(view);
            QTRY_VERIFY_WITH_TIMEOUT(view->IsIdle(), 15000);
            QString text = QStringLiteral("unset");
            view->page()->runJavaScript(QStringLiteral("document.body.innerText"),
                                        [&text](const QVariant &v) { text = v.toString(); });
            QTRY_VERIFY(text != QStringLiteral("unset"));
            QCOMPARE(text, QString());
            QVERIFY(form.reportHtml().isEmpty());
        }
        QVERIFY(!view);
    }

    void confirmBoxCloses_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Enter") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("OK") << 2;
        QTest::newRow("close button") << 3;
    }
    void confirmBoxCloses() {
        QFETCH(int, how);
        // Ticks go on behind the box.
        QTimer ticker;
        int ticks = 0;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(50);
        SeenBox seen;
        WhenBoxOpens(seen, [how, &ticks](QMessageBox *box) {
            QTimer::singleShot(400, box, [how, box, &ticks] {
                QVERIFY(ticks >= 4);
                switch (how) {
                    case 0:
                        QTest::keyClick(box, Qt::Key_Return);
                        break;
                    case 1:
                        QTest::keyClick(box, Qt::Key_Escape);
                        break;
                    case 2:
                        box->buttons().first()->click();
                        break;
                    case 3:
                        box->close();
                        break;
                }
            });
        });
        QElapsedTimer clock;
        clock.start();
        ShowConfirmBox(QStringLiteral("Please check COM port."));
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
        QCOMPARE(seen.text, QStringLiteral("Please check COM port."));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, 1);
    }

    void printWithEmptyReport() {
        TForm1 form(NoPorts());
        form.show();
        SeenBox seen;
        WhenBoxOpens(seen, [](QMessageBox *box) { box->accept(); });
        form.ToolButton2->click();
        QCOMPARE(seen.text, QStringLiteral("Please check empty data."));
        QCOMPARE(seen.title, QStringLiteral("Confirm"));
    }

    void errorBoxAndGoOn_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a period") << 0 << QStringLiteral("Disk gone.");
        QTest::newRow("period kept") << 1 << QStringLiteral("Disk gone.");
        QTest::newRow("bracket below period") << 2 << QStringLiteral("Disk gone (x)");
        QTest::newRow("out of memory") << 3 << QStringLiteral("Out of memory.");
    }
    void errorBoxAndGoOn() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        TForm1 form(NoPorts());
        form.show();
        SeenBox seen;
        WhenBoxOpens(seen, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
        bool after = false;
        QTimer::singleShot(0, &form, [kind] {
            switch (kind) {
                case 0:
                    throw std::runtime_error("Disk gone");
                case 1:
                    throw std::runtime_error("Disk gone.");
                case 2:
                    throw std::runtime_error("Disk gone (x)");
                default:
                    throw std::bad_alloc();
            }
        });
        QTimer::singleShot(50, &form, [&after] { after = true; });
        QTRY_VERIFY(after);
        QTRY_COMPARE(seen.title, QStringLiteral("Scrivet"));
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QVERIFY(form.isVisible());
        QVERIFY(form.Timer1->isActive());
    }
};

SCRIVET_APPTEST_MAIN(TestWindow)
#include "tst_window.moc"
