#include "ReportCapture.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <cstdio>

#include "CaptureFolder.h"
#include "CaptureWriter.h"
#include "EarlierPrintouts.h"
#include "PrintoutWindow.h"
#include "ReportView.h"

TReportCapture::TReportCapture(const QString &folder, QMainWindow *window, TReportView *view,
                               QAction *earlier)
    : QObject(window), m_folder(folder), m_window(window) {
    m_label = new QLabel(window->statusBar());
    m_label->setObjectName(QStringLiteral("StatusCapture"));
    m_label->setToolTip(m_folder);
    m_label->hide();
    window->statusBar()->addPermanentWidget(m_label);
    if (!m_folder.isEmpty()) {
        m_writer = std::make_unique<TCaptureWriter>(m_folder);
        connect(m_writer.get(), &TCaptureWriter::Done, this, &TReportCapture::Take);
        // A folder that is not the user's alone is told at once, not at the first byte.
        const QString why =
            QFileInfo(m_folder).isDir() ? PrepareCaptureFolder(m_folder, false) : QString();
        if (why.isEmpty())
            RemoveOldCaptures(m_folder, QDateTime::currentDateTime());
        ShowSavingState(why, {});
    }
    // Its key anywhere in the window; with a view also its item in the page menu.
    window->addAction(earlier);
    if (view)
        connect(view, &TReportView::EarlierPrintoutsRequested, this, &TReportCapture::OpenEarlier);
    else
        connect(earlier, &QAction::triggered, this, &TReportCapture::OpenEarlier);
}

TReportCapture::~TReportCapture() {
    if (!m_writer)
        return;
    if (const qint64 lost = m_writer->Finish(TCaptureWriter::kCloseWaitMs); lost > 0) {
        // The window and its status bar are gone by now: the terminal that started it is
        // the one place left to tell.
        std::fprintf(stderr,
                     "Scrivet: printouts are not being saved: %lld bytes did not reach the disk\n",
                     static_cast<long long>(lost));
    }
}

void TReportCapture::Append(const QByteArray &chunk) {
    if (!m_writer) {
        Q_EMIT Saved(chunk);
        return;
    }
    m_writer->Append(chunk);
    ++m_waiting;
}

void TReportCapture::EndReport() {
    if (!m_writer)
        return;
    m_shownFrom = m_writer->EndReport() + 1;
    m_waiting = 0;
    m_path.clear();
}

void TReportCapture::SetSync(std::function<int(int fd)> sync) {
    if (m_writer)
        m_writer->SetSync(std::move(sync));
}

void TReportCapture::Take(const TCaptureResult &result) {
    ShowSavingState(result.failure, result.earlierIncomplete);
    if (result.serial < m_shownFrom)
        return;
    m_path = result.path;
    if (result.ended)
        return;
    --m_waiting;
    Q_EMIT Saved(result.chunk);
}

void TReportCapture::ShowSavingState(const QString &failure, const QString &earlierIncomplete) {
    QStringList parts;
    if (!earlierIncomplete.isEmpty())
        parts << tr("An earlier printout is incomplete: %1").arg(earlierIncomplete);
    if (!failure.isEmpty())
        parts << tr("Printouts are not being saved: %1").arg(failure);
    const QString text = parts.join(QStringLiteral("; "));
    // Set only when it changes: a failing disk is told once, not at every tick.
    if (m_label->text() != text)
        m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
}

void TReportCapture::OpenEarlier() {
    if (!m_dialog) {
        m_dialog = new TEarlierPrintouts(m_folder, m_window);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->CurrentFile = [this] { return FilePath(); };
        // An earlier printout's window has the page menu and Ctrl+O of the main window.
        connect(m_dialog, &TEarlierPrintouts::Opened, this, [this](TPrintoutWindow *window) {
            connect(window->reportView(), &TReportView::EarlierPrintoutsRequested, this,
                    &TReportCapture::OpenEarlier);
        });
        m_dialog->open();
    }
    m_dialog->raise();
    m_dialog->activateWindow();
}
