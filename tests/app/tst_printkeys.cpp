// SPDX-License-Identifier: MIT
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimer>

#include "AppTestMain.h"
#include "FormSteps.h"
#include "NoPorts.h"
#include "PrintPreview.h"
#include "ReportView.h"
#include "ScrivetUnit1.h"
#include "ViewText.h"
#include "WindowCloser.h"

namespace {
// A window that the key opened, as it was when it had come up.
struct TOpened {
    QString kind;
    QRect frame;
    bool wholePage = false;
};
}  // namespace

class TestPrintKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ctrl+P with the keyboard in the view does what "Print" does, and opens nothing else.
    void ctrlPInTheView_data() {
        QTest::addColumn<QByteArray>("printout");
        QTest::addColumn<bool>("inField");
        QTest::addColumn<QStringList>("opened");
        const QStringList preview{QStringLiteral("preview")};
        QTest::newRow("empty report")
            << QByteArray() << false << QStringList{QStringLiteral("Please check empty data.")};
        QTest::newRow("printout") << QByteArray("Stored Codes\r\nP0420\r\n") << false << preview;
        QTest::newRow("typing in a field") << QByteArray("Stored Codes\r\n") << true << preview;
    }
    void ctrlPInTheView() {
        QFETCH(QByteArray, printout);
        QFETCH(bool, inField);
        QFETCH(QStringList, opened);
        TForm1 form(NoPorts());
        // Wider than the preview would be on its own, lower than three quarters of the screen.
        form.resize(1100, 400);
        QVERIFY(ShowForm(form, TTicks::ByTimer));
        form.AppendPrintout(printout);
        QVERIFY(WaitIdle(form.reportView()));
        if (inField) {
            // As on the logo page; the report text stays what "Print" looks at.
            form.reportView()->ShowPage(
                "<HTML><BODY>Reg <input id=\"b\"><br>Stored Codes</BODY></HTML>");
            QVERIFY(WaitIdle(form.reportView()));
        }
        // Asked again until it holds: under load the server may still be busy with the
        // windows of the row before.
        QTRY_VERIFY_WITH_TIMEOUT((form.activateWindow(), form.isActiveWindow()), 30000);
        form.reportView()->setFocus();
        QWidget *keys = QApplication::focusWidget();
        QVERIFY(keys && form.reportView()->isAncestorOf(keys));
        if (inField) {
            Evaluate(form.reportView(), QStringLiteral("document.getElementById('b').focus()"));
            QTest::keyClicks(keys, QStringLiteral("AB12"));
            QTRY_COMPARE(
                Evaluate(form.reportView(), QStringLiteral("document.activeElement.value")),
                QVariant(QStringLiteral("AB12")));
        }

        // Notes and closes every window that opens, as soon as it shows what it is.
        QList<TOpened> seen;
        QStringList kinds;
        TWindowCloser closer([&](QWidget *widget) {
            TOpened window{QString::fromLatin1(widget->metaObject()->className()),
                           widget->frameGeometry()};
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                window.kind = box->text();
            } else if (qobject_cast<TPrintPreview *>(widget)) {
                auto *pages = widget->findChild<QPrintPreviewWidget *>();
                if (pages->pageCount() == 0)
                    return false;
                window.kind = QStringLiteral("preview");
                window.wholePage = pages->viewMode() == QPrintPreviewWidget::SinglePageView &&
                                   pages->zoomMode() == QPrintPreviewWidget::FitInView;
            }
            seen.append(window);
            kinds.append(window.kind);
            return true;
        });
        QTest::keyClick(keys, Qt::Key_P, Qt::ControlModifier);
        // Long enough for a second window to come up.
        QTest::qWait(500);
        closer.Stop();
        QCOMPARE(kinds, opened);

        if (opened.first() != QLatin1String("preview"))
            return;
        // At least the main window's size and three quarters of the screen's height, on it.
        const QRect area = form.screen()->availableGeometry();
        const QRect preview = seen.first().frame;
        QVERIFY2(area.contains(preview), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(preview.x())
                                                        .arg(preview.y())
                                                        .arg(preview.width())
                                                        .arg(preview.height())));
        QVERIFY(preview.width() >= form.frameGeometry().width());
        QVERIFY(preview.height() >= area.height() * 3 / 4);
        QVERIFY(seen.first().wholePage);
    }
};

SCRIVET_APPTEST_MAIN(TestPrintKeys)
#include "tst_printkeys.moc"
