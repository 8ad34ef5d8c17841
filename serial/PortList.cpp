// SPDX-License-Identifier: MIT
#include "PortList.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int NaturalCompare(const QByteArray &a, const QByteArray &b) {
    qsizetype i = 0, j = 0;
    const qsizetype na = a.size(), nb = b.size();
    while (i < na && j < nb) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            // Compare the runs by value: skip leading zeros, then the longer run is the
            // larger number, and equal lengths compare digit by digit.
            while (i < na && a[i] == '0' && i + 1 < na && IsDigit(a[i + 1]))
                ++i;
            while (j < nb && b[j] == '0' && j + 1 < nb && IsDigit(b[j + 1]))
                ++j;
            qsizetype ie = i, je = j;
            while (ie < na && IsDigit(a[ie]))
                ++ie;
            while (je < nb && IsDigit(b[je]))
                ++je;
            if (ie - i != je - j)
                return ie - i < je - j ? -1 : 1;
            for (; i < ie; ++i, ++j) {
                if (a[i] != b[j])
                    return a[i] < b[j] ? -1 : 1;
            }
            continue;
        }
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < na || j < nb)
        return i < na ? 1 : -1;
    return 0;
}

bool NeedsQuotes(const QByteArray &name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 32 || c == '"' || c == ',';
    });
}

// A small sysfs attribute, without its trailing newline; empty when it cannot be read.
QByteArray ReadAttribute(int dirFd, const QByteArray &path) {
    const int fd = ::openat(dirFd, path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return n > 0 ? QByteArray(buffer, n).trimmed() : QByteArray();
}

// Serial core registers its unused ports too, with a type of 0 (PORT_UNKNOWN): those are
// left out whether or not they have a device.
bool IsUnusedType(const QByteArray &type) {
    bool numeric = false;
    return type.toInt(&numeric) == 0 && numeric;
}

void Close(int &fd) {
    if (fd >= 0)
        ::close(std::exchange(fd, -1));
}

QString ReadUsbString(const QString &dir, const char *attribute) {
    QFile file(dir + u'/' + QLatin1String(attribute));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

// True when the class entry name is a link into the virtual devices.
bool IsVirtualLink(int dirFd, const char *name) {
    char target[512];
    const ssize_t length = ::readlinkat(dirFd, name, target, sizeof target);
    return length > 0 && QByteArrayView(target, length).contains("/devices/virtual/");
}

// The name as it stood in the port list text, with list quoting undone.
QByteArray Unquoted(const QByteArray &name) {
    if (name.size() < 2 || !name.startsWith('"') || !name.endsWith('"'))
        return name;
    return name.mid(1, name.size() - 2).replace("\"\"", "\"");
}

}  // namespace

QByteArray JoinPortList(const QByteArrayList &names) {
    if (names.size() == 1 && names.first().isEmpty())
        return QByteArrayLiteral("\"\"");
    QByteArray text;
    for (qsizetype k = 0; k < names.size(); ++k) {
        if (k > 0)
            text += ',';
        const QByteArray &name = names[k];
        if (NeedsQuotes(name))
            text += '"' + QByteArray(name).replace("\"", "\"\"") + '"';
        else
            text += name;
    }
    return text;
}

QByteArrayList SplitPortList(const QByteArray &text) {
    if (text.isEmpty())
        return {};
    QByteArrayList names;
    QByteArray name;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                name += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                name += text[i++];
            else
                quoted = false;
        } else if (c == ',') {
            names.append(std::exchange(name, {}));
        } else if (c == '"' && (i == 0 || text[i - 1] == ',')) {
            quoted = true;
        } else {
            name += c;
        }
    }
    names.append(name);
    return names;
}

bool NaturalLess(const QByteArray &a, const QByteArray &b) {
    const int order = NaturalCompare(a, b);
    return order != 0 ? order < 0 : a < b;
}

TSysfsPortLister::TSysfsPortLister(QString sysRoot, QString devDir)
    : m_sysRoot(std::move(sysRoot)),
      m_devDir(std::move(devDir)),
      m_classDir(QFile::encodeName(m_sysRoot) + "/class/tty"),
      m_devPrefix(QFile::encodeName(m_devDir) + '/') {}

TSysfsPortLister::~TSysfsPortLister() {
    Close(m_classFd);
}

QByteArrayList TSysfsPortLister::PortNames() const {
    // Runs every tick, so it makes as few system calls as it can: class/tty stays open
    // (sysfs never removes it) and is read again from its start; each entry that may be a
    // port then costs a read of its `type`, where serial core provides one, and a lookup
    // of its device link, both relative to the open class folder.
    if (m_classFd < 0)
        m_classFd = ::open(m_classDir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_classFd < 0 || ::lseek(m_classFd, 0, SEEK_SET) != 0)
        return {};
    QByteArrayList names;
    std::vector<quint64> virtualTtys;
    QByteArray path;
    alignas(dirent64) char buffer[16384];
    for (ssize_t filled; (filled = ::getdents64(m_classFd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < filled;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            // "." and ".." are no ttys, and a plain file holds no device link.
            if (qstrcmp(name, ".") == 0 || qstrcmp(name, "..") == 0 || entry->d_type == DT_REG)
                continue;
            // Only ttys backed by a device count. A virtual one (a console, ptmx) is told by
            // its class link, at half the price of the device lookup that would fail, and
            // remembered by its inode until the next scan: a link never changes its
            // target, and sysfs never gives a new entry an old inode number.
            if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                const quint64 inode = entry->d_ino;
                if (std::binary_search(m_virtualTtys.begin(), m_virtualTtys.end(), inode) ||
                    IsVirtualLink(m_classFd, name)) {
                    virtualTtys.push_back(inode);
                    continue;
                }
            }
            path = name;
            path.append("/type");
            if (IsUnusedType(ReadAttribute(m_classFd, path)))
                continue;
            path.chop(4);
            path.append("device");
            struct stat st {};
            if (::fstatat(m_classFd, path.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            names.append(m_devPrefix + QByteArray(name).replace('!', '/'));
        }
    }
    std::sort(virtualTtys.begin(), virtualTtys.end());
    m_virtualTtys = std::move(virtualTtys);
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

QByteArray TSysfsPortLister::ListSerialPorts() const {
    return JoinPortList(PortNames());
}

QByteArray TSysfsPortLister::ClassEntry(const QByteArray &name) const {
    const QByteArray path = Unquoted(name);
    if (!path.startsWith(m_devPrefix) || path.size() == m_devPrefix.size())
        return {};
    return path.mid(m_devPrefix.size()).replace('/', '!');
}

QByteArray TSysfsPortLister::PortEntry(const QByteArray &name) const {
    const QByteArray entry = ClassEntry(name);
    struct stat st {};
    if (entry.isEmpty() || ::fstatat(AT_FDCWD, QByteArray(m_classDir + '/' + entry).constData(),
                                     &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino));
}

QString TSysfsPortLister::DescribePort(const QByteArray &name) const {
    const QByteArray entry = ClassEntry(name);
    if (entry.isEmpty())
        return {};
    const QString root = QFileInfo(m_sysRoot).canonicalFilePath();
    QString dir = QFileInfo(m_sysRoot + QStringLiteral("/class/tty/") + QFile::decodeName(entry) +
                            QStringLiteral("/device"))
                      .canonicalFilePath();
    if (root.isEmpty() || dir.isEmpty())
        return {};

    // The tty's device is a USB interface or a port below it; the strings sit on the USB
    // device a level or two up. Never climb out of the sysfs tree.
    while (dir.startsWith(root + u'/')) {
        const QString manufacturer = ReadUsbString(dir, "manufacturer");
        const QString product = ReadUsbString(dir, "product");
        const QString serial = ReadUsbString(dir, "serial");
        if (!manufacturer.isEmpty() || !product.isEmpty() || !serial.isEmpty()) {
            QStringList parts;
            for (const QString &part : {manufacturer, product}) {
                if (!part.isEmpty())
                    parts.append(part);
            }
            QString text = parts.join(u' ');
            if (!serial.isEmpty())
                text += (text.isEmpty() ? QString() : QStringLiteral(", ")) +
                        QStringLiteral("serial number ") + serial;
            return text;
        }
        dir = QFileInfo(dir).path();
    }
    return {};
}
