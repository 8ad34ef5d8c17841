// SPDX-License-Identifier: MIT
#include "PagePrint.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QScopeGuard>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <memory>
#include <optional>

#include "PageServer.h"
#include "PrintScripts.h"
#include "WholeFile.h"

// The browser's answer to one request, shared with the callback that gives it, which may
// come after the wait for it has given up.
template <typename T>
class TAnswer {
public:
    // The first answer counts; it ends the wait for it.
    void Give(const T &value) {
        if (m_value)
            return;
        m_value = value;
        if (m_wait)
            m_wait->quit();
    }
    // Waits until the answer has come, at most timeoutMs, in one local loop that Give quits.
    // No user input meanwhile: the preview dialog would ask for a new rendering in the
    // middle of this one. Timers and the browser go on. A wait for the same answer from
    // inside this one does not nest: it finds what is there.
    bool Await(int timeoutMs) {
        if (!m_value && !m_wait) {
            QEventLoop loop;
            m_wait = &loop;
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            m_wait = nullptr;
        }
        return m_value.has_value();
    }
    T Value() const { return m_value.value_or(T()); }

private:
    std::optional<T> m_value;
    QEventLoop *m_wait = nullptr;
};

namespace {
// The longest wait for the browser before a print gives up; a 50-page report takes seconds.
constexpr int kWaitMs = 120000;
// Reading or filling in the fields is quick; a page that does not answer has none.
constexpr int kFieldsWaitMs = 5000;

// work's result, or T() while another request of the same print waits for the browser: the
// guard against a request made from inside the wait of another.
template <typename T, typename TWork>
T OneAtATime(bool &busy, TWork work) {
    if (busy)
        return T();
    busy = true;
    const auto idle = qScopeGuard([&busy] { busy = false; });
    return work();
}
}  // namespace

bool PrintsToPdfFile(QPrinter *printer) {
    return printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty() &&
           printer->paintEngine()->type() != QPaintEngine::Picture;
}

TPagePrint::TPagePrint(QWebEngineProfile *profile, TPageServer *server,
                       const TPrintScripts &scripts, const QByteArray &page,
                       QWebEnginePage *typedFrom, QObject *parent)
    : QObject(parent),
      m_server(server),
      m_scripts(scripts),
      m_page(new QWebEnginePage(profile, this)),
      m_load(std::make_unique<TAnswer<bool>>()) {
    // The fields of the logo page are there to be filled in before printing.
    if (typedFrom)
        m_typed =
            m_scripts.FieldValues(RunScript(typedFrom, m_scripts.ReadFieldsCall(), kFieldsWaitMs));
    // Lines wider than the sheet wrap on paper.
    m_page->scripts().insert(m_scripts.PaperScript());
    m_url = m_server->Serve(page);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) { m_load->Give(ok); });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this] { m_load->Give(false); });
    m_page->load(m_url);
}

TPagePrint::~TPagePrint() {
    delete m_page;
    m_server->Withdraw(m_url);
}

QVariant TPagePrint::RunScript(QWebEnginePage *page, const QString &script, int timeoutMs) {
    const auto answer = std::make_shared<TAnswer<QVariant>>();
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [answer](const QVariant &value) { answer->Give(value); });
    // A tick during the wait may replace the page on screen: then there is no answer.
    const QMetaObject::Connection gone =
        connect(page, &QObject::destroyed, this, [answer] { answer->Give(QVariant()); });
    answer->Await(timeoutMs);
    disconnect(gone);
    return answer->Value();
}

bool TPagePrint::Load() {
    if (!m_load->Await(kWaitMs) || !m_load->Value())
        return false;
    if (!m_typedApplied && !m_typed.isEmpty())
        RunScript(m_page, m_scripts.FillFieldsCall(m_typed), kFieldsWaitMs);
    m_typedApplied = true;
    return true;
}

QByteArray TPagePrint::PdfFor(const QPageLayout &layout, const QPageRanges &ranges) {
    if (!m_pdf.isEmpty() && m_pdfLayout.isEquivalentTo(layout) &&
        m_pdfLayout.orientation() == layout.orientation() && m_pdfRanges == ranges)
        return m_pdf;
    const auto answer = std::make_shared<TAnswer<QByteArray>>();
    m_page->printToPdf([answer](const QByteArray &pdf) { answer->Give(pdf); }, layout, ranges);
    if (!answer->Await(kWaitMs))
        return {};
    m_pdf = answer->Value();
    m_pdfLayout = layout;
    m_pdfRanges = ranges;
    return m_pdf;
}

QByteArray TPagePrint::Pdf(const QPageLayout &layout, const QPageRanges &ranges) {
    return OneAtATime<QByteArray>(m_busy,
                                  [&] { return Load() ? PdfFor(layout, ranges) : QByteArray(); });
}

QStringList TPagePrint::FieldValues(const QStringList &ids) {
    return OneAtATime<QStringList>(m_busy, [&] {
        if (!Load())
            return QStringList();
        return m_scripts.FieldValues(
            RunScript(m_page, m_scripts.FieldValuesCall(ids), kFieldsWaitMs));
    });
}

bool TPagePrint::Print(QPrinter *printer, int dpi) {
    return OneAtATime<bool>(m_busy, [&] { return PrintNow(printer, dpi); });
}

bool TPagePrint::PrintNow(QPrinter *printer, int dpi) {
    if (!Load())
        return false;
    // Printing to a PDF file: the browser's own PDF, with real text that stays sharp at any
    // zoom and can be searched, instead of pictures of the pages.
    if (dpi <= 0 && PrintsToPdfFile(printer)) {
        const QByteArray pdf = PdfFor(printer->pageLayout(), printer->pageRanges());
        return !pdf.isEmpty() && WriteWholeFile(pdf, printer->outputFileName()).isEmpty();
    }
    const QByteArray pdf = PdfFor(printer->pageLayout(), {});
    if (pdf.isEmpty())
        return false;

    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return false;

    QPainter painter;
    if (!painter.begin(printer))
        return false;
    if (dpi <= 0)
        dpi = painter.paintEngine()->type() == QPaintEngine::Picture ? kPreviewDpi : kPrintDpi;
    // The pages were laid out on the whole sheet, margins included; without fullPage the
    // painter's origin is the top-left corner of the printable area.
    const int resolution = printer->resolution();
    const QPageLayout layout = printer->pageLayout();
    QRectF sheet = layout.fullRectPixels(resolution);
    if (!printer->fullPage())
        sheet.translate(-layout.paintRectPixels(resolution).topLeft());
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        const QSizeF points = document.pagePointSize(i);
        const QSize pixels = (points * dpi / 72.0).toSize();
        // The browser's pages leave the paper transparent; print them on white, and keep
        // text-only pages gray, which the PDF writer stores losslessly at a quarter size.
        QImage sheetImage(pixels, QImage::Format_RGB32);
        sheetImage.fill(Qt::white);
        QPainter(&sheetImage).drawImage(0, 0, document.render(i, pixels));
        if (sheetImage.allGray())
            sheetImage.convertTo(QImage::Format_Grayscale8);
        painter.drawImage(sheet, sheetImage);
    }
    return painter.end();
}
