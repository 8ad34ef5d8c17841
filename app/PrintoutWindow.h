// SPDX-License-Identifier: MIT
#pragma once
// An earlier printout in a window of its own: its page as the live page showed that
// report, with the page menu, find, zoom, print and save as PDF of the main window, and
// Ctrl+W to close it. One too long for a page opens in parts (PrintoutParts) at its last,
// with the page menu's items and Ctrl+Page Up, Ctrl+Page Down to the part before and after.
#include <QByteArray>
#include <QList>
#include <QMainWindow>

class QAction;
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
    // The same as its packed parts (PackedParts), opening at part (-1: the last).
    TPrintoutWindow(const QString &when, const QList<QByteArray> &parts, int part,
                    QWidget *parent = nullptr);

    TReportView *reportView() const { return m_view; }
    TFindBar *findBar() const { return m_findBar; }
    QLabel *zoomLabel() const { return m_zoom; }
    // The parts (1 for a printout a page holds whole), the one shown (0-based), and the
    // moves to the one before and after.
    int PartCount() const { return int(m_parts.size()); }
    int Part() const { return m_part; }
    void ShowPart(int part);
    QAction *PreviousPartAction() const { return m_previousPart; }
    QAction *NextPartAction() const { return m_nextPart; }

    // The file the printout was read from, as the system names it.
    const QByteArray &Path() const { return m_path; }
    void SetPath(const QByteArray &path) { m_path = path; }
    // The time its first byte came: a PDF of it is named by that time, not by the save's.
    void SetPrintoutTime(const QDateTime &time);
    // Its parts, packed (PackedParts).
    const QList<QByteArray> &Packed() const { return m_parts; }
    // Once the page shows: the find bar open with text, its first match in view, in part
    // (-1: the part shown).
    void ShowFound(const QString &text, int part = -1);

    void Print();
    void SavePdf();

private:
    QByteArray PartBytes(int part) const;

    // Each part's bytes, compressed (PackedParts).
    QList<QByteArray> m_parts;
    int m_part = -1;
    QAction *m_previousPart = nullptr;
    QAction *m_nextPart = nullptr;
    QLabel *m_partLabel = nullptr;
    // The part shown has nothing to print (IsBlank).
    bool m_blank = true;
    QByteArray m_path;
    TReportView *m_view = nullptr;
    TFindBar *m_findBar = nullptr;
    QLabel *m_zoom = nullptr;
};
