// SPDX-License-Identifier: MIT
#pragma once
// Real pseudo-terminals for the serial tests: the test holds the master (the "device")
// and its own slave descriptor, which keeps the line and its settings alive between
// opens and lets the test read the line's state.
#include <QByteArray>

#include <fcntl.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <utility>

struct Pty {
    int master = -1;
    int slave = -1;
    QByteArray path;

    Pty() {
        char name[PATH_MAX] = {};
        if (::openpty(&master, &slave, name, nullptr, nullptr) == 0)
            path = name;
    }
    ~Pty() {
        CloseMaster();
        ::close(slave);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    // The device goes away.
    void CloseMaster() {
        if (master >= 0)
            ::close(std::exchange(master, -1));
    }
    // The device sends.
    bool Send(const QByteArray &bytes) const {
        return ::write(master, bytes.constData(), bytes.size()) == bytes.size();
    }
    termios Line() const {
        termios t{};
        ::tcgetattr(master, &t);
        return t;
    }
    bool Exclusive() const {
        int on = 0;
        ::ioctl(slave, TIOCGEXCL, &on);
        return on != 0;
    }
    // Odd settings a previous user may have left on the line.
    void Spoil() const {
        termios t{};
        ::tcgetattr(slave, &t);
        t.c_iflag = IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR | IGNCR | ICRNL |
                    IXON | IXANY | IXOFF | IMAXBEL | IUTF8;
        t.c_oflag = OPOST | ONLCR | OCRNL;
        t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | TOSTOP;
        t.c_cflag = CS7 | PARENB | PARODD | CMSPAR | CSTOPB | CREAD;
        ::cfsetispeed(&t, B300);
        ::cfsetospeed(&t, B300);
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 5;
        t.c_cc[VSTART] = 1;
        t.c_cc[VSTOP] = 2;
        ::tcsetattr(slave, TCSANOW, &t);
    }
};

// Another process that holds a flock on a path until Release().
class LockHolder {
public:
    explicit LockHolder(const QByteArray &path) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char ok = 'n';
        m_locked = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool Locked() const { return m_locked; }
    // Returns once the lock is gone.
    void Release() {
        if (m_pid <= 0)
            return;
        ::close(m_release);
        ::waitpid(std::exchange(m_pid, -1), nullptr, 0);
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_locked = false;
};
