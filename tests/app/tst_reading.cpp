// SPDX-License-Identifier: MIT
// Reading the page in the window: its first size, the boxes over it, find and zoom from
// its keys, and Ctrl+S.
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include "BoxCatcher.h"
#include "FindBar.h"
#include "FormSteps.h"
#include "LogoFile.h"
#include "NoPorts.h"
#include "OwnHome.h"
#include "PagePrint.h"
#include "PdfText.h"
#include "ReportView.h"
#include "SaveAnswers.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"
#include "SkipOrFail.h"
#include "ViewText.h"
#include "WindowSize.h"

using namespace Qt::StringLiterals;

namespace {
const QByteArray kPrintout = "Stored Codes\r\nP0420 Catalyst below threshold\r\n";

// An adapter that ends its lines with CR alone: its answers to a scan of live data and
// of the stored codes, which the page shows as one line.
QByteArray CrOnlyAnswers() {
    QByteArray bytes = "ATZ\r\rOBD ADAPTER V2.1\r\r>ATSP0\rOK\r\r>0100\rSEARCHING...\r";
    for (int i = 0; i < 60; ++i)
        bytes += "41 0C " + QByteArray::number(0x10 + i, 16).toUpper() + " " +
                 QByteArray::number(i * 7 % 256, 16).toUpper() + "\r\r>010D\r41 0D " +
                 QByteArray::number(i, 16).toUpper() + "\r\r>03\r43 01 04 20 01 71\r\r>";
    return bytes;
}
}  // namespace

class TestReading : public QObject {
    Q_OBJECT

    // A shown window with the keyboard in its view, after printout (none: an empty report).
    void Open(const QByteArray &printout) {
        m_form = std::make_unique<TForm1>(NoPorts());
        QVERIFY(ShowForm(*m_form, TTicks::ByTimer));
        if (!printout.isEmpty())
            m_form->AppendPrintout(printout);
        QVERIFY(WaitIdle(m_form->reportView()));
        QTRY_VERIFY_WITH_TIMEOUT((m_form->activateWindow(), m_form->isActiveWindow()), 30000);
        QVERIFY(m_form->reportView()->isAncestorOf(Keys()));
    }
    // The widget that takes the keys in the view, the window made active and the view
    // focused again where needed: with no window manager, the activation reaches a window
    // late after it shows or after a dialog of the step before has closed.
    QWidget *Keys() const {
        QWidget *focus = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                if (!m_form->isActiveWindow())
                    m_form->activateWindow();
                focus = m_form->focusWidget();
                if (m_form->isActiveWindow() && focus && m_form->reportView()->isAncestorOf(focus))
                    return true;
                m_form->reportView()->setFocus();
                return false;
            },
            30000);
        return focus ? focus : m_form->reportView();
    }
    QString ZoomText() const {
        return m_form->StatusZoom->isVisible() ? m_form->StatusZoom->text() : QString();
    }

    std::unique_ptr<TForm1> m_form;
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase() { QVERIFY(UseOwnHome(m_home)); }
    void cleanup() { m_form.reset(); }

    // Three quarters of the available screen, no smaller than the designed 640 x 480.
    void firstSize_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QSize(960, 768);
        QTest::newRow("1920 x 1050 beside a panel") << QSize(1920, 1050) << QSize(1440, 787);
        QTest::newRow("800 x 600") << QSize(800, 600) << QSize(640, 480);
        QTest::newRow("1024 x 600") << QSize(1024, 600) << QSize(768, 480);
        QTest::newRow("640 x 480") << QSize(640, 480) << QSize(640, 480);
    }
    void firstSize() {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QCOMPARE(FirstWindowSize(available), size);
    }

    // The window as it first shows on screens of these sizes (each a display of its own).
    void firstSizeOnScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("size");
        QTest::newRow("1280 x 1024") << QStringLiteral("1280x1024") << QStringLiteral("960x768");
        QTest::newRow("800 x 600") << QStringLiteral("800x600") << QStringLiteral("640x480");
    }
    void firstSizeOnScreen() {
        QFETCH(QString, screen);
        QFETCH(QString, size);
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
            SCRIVET_SKIP_OR_FAIL("xvfb-run is not installed");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCRIVET_FIRST_SIZE_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QStringLiteral("xvfb-run"),
                    {QStringLiteral("-a"), QStringLiteral("-s"),
                     QStringLiteral("-screen 0 %1x24 -dpi 96").arg(screen),
                     QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), size);
    }

    // A box opens centred on the main window, as its transient, wherever the window is.
    void boxOverTheWindow() {
        Open({});
        m_form->move(30, 40);
        QTRY_COMPARE(m_form->pos(), QPoint(30, 40));
        QRect box;
        const QWindow *over = nullptr;
        QStringList texts;
        QElapsedTimer shown;
        QTimer poll;
        // Looked at once it has settled, then answered.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!open || !open->isVisible() || !open->windowHandle())
                return;
            if (!shown.isValid())
                shown.start();
            if (shown.elapsed() < 300)
                return;
            shown.invalidate();
            box = open->frameGeometry();
            over = open->windowHandle()->transientParent();
            texts << open->text();
            open->buttons().first()->click();
        });
        poll.start(10);
        m_form->ToolButton2->click();
        QCOMPARE(texts, QStringList{QStringLiteral("Please check empty data.")});
        QVERIFY(!box.isNull());
        QCOMPARE(over, m_form->windowHandle());
        // Qt places a box before the window manager frames it, allowing for a frame of up to
        // 10 x 40 pixels where it sees none (as here, with no window manager).
        const QPoint centre = m_form->frameGeometry().center();
        const QPoint off = box.center() - centre;
        QVERIFY2(off.x() <= 0 && off.x() >= -10 && off.y() <= 0 && off.y() >= -40,
                 qPrintable(QStringLiteral("box at %1,%2, window centre %3,%4")
                                .arg(box.center().x())
                                .arg(box.center().y())
                                .arg(centre.x())
                                .arg(centre.y())));
        // Not where a box centred on the screen would be.
        QVERIFY((box.center() - m_form->screen()->availableGeometry().center()).manhattanLength() >
                150);
    }

    // Zoom keys anywhere in the window, a field included, and Ctrl with the wheel: one
    // step each; the level shows at the right of the status bar while it is not 100 %,
    // beside the instruction, which stays.
    void zoomKeys() {
        Open(kPrintout);
        const QLabel *instruction =
            m_form->StatusBar1->findChild<QLabel *>(QStringLiteral("StatusPanel1"));
        QCOMPARE(ZoomText(), QString());
        const auto press = [this](Qt::Key key) {
            QTest::keyClick(Keys(), key, Qt::ControlModifier);
            return ZoomText();
        };
        QCOMPARE(press(Qt::Key_Minus), QStringLiteral("90 %"));
        QCOMPARE(press(Qt::Key_Minus), QStringLiteral("80 %"));
        QCOMPARE(press(Qt::Key_0), QString());
        QCOMPARE(press(Qt::Key_Plus), QStringLiteral("110 %"));
        QCOMPARE(press(Qt::Key_Equal), QStringLiteral("125 %"));
        QCOMPARE(m_form->reportView()->ZoomPercent(), 125);
        QCOMPARE(instruction->text(),
                 QStringLiteral("Please select Serial COM port connected to device"));
        QVERIFY(instruction->isVisible());
        QVERIFY(m_form->StatusZoom->geometry().left() > instruction->geometry().right());
        QVERIFY(m_form->StatusBar1->rect().contains(m_form->StatusZoom->geometry()));

        // Ctrl and the wheel, one notch each way; without Ctrl the wheel only scrolls.
        const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
            QWidget *input = Keys();
            const QPointF at(100, 100);
            QWheelEvent event(at, input->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(input, &event);
            return ZoomText();
        };
        QCOMPARE(wheel(120, Qt::ControlModifier), QStringLiteral("150 %"));
        QCOMPARE(wheel(-120, Qt::ControlModifier), QStringLiteral("125 %"));
        QCOMPARE(wheel(-120, Qt::NoModifier), QStringLiteral("125 %"));

        // In a field of the page.
        m_form->reportView()->ShowPage("<HTML><BODY>Reg <input id=\"b\"><br>x</BODY></HTML>");
        QVERIFY(WaitIdle(m_form->reportView()));
        Evaluate(m_form->reportView(), QStringLiteral("document.getElementById('b').focus()"));
        QCOMPARE(press(Qt::Key_Minus), QStringLiteral("110 %"));

        // Kept across "Clear", which loads a whole new page.
        m_form->ToolButton4->click();
        QVERIFY(WaitIdle(m_form->reportView()));
        QCOMPARE(m_form->reportView()->page()->zoomFactor(), 1.1);
        QCOMPARE(ZoomText(), QStringLiteral("110 %"));
        m_form->AppendPrintout(kPrintout);
        QVERIFY(WaitIdle(m_form->reportView()));
        QCOMPARE(m_form->reportView()->page()->zoomFactor(), 1.1);
    }

    // Ctrl+F opens the find bar above the status bar, below the page; F3 and Shift+F3 from
    // the page move through the matches; lines that arrive are counted in the same tick.
    void findInTheWindow() {
        Open(kPrintout + "Stored Codes\r\n");
        QTest::keyClick(Keys(), Qt::Key_F, Qt::ControlModifier);
        TFindBar *bar = m_form->FindBar1;
        QVERIFY(bar->isVisible());
        QCOMPARE(m_form->focusWidget(), bar->Field());
        QVERIFY(bar->geometry().top() >= m_form->Panel1->geometry().bottom());
        QCOMPARE(bar->geometry().bottom() + 1, m_form->StatusBar1->geometry().top());
        QTest::keyClicks(bar->Field(), QStringLiteral("stored codes"));
        QTRY_COMPARE(bar->CountText(), QStringLiteral("1 of 2"));
        m_form->reportView()->setFocus();
        QTest::keyClick(Keys(), Qt::Key_F3);
        QTRY_COMPARE(bar->CountText(), QStringLiteral("2 of 2"));
        QTest::keyClick(Keys(), Qt::Key_F3, Qt::ShiftModifier);
        QTRY_COMPARE(bar->CountText(), QStringLiteral("1 of 2"));
        m_form->AppendPrintout("Stored Codes\r\n");
        QVERIFY(WaitIdle(m_form->reportView()));
        QCOMPARE(bar->CountText(), QStringLiteral("1 of 3"));
        // The view still fills the panel, which made room for the bar.
        QCOMPARE(m_form->reportView()->geometry(), QRect(QPoint(0, 0), m_form->Panel1->size()));
    }

    // A long printout under the logo page's header: Escape at a match far down the page
    // leaves the view there and the keyboard in the page, on no field; F3 then opens the
    // bar again and goes on from that match.
    void findCloseAndAgain() {
        TLogoFile logo;
        QVERIFY(logo.saved());
        QByteArray printout;
        for (int i = 0; i < 600; ++i)
            printout +=
                "Live data " + QByteArray::number(i) + (i % 100 == 50 ? " P0420" : "") + "\r\n";
        Open(printout);
        TReportView *view = m_form->reportView();
        QCOMPARE(Evaluate(view, QStringLiteral("document.images.length")).toInt(), 1);
        QTest::keyClick(Keys(), Qt::Key_F, Qt::ControlModifier);
        TFindBar *bar = m_form->FindBar1;
        QTest::keyClicks(bar->Field(), QStringLiteral("p0420"));
        QTRY_COMPARE(bar->CountText(), QStringLiteral("1 of 6"));
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(bar->Field(), Qt::Key_Return);
        QTRY_COMPARE(bar->CountText(), QStringLiteral("5 of 6"));
        const auto scrollY = [view] { return Evaluate(view, QStringLiteral("scrollY")).toInt(); };
        QTRY_VERIFY(scrollY() > 4000);
        const int at = scrollY();
        QTest::keyClick(bar->Field(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QTest::qWait(300);
        QCOMPARE(scrollY(), at);
        QCOMPARE(Evaluate(view, QStringLiteral("document.activeElement.tagName")),
                 QVariant(QStringLiteral("BODY")));
        QTest::keyClick(Keys(), Qt::Key_F3);
        QVERIFY(bar->isVisible());
        QTRY_COMPARE(bar->CountText(), QStringLiteral("6 of 6"));
    }

    // A line wider than the sheet goes on on the next printed line: every word the page
    // shows is in the PDF, in order, whatever the zoom of the view.
    void longLinesOnPaper_data() {
        QTest::addColumn<QByteArray>("printout");
        QTest::addColumn<int>("zoom");
        QByteArray line;
        for (int i = 0; line.size() < 300; ++i)
            line += "W" + QByteArray::number(i) + (i % 5 == 4 ? "  " : " ");
        line = line.left(300) + "\r\n";
        for (const int zoom : {100, 200}) {
            const QByteArray at = " at " + QByteArray::number(zoom) + " %";
            QTest::newRow(QByteArray("a 300-character line" + at).constData()) << line << zoom;
            QTest::newRow(QByteArray("lines ended by CR alone" + at).constData())
                << CrOnlyAnswers() << zoom;
            QTest::newRow(QByteArray("tabs and runs of blanks" + at).constData())
                << QByteArray("Volts\t12.6\t\tAmps   640\t \tOK\r\n").repeated(12) << zoom;
        }
    }
    void longLinesOnPaper() {
        QFETCH(QByteArray, printout);
        QFETCH(int, zoom);
        Open(printout);
        TReportView *view = m_form->reportView();
        view->SetZoomPercent(zoom);
        const QStringList words = BodyText(view).simplified().split(u' ');
        QVERIFY(words.size() > 20);
        const std::unique_ptr<TPagePrint> print = view->SnapshotForPrint();
        QVERIFY(print);
        const QByteArray pdf = print->Pdf(QPrinter(QPrinter::HighResolution).pageLayout());
        QVERIFY(!pdf.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size());
        file.close();
        QCOMPARE(PdfText(path).split(u' '), words);
        // The screen still holds each line whole.
        QCOMPARE(
            Evaluate(view, QStringLiteral("document.body.innerText.split('\\n').length")).toInt(),
            printout.count('\n') + 1);
    }

    // Ctrl+S in the window, with the keyboard in the page or in a field, or the page
    // menu's "Save as PDF...": on an empty report the message and nothing else; else the
    // preview's save with its default page setup.
    void saveFromTheWindow_data() {
        QTest::addColumn<QByteArray>("printout");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        const QString empty = QStringLiteral("Please check empty data.");
        QTest::newRow("empty report") << QByteArray() << u"key"_s << QString() << empty;
        QTest::newRow("empty report, menu") << QByteArray() << u"menu"_s << QString() << empty;
        QTest::newRow("report only of blanks")
            << QByteArray("\a\b") << u"key"_s << QString() << empty;
        QTest::newRow("saves") << kPrintout << u"key"_s << QString() << QString();
        QTest::newRow("saves, from a field") << kPrintout << u"field"_s << QString() << QString();
        QTest::newRow("saves, menu") << kPrintout << u"menu"_s << QString() << QString();
        QTest::newRow("fails") << kPrintout << u"key"_s << u"file/AB12.pdf"_s
                               << u"%1/file/AB12.pdf Error: Not a directory"_s;
    }
    void saveFromTheWindow() {
        QFETCH(QByteArray, printout);
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        QTemporaryDir target;
        QFile file(target.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        told = told.arg(target.path());
        QDir documents(m_home.filePath(QStringLiteral("Documents")));
        for (const QString &name : documents.entryList(QDir::Files))
            QVERIFY(documents.remove(name));

        Open(printout);
        if (how == QLatin1String("field")) {
            m_form->reportView()->ShowPage(
                "<HTML><BODY>Reg <input id=\"b\"><br>Stored Codes</BODY></HTML>");
            QVERIFY(WaitIdle(m_form->reportView()));
            Evaluate(m_form->reportView(), QStringLiteral("document.getElementById('b').focus()"));
        }
        TBoxCatcher boxes;
        QString offered;
        QStringList opened;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (qobject_cast<QMessageBox *>(modal) || !modal || !modal->isVisible() ||
                opened.contains(QString::fromLatin1(modal->metaObject()->className())))
                return;
            auto *files = qobject_cast<QFileDialog *>(modal);
            // Typed where the user types: a field without the focus leaves the dialog's own
            // pick of a file selected, which it would save instead.
            if (files && !files->isActiveWindow()) {
                files->activateWindow();
                return;
            }
            opened << QString::fromLatin1(modal->metaObject()->className());
            if (files) {
                auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                offered = QDir(files->directory().absolutePath()).filePath(edit->text());
                QTimer::singleShot(0, edit, [edit, typed, &target] {
                    edit->setFocus();
                    if (!typed.isEmpty())
                        edit->setText(target.filePath(typed));
                    QTest::keyClick(edit, Qt::Key_Return);
                });
            } else {
                modal->close();
            }
        });
        driver.start(50);
        if (how == QLatin1String("menu")) {
            QTest::mouseClick(Keys(), Qt::RightButton, {}, QPoint(300, 300));
            QMenu *menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            // The last but one: "Earlier Printouts..." follows it in the main window.
            QAction *save = menu->actions().value(menu->actions().size() - 2);
            QCOMPARE(save->text(), QStringLiteral("Save as PDF..."));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        } else {
            QTest::keyClick(Keys(), Qt::Key_S, Qt::ControlModifier);
        }
        // Long enough for a late window to come up.
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.Texts.isEmpty() || !opened.isEmpty(), 30000);
        QTest::qWait(1000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 30000);
        driver.stop();

        if (printout.trimmed().isEmpty() || printout == "\a\b") {
            QCOMPARE(boxes.Texts, QStringList{told});
            QCOMPARE(opened, QStringList());
            return;
        }
        QCOMPARE(opened, QStringList{QStringLiteral("QFileDialog")});
        QVERIFY2(QRegularExpression(QStringLiteral("^Scrivet \\d{4}-\\d\\d-\\d\\d \\d{4}\\.pdf$"))
                     .match(QFileInfo(offered).fileName())
                     .hasMatch(),
                 qPrintable(offered));
        QCOMPARE(QFileInfo(offered).absolutePath(), documents.absolutePath());
        if (!told.isEmpty()) {
            QCOMPARE(boxes.Texts, QStringList{told});
            QCOMPARE(documents.entryList(QDir::Files), QStringList());
            QCOMPARE(QDir(target.path()).entryList(QDir::Files),
                     QStringList{QStringLiteral("file")});
            return;
        }
        QCOMPARE(boxes.Texts, QStringList());
        QCOMPARE(documents.entryList(QDir::Files), QStringList{QFileInfo(offered).fileName()});
        QPdfDocument pdf;
        QCOMPARE(pdf.load(offered), QPdfDocument::Error::None);
        // The page setup a new preview starts with.
        const QSizeF sheet =
            QPrinter(QPrinter::HighResolution).pageLayout().fullRect(QPageLayout::Point).size();
        QVERIFY(qAbs(pdf.pagePointSize(0).width() - sheet.width()) < 1 &&
                qAbs(pdf.pagePointSize(0).height() - sheet.height()) < 1);
        QVERIFY2(PdfText(offered).contains(how == QLatin1String("field")
                                               ? QStringLiteral("Stored Codes")
                                               : QStringLiteral("P0420 Catalyst below threshold")),
                 qPrintable(PdfText(offered)));
    }

    // Ctrl+S over an existing file with a dot in the typed name: the question first; No
    // leaves the file as it was and shows the dialog again, Yes replaces it.
    void replaceFromTheWindow_data() {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("No") << QMessageBox::No;
        QTest::newRow("Yes") << QMessageBox::Yes;
    }
    void replaceFromTheWindow() {
        QFETCH(QMessageBox::StandardButton, answer);
        QTemporaryDir target;
        const QString path = target.filePath(u"J.Smith.pdf"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        Open(kPrintout);
        QStringList typed{target.filePath(u"J.Smith"_s)};
        if (answer == QMessageBox::No)
            typed << QString();  // Escape in the dialog shown again
        TSaveAnswers user(typed, {answer});
        TBoxCatcher boxes;
        QTest::keyClick(Keys(), Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(user.Finished() && !QApplication::activeModalWidget(), 60000);
        QCOMPARE(user.Questions,
                 QStringList{u"J.Smith.pdf already exists.\nDo you want to replace it?"_s});
        QCOMPARE(boxes.Texts, QStringList());
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{u"J.Smith.pdf"_s});
        if (answer == QMessageBox::No) {
            QCOMPARE(user.Offered.value(1), u"J.Smith.pdf"_s);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        } else {
            QVERIFY2(PdfText(path).contains(u"P0420 Catalyst below threshold"_s),
                     qPrintable(PdfText(path)));
        }
    }
};

int main(int argc, char **argv) {
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("SCRIVET_FIRST_SIZE_CHILD")) {
        // The window on this display, as the program opens it.
        TForm1 form(NoPorts());
        if (!ShowForm(form, TTicks::ByTimer))
            return 1;
        printf("%dx%d\n", form.width(), form.height());
        return 0;
    }
    TestReading tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_reading.moc"
