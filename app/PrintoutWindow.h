#pragma once
// An earlier printout in a window of its own: its page as the live page showed that
// report, with the page menu, find, zoom, print and save as PDF of the main window, and
// Ctrl+W to close it.
#include <QByteArray>
#include <QMainWindow>

class QDateTime;
class QLabel;
class TFindBar;
class TReportView;

class TPrintoutWindow : public QMainWindow {
    Q_OBJECT
public:
    // The printout of bytes (the device's own), that came in at when (as the list of
    // earlier printouts says it); a window of its own that goes when it is closed, or with
    // parent.
    TPrintoutWindow(const QString &when, const QByteArray &bytes, QWidget *parent = nullptr);

    TReportView *reportView() const { return m_view; }
    TFindBar *findBar() const { return m_findBar; }
    QLabel *zoomLabel() const { return m_zoom; }
    const QByteArray &reportHtml() const { return m_reportHtml; }

    // The file the printout was read from, as the system names it.
    const QByteArray &Path() const { return m_path; }
    void SetPath(const QByteArray &path) { m_path = path; }
    // The time its first byte came: a PDF of it is named by that time, not by the save's.
    void SetPrintoutTime(const QDateTime &time);
    // Once the page shows: the find bar open with text, its first match in view.
    void ShowFound(const QString &text);

    void Print();
    void SavePdf();

private:
    QByteArray m_reportHtml;
    QByteArray m_path;
    TReportView *m_view = nullptr;
    TFindBar *m_findBar = nullptr;
    QLabel *m_zoom = nullptr;
};
