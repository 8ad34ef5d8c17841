#include "PrintPreview.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>

#include "PagePrint.h"

namespace {

// At least the main window's size and three quarters of the screen's height, on the screen.
QSize PreviewSize(const QDialog &dialog, const QWidget *mainWindow) {
    const QScreen *screen = mainWindow ? mainWindow->screen() : dialog.screen();
    // The window manager's frame goes round the preview as round the main window.
    const QSize frame =
        mainWindow ? mainWindow->frameGeometry().size() - mainWindow->size() : QSize();
    const QSize area = screen->availableGeometry().size() - frame;
    QSize size = dialog.sizeHint().expandedTo(QSize(0, area.height() * 3 / 4));
    if (mainWindow)
        size = size.expandedTo(mainWindow->size());
    return size.boundedTo(area);
}

void SaveAsPdf(QPrintPreviewDialog &preview, TPagePrint &print, const TTellUser &tell,
               const QDateTime &nameTime) {
    // As after printing: the job is done.
    if (AskAndSavePdf(print, preview.printer()->pageLayout(), &preview, tell, nameTime))
        preview.accept();
}

}  // namespace

void RunPrintPreview(TPagePrint &print, QWidget *parent, const TTellUser &tell,
                     const TPreviewActions &actions, const QDateTime &nameTime) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    // One whole page, as large as the window's height allows.
    if (auto *pages = dialog.findChild<QPrintPreviewWidget *>()) {
        pages->setViewMode(QPrintPreviewWidget::SinglePageView);
        pages->setZoomMode(QPrintPreviewWidget::FitInView);
    }
    auto *bar = dialog.findChild<QToolBar *>();
    // The dialog's own "Print" is the last of its toolbar's actions, after "Page Setup".
    QAction *qtPrint = bar && !bar->actions().isEmpty() ? bar->actions().constLast() : nullptr;
    if (!qtPrint) {
        qWarning("print: the print preview has no toolbar of its own");
    } else {
        auto *save = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                 actions.savePdf->text(), &dialog);
        save->setObjectName(QStringLiteral("savePdfAction"));
        save->setToolTip(QStringLiteral("Save as PDF"));
        save->setShortcuts(actions.savePdf->shortcuts());
        // Without a theme icon the button shows its text.
        save->setIconText(save->text());
        bar->addAction(save);
        QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &print, &tell, &nameTime] {
            SaveAsPdf(dialog, print, tell, nameTime);
        });
        // The preview's own "Print" takes the key that opened the preview.
        qtPrint->setShortcuts(actions.print->shortcuts());
        // Without a printer "Print" only writes a PDF file, through a dialog that adds
        // ".pdf" after it has checked the name, so that it replaces a file without a
        // word: it saves as "Save as PDF..." does instead.
        if (printer.outputFormat() != QPrinter::NativeFormat) {
            QObject::disconnect(qtPrint, &QAction::triggered, &dialog, nullptr);
            QObject::connect(
                qtPrint, &QAction::triggered, &dialog,
                [&dialog, &print, &tell, &nameTime] { SaveAsPdf(dialog, print, tell, nameTime); });
        }
        // Toolbar buttons take no focus of their own: these two are reached by Tab.
        for (QAction *action : {qtPrint, save}) {
            if (QWidget *button = bar->widgetForAction(action))
                button->setFocusPolicy(Qt::TabFocus);
        }
    }
    if (!actions.note.isEmpty() && bar) {
        auto *note = new QLabel(actions.note, &dialog);
        note->setObjectName(QStringLiteral("PreviewNote"));
        note->setWordWrap(true);
        note->setMargin(4);
        bar->addSeparator();
        bar->addWidget(note);
    }
    dialog.resize(PreviewSize(dialog, parent ? parent->window() : nullptr));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &print,
                     [&print, &dialog, &tell](QPrinter *target) {
                         // "Print to File" saves as "Save as PDF..." does, whole or not at all.
                         if (PrintsToPdfFile(target))
                             SavePdfAs(print, target->pageLayout(), target->pageRanges(),
                                       target->outputFileName(), &dialog, tell);
                         else
                             print.Print(target);
                     });
    dialog.exec();
}

void TPrintDialogs::Preview(const TSnapshot &snapshot, QWidget *parent, const TTellUser &tell,
                            const TPreviewActions &actions) {
    Run(snapshot,
        [&](TPagePrint &print) { RunPrintPreview(print, parent, tell, actions, m_nameTime); });
}

void TPrintDialogs::SavePdf(const TSnapshot &snapshot, QWidget *parent, const TTellUser &tell) {
    Run(snapshot, [&](TPagePrint &print) {
        // The page setup a new print preview starts with.
        const QPrinter printer(QPrinter::HighResolution);
        AskAndSavePdf(print, printer.pageLayout(), parent, tell, m_nameTime);
    });
}

void TPrintDialogs::Run(const TSnapshot &snapshot,
                        const std::function<void(TPagePrint &print)> &run) {
    if (m_open)
        return;
    const std::unique_ptr<TPagePrint> print = snapshot();
    if (!print)
        return;
    m_open = true;
    const auto closed = qScopeGuard([this] { m_open = false; });
    run(*print);
}
