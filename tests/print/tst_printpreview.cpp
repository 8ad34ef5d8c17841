// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <csignal>
#include <functional>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OwnHome.h"
#include "Pages.h"
#include "PdfText.h"
#include "PrintPreview.h"
#include "ReportView.h"
#include "SaveAnswers.h"
#include "ViewText.h"

using namespace Qt::StringLiterals;

namespace {
const QByteArray kPage =
    kPlainHead +
    "Reg <input id=\"b\" size=\"40\"></br>Date <input id=\"c\" size=\"20\"></br></br>"
    "Stored Codes<br>P0420 Catalyst below threshold<br>Result: GOOD &amp; RETEST<br>" +
    kFoot;
// What a reader of the PDF sees, blanks and line breaks aside.
QString PrintedText() {
    return QStringLiteral(
        "Reg AB12 CDE Date 2026-12-31 Stored Codes P0420 Catalyst below threshold "
        "Result: GOOD & RETEST");
}
// The file name offered for it.
QString Suggested() {
    return QStringLiteral("AB12 CDE 2026-12-31.pdf");
}

// Every file and folder below root, relative to it.
QStringList Tree(const QString &root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(root).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}
}  // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls it before it makes the application: the view's URL scheme must be
    // known by then.
    static void initMain() { TReportView::PrepareBeforeApplication(); }

private:
    // What the save dialog offered.
    struct TOffer {
        QString folder;
        QString name;
    };

    // Whatever is still open once guard runs out must not hold the test.
    void CloseModalsAfter(QTimer &guard) {
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] {
            while (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        guard.start(60000);
    }

    // Opens the preview, lets setUp change its page setup, saves with Ctrl+S and answers
    // the save dialog with typed (nothing: Enter on the offered name). Returns once the
    // preview has closed: by itself after a save, closed here after a failed save's message.
    TOffer SaveFromPreview(const std::function<void(TPrintPreview *)> &setUp, const QString &typed,
                           const std::function<void()> &beforeEnter = {}) {
        TOffer offer;
        int step = 0;
        std::function<void(TPrintPreview *)> setUpOnce = setUp;
        // A key that found its window not yet active, or a dialog not yet ready for it, is
        // pressed again after a while: on a busy machine the window system lags behind.
        QElapsedTimer sinceKey;
        QTimer driver;
        const auto enter = [&typed, &beforeEnter](QLineEdit *edit) {
            // Typed and entered at once: the dialog puts the name of a file it selects
            // into the field while it lists the folder.
            QTimer::singleShot(0, edit, [edit, typed, beforeEnter] {
                // Lost the activation meanwhile: typed again after a while, below.
                if (!edit->window()->isActiveWindow()) {
                    edit->window()->activateWindow();
                    return;
                }
                edit->setFocus();
                if (!typed.isEmpty())
                    edit->setText(typed);
                if (beforeEnter)
                    beforeEnter();
                QTest::keyClick(edit, Qt::Key_Return);
            });
        };
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *preview = qobject_cast<TPrintPreview *>(modal);
            auto *files = qobject_cast<QFileDialog *>(modal);
            // Ctrl+S is the preview's key once it is the active window.
            if (step == 0 && preview && !preview->isActiveWindow())
                preview->activateWindow();
            if (step == 0 && preview && preview->isActiveWindow() &&
                preview->findChild<QPrintPreviewWidget *>()->pageCount()) {
                step = 1;
                if (setUpOnce)
                    std::exchange(setUpOnce, nullptr)(preview);
                sinceKey.start();
                // Posted: the key runs the save dialog's loop, inside which this timer
                // must go on.
                QTimer::singleShot(0, preview, [preview] {
                    QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
                });
            } else if (step == 1 && files && !files->isActiveWindow()) {
                // Typing goes where the user types: a field without the focus leaves the
                // dialog's own pick of the offered file selected, which it would save.
                files->activateWindow();
            } else if (step == 1 && files) {
                step = 2;
                auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                offer = {files->directory().absolutePath(), edit->text()};
                sinceKey.start();
                enter(edit);
            } else if (step == 1 && preview && sinceKey.elapsed() > 3000) {
                qInfo("Ctrl+S again: no save dialog after 3 s");
                step = 0;
            } else if (step == 2 && files && sinceKey.elapsed() > 3000) {
                qInfo("Enter again: the save dialog still open after 3 s");
                sinceKey.start();
                enter(files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")));
            } else if (step == 2 && preview && !m_told.isEmpty()) {
                preview->reject();
            }
        });
        driver.start(50);
        QTimer guard;
        CloseModalsAfter(guard);
        m_view->OpenPrintPreview();
        return offer;
    }

    std::unique_ptr<TReportView> m_view;
    QTemporaryDir m_home;
    QStringList m_told;
    // What the preview's "Print" button opened, for Ctrl+P to compare with.
    QString m_printOpened;

private Q_SLOTS:
    void initTestCase() { QVERIFY(UseOwnHome(m_home)); }
    void init() {
        m_told.clear();
        m_view = std::make_unique<TReportView>();
        m_view->ShowMessage = [this](const QString &text) { m_told.append(text); };
        m_view->resize(800, 600);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->ShowPage(kPage);
        QVERIFY(WaitIdle(m_view.get()));
        Evaluate(m_view.get(),
                 QStringLiteral("document.getElementById('b').value = ' AB12 CDE';"
                                "document.getElementById('c').value = '2026-12-31';"));
    }
    void cleanup() { m_view.reset(); }

    // A name typed without its ending gets ".pdf". Runs first: the next save still starts
    // in Documents.
    void typedNameGetsEnding() {
        QTemporaryDir target;
        SaveFromPreview({}, target.filePath(QStringLiteral("battery")));
        QCOMPARE(Tree(target.path()), QStringList{QStringLiteral("battery.pdf")});
        QCOMPARE(PdfText(target.filePath(QStringLiteral("battery.pdf"))), PrintedText());
    }

    // Print, Save as PDF, Enter: the printout with what was typed, laid out as set up.
    void savesNamedPdf() {
        const QString documents = m_home.filePath(QStringLiteral("Documents"));
        QStringList button;
        const TOffer offer = SaveFromPreview(
            [&button](TPrintPreview *preview) {
                // Beside "Print", the last of the preview's own buttons.
                const QList<QAction *> actions = preview->findChild<QToolBar *>()->actions();
                for (QAction *action : actions.mid(actions.size() - 2))
                    button << action->text();
                const QAction *save = actions.last();
                button << save->toolTip() << save->shortcut().toString()
                       << QString::number(!save->icon().isNull() || !save->iconText().isEmpty());
                preview->printer()->setPageSize(QPageSize(QPageSize::A5));
                preview->printer()->setPageMargins(QMarginsF(10, 10, 10, 10),
                                                   QPageLayout::Millimeter);
                preview->findChild<QPrintPreviewWidget *>()->setLandscapeOrientation();
            },
            {});
        QCOMPARE(button, QStringLiteral("Print|Save as PDF...|Save as PDF|Ctrl+S|1").split(u'|'));
        QCOMPARE(offer.folder, documents);
        QCOMPARE(offer.name, Suggested());
        QCOMPARE(m_told, QStringList());
        // The whole file under its own name, no temporary one beside it.
        QCOMPARE(Tree(documents), QStringList{Suggested()});
        const QString path = QDir(documents).filePath(Suggested());
        QPdfDocument pdf;
        QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 1);
        const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
        QVERIFY2(qAbs(pdf.pagePointSize(0).width() - a5.height()) < 1 &&
                     qAbs(pdf.pagePointSize(0).height() - a5.width()) < 1,
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(pdf.pagePointSize(0).width())
                                .arg(pdf.pagePointSize(0).height())));
        QCOMPARE(PdfText(path), PrintedText());
    }

    // A save that cannot be done: the message names the file and the reason, and nothing
    // is left behind.
    void failedSaveLeavesNothing_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << "readonly" << false << "Permission denied";
        QTest::newRow("folder that is a file") << "file" << false << "Not a directory";
        // The disk takes the first 4 KB and no more, as a full one does: the file size limit
        // of the process, which the system reports as its own reason.
        QTest::newRow("full disk") << "free" << true << "File too large";
    }
    void failedSaveLeavesNothing() {
        QFETCH(QString, folder);
        QFETCH(bool, full);
        QFETCH(QString, reason);
        QTemporaryDir root;
        QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("free")));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("readonly")));
        QVERIFY(::chmod(QFile::encodeName(root.filePath(QStringLiteral("readonly"))).constData(),
                        0555) == 0);
        QFile file(root.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        const QStringList before = Tree(root.path());

        // Root writes into any folder: that save runs with the file rights of nobody.
        const bool asNobody = folder == QLatin1String("readonly") && ::geteuid() == 0;
        rlimit unlimited{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
        ::signal(SIGXFSZ, SIG_IGN);
        const auto lift = [asNobody, unlimited] {
            if (asNobody)
                ::setfsuid(0);
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
        };
        m_view->ShowMessage = [this, lift](const QString &text) {
            lift();
            m_told.append(text);
        };
        const QString path = root.filePath(folder + QStringLiteral("/AB12.pdf"));
        SaveFromPreview({}, path, [asNobody, full, unlimited] {
            if (asNobody)
                ::setfsuid(65534);
            rlimit small = unlimited;
            small.rlim_cur = 4096;
            if (full)
                ::setrlimit(RLIMIT_FSIZE, &small);
        });
        lift();
        QCOMPARE(m_told, QStringList{path + QStringLiteral(" Error: ") + reason});
        QCOMPARE(Tree(root.path()), before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }

    // A save over an existing file asks first, whatever the name typed; No leaves the file
    // as it was and goes back to the dialog. From "Save as PDF..." and, on a machine
    // without a printer, from "Print", whose only way out is a PDF file.
    void replaceQuestion_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("files");
        const auto ask = [](const QString &name) {
            return QStringList{name +
                               QStringLiteral(" already exists.\nDo you want to replace it?")};
        };
        const QString save = QStringLiteral("Save as PDF...");
        const QString dotted = QStringLiteral("AB12 31.12.2026.pdf");
        QTest::newRow("a dot, Yes")
            << save << dotted << QStringList{u"AB12 31.12.2026"_s} << QList{QMessageBox::Yes}
            << ask(dotted) << QStringList{dotted};
        // Escape in the dialog that shows again: nothing is saved.
        QTest::newRow("a dot, No") << save << dotted << QStringList{u"AB12 31.12.2026"_s, u""_s}
                                   << QList{QMessageBox::No} << ask(dotted) << QStringList{};
        QTest::newRow("a dot, No, another name")
            << save << u"J.Smith.pdf"_s << QStringList{u"J.Smith"_s, u"J.Smith 2"_s}
            << QList{QMessageBox::No} << ask(u"J.Smith.pdf"_s) << QStringList{u"J.Smith 2.pdf"_s};
        QTest::newRow("no dot, No")
            << save << u"AB12 CDE.pdf"_s << QStringList{u"AB12 CDE"_s, u""_s}
            << QList{QMessageBox::No} << ask(u"AB12 CDE.pdf"_s) << QStringList{};
        QTest::newRow("typed with .pdf, Yes")
            << save << u"AB12 CDE.pdf"_s << QStringList{u"AB12 CDE.pdf"_s}
            << QList{QMessageBox::Yes} << ask(u"AB12 CDE.pdf"_s) << QStringList{u"AB12 CDE.pdf"_s};
        QTest::newRow("a new name") << save << u"J.Smith.pdf"_s << QStringList{u"J.Smit"_s}
                                    << QList<QMessageBox::StandardButton>{} << QStringList{}
                                    << QStringList{u"J.Smit.pdf"_s};
        const QString print = QStringLiteral("Print");
        QTest::newRow("Print, a dot, No")
            << print << dotted << QStringList{u"AB12 31.12.2026"_s, u""_s} << QList{QMessageBox::No}
            << ask(dotted) << QStringList{};
        QTest::newRow("Print, no dot, Yes")
            << print << u"AB12.pdf"_s << QStringList{u"AB12"_s} << QList{QMessageBox::Yes}
            << ask(u"AB12.pdf"_s) << QStringList{u"AB12.pdf"_s};
    }
    void replaceQuestion() {
        QFETCH(QString, button);
        QFETCH(QString, existing);
        QFETCH(QStringList, typed);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, files);
        if (button == QLatin1String("Print") &&
            QPrinter(QPrinter::HighResolution).outputFormat() == QPrinter::NativeFormat)
            QSKIP("This machine has a printer: Print opens the print dialog.");
        QTemporaryDir target;
        QFile file(target.filePath(existing));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        for (QString &name : typed) {
            if (!name.isEmpty())
                name = target.filePath(name);
        }
        TSaveAnswers user(typed, answers);
        bool pressed = false;
        bool handled = false;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            if (!preview || !preview->findChild<QPrintPreviewWidget *>()->pageCount())
                return;
            if (handled) {
                preview->reject();
            } else if (!pressed) {
                pressed = true;
                // Posted: the button runs the dialogs' loops, inside which this timer goes on.
                QTimer::singleShot(0, preview, [preview, button, &handled] {
                    for (QAction *action : preview->findChild<QToolBar *>()->actions()) {
                        if (action->text() == button)
                            action->trigger();
                    }
                    handled = true;
                });
            }
        });
        driver.start(50);
        QTimer guard;
        CloseModalsAfter(guard);
        m_view->OpenPrintPreview();
        QCOMPARE(user.Questions, asked);
        QVERIFY(user.Finished());
        // After No the dialog shows again with the name that was refused.
        if (answers.value(0) == QMessageBox::No)
            QCOMPARE(user.Offered.value(1), existing);
        QCOMPARE(m_told, QStringList());
        QStringList tree = files;
        if (!tree.contains(existing))
            tree.append(existing);
        tree.sort();
        QCOMPARE(Tree(target.path()), tree);
        for (const QString &name : files)
            QCOMPARE(PdfText(target.filePath(name)), PrintedText());
        if (!files.contains(existing)) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("kept"));
        }
    }

    // Ctrl+P in the preview does what its "Print" button does: the same dialog opens (the
    // print dialog, or where the machine has no printer the save dialog of "Save as PDF...").
    void ctrlPPrints_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Print button") << false;
        QTest::newRow("Ctrl+P") << true;
    }
    void ctrlPPrints() {
        QFETCH(bool, byKey);
        QString opened;
        int step = 0;
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *preview = qobject_cast<TPrintPreview *>(modal);
            if (step == 0 && preview && !preview->isActiveWindow())
                preview->activateWindow();
            if (step == 0 && preview && preview->isActiveWindow() &&
                preview->findChild<QPrintPreviewWidget *>()->pageCount()) {
                step = 1;
                QTimer::singleShot(0, preview, [preview, byKey] {
                    if (byKey) {
                        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
                        return;
                    }
                    for (QAction *action : preview->findChild<QToolBar *>()->actions()) {
                        if (action->text() == QLatin1String("Print"))
                            action->trigger();
                    }
                });
            } else if (step == 1 && modal && !preview && modal->isVisible()) {
                step = 2;
                opened = QString::fromLatin1(modal->metaObject()->className()) + u' ' +
                         modal->windowTitle();
                modal->close();
            } else if (step == 2 && preview) {
                preview->reject();
            }
        });
        driver.start(50);
        QTimer guard;
        CloseModalsAfter(guard);
        m_view->OpenPrintPreview();
        QVERIFY2(opened.startsWith(QLatin1String("QPrintDialog")) ||
                     opened == QLatin1String("QFileDialog Save as PDF"),
                 qPrintable(opened));
        if (byKey)
            QCOMPARE(opened, m_printOpened);
        m_printOpened = opened;
    }

    // Tab reaches the preview's "Print" and "Save as PDF..." buttons.
    void tabReachesTheButtons() {
        QStringList reached;
        QTimer driver;
        driver.setSingleShot(true);
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            if (!preview || !preview->isActiveWindow()) {
                if (preview)
                    preview->activateWindow();
                driver.start(50);
                return;
            }
            auto *bar = preview->findChild<QToolBar *>();
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                            : static_cast<QWidget *>(preview),
                                Qt::Key_Tab);
                for (QAction *action : bar->actions()) {
                    if (bar->widgetForAction(action) == QApplication::focusWidget() &&
                        !reached.contains(action->text()))
                        reached << action->text();
                }
            }
            preview->reject();
        });
        driver.start(50);
        m_view->OpenPrintPreview();
        QVERIFY2(reached.contains(QStringLiteral("Print")), qPrintable(reached.join(u'|')));
        QVERIFY2(reached.contains(QStringLiteral("Save as PDF...")),
                 qPrintable(reached.join(u'|')));
    }

    // Every control of the preview has a name and is reached by Tab, and every button has
    // a key: the page's orientation, the view, the pages.
    void everyControlNamedReachedAndKeyed() {
        QStringList reached, reachable{QStringLiteral("page")}, unnamed, keyless, pictureless;
        QString landscape, facing, page;
        QTimer driver;
        driver.setSingleShot(true);
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            if (!preview || !preview->isActiveWindow() || !preview->Pages()->pageCount()) {
                if (preview)
                    preview->activateWindow();
                driver.start(50);
                return;
            }
            QToolBar *bar = preview->ToolBar();
            for (QAction *action : bar->actions()) {
                QWidget *widget = bar->widgetForAction(action);
                if (!widget || action->isSeparator())
                    continue;
                QAccessibleInterface *access = QAccessible::queryAccessibleInterface(widget);
                const QString name = access ? access->text(QAccessible::Name) : QString();
                if (name.isEmpty())
                    unnamed << widget->objectName();
                const bool button = qobject_cast<QToolButton *>(widget);
                if (button && action->shortcuts().isEmpty())
                    keyless << action->text();
                // Qt's own pictures where the desktop's theme has none; "Save as PDF..."
                // shows its text instead.
                if (button && action->icon().pixmap(24, 24).isNull() &&
                    action->objectName() != u"savePdfAction")
                    pictureless << action->text();
                // A button for another page is off on a printout of one page.
                if (button && action->isEnabled())
                    reachable << action->objectName();
            }
            for (int i = 0; i < 60; ++i) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : static_cast<QWidget *>(preview), Qt::Key_Tab);
                focus = QApplication::focusWidget();
                if (focus == preview->PageField() || focus->parentWidget() == preview->PageField())
                    reached << QStringLiteral("page");
                for (QAction *action : bar->actions()) {
                    if (bar->widgetForAction(action) == focus && !action->objectName().isEmpty())
                        reached << action->objectName();
                }
            }
            QTest::keyClick(preview, Qt::Key_L, Qt::AltModifier);
            landscape = QString::number(preview->Pages()->orientation() == QPageLayout::Landscape);
            QTest::keyClick(preview, Qt::Key_2, Qt::AltModifier);
            facing = QString::number(preview->Pages()->viewMode() ==
                                     QPrintPreviewWidget::FacingPagesView);
            page = preview->PageField()->accessibleName();
            preview->reject();
        });
        driver.start(50);
        m_view->OpenPrintPreview();
        reached.removeDuplicates();
        reached.sort();
        reachable.sort();
        QCOMPARE(reached, reachable);
        // The page field and all buttons but the four of the other pages, off on a
        // printout of one page.
        QVERIFY2(reachable.size() == 13, qPrintable(reachable.join(u'|')));
        QCOMPARE(unnamed, QStringList());
        QCOMPARE(keyless, QStringList());
        QCOMPARE(pictureless, QStringList());
        QCOMPARE(landscape, QStringLiteral("1"));
        QCOMPARE(facing, QStringLiteral("1"));
        QCOMPARE(page, QStringLiteral("Page"));
    }

    // The print dialog's "Print to File" writes as "Save as PDF..." does: the whole file,
    // or nothing and the reason told.
    void printToFile_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("reason");
        QTest::newRow("writes") << "free" << false << QString();
        QTest::newRow("folder that is a file") << "file" << false << "Not a directory";
        QTest::newRow("full disk") << "free" << true << "File too large";
    }
    void printToFile() {
        QFETCH(QString, folder);
        QFETCH(bool, full);
        QFETCH(QString, reason);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("free")));
        QFile file(root.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        file.close();
        const QString path = root.filePath(folder + QStringLiteral("/AB12.pdf"));

        rlimit unlimited{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
        ::signal(SIGXFSZ, SIG_IGN);
        m_view->ShowMessage = [this, unlimited](const QString &text) {
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            m_told.append(text);
        };
        QTimer driver;
        connect(&driver, &QTimer::timeout, this, [&] {
            auto *preview = qobject_cast<TPrintPreview *>(QApplication::activeModalWidget());
            auto *pages = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!pages || !pages->pageCount())
                return;
            driver.stop();
            // What the print dialog leaves in the printer when "Print to File" is chosen.
            preview->printer()->setOutputFileName(path);
            rlimit small = unlimited;
            small.rlim_cur = 4096;
            if (full)
                ::setrlimit(RLIMIT_FSIZE, &small);
            pages->print();
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            preview->reject();
        });
        driver.start(50);
        m_view->OpenPrintPreview();
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        if (reason.isEmpty()) {
            QCOMPARE(m_told, QStringList());
            QCOMPARE(Tree(root.path()), (QStringList{QStringLiteral("file"), QStringLiteral("free"),
                                                     QStringLiteral("free/AB12.pdf")}));
            QCOMPARE(PdfText(path), PrintedText());
            return;
        }
        QCOMPARE(m_told, QStringList{path + QStringLiteral(" Error: ") + reason});
        QCOMPARE(Tree(root.path()), (QStringList{QStringLiteral("file"), QStringLiteral("free")}));
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
