#include "PortList.h"

// Placeholder until the sysfs reader lands.
TSysfsPortLister::TSysfsPortLister(QString sysRoot, QString devDir)
    : m_sysRoot(std::move(sysRoot)), m_devDir(std::move(devDir))
{
}
QByteArray TSysfsPortLister::ListSerialPorts() const { return {}; }
QString TSysfsPortLister::DescribePort(const QByteArray &) const { return {}; }
