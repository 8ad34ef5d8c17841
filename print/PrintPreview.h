// SPDX-License-Identifier: MIT
#pragma once
// The print preview of a print: page setup, printing to any printer, saving as PDF, in a
// window large enough to read a whole page.
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

#include <QString>

#include "PdfSave.h"

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QSpinBox;
class QToolBar;
class QWidget;
class TPagePrint;

// The window's own "Print..." and "Save as PDF...": the preview's "Print" takes the keys of
// the one, and its "Save as PDF..." the text and keys of the other.
struct TPreviewActions {
    const QAction *print = nullptr;
    const QAction *savePdf = nullptr;
    // What the preview says above its pages: that the print is not the whole printout.
    // Empty: nothing.
    QString note;
};

// The preview's window: the public QPrintPreviewWidget with a toolbar of the program's own,
// whose every button is reached by Tab and by a key (the table in PreviewButtons.cpp), named
// and translated as the rest of the window is. Its last two buttons are "Print" and "Save
// as PDF...".
class TPrintPreview : public QDialog {
    Q_OBJECT
public:
    TPrintPreview(QPrinter *printer, TPagePrint &print, const TTellUser &tell,
                  const TPreviewActions &actions, const QDateTime &nameTime, QWidget *parent);
    QPrinter *printer() const { return m_printer; }
    QPrintPreviewWidget *Pages() const { return m_pages; }
    QToolBar *ToolBar() const { return m_bar; }
    QSpinBox *PageField() const { return m_page; }
    void setVisible(bool visible) override;

private:
    void Print();
    void SaveAsPdf();
    void PageSetup();
    // The page field, the page count and the checked modes as the pages now are.
    void ShowState();

    QPrinter *m_printer;
    TPagePrint &m_print;
    TTellUser m_tell;
    QDateTime m_nameTime;
    QPrintPreviewWidget *m_pages = nullptr;
    QToolBar *m_bar = nullptr;
    QSpinBox *m_page = nullptr;
    QLabel *m_count = nullptr;
    QHash<QByteArray, QAction *> m_actions;
    bool m_drawn = false;
};

// Opens the preview of print over parent's window; returns when it is closed. Its "Save
// as PDF..." names the file from nameTime (AskAndSavePdf).
void RunPrintPreview(TPagePrint &print, QWidget *parent, const TTellUser &tell,
                     const TPreviewActions &actions, const QDateTime &nameTime = {});

// The preview and the PDF save of the prints of one view, one such dialog at a time: the
// view goes on showing pages under the dialog's own event loop (it prints a snapshot).
class TPrintDialogs {
public:
    using TSnapshot = std::function<std::unique_ptr<TPagePrint>()>;
    // The preview of what snapshot makes (nothing when it makes nothing), over parent.
    void Preview(const TSnapshot &snapshot, QWidget *parent, const TTellUser &tell,
                 const TPreviewActions &actions);
    // Saves what snapshot makes as a PDF, with a new preview's page setup and its "Save as
    // PDF..." (name, folder, message).
    void SavePdf(const TSnapshot &snapshot, QWidget *parent, const TTellUser &tell);
    // The time the PDFs are named from (AskAndSavePdf); invalid: the time of saving.
    void SetNameTime(const QDateTime &time) { m_nameTime = time; }

private:
    void Run(const TSnapshot &snapshot, const std::function<void(TPagePrint &print)> &run);

    bool m_open = false;
    QDateTime m_nameTime;
};
