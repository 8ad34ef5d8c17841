// SPDX-License-Identifier: MIT
#pragma once
// A print of one page as it was when the print was asked for: the page's bytes load into
// a browser page of their own, so a newer page in the view changes nothing here.
#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QPageRanges>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>

class QPrinter;
class QWebEnginePage;
class QWebEngineProfile;
class TPageServer;
class TPrintScripts;
template <typename T>
class TAnswer;

// Whether printing into printer writes a PDF file (the print dialog's "Print to File"), not
// paper or a preview.
bool PrintsToPdfFile(QPrinter *printer);

class TPagePrint : public QObject {
    Q_OBJECT
public:
    // Paper output is drawn from pictures of the pages at this resolution: sharp text at
    // a tenth of the time and memory of the printers' 1200 dpi.
    static constexpr int kPrintDpi = 300;
    // The preview keeps every page picture in memory until it closes.
    static constexpr int kPreviewDpi = 150;

    // The page is served to the browser by server; scripts are what the print runs in it
    // (the field functions every page of profile has, and the script for paper). What the
    // user typed into the fields of typedFrom (the page on screen, may be null) is carried
    // over into the print.
    TPagePrint(QWebEngineProfile *profile, TPageServer *server, const TPrintScripts &scripts,
               const QByteArray &page, QWebEnginePage *typedFrom, QObject *parent = nullptr);
    ~TPagePrint() override;

    // Lays the page out for printer's page setup and paints it into printer, one sheet per
    // page, at dpi (0: kPreviewDpi when painting a preview, else kPrintDpi; a PDF file
    // printer then gets the browser's PDF itself, with its page ranges). Waits for the
    // browser, handling no user input meanwhile. False when the page could not be laid out.
    bool Print(QPrinter *printer, int dpi = 0);
    // The browser's PDF of the page laid out for layout (the pages in ranges, none: all),
    // with real text; empty when the page could not be laid out. Waits for the browser like
    // Print.
    QByteArray Pdf(const QPageLayout &layout, const QPageRanges &ranges = {});
    // The values of the input fields with these ids in the print (empty for a missing one).
    QStringList FieldValues(const QStringList &ids);

private:
    QVariant RunScript(QWebEnginePage *page, const QString &script, int timeoutMs);
    bool Load();
    bool PrintNow(QPrinter *printer, int dpi);
    QByteArray PdfFor(const QPageLayout &layout, const QPageRanges &ranges);

    TPageServer *m_server = nullptr;
    const TPrintScripts &m_scripts;
    QWebEnginePage *m_page = nullptr;
    QUrl m_url;
    // Whether the page loaded.
    std::unique_ptr<TAnswer<bool>> m_load;
    bool m_busy = false;
    QPageLayout m_pdfLayout;
    QPageRanges m_pdfRanges;
    QByteArray m_pdf;
    QStringList m_typed;
    bool m_typedApplied = false;
};
