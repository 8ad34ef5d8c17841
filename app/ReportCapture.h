// SPDX-License-Identifier: MIT
#pragma once
// The main window's capture of its reports: each chunk into the report's file, on a
// thread of its own, before the page shows it, and the status bar's word when that fails.
#include <QObject>
#include <functional>
#include <memory>

class QByteArray;
class QLabel;
class QMainWindow;
class TCaptureWriter;
struct TCaptureResult;

class TReportCapture : public QObject {
    Q_OBJECT
public:
    // Keeps the reports of window in folder; an empty folder keeps nothing. (The folder's
    // preparation and sweep at start are the index's: TEarlierAccess.)
    explicit TReportCapture(const QString &folder, QMainWindow *window);
    // What was handed on is written first, and its sync waited for within
    // TCaptureWriter::kCloseWaitMs; what could not be written is told on standard error.
    ~TReportCapture() override;

    // Hands chunk on to the report's file; Saved(chunk) follows once it is there, in the
    // order handed on (without a folder too, from the writer's thread, with nothing
    // kept). A failure never stops the page: Saved follows all the same, and the status
    // bar says why until a later write succeeds.
    void Append(const QByteArray &chunk);
    // "Clear": what was handed on goes into the ended report's file but no longer to the
    // page (no Saved for it); the next byte starts a new file.
    void EndReport();
    // The folder is not the user's alone: the status bar says why, as for a failed write.
    void TellFolderProblem(const QString &why);

    // "Printouts are not being saved: " and why, in the status bar; hidden while saving works.
    QLabel *Label() const { return m_label; }
    // The report's file, empty before its first byte is on the disk.
    QString FilePath() const { return m_path; }
    // The chunks handed on that are not saved yet.
    int Waiting() const { return m_waiting; }
    // A test's slow or stuck disk: how the writer syncs from now on.
    void SetSync(std::function<int(int fd)> sync);

Q_SIGNALS:
    // chunk is on the disk (or could not be written): the page may show it.
    void Saved(const QByteArray &chunk);

private:
    void Take(const TCaptureResult &result);
    void ShowSavingState(const QString &failure, const QString &earlierIncomplete);

    QString m_folder;
    std::unique_ptr<TCaptureWriter> m_writer;
    // The jobs from this one on belong to the report on the page.
    quint64 m_shownFrom = 0;
    int m_waiting = 0;
    QString m_path;
    QLabel *m_label = nullptr;
};
