#pragma once
// The main window: toolbar, report view, status bar, the poll timer and the port menu.
#include <QByteArray>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "PortRules.h"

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

// What the window needs of the machine; main() wires the real ports, tests their own.
struct THardware {
    // The port list text: the present ports' names joined by ",".
    std::function<QByteArray()> ListSerialPorts;
    // A tooltip for a port's menu item; may be unset.
    std::function<QString(const QByteArray &)> DescribePort;
    std::function<std::unique_ptr<TBlockSerial>()> NewSerial;
    // The identity of the system's entry for a listed port, which changes when its
    // device goes and another comes under the same name; empty when unknown. May be
    // unset: a device that went away is then connected again only by a list change.
    std::function<QByteArray(const QByteArray &)> PortEntry;
    // Makes the report view inside parent; unset for the real one. Null stands for a
    // view that could not be created.
    std::function<TReportView *(QWidget *parent)> NewReportView;
    // Where every report is kept as it arrives; empty: nowhere.
    QString PrintoutsFolder;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(THardware hardware, QWidget *parent = nullptr);
    ~TForm1() override;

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
    const QByteArray &reportHtml() const { return ReportHtml; }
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

    THardware m_hardware;
    std::unique_ptr<TBlockSerial> SerialPort;
    TReportView *ReportView = nullptr;
    QByteArray ReportHtml;
    QByteArray KnownPorts;
    bool AutoSelecting = false;
    // Which port to connect, and the connected and lost ports that decide it.
    TPortRules m_portRules;
};
