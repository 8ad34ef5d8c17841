// SPDX-License-Identifier: MIT
#pragma once
// What main() wires into the window: the machine's ports, the view it shows pages in and
// the folder its printouts go to. Tests wire their own.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TBlockSerial;
class TReportView;

struct TWindowWiring {
    // The port list text: the present ports' names joined by ",".
    std::function<QByteArray()> ListSerialPorts;
    // A tooltip for a port's menu item; may be unset.
    std::function<QString(const QByteArray &)> DescribePort;
    std::function<std::unique_ptr<TBlockSerial>()> NewSerial;
    // The identity of the system's entry for a listed port (TPortRules::TPortEntry); may
    // be unset.
    std::function<QByteArray(const QByteArray &)> PortEntry;
    // Makes the report view inside parent; unset for the real one. Null stands for a
    // view that could not be created.
    std::function<TReportView *(QWidget *parent)> NewReportView;
    // Where every report is kept as it arrives; empty: nowhere.
    QString PrintoutsFolder;
    // The most of a report the page holds (its last part); 0: the program's own bound.
    qsizetype PageBound = 0;
};
