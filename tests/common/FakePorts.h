// SPDX-License-Identifier: MIT
#pragma once
// Pseudo-terminals shown to the program as serial ports, through a throw-away sysfs
// tree and device directory that the real sysfs lister reads.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include <dirent.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "BlockSerial.h"
#include "PortList.h"
#include "ScrivetUnit1.h"

class TPtyPorts {
public:
    TPtyPorts() {
        QDir().mkpath(Sys() + QStringLiteral("/class/tty"));
        QDir().mkpath(Dev());
        QDir().mkpath(m_tmp.path() + QStringLiteral("/gone"));
    }
    ~TPtyPorts() {
        for (const Pty &pty : std::as_const(m_ptys))
            ClosePty(pty);
    }
    TPtyPorts(const TPtyPorts &) = delete;
    TPtyPorts &operator=(const TPtyPorts &) = delete;

    QString Sys() const { return m_tmp.path() + QStringLiteral("/sys"); }
    QString Dev() const { return m_tmp.path() + QStringLiteral("/dev"); }
    QString Printouts() const { return m_tmp.path() + QStringLiteral("/printouts"); }
    // The port's name as the port list has it.
    QByteArray Port(const QByteArray &entry) const {
        return QFile::encodeName(Dev()) + '/' + QByteArray(entry).replace('!', '/');
    }

    // A new pseudo-terminal listed as class/tty/<entry>, its device node a link to the
    // pty slave. deviceTarget is where the entry's device link points.
    bool Plug(const QByteArray &entry, const QByteArray &deviceTarget = {}) {
        Pty pty;
        if (::openpty(&pty.master, &pty.slave, nullptr, nullptr, nullptr) != 0)
            return false;
        pty.slavePath = ::ttyname(pty.slave);
        m_ptys.insert(entry, pty);
        const QByteArray node =
            QFile::encodeName(Dev()) + '/' + QByteArray(entry).replace('!', '/');
        QDir().mkpath(QFileInfo(QFile::decodeName(node)).path());
        return ::symlink(pty.slavePath.constData(), node.constData()) == 0 &&
               Show(entry, deviceTarget);
    }
    // Lists the entry again (or for the first time) without touching its pty.
    bool Show(const QByteArray &entry, const QByteArray &deviceTarget = {}) {
        const QByteArray dir = ClassEntry(entry);
        const QByteArray target =
            deviceTarget.isEmpty() ? QByteArray("../../../devices/platform/serial") : deviceTarget;
        return ::mkdir(dir.constData(), 0755) == 0 &&
               ::symlink(target.constData(), QByteArray(dir + "/device").constData()) == 0;
    }
    // Takes the entry off the list; the pty and its node stay. The folder is put aside
    // rather than removed, so that the next entry of that name gets another inode, as
    // sysfs gives every new entry.
    void Hide(const QByteArray &entry) {
        const QByteArray aside =
            QFile::encodeName(m_tmp.path()) + "/gone/" + QByteArray::number(++m_hidden);
        ::rename(ClassEntry(entry).constData(), aside.constData());
    }
    // The device node goes away; the entry stays listed.
    void DropNode(const QByteArray &entry) { ::unlink(Port(entry).constData()); }
    // The adapter is pulled: off the list, node gone, pty closed.
    void Unplug(const QByteArray &entry) {
        Hide(entry);
        DropNode(entry);
        HangUp(entry);
    }
    // The device end closes; reads on the program's end fail from now on.
    void HangUp(const QByteArray &entry) {
        if (m_ptys.contains(entry))
            ClosePty(m_ptys.take(entry));
    }

    int Master(const QByteArray &entry) const { return m_ptys.value(entry).master; }
    // What the device sends.
    bool Feed(const QByteArray &entry, const QByteArray &bytes) const {
        const int fd = Master(entry);
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }
    // How many descriptors of this process are open on the port, ours not counted.
    int Opens(const QByteArray &entry) const {
        const QByteArray slave = m_ptys.value(entry).slavePath;
        int count = 0;
        DIR *dir = ::opendir("/proc/self/fd");
        while (const dirent *fd = ::readdir(dir)) {
            char target[256];
            const QByteArray link = QByteArray("/proc/self/fd/") + fd->d_name;
            const ssize_t n = ::readlink(link.constData(), target, sizeof target);
            if (n > 0 && QByteArray(target, n) == slave)
                ++count;
        }
        ::closedir(dir);
        return count - 1;
    }
    termios Line(const QByteArray &entry) const {
        termios t{};
        ::tcgetattr(m_ptys.value(entry).slave, &t);
        return t;
    }

    // The window's machine: the ports of this tree, or Scripted when it is not null, and
    // a printouts folder of this tree (Printouts()), as the program keeps one.
    TWindowWiring Hardware() {
        TWindowWiring hw;
        hw.PrintoutsFolder = Printouts();
        hw.ListSerialPorts = [this] {
            return Scripted.isNull() ? m_lister.ListSerialPorts() : Scripted;
        };
        hw.DescribePort = [this](const QByteArray &name) { return m_lister.DescribePort(name); };
        hw.PortEntry = [this](const QByteArray &name) { return m_lister.PortEntry(name); };
        hw.NewSerial = [this] {
            ++Created;
            return NewSerial ? NewSerial() : std::make_unique<TBlockSerial>();
        };
        return hw;
    }
    QByteArray Scripted;
    std::function<std::unique_ptr<TBlockSerial>()> NewSerial;
    int Created = 0;

private:
    struct Pty {
        int master = -1;
        int slave = -1;
        QByteArray slavePath;
    };
    static void ClosePty(const Pty &pty) {
        ::close(pty.master);
        ::close(pty.slave);
    }
    QByteArray ClassEntry(const QByteArray &entry) const {
        return QFile::encodeName(Sys()) + "/class/tty/" + entry;
    }

    QTemporaryDir m_tmp;
    QHash<QByteArray, Pty> m_ptys;
    int m_hidden = 0;
    TSysfsPortLister m_lister{Sys(), Dev()};
};
