#include "PrintoutWindow.h"

#include <QAction>
#include <QDateTime>
#include <QScreen>

#include "ConfirmBox.h"
#include "FindBar.h"
#include "PageActions.h"
#include "PageTemplate.h"
#include "ReadingTools.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "WindowSize.h"

TPrintoutWindow::TPrintoutWindow(const QString &when, const QByteArray &bytes, QWidget *parent)
    : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("PrintoutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("%1 - Earlier Printout - Scrivet").arg(when));
    resize(FirstWindowSize(screen()->availableGeometry().size()));
    // The live page took the same bytes in through the same steps.
    AppendChunkToReport(m_reportHtml, bytes);
    m_view = new TReportView(this);
    m_view->setObjectName(QStringLiteral("ReportView"));
    m_view->ShowMessage = ShowConfirmBox;
    m_view->SetLogoFile(LogoFile());
    setCentralWidget(m_view);
    const TReadingTools reading = AddReadingTools(
        this, m_view, [this] { Print(); }, [this] { SavePdf(); });
    m_findBar = reading.findBar;
    m_zoom = reading.zoom;
    // Ctrl+O as in the main window: its page menu item goes where the view's request does.
    addAction(reading.actions->earlier);
    auto *close = new QAction(tr("Close"), this);
    close->setShortcuts(QKeySequence::Close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    m_view->ShowPage(ComposePage(m_reportHtml));
}

void TPrintoutWindow::SetPrintoutTime(const QDateTime &time) {
    m_view->SetPdfNameTime(time);
}

void TPrintoutWindow::ShowFound(const QString &text) {
    if (text.isEmpty())
        return;
    if (m_view->IsIdle()) {
        m_findBar->OpenWith(text);
        return;
    }
    // Found in a page that has not loaded yet, the match could not come into view.
    connect(
        m_view, &TReportView::PageShown, m_findBar, [this, text] { m_findBar->OpenWith(text); },
        Qt::SingleShotConnection);
}

void TPrintoutWindow::Print() {
    if (!NothingToPrint(m_reportHtml))
        m_view->OpenPrintPreview();
}

void TPrintoutWindow::SavePdf() {
    if (!NothingToPrint(m_reportHtml))
        m_view->SaveAsPdf();
}
