// SPDX-License-Identifier: MIT
#pragma once
// A small tmpfs mounted on a folder, for a disk that fills up; mounting needs root (or
// CAP_SYS_ADMIN), so Mounted() says whether the test can go on.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/mount.h>

class TTinyDisk {
public:
    TTinyDisk(const QString &folder, qint64 bytes) : m_path(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            Options(bytes).constData()) == 0;
    }
    ~TTinyDisk() {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    TTinyDisk(const TTinyDisk &) = delete;
    TTinyDisk &operator=(const TTinyDisk &) = delete;

    bool Mounted() const { return m_mounted; }
    // The disk gets room again.
    bool Grow(qint64 bytes) {
        return ::mount("tmpfs", m_path.constData(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV,
                       Options(bytes).constData()) == 0;
    }

private:
    static QByteArray Options(qint64 bytes) {
        return "mode=0700,size=" + QByteArray::number(bytes);
    }
    QByteArray m_path;
    bool m_mounted = false;
};
