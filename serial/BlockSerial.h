// SPDX-License-Identifier: MIT
#pragma once
// One serial connection over POSIX termios. Nothing here throws: every operation
// records its outcome in ErrorCode() (0 for success) and ErrorText().
#include <QByteArray>
#include <memory>
#include <optional>

struct serial_icounter_struct;
struct termios;

class TBlockSerial {
public:
    // Error numbers of our own, each with its text in GetErrorDesc; any other non-zero
    // number is an errno value. ErrAlreadyOwned, ErrWrongParameter, ErrNoDeviceAnswer,
    // ErrMaxBuffer, ErrReadFailed and ErrTxFull are set by nothing here: they only name
    // their texts in the table.
    enum : int {
        ErrAlreadyOwned = 9991,
        ErrAlreadyInUse = 9992,
        ErrWrongParameter = 9993,
        ErrPortNotOpen = 9994,
        ErrNoDeviceAnswer = 9995,
        ErrMaxBuffer = 9996,
        ErrTimeout = 9997,
        ErrReadFailed = 9998,
        ErrFrame = 9999,
        ErrOverrun = 10000,
        ErrRxOver = 10001,
        ErrRxParity = 10002,
        ErrTxFull = 10003,
    };

    TBlockSerial();
    virtual ~TBlockSerial();  // releases the port as ClosePort does
    TBlockSerial(const TBlockSerial &) = delete;
    TBlockSerial &operator=(const TBlockSerial &) = delete;

    // Opens the port exclusively; "COMn" names map to /dev/ttyS(n-1), absolute paths
    // are used as they are, anything else is refused with ENOENT. The port is not
    // listened to yet: its modem lines are not raised until ApplyLineSettings.
    virtual void OpenPort(const QByteArray &port);
    // Raw mode with the given framing; stopBits is 0 (one), 1 (one and a half, which
    // Linux cannot do: two) or 2 (two). The first call after OpenPort then discards what
    // arrived before (taken with the settings the port was found with) and raises DTR
    // and RTS.
    virtual void ApplyLineSettings(int baud, int dataBits, char parity, int stopBits, bool softFlow,
                                   bool hardFlow);
    // All bytes queued now; waits up to timeoutMs only when nothing is queued.
    virtual QByteArray ReadWaiting(int timeoutMs);
    // Flushes, puts back the settings and modem lines the port had before OpenPort, and
    // gives the port up; never waits for the line. Closing then does what those settings
    // say (HUPCL, the kernel's default, drops the modem lines).
    virtual void ClosePort();

    int ErrorCode() const { return m_errorCode; }
    QByteArray ErrorText() const { return m_errorText; }
    bool IsOpen() const { return m_fd >= 0; }
    QByteArray DevicePath() const { return m_devicePath; }

    static QByteArray GetErrorDesc(int code);
    // True for the errors of a device that has gone for good (pulled, switched off, hung
    // up): its descriptor never reads again, and a device back under the same name has to
    // be opened afresh. Line errors and timeouts are not among them.
    static bool IsDeviceGone(int code);
    // The device a port name stands for, or empty when the name is refused.
    static QByteArray DeviceForPort(const QByteArray &port);
    // The line error that the counters moved by between two readings, 0 for none;
    // the highest number wins when several moved.
    static int LineError(const serial_icounter_struct &before, const serial_icounter_struct &after);

protected:
    void SetError(int code);

private:
    void SetLine(int baud, int dataBits, char parity, int stopBits, bool softFlow, bool hardFlow);
    // ClosePort's work; the destructor's call, which no subclass may take over.
    void Release();
    // Reads until the driver has nothing more; false on a device error (recorded).
    bool ReadAvailable(QByteArray &into);
    void CheckLineErrors();

    int m_fd = -1;
    int m_errorCode = 0;
    QByteArray m_errorText = "OK";
    QByteArray m_devicePath;
    // Line-error counter baseline; null where the driver has no TIOCGICOUNT (ptys).
    std::unique_ptr<serial_icounter_struct> m_counters;
    // The port as OpenPort found it, put back on release: its line settings, and its RTS
    // and DTR where it has modem lines (ptys have none).
    std::unique_ptr<termios> m_foundLine;
    std::optional<int> m_foundModemLines;
    // The line settings took effect since OpenPort, the queue was flushed, the lines raised.
    bool m_listening = false;
};
