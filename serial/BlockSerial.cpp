// SPDX-License-Identifier: MIT
#include "BlockSerial.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "LineSpeed.h"
#include "SystemError.h"

namespace {

constexpr int kReadChunk = 4096;
// The modem lines the program drives.
constexpr int kModemLines = TIOCM_RTS | TIOCM_DTR;
constexpr qsizetype kMaxErrorText = 256;

// Retries a call that a signal interrupted.
template <typename F>
auto Retry(F call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace

TBlockSerial::TBlockSerial() = default;

TBlockSerial::~TBlockSerial() {
    Release();
}

QByteArray TBlockSerial::DeviceForPort(const QByteArray &port) {
    if (port.startsWith('/'))
        return port;
    if (port.size() <= 3 || port.first(3).toUpper() != "COM")
        return {};
    long long number = 0;
    for (const char c : port.sliced(3)) {
        if (c < '0' || c > '9')
            return {};
        number = number * 10 + (c - '0');
        if (number > INT_MAX)
            return {};
    }
    if (number < 1)
        return {};
    return QByteArrayLiteral("/dev/ttyS").append(QByteArray::number(number - 1));
}

void TBlockSerial::OpenPort(const QByteArray &port) {
    if (IsOpen()) {
        SetError(ErrAlreadyInUse);
        return;
    }
    m_devicePath = DeviceForPort(port);
    if (m_devicePath.isEmpty()) {
        SetError(ENOENT);
        return;
    }
    const int fd = Retry([this] {
        return ::open(m_devicePath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    });
    if (fd < 0) {
        SetError(errno);
        return;
    }
    // Refuse before changing anything on the device, so a failed open leaves it as it was.
    auto refuse = [fd, this](int error) {
        ::close(fd);
        SetError(error);
    };
    termios probe{};
    if (::tcgetattr(fd, &probe) != 0)
        return refuse(ENOTTY);
    // TIOCEXCL alone does not stop root; the lock stops everybody who also takes it. The
    // lock comes first: setting TIOCEXCL and then failing would lock out the holder.
    if (Retry([fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0)
        return refuse(errno == EWOULDBLOCK ? EBUSY : errno);
    if (::ioctl(fd, TIOCEXCL) != 0)
        return refuse(errno);

    m_fd = fd;
    SetError(0);
    m_foundLine = std::make_unique<termios>(probe);
    // Ptys have no modem lines and answer ENOTTY: nothing to keep or raise there. The
    // lines are raised once the port is raw (ApplyLineSettings).
    int found = 0;
    if (::ioctl(fd, TIOCMGET, &found) == 0)
        m_foundModemLines = found & kModemLines;
    m_listening = false;
    auto counters = std::make_unique<serial_icounter_struct>();
    if (::ioctl(fd, TIOCGICOUNT, counters.get()) == 0)
        m_counters = std::move(counters);
}

void TBlockSerial::ApplyLineSettings(int baud, int dataBits, char parity, int stopBits,
                                     bool softFlow, bool hardFlow) {
    SetLine(baud, dataBits, parity, stopBits, softFlow, hardFlow);
    if (m_listening || !IsOpen())
        return;
    // Whatever arrived before the settings took effect went through the line settings the
    // port was found with (a CR turned into LF): it goes, and only now is the device
    // asked to send.
    m_listening = true;
    const int error = ::tcflush(m_fd, TCIOFLUSH) == 0 ? 0 : errno;
    ::ioctl(m_fd, TIOCMBIS, &kModemLines);
    if (error != 0 && m_errorCode == 0)
        SetError(error);
}

void TBlockSerial::SetLine(int baud, int dataBits, char parity, int stopBits, bool softFlow,
                           bool hardFlow) {
    termios t{};
    if (::tcgetattr(m_fd, &t) != 0) {
        SetError(errno);
        return;
    }
    speed_t speed = B0;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (!SpeedFor(baud, speed) || dataBits < 5 || dataBits > 8 || stopBits < 0 || stopBits > 2) {
        SetError(EINVAL);
        return;
    }
    const tcflag_t size = kSizes[dataBits - 5];

    tcflag_t parityBits = t.c_cflag & (PARENB | PARODD | CMSPAR);
    switch (parity) {
        case 'N':
        case 'n':
            parityBits = 0;
            break;
        case 'O':
        case 'o':
            parityBits = PARENB | PARODD;
            break;
        case 'E':
        case 'e':
            parityBits = PARENB;
            break;
        case 'M':
        case 'm':
            parityBits = PARENB | CMSPAR | PARODD;
            break;
        case 'S':
        case 's':
            parityBits = PARENB | CMSPAR;
            break;
        default:
            break;  // an unknown letter keeps the parity the line has
    }

    // The kernel keeps a line's settings across opens, so every flag is set or cleared
    // here, none inherited. Bytes with parity errors arrive as NUL (INPCK without
    // IGNPAR/PARMRK); the error itself is counted for ReadWaiting.
    t.c_iflag = (parityBits & PARENB ? INPCK : 0) | (softFlow ? IXON | IXOFF : 0);
    t.c_oflag = 0;
    t.c_lflag = 0;
    t.c_cflag = CLOCAL | CREAD | HUPCL | size | parityBits | (stopBits != 0 ? CSTOPB : 0) |
                (hardFlow ? CRTSCTS : 0);
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    t.c_cc[VSTART] = 17;
    t.c_cc[VSTOP] = 19;
    // VMIN=0 would make an empty non-blocking read return 0, which means "device gone".
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    SetError(::tcsetattr(m_fd, TCSANOW, &t) == 0 ? 0 : errno);
}

bool TBlockSerial::ReadAvailable(QByteArray &into) {
    // No FIONREAD: a pty may report 0 for a while after bytes arrived. Read until EAGAIN.
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t n = Retry([&] { return ::read(m_fd, buffer, sizeof buffer); });
        if (n > 0) {
            into.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EAGAIN)  // EWOULDBLOCK is the same on Linux
            return true;
        // End of file or an error: the device is gone or broken. Bytes already taken are
        // delivered; the next call meets the same error.
        const int error = n == 0 ? EIO : errno;
        if (into.isEmpty())
            SetError(error);
        return false;
    }
}

void TBlockSerial::CheckLineErrors() {
    if (!m_counters)
        return;
    serial_icounter_struct now{};
    if (::ioctl(m_fd, TIOCGICOUNT, &now) != 0)
        return;
    const int error = LineError(*m_counters, now);
    *m_counters = now;
    if (error != 0)
        SetError(error);
}

int TBlockSerial::LineError(const serial_icounter_struct &before,
                            const serial_icounter_struct &after) {
    if (after.parity != before.parity)
        return ErrRxParity;
    if (after.buf_overrun != before.buf_overrun)
        return ErrRxOver;
    if (after.overrun != before.overrun)
        return ErrOverrun;
    if (after.frame != before.frame)
        return ErrFrame;
    return 0;
}

QByteArray TBlockSerial::ReadWaiting(int timeoutMs) {
    QByteArray result;
    if (!IsOpen()) {
        SetError(ErrPortNotOpen);
        return result;
    }
    SetError(0);
    if (!ReadAvailable(result))
        return result;
    if (result.isEmpty() && timeoutMs > 0) {
        pollfd p{m_fd, POLLIN, 0};
        // A hang-up also ends the wait; the read after it reports the error.
        if (Retry([&] { return ::poll(&p, 1, timeoutMs); }) > 0 && !ReadAvailable(result))
            return result;
    }
    if (result.isEmpty())
        SetError(ErrTimeout);
    CheckLineErrors();
    return result;
}

void TBlockSerial::ClosePort() {
    Release();
}

void TBlockSerial::Release() {
    if (m_fd >= 0) {
        // Discard rather than drain: with the device silent or CTS low a drain could hang.
        ::tcflush(m_fd, TCIOFLUSH);
        // The kernel keeps a line's settings across opens: left as the program set them,
        // the next program on the port would meet our handshake.
        if (m_foundLine)
            ::tcsetattr(m_fd, TCSANOW, m_foundLine.get());
        if (m_foundModemLines) {
            const int on = *m_foundModemLines, off = kModemLines & ~on;
            ::ioctl(m_fd, TIOCMBIS, &on);
            ::ioctl(m_fd, TIOCMBIC, &off);
        }
        // On a pty the exclusive flag belongs to the line and would outlive this close.
        ::ioctl(m_fd, TIOCNXCL);
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    m_fd = -1;
    m_counters.reset();
    m_foundLine.reset();
    m_foundModemLines.reset();
    SetError(0);
}

// The texts are marked for the window, which translates them where it shows them.
QByteArray TBlockSerial::GetErrorDesc(int code) {
    switch (code) {
        case 0:
            return QT_TRANSLATE_NOOP("TBlockSerial", "OK");
        case ErrAlreadyOwned:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Port owned by other process");
        case ErrAlreadyInUse:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Instance already in use");
        case ErrWrongParameter:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Wrong parameter at call");
        case ErrPortNotOpen:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Instance not yet connected");
        case ErrNoDeviceAnswer:
            return QT_TRANSLATE_NOOP("TBlockSerial", "No device answer detected");
        case ErrMaxBuffer:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Maximal buffer length exceeded");
        case ErrTimeout:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Timeout during operation");
        case ErrReadFailed:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Reading of data failed");
        case ErrFrame:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Receive framing error");
        case ErrOverrun:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Receive Overrun Error");
        case ErrRxOver:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Receive Queue overflow");
        case ErrRxParity:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Receive Parity Error");
        case ErrTxFull:
            return QT_TRANSLATE_NOOP("TBlockSerial", "Tranceive Queue is full");
        default:
            break;
    }
    // glibc makes up "Unknown error N" for numbers it has no message for; those get none.
    if (::strerrordesc_np(code) == nullptr)
        return {};
    QByteArray text = SystemErrorText(code);
    text.truncate(kMaxErrorText);
    while (!text.isEmpty()) {
        const auto last = static_cast<unsigned char>(text.back());
        if (last > ' ' && last != '.' && last != 0x7f)
            break;
        text.chop(1);
    }
    return text;
}

bool TBlockSerial::IsDeviceGone(int code) {
    // End of file reads as EIO (see ReadAvailable).
    return code == EIO || code == ENXIO || code == ENODEV;
}

void TBlockSerial::SetError(int code) {
    m_errorCode = code;
    m_errorText = GetErrorDesc(code);
}
