#pragma once
// The present serial ports, read from Linux sysfs.
#include <QByteArray>
#include <QString>

class TSysfsPortLister {
public:
    explicit TSysfsPortLister(QString sysRoot = QStringLiteral("/sys"),
                              QString devDir = QStringLiteral("/dev"));
    // The port list text: the names joined by ",", quoted where needed.
    QByteArray ListSerialPorts() const;
    // Manufacturer, product and serial number of a port's USB device, where known.
    QString DescribePort(const QByteArray &name) const;

private:
    QString m_sysRoot;
    QString m_devDir;
};
