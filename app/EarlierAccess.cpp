// SPDX-License-Identifier: MIT
#include "EarlierAccess.h"

#include <QAction>
#include <QMainWindow>

#include "EarlierPrintouts.h"
#include "PrintoutWindow.h"
#include "PrintoutsIndex.h"
#include "ReportCapture.h"
#include "ReportView.h"

// The window owns this object and this object owns the index, so both go when the window does.
TEarlierAccess::TEarlierAccess(const QString &folder, QMainWindow *window, TReportView *view,
                               QAction *earlier, TReportCapture *capture)
    : QObject(window),
      m_window(window),
      m_capture(capture),
      m_index(new TPrintoutsIndex(folder, this)) {
    if (!folder.isEmpty()) {
        // Connected before Prepare() so that its answer finds a listener. With capture as context
        // the lambda is dropped once capture is destroyed.
        connect(m_index, &TPrintoutsIndex::Prepared, capture, [capture](const QString &why) {
            if (!why.isEmpty())
                capture->TellFolderProblem(why);
        });
        m_index->Prepare();
    }
    // Its key anywhere in the window; with a view also its item in the page menu.
    window->addAction(earlier);
    // One route is wired, not both: the view's signal where there is a view, else the action
    // itself.
    if (view)
        connect(view, &TReportView::EarlierPrintoutsRequested, this, &TEarlierAccess::OpenEarlier);
    else
        connect(earlier, &QAction::triggered, this, &TEarlierAccess::OpenEarlier);
}

void TEarlierAccess::OpenEarlier() {
    // The QPointer turns null when a closed dialog is deleted, so the next call builds a new one
    // with a new listing.
    if (!m_dialog) {
        m_dialog = new TEarlierPrintouts(m_index, m_window);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The dialog may ask after the capture object has gone; it then gets an empty path, which
        // holds no file back.
        m_dialog->CurrentFile = [capture = QPointer<TReportCapture>(m_capture)] {
            return capture ? capture->FilePath() : QString();
        };
        // An earlier printout's window has the page menu and Ctrl+O of the main window.
        connect(m_dialog, &TEarlierPrintouts::Opened, this, [this](TPrintoutWindow *window) {
            connect(window->reportView(), &TReportView::EarlierPrintoutsRequested, this,
                    &TEarlierAccess::OpenEarlier);
        });
        m_dialog->open();
    }
    m_dialog->raise();
    m_dialog->activateWindow();
}
