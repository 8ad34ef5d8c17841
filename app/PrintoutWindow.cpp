// SPDX-License-Identifier: MIT
#include "PrintoutWindow.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include "ConfirmBox.h"
#include "FindBar.h"
#include "PackedParts.h"
#include "PageActions.h"
#include "PageTemplate.h"
#include "ReadingTools.h"
#include "ReportDocument.h"
#include "ReportView.h"
#include "WindowSize.h"

#include <malloc.h>

TPrintoutWindow::TPrintoutWindow(const QString &when, const QByteArray &bytes, QWidget *parent)
    : TPrintoutWindow(when, PackedParts(bytes), -1, parent) {}

TPrintoutWindow::TPrintoutWindow(const QString &when, const QList<QByteArray> &parts, int part,
                                 QWidget *parent)
    : QMainWindow(parent, Qt::Window), m_parts(parts) {
    setObjectName(QStringLiteral("PrintoutWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("%1 - Earlier Printout - Scrivet").arg(when));
    resize(FirstWindowSize(screen()->availableGeometry().size()));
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
    if (m_parts.size() > 1) {
        m_previousPart = new QAction(tr("Previous Part"), this);
        m_previousPart->setObjectName(QStringLiteral("PreviousPartAction"));
        m_previousPart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
        connect(m_previousPart, &QAction::triggered, this, [this] { ShowPart(m_part - 1); });
        m_nextPart = new QAction(tr("Next Part"), this);
        m_nextPart->setObjectName(QStringLiteral("NextPartAction"));
        m_nextPart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
        connect(m_nextPart, &QAction::triggered, this, [this] { ShowPart(m_part + 1); });
        addActions({m_previousPart, m_nextPart});
        m_view->AddMenuActions({m_previousPart, m_nextPart});
        m_partLabel = new QLabel(statusBar());
        m_partLabel->setObjectName(QStringLiteral("StatusPart"));
        statusBar()->addWidget(m_partLabel);
    }
    // Opening a part passes the file, its report and its page through the heap, tens of MB
    // freed again at once; the C library keeps them from the system until asked (64 MiB
    // file: some 80 MB).
    connect(m_view, &TReportView::PageShown, this, [] { ::malloc_trim(0); });
    // A long printout opens at its end, as its live page last showed it.
    ShowPart(part >= 0 && part < m_parts.size() ? part : int(m_parts.size()) - 1);
}

QByteArray TPrintoutWindow::PartBytes(int part) const {
    return UnpackedPart(m_parts.at(part));
}

void TPrintoutWindow::ShowPart(int part) {
    if (part < 0 || part >= m_parts.size() || part == m_part)
        return;
    m_part = part;
    // The live page took the same bytes in through the same steps.
    QByteArray reportHtml;
    AppendChunkToReport(reportHtml, PartBytes(part));
    m_blank = IsBlank(reportHtml);
    if (m_parts.size() > 1) {
        const int count = int(m_parts.size());
        m_partLabel->setText(tr("Part %1 of %2").arg(part + 1).arg(count));
        m_previousPart->setEnabled(part > 0);
        m_nextPart->setEnabled(part + 1 < count);
        m_view->SetNotice(tr("Part %1 of %2 of this printout: Ctrl+Page Up and Ctrl+Page Down "
                             "show the parts before and after it.")
                              .arg(part + 1)
                              .arg(count));
    }
    m_view->ShowPage(ComposePage(reportHtml));
}

void TPrintoutWindow::SetPrintoutTime(const QDateTime &time) {
    m_view->SetPdfNameTime(time);
}

void TPrintoutWindow::ShowFound(const QString &text, int part) {
    if (part >= 0)
        ShowPart(part);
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
    if (!NothingToPrint(m_blank))
        m_view->OpenPrintPreview();
}

void TPrintoutWindow::SavePdf() {
    if (!NothingToPrint(m_blank))
        m_view->SaveAsPdf();
}
