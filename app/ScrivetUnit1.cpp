// SPDX-License-Identifier: MIT
#include "ScrivetUnit1.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "BlockSerial.h"
#include "ConfirmBox.h"
#include "EarlierAccess.h"
#include "FormControls.h"
#include "OpenRetries.h"
#include "PageActions.h"
#include "PageTemplate.h"
#include "PartNotice.h"
#include "PortMenu.h"
#include "ReadingTools.h"
#include "ReportCapture.h"
#include "ReportView.h"
#include "ScrivetVersion.h"
#include "WindowSize.h"

namespace {

constexpr int kPollIntervalMs = 500;

}  // namespace

TForm1::TForm1(TWindowWiring wiring, QWidget *parent)
    : QMainWindow(parent), m_wiring(std::move(wiring)), m_portRules(m_wiring.PortEntry) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Scrivet v" SCRIVET_VERSION));
    // X11 leaves a new window's size to the program.
    resize(FirstWindowSize(screen()->availableGeometry().size()));

    AddFormControls(*this);
    Panel1->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kPollIntervalMs);

    connect(ToolButton2, &QToolButton::clicked, this, &TForm1::ToolButton2Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TForm1::ToolButton4Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TForm1::ToolButton6Click);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    FormCreate();
    SetUpReading();
    // The longest caption the port button needs whole, in the window's language.
    setMinimumSize(
        MinimumWindowSize(ToolBar1, ToolButton6, StatusBar1,
                          PortCaption(ConnectedCaption(QStringLiteral("/dev/ttyUSB0")))));
}

QString TForm1::SelectPortCaption() {
    return tr("Select COM Port ?");
}

QString TForm1::ConnectedCaption(const QString &port) {
    return tr("%1 Connected OK").arg(port);
}

TForm1::~TForm1() {
    FormDestroy();
}

void TForm1::FormCreate() {
    setWindowTitle(windowTitle() + QStringLiteral("PR"));
    Report = {};
    ReportView = m_wiring.NewReportView ? m_wiring.NewReportView(Panel1) : new TReportView(Panel1);
    if (!ReportView)
        return;
    ReportView->setObjectName(QStringLiteral("ReportView"));
    ReportView->ShowMessage = ShowConfirmBox;
    // The logo the page template shows is the one file the page may load.
    ReportView->SetLogoFile(LogoFile());
    ReportView->move(0, 0);
    FormResize();
    ReportView->ShowPage(ComposePlainPage(Report.html));
}

void TForm1::SetUpReading() {
    const TReadingTools reading = AddReadingTools(
        this, ReportView, [this] { ToolButton2Click(); }, [this] { SavePdfClick(); });
    FindBar1 = reading.findBar;
    StatusZoom = reading.zoom;
    Capture = new TReportCapture(m_wiring.PrintoutsFolder, this);
    new TEarlierAccess(m_wiring.PrintoutsFolder, this, ReportView, reading.actions->earlier,
                       Capture);
    connect(Capture, &TReportCapture::Saved, this, &TForm1::AppendPrintout);
}

void TForm1::FormDestroy() {
    // What the device sent since the last tick reaches the file before the port goes.
    if (SerialPort && SerialPort->IsOpen())
        TakeQueued();
    SerialPort.reset();
    delete std::exchange(ReportView, nullptr);
    Report = {};
}

void TForm1::FormResize() {
    if (!ReportView)
        return;
    ReportView->resize(Panel1->width(), ReportView->height());
    ReportView->resize(ReportView->width(), Panel1->height());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // The panel has its new size by the time its resize event arrives.
    if (watched == Panel1 && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::Timer1Timer() {
    const QByteArray list = m_wiring.ListSerialPorts();
    if (m_portRules.ListChanged(list, KnownPorts)) {
        SelectFromList(list);
        return;
    }

    // Nothing is read while no port is listed. The list read above decides: reading it
    // again would double the cost of every idle tick.
    if (list.isEmpty())
        return;
    if (!SerialPort || !SerialPort->IsOpen())
        return;
    const int error = TakeQueued();
    if (!TBlockSerial::IsDeviceGone(error))
        return;
    // Its device is gone for good: the port is let go, and once a new device shows
    // under its name, that one is connected.
    SerialPort->ClosePort();
    ToolButton6->setText(SelectPortCaption());
    CheckPortItem(PopupMenu1, std::nullopt);
    if (m_portRules.DeviceGone())
        SelectFromList(list);
}

int TForm1::TakeQueued() {
    const QByteArray chunk = SerialPort->ReadWaiting(0);
    const int error = SerialPort->ErrorCode();
    // Bytes a read delivered are kept whatever line error it flagged with them: a garbled
    // character shows, a dropped line of fault codes would not.
    if (error == 0 || !chunk.isEmpty()) {
        // The page shows it once it is on the disk (Saved).
        Capture->Append(chunk);
    }
    return error;
}

void TForm1::SelectFromList(const QByteArray &list) {
    const TPortRules::TChoice choice = m_portRules.Choose(list, std::exchange(KnownPorts, list));
    const QList<QAction *> items = FillPortMenu(PopupMenu1, choice.names, m_wiring.DescribePort);
    for (QAction *item : items)
        connect(item, &QAction::triggered, this, [this, item] { PortItemClick(item); });
    // The connected port chosen again keeps its connection: a release would throw away
    // what the device sends meanwhile.
    if (SerialPort && SerialPort->IsOpen() && m_portRules.KeepsConnection(choice)) {
        CheckPortItem(PopupMenu1, m_portRules.ConnectedPort());
        return;
    }
    AutoSelecting = true;
    items[choice.chosen]->trigger();
    AutoSelecting = false;
}

void TForm1::PortItemClick(QAction *Sender) {
    // Only the name survives the event processing below: the item may be freed there.
    const QByteArray port = Sender->data().toByteArray();
    const QString portText = QString::fromLocal8Bit(port);
    ToolButton6->setText(PortCaption(tr("%1 Connecting ...").arg(portText)));
    ToolButton6->repaint();

    // The release discards the driver's queue: what the device sent so far is taken first.
    if (SerialPort && SerialPort->IsOpen())
        TakeQueued();
    SerialPort.reset();
    const quint64 selection = ++m_selections;
    m_portRules.BeginSelection(port);
    CheckPortItem(PopupMenu1, std::nullopt);
    SerialPort = m_wiring.NewSerial();
    SerialPort->OpenPort(port);
    // A nested tick or click made a selection of its own: SerialPort, the caption and the
    // menu are its doing now, and they stay so.
    if (SerialPort->ErrorCode() != 0 && AutoSelecting &&
        !RetryOpen(*SerialPort, port, [this, selection] { return m_selections != selection; }))
        return;

    if (SerialPort->ErrorCode() != 0) {
        ToolButton6->setText(SelectPortCaption());
        if (!AutoSelecting)
            // The port's own texts in the window's language; the system's as they come.
            ShowConfirmBox(
                tr("%1 Error: %2")
                    .arg(portText, QCoreApplication::translate(
                                       "TBlockSerial", SerialPort->ErrorText().constData())));
    } else {
        m_portRules.Connected(port);
        ToolButton6->setText(PortCaption(ConnectedCaption(portText)));
        SerialPort->ApplyLineSettings(9600, 8, 'N', 0, false, true);
    }
    CheckPortItem(PopupMenu1, m_portRules.ConnectedPort());
}

void TForm1::ToolButton6Click() {
    if (PopupMenu1->isEmpty()) {
        ShowConfirmBox(tr("Please check COM port."));
        return;
    }
    // Right under the toolbar, aligned with the button's left edge.
    const QPoint origin(ToolButton6->mapTo(this, QPoint(0, 0)).x(), centralWidget()->y());
    PopupMenu1->popup(mapToGlobal(origin));
}

void TForm1::AppendPrintout(const QByteArray &chunk) {
    AppendChunkToPart(Report, chunk, m_wiring.PageBound > 0 ? m_wiring.PageBound : kPageBound);
    if (!ReportView)
        return;
    const QByteArray page = ComposePage(Report.html);
    ReportView->SetNotice(PartNotice(Report));
    ReportView->ShowPage(page, {page.size() - qsizetype(kPageFoot.size()) - Report.html.size(),
                                Report.earlierBytes});
}

void TForm1::ToolButton4Click() {
    Report = {};
    Capture->EndReport();
    if (ReportView) {
        ReportView->SetNotice({});
        ReportView->ShowPage(ComposePlainPage(Report.html));
    }
}

void TForm1::SavePdfClick() {
    if (NothingToPrint(Report.html))
        return;
    if (ReportView)
        ReportView->SaveAsPdf();
}

void TForm1::ToolButton2Click() {
    if (NothingToPrint(Report.html))
        return;
    if (ReportView)
        ReportView->OpenPrintPreview();
}
