#pragma once
// The main window's capture of its reports: each chunk into the report's file before
// the page shows it, the status bar's word when that fails, and the earlier printouts
// opened from the folder (Ctrl+O and the page menu).
#include <QObject>
#include <QPointer>
#include <memory>

class QByteArray;
class QLabel;
class QMainWindow;
class TCaptureFile;
class TEarlierPrintouts;
class QAction;
class TReportView;

class TReportCapture : public QObject {
    Q_OBJECT
public:
    // Keeps the reports of window in folder; an empty folder keeps nothing. Removes the
    // folder's capture files older than 90 days. earlier is the window's "Earlier
    // Printouts..." (TPageActions).
    TReportCapture(const QString &folder, QMainWindow *window, TReportView *view, QAction *earlier);
    ~TReportCapture() override;

    // Before the page shows chunk. A failure never stops the page: it only shows in the
    // status bar, until a later write succeeds.
    void Append(const QByteArray &chunk);
    // "Clear": the next byte starts a new file.
    void EndReport();
    // The dialog "Earlier Printouts", over the window; raised when it is open already.
    void OpenEarlier();

    // "Printouts are not being saved: " and why, in the status bar; hidden while saving works.
    QLabel *Label() const { return m_label; }
    // The report's file, empty before its first byte.
    QString FilePath() const;

private:
    void ShowResult();

    QString m_folder;
    QMainWindow *m_window = nullptr;
    std::unique_ptr<TCaptureFile> m_file;
    QLabel *m_label = nullptr;
    QPointer<TEarlierPrintouts> m_dialog;
};
