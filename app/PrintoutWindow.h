#pragma once
// An earlier printout in a window of its own: its page as the live page showed that
// report, with the page menu, find, zoom, print and save as PDF of the main window.
#include <QByteArray>
#include <QMainWindow>

class QLabel;
class TFindBar;
class TReportView;

class TPrintoutWindow : public QMainWindow {
    Q_OBJECT
public:
    // The printout of bytes (the device's own) under title; a window of its own that
    // goes when it is closed, or with parent.
    TPrintoutWindow(const QString &title, const QByteArray &bytes, QWidget *parent = nullptr);

    TReportView *reportView() const { return m_view; }
    TFindBar *findBar() const { return m_findBar; }
    QLabel *zoomLabel() const { return m_zoom; }
    const QByteArray &reportHtml() const { return m_reportHtml; }

    void Print();
    void SavePdf();

private:
    QByteArray m_reportHtml;
    TReportView *m_view = nullptr;
    TFindBar *m_findBar = nullptr;
    QLabel *m_zoom = nullptr;
};
