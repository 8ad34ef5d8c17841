// SPDX-License-Identifier: MIT
#pragma once
// The present serial ports, read from Linux sysfs.
#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <vector>

class TSysfsPortLister {
public:
    explicit TSysfsPortLister(QString sysRoot = QStringLiteral("/sys"),
                              QString devDir = QStringLiteral("/dev"));
    ~TSysfsPortLister();
    TSysfsPortLister(const TSysfsPortLister &) = delete;
    TSysfsPortLister &operator=(const TSysfsPortLister &) = delete;
    // The port list text: the names joined by ",", quoted where needed.
    QByteArray ListSerialPorts() const;
    // Manufacturer, product and serial number of a port's USB device, where known.
    QString DescribePort(const QByteArray &name) const;

    // What tells one device under a port's name from the next: the identity of the port's
    // class entry, which the system makes anew for every device it adds (sysfs never
    // hands a new node an old inode number). Empty when the name has no entry.
    QByteArray PortEntry(const QByteArray &name) const;

    // The device paths of the present ports, in natural order.
    QByteArrayList PortNames() const;

private:
    // The class/tty entry a listed name stands for; empty for a name of no entry.
    QByteArray ClassEntry(const QByteArray &name) const;

    QString m_sysRoot;
    QString m_devDir;
    QByteArray m_classDir;   // <sysRoot>/class/tty, as the system calls take it
    QByteArray m_devPrefix;  // <devDir>/
    // Kept between calls, which come from one thread: class/tty, open from the first
    // call that found it, and the inodes of the entries the last scan found to be
    // virtual ttys, sorted.
    mutable int m_classFd = -1;
    mutable std::vector<quint64> m_virtualTtys;
};

// The port list text of names: joined by ","; a name holding a byte 0..32, a double
// quote or a comma is enclosed in double quotes with inner quotes doubled; a lone
// empty name is "" so that it differs from no names at all.
QByteArray JoinPortList(const QByteArrayList &names);

// The names of a port list text, the reverse of JoinPortList: cut at the commas outside
// double quotes; a name that opens with a double quote runs to its closing one, with
// each doubled quote inside standing for one. Text that JoinPortList would not make is
// read as it stands: quotes inside an unquoted name are kept, a quote left open runs to
// the end, and what follows a closing quote up to the next comma joins the name.
QByteArrayList SplitPortList(const QByteArray &text);

// Natural order: runs of digits compare by their numeric value (ttyUSB2 < ttyUSB10),
// everything else bytewise; names equal that way fall back to plain byte order.
bool NaturalLess(const QByteArray &a, const QByteArray &b);
