#include "PrintoutWindow.h"

#include <QScreen>

#include "ConfirmBox.h"
#include "PageReading.h"
#include "PageTemplate.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "WindowSize.h"

TPrintoutWindow::TPrintoutWindow(const QString &title, const QByteArray &bytes, QWidget *parent)
    : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("PrintoutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    resize(FirstWindowSize(screen()->availableGeometry().size()));
    // The live page took the same bytes in through the same steps.
    AppendChunkToReport(m_reportHtml, bytes);
    m_view = new TReportView(this);
    m_view->setObjectName(QStringLiteral("ReportView"));
    m_view->ShowMessage = ShowConfirmBox;
    m_view->SetLogoFile(LogoFile());
    setCentralWidget(m_view);
    const TPageReading reading = SetUpPageReading(
        this, m_view, [this] { Print(); }, [this] { SavePdf(); });
    m_findBar = reading.findBar;
    m_zoom = reading.zoom;
    m_view->ShowPage(ComposePage(m_reportHtml));
}

void TPrintoutWindow::Print() {
    if (IsBlank(m_reportHtml))
        ShowConfirmBox(kEmptyDataText);
    else
        m_view->OpenPrintPreview();
}

void TPrintoutWindow::SavePdf() {
    if (IsBlank(m_reportHtml))
        ShowConfirmBox(kEmptyDataText);
    else
        m_view->SaveAsPdf();
}
