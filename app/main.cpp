// SPDX-License-Identifier: MIT
#include <QLocale>

#include <memory>

#include "BlockSerial.h"
#include "CaptureFolder.h"
#include "PortList.h"
#include "ReportView.h"
#include "ScrivetApplication.h"
#include "ScrivetUnit1.h"

// Prepares the process environment, creates the application, then wires the machine's serial ports
// and the printouts folder into the window and runs the event loop.
int main(int argc, char **argv) {
    TScrivetApplication::PrepareEnvironment();
    TReportView::PrepareBeforeApplication();
    TScrivetApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.scrivet.Scrivet"));
    // Goes before the window, whose constructor already measures a translated caption.
    app.LoadTranslations(QLocale().uiLanguages());

    // The lambdas below keep a reference to this, so it must outlive the window: declared earlier,
    // it is destroyed later.
    const TSysfsPortLister ports;
    TWindowWiring wiring;
    wiring.ListSerialPorts = [&ports] { return ports.ListSerialPorts(); };
    wiring.DescribePort = [&ports](const QByteArray &name) { return ports.DescribePort(name); };
    wiring.NewSerial = [] { return std::make_unique<TBlockSerial>(); };
    wiring.PortEntry = [&ports](const QByteArray &name) { return ports.PortEntry(name); };
    wiring.PrintoutsFolder = PrintoutsFolder();

    TForm1 form(std::move(wiring));
    form.show();
    return app.exec();
}
