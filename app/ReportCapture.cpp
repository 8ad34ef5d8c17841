#include "ReportCapture.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "CaptureFile.h"
#include "CaptureFolder.h"
#include "EarlierPrintouts.h"
#include "PrintoutWindow.h"
#include "ReportView.h"

TReportCapture::TReportCapture(const QString &folder, QMainWindow *window, TReportView *view,
                               QAction *earlier)
    : QObject(window), m_folder(folder), m_window(window) {
    if (!m_folder.isEmpty()) {
        m_file = std::make_unique<TCaptureFile>(m_folder);
        RemoveOldCaptures(m_folder, QDateTime::currentDateTime());
    }
    m_label = new QLabel(window->statusBar());
    m_label->setObjectName(QStringLiteral("StatusCapture"));
    m_label->setToolTip(m_folder);
    m_label->hide();
    window->statusBar()->addPermanentWidget(m_label);
    // Its key anywhere in the window; with a view also its item in the page menu.
    window->addAction(earlier);
    if (view)
        connect(view, &TReportView::EarlierPrintoutsRequested, this, &TReportCapture::OpenEarlier);
    else
        connect(earlier, &QAction::triggered, this, &TReportCapture::OpenEarlier);
}

TReportCapture::~TReportCapture() = default;

void TReportCapture::Append(const QByteArray &chunk) {
    if (!m_file)
        return;
    m_file->Append(chunk);
    ShowResult();
}

void TReportCapture::EndReport() {
    if (!m_file)
        return;
    m_file->EndReport();
    ShowResult();
}

QString TReportCapture::FilePath() const {
    return m_file ? m_file->FilePath() : QString();
}

void TReportCapture::ShowResult() {
    const QString failure = m_file->Failure();
    // Set only when it changes: a failing disk is told once, not at every tick.
    const QString text =
        failure.isEmpty() ? QString() : QStringLiteral("Printouts are not being saved: ") + failure;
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
