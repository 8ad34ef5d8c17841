// SPDX-License-Identifier: MIT
#pragma once
// The main window: toolbar, report view, status bar, the poll timer and the port menu.
#include <QByteArray>
#include <QMainWindow>
#include <memory>

#include "PortRules.h"
#include "ReportPart.h"
#include "WindowWiring.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class TBlockSerial;
class TFindBar;
class TReportCapture;
class TReportView;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(TWindowWiring wiring, QWidget *parent = nullptr);
    ~TForm1() override;

    // The port button's captions, in the window's language.
    static QString SelectPortCaption();
    static QString ConnectedCaption(const QString &port);

    // Controls, under their designer names (also their objectName).
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton2 = nullptr;
    QToolButton *ToolButton4 = nullptr;
    QToolButton *ToolButton6 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QWidget *Panel1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QTimer *Timer1 = nullptr;
    // Reading the page: the find bar above the status bar, the zoom at the status bar's right.
    TFindBar *FindBar1 = nullptr;
    QLabel *StatusZoom = nullptr;
    // Each report's file, its word in the status bar, the earlier printouts.
    TReportCapture *Capture = nullptr;

    // Read access to the shared state.
    // The part of the report the page holds (all of it below the page's bound).
    const QByteArray &reportHtml() const { return Report.html; }
    const TReportPart &report() const { return Report; }
    const QByteArray &knownPorts() const { return KnownPorts; }
    TBlockSerial *serialPort() const { return SerialPort.get(); }
    TReportView *reportView() const { return ReportView; }
    bool autoSelecting() const { return AutoSelecting; }

public Q_SLOTS:
    void Timer1Timer();
    void ToolButton2Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void PortItemClick(QAction *Sender);
    void AppendPrintout(const QByteArray &chunk);
    // Ctrl+S and the page menu's "Save as PDF...": the preview's save, without the preview.
    void SavePdfClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The find bar, the zoom in the status bar, and the window's keys for reading.
    void SetUpReading();
    void FormCreate();
    void FormDestroy();
    void FormResize();
    // The list-changed step: rebuilds the menu from list and selects a port.
    void SelectFromList(const QByteArray &list);
    // The read step on the open SerialPort: what it has queued goes to the report's file,
    // then to the page. Returns the read's error.
    int TakeQueued();

    TWindowWiring m_wiring;
    std::unique_ptr<TBlockSerial> SerialPort;
    TReportView *ReportView = nullptr;
    TReportPart Report;
    QByteArray KnownPorts;
    bool AutoSelecting = false;
    // Selections begun so far: a selection waiting between its attempts sees by it that
    // another one ran meanwhile.
    quint64 m_selections = 0;
    // Which port to connect, and the connected and lost ports that decide it.
    TPortRules m_portRules;
};
