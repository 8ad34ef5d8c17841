#pragma once
// One serial connection over POSIX termios. Nothing here throws: every operation
// records its outcome in ErrorCode() (0 for success) and ErrorText().
#include <QByteArray>

class TBlockSerial {
public:
    // Error numbers of our own; any other non-zero number is an errno value.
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
    virtual ~TBlockSerial();  // runs ClosePort
    TBlockSerial(const TBlockSerial &) = delete;
    TBlockSerial &operator=(const TBlockSerial &) = delete;

    // Opens the port exclusively; "COMn" names map to /dev/ttyS(n-1), absolute paths
    // are used as they are, anything else is refused with ENOENT.
    virtual void OpenPort(const QByteArray &port);
    virtual void ApplyLineSettings(int baud, int dataBits, char parity, int stopBits,
                                   bool softFlow, bool hardFlow);
    // All bytes queued now; waits up to timeoutMs only when nothing is queued.
    virtual QByteArray ReadWaiting(int timeoutMs);
    virtual void ClosePort();

    int ErrorCode() const { return m_errorCode; }
    QByteArray ErrorText() const { return m_errorText; }
    bool IsOpen() const { return m_fd >= 0; }
    QByteArray DevicePath() const { return m_devicePath; }

    static QByteArray GetErrorDesc(int code);
    // The device a port name stands for, or empty when the name is refused.
    static QByteArray DeviceForPort(const QByteArray &port);

protected:
    void SetError(int code);

private:
    int m_fd = -1;
    int m_errorCode = 0;
    QByteArray m_errorText = "OK";
    QByteArray m_devicePath;
};
