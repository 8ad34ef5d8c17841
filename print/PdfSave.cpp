// SPDX-License-Identifier: MIT
#include "PdfSave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageRanges>
#include <QStandardPaths>

#include "PagePrint.h"
#include "PageTemplate.h"
#include "PdfFileName.h"
#include "WholeFile.h"

namespace {

// The fields whose values name a saved PDF.
QStringList NameFields() {
    return {QString::fromLatin1(kVehicleFieldId), QString::fromLatin1(kDateFieldId)};
}

// Documents, or the home folder where there is none; asked afresh for every save.
QString SaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Whether the user lets the save replace the file at path; asked over parent as the file
// dialog itself would ask.
bool MayReplace(const QString &path, QWidget *parent) {
    QMessageBox box(
        QMessageBox::Warning, QCoreApplication::translate("PdfSave", "Save as PDF"),
        QCoreApplication::translate("PdfSave", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("ReplaceBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

bool SavePdfAs(TPagePrint &print, const QPageLayout &layout, const QPageRanges &ranges,
               const QString &path, QWidget *parent, const TTellUser &tell) {
    const QByteArray pdf = print.Pdf(layout, ranges);
    const QString error =
        pdf.isEmpty() ? QCoreApplication::translate("PdfSave", "The page could not be laid out.")
                      : WriteWholeFile(pdf, path);
    if (error.isEmpty())
        return true;
    const QString text = QCoreApplication::translate("PdfSave", "%1 Error: %2")
                             .arg(QDir::toNativeSeparators(path), error);
    if (tell)
        tell(text);
    else
        QMessageBox::warning(parent, QCoreApplication::translate("PdfSave", "Save as PDF"), text);
    return false;
}

bool AskAndSavePdf(TPagePrint &print, const QPageLayout &layout, QWidget *parent,
                   const TTellUser &tell, const QDateTime &nameTime) {
    // The fields are read only here: the program has no other use for what is typed.
    const QStringList typed = print.FieldValues(NameFields());
    const QString name =
        SuggestedPdfName(typed.value(0), typed.value(1),
                         nameTime.isValid() ? nameTime : QDateTime::currentDateTime());
    // The desktop's own dialog where there is one. The file is written under the name with
    // ".pdf", which the dialog adds only to a name without a dot: the question before a file
    // is replaced is asked here, for the name written, and not by the dialog.
    QFileDialog dialog(parent, QCoreApplication::translate("PdfSave", "Save as PDF"),
                       QDir(SaveFolder()).filePath(name),
                       QCoreApplication::translate("PdfSave", "PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        const QString path = WithPdfSuffix(dialog.selectedFiles().constFirst());
        // A folder of that name is no file to replace: the write says why it cannot be.
        const QFileInfo existing(path);
        if (!existing.exists() || existing.isDir() || MayReplace(path, parent))
            return SavePdfAs(print, layout, {}, path, parent, tell);
        // No: back to the dialog, the name as typed, for another name or Cancel.
        dialog.selectFile(path);
    }
}
