#include <memory>

#include "BlockSerial.h"
#include "CaptureFolder.h"
#include "PortList.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

int main(int argc, char **argv) {
    TScrivetApplication::PrepareEnvironment();
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.scrivet.Scrivet"));

    const TSysfsPortLister ports;
    THardware hardware;
    hardware.ListSerialPorts = [&ports] { return ports.ListSerialPorts(); };
    hardware.DescribePort = [&ports](const QByteArray &name) { return ports.DescribePort(name); };
    hardware.NewSerial = [] { return std::make_unique<TBlockSerial>(); };
    hardware.PortEntry = [&ports](const QByteArray &name) { return ports.PortEntry(name); };
    hardware.PrintoutsFolder = PrintoutsFolder();

    TForm1 form(std::move(hardware));
    form.show();
    return app.exec();
}
