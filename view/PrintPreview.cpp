#include "PrintPreview.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QToolBar>

#include "PagePrint.h"
#include "PdfFileName.h"

namespace {

// The logo page's "Vehicle Reg Number" and "Date Tested".
const QStringList kNameFields = {QStringLiteral("b"), QStringLiteral("c")};

// Documents, or the home folder where there is none; asked afresh for every save.
QString SaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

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

// The browser's PDF of print, laid out for layout, written to path whole or not at all: an
// existing file of that name stays as it was unless the new one is complete. Empty on
// success, else the reason.
QString SavePdf(TPagePrint &print, const QPageLayout &layout, const QString &path) {
    const QByteArray pdf = print.Pdf(layout);
    if (pdf.isEmpty())
        return QStringLiteral("The page could not be laid out.");
    // Unbuffered, written until the system refuses: a full disk may take part of a write
    // without a word, and the failure of a buffered write at the end would go unnoticed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qsizetype done = 0; done < pdf.size();) {
        const qint64 written = file.write(pdf.constData() + done, pdf.size() - done);
        if (written <= 0)
            return file.errorString();
        done += written;
    }
    return file.commit() ? QString() : file.errorString();
}

void SaveAsPdf(QPrintPreviewDialog &preview, TPagePrint &print, const TTellUser &tell) {
    // The fields are read only here: the program has no other use for what is typed.
    const QStringList typed = print.FieldValues(kNameFields);
    const QString name =
        SuggestedPdfName(typed.value(0), typed.value(1), QDateTime::currentDateTime());
    // The desktop's own dialog where there is one. It asks before replacing a file; Qt's own
    // dialog adds the ".pdf" before it asks.
    QFileDialog dialog(&preview, QStringLiteral("Save as PDF"), QDir(SaveFolder()).filePath(name),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = WithPdfSuffix(dialog.selectedFiles().constFirst());
    const QString error = SavePdf(print, preview.printer()->pageLayout(), path);
    if (!error.isEmpty()) {
        const QString text = QDir::toNativeSeparators(path) + QStringLiteral(" Error: ") + error;
        if (tell)
            tell(text);
        else
            QMessageBox::warning(&preview, QStringLiteral("Save as PDF"), text);
        return;
    }
    // As after printing: the job is done.
    preview.accept();
}

}  // namespace

void RunPrintPreview(TPagePrint &print, QWidget *parent, const TTellUser &tell) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    // One whole page, as large as the window's height allows.
    if (auto *pages = dialog.findChild<QPrintPreviewWidget *>()) {
        pages->setViewMode(QPrintPreviewWidget::SinglePageView);
        pages->setZoomMode(QPrintPreviewWidget::FitInView);
    }
    if (auto *bar = dialog.findChild<QToolBar *>()) {
        auto *save = new QAction(QIcon::fromTheme(QStringLiteral("document-save-as")),
                                 QStringLiteral("Save as PDF..."), &dialog);
        save->setObjectName(QStringLiteral("savePdfAction"));
        save->setToolTip(QStringLiteral("Save as PDF"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        // Without a theme icon the button shows its text.
        save->setIconText(save->text());
        bar->addAction(save);
        QObject::connect(save, &QAction::triggered, &dialog,
                         [&dialog, &print, &tell] { SaveAsPdf(dialog, print, tell); });
    }
    dialog.resize(PreviewSize(dialog, parent ? parent->window() : nullptr));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &print,
                     [&print](QPrinter *target) { print.Print(target); });
    dialog.exec();
}
