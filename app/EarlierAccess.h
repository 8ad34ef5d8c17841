// SPDX-License-Identifier: MIT
#pragma once
// The way to the earlier printouts from the main window: its "Earlier Printouts..." (Ctrl+O
// anywhere in the window, and the page menu of every window showing a printout), the index
// of the capture folder, which also prepares and sweeps the folder at start, and the
// dialog over the window.
#include <QObject>
#include <QPointer>

class QAction;
class QMainWindow;
class TEarlierPrintouts;
class TPrintoutsIndex;
class TReportCapture;
class TReportView;

class TEarlierAccess : public QObject {
    Q_OBJECT
public:
    // The printouts of capture's folder, over window; earlier is the window's "Earlier
    // Printouts..." (TPageActions), view its page. The folder's preparation and sweep start
    // at once, off the window's thread; a folder that is not the user's alone is said in
    // capture's status word.
    TEarlierAccess(const QString &folder, QMainWindow *window, TReportView *view, QAction *earlier,
                   TReportCapture *capture);

    TPrintoutsIndex *Index() const { return m_index; }
    // The dialog "Earlier Printouts", over the window; raised when it is open already.
    void OpenEarlier();

private:
    QMainWindow *m_window = nullptr;
    TReportCapture *m_capture = nullptr;
    TPrintoutsIndex *m_index = nullptr;
    QPointer<TEarlierPrintouts> m_dialog;
};
